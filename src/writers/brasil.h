// The Banco do Brasil (bank 001) CBR641 record map for 7-digit agreements and
// its two variants, the 7POS file and the FIDCS EXODUS fund's file, each
// stating only where its file differs.
#pragma once

#include "writers/record_map.h"

namespace writers::brasil {

const Layout& brasil();
const Layout& brasil_cbr641_7pos();
const Layout& fidcs_exodus();

}  // namespace writers::brasil
