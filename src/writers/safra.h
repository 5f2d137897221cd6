// The Safra (bank 422) CNAB 400 map and its versions: version 1 with the
// reduction amount, versions 2 and 3 with the abatement record "6" and, in
// version 3, the fine in place of the abatement and the instruction table.
#pragma once

#include "writers/record_map.h"

namespace writers::safra {

const Layout& safra();
const Layout& safra_v1();
const Layout& safra_v2();
const Layout& safra_v3();

}  // namespace writers::safra
