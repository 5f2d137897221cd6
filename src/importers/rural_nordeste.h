// The CNAB 400 returns of Banco Rural (bank 453), whose errors come as a field
// of one-character flags, and of Banco do Nordeste (bank 4), whose flags are
// not shown.
#pragma once

#include "importers/engine.h"

namespace importers::rural_nordeste {

const Layout& rural();
const Layout& banco_nordeste();

}  // namespace importers::rural_nordeste
