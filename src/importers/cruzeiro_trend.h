// The CNAB 400 returns of Banco Cruzeiro do Sul (bank 229), whose document
// number carries the title key for the completion, and of the factoring
// company TrendBank, whose titles are of the form's bank and whose accounts
// are found by their key alone.
#pragma once

#include "importers/engine.h"

namespace importers::cruzeiro_trend {

const Layout& cruzeiro_do_sul();
const Layout& trend_bank();

}  // namespace importers::cruzeiro_trend
