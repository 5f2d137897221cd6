// The Daycoval (bank 707) CNAB 400 map with the invoice record "4", and its
// versions: version 1 and version 2 with the reduction amount, the 10/2018 map
// with the guarantor's registration and the correspondent's bank number.
#pragma once

#include "writers/record_map.h"

namespace writers::daycoval {

const Layout& daycoval();
const Layout& daycoval_v1();
const Layout& daycoval_102018();
const Layout& daycoval_v2();

}  // namespace writers::daycoval
