// The Caixa Econômica Federal (bank 104) CNAB 400 record map and its versions
// 2 and 3, each stating only where its file differs; a message record follows
// the detail of each title the bank prints.
#pragma once

#include "writers/record_map.h"

namespace writers::caixa {

const Layout& caixa();
const Layout& caixa_v2();
const Layout& caixa_v3();

}  // namespace writers::caixa
