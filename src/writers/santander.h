// The Santander (bank 033) CNAB 400 record map and its two variants, V2.0 and
// Banespa, each stating only where its file differs.
#pragma once

#include "writers/record_map.h"

namespace writers::santander {

const Layout& santander();
const Layout& santander_v2_0();
const Layout& banespa();

}  // namespace writers::santander
