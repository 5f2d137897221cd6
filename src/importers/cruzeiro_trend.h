// The CNAB 400 returns of Banco Cruzeiro do Sul (bank 229), whose document
// number carries the title key for the completion, and of the factoring
// company TrendBank, whose titles are of the form's bank and whose accounts
// are found by their key alone.
#pragma once

#include <initializer_list>
#include <vector>

#include "importers/engine.h"

namespace importers::cruzeiro_trend {

const Layout& cruzeiro_do_sul();
const Layout& trend_bank();

// The fields of a detail on TrendBank's layout (Kobold's too): the account key
// at 31-40, the title key at 41-55, the nosso número at 63-72, the occurrence
// at 109-110 and its date at 111-116; then `more`, in their order.
std::vector<Field> on_trend_layout(std::initializer_list<Field> more);

}  // namespace importers::cruzeiro_trend
