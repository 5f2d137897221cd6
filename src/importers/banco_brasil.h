// The CNAB 400 returns of titles collected through Banco do Brasil (bank 1):
// the bank's own (detail records "7") and the one of the factoring FIDCS
// EXODUS (detail records "1").
#pragma once

#include "importers/engine.h"

namespace importers::banco_brasil {

const Layout& brasil();
const Layout& fidcs_exodus();

}  // namespace importers::banco_brasil
