// The factoring map of Kobold, TrendBank and ZFAC: header with the company
// code at 33-40, detail with a 32-character seu número, the species "F" at 150
// and a five-digit line number. Kobold is the reference; TrendBank and ZFAC
// state their differences.
#pragma once

#include "writers/record_map.h"

namespace writers::kobold {

const Layout& kobold();
const Layout& trend_bank();
const Layout& zfac();

}  // namespace writers::kobold
