// The Rendimento (bank 633) CNAB 400 map, formed with FormataCampo, and the
// writers that state their differences from it: Rendimento V2 (guarantor-aware
// registration, nosso número and fine at 63-108, records "5" and "4") and
// INTERCAP (bank 630).
#pragma once

#include "writers/record_map.h"

namespace writers::rendimento {

const Layout& rendimento();
const Layout& rendimento_v2();
const Layout& intercap();

}  // namespace writers::rendimento
