// The CNAB 400 return of Caixa (bank 104). The account number of every detail
// comes from the file's header, read in a first pass over the file.
#pragma once

#include "importers/engine.h"

namespace importers::caixa {

const Layout& v1();
const Layout& v2();

}  // namespace importers::caixa
