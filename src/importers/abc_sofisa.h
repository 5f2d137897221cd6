// The CNAB 400 returns of Banco ABC Brasil (bank 246) and Banco Sofisa (bank
// 637): the Fibra detail of the third version with the nosso número at 95-107
// and the correspondent's at 63-70. Sofisa also reads records "7" and "8".
#pragma once

#include "importers/engine.h"

namespace importers::abc_sofisa {

const Layout& abc_brasil();
const Layout& sofisa();
const Layout& sofisa_v2();

}  // namespace importers::abc_sofisa
