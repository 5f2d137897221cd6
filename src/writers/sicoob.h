// The Sicoob (bank 756) writer: CNAB 240 on item 0, on the generic CNAB 240
// frame with its own differences, and its own CNAB 400 layout on item 1.
#pragma once

#include "writers/record_map.h"

namespace writers::sicoob {

const Layout& cnab240();
const Layout& cnab400();
// Writes the layout of the job's item.
void write(const Job& job);

}  // namespace writers::sicoob
