// The Banestes (bank 021) CNAB 400 map: the company's or the branch's
// registration, and the sacador/avalista record after a detail sent with
// instruction 24.
#pragma once

#include "writers/record_map.h"

namespace writers::banestes {

const Layout& layout();

}  // namespace writers::banestes
