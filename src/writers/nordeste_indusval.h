// Two CNAB 400 maps numbered by the statement, without optional records: Banco
// do Nordeste (bank 004), whose detail carries the fine's whole percentage, and
// Indusval (bank 653), whose detail always goes as an entry and asks for the
// abatement by its first instruction.
#pragma once

#include "writers/record_map.h"

namespace writers {

namespace nordeste {
const Layout& layout();
}
namespace indusval {
const Layout& layout();
}

}  // namespace writers
