// The Banco Fibra (bank 224) CNAB 400 maps: the first layout and V3, and V4
// and V5 with the fine block and the invoice record "4"; and the Banco Pine
// (bank 643) map, which shares the fine block and the invoice record.
#pragma once

#include "writers/record_map.h"

namespace writers::fibra {

const Layout& fibra();
const Layout& fibra_v3();
const Layout& fibra_v4();
const Layout& fibra_v5();
const Layout& pine();

}  // namespace writers::fibra
