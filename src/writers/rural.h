// The Banco Rural (bank 453) CNAB 400 map: the company's name and the bank's
// code come from the form's company parameters and bank settings.
#pragma once

#include "writers/record_map.h"

namespace writers::rural {

const Layout& layout();

}  // namespace writers::rural
