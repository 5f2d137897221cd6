// The Sicredi (bank 748) CNAB 400 record map and its version 1, which states
// only where its file differs: detail "1" followed by the message record "2",
// the guarantor record "6" and the discount record "7" when they apply.
#pragma once

#include "writers/record_map.h"

namespace writers::sicredi {

const Layout& sicredi();
const Layout& sicredi_v1();

}  // namespace writers::sicredi
