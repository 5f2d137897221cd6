// The CNAB 400 return of Banco Votorantim (bank 655): the occurrence at
// 101-102 and one motive field read as two- and as four-character codes.
#pragma once

#include "importers/engine.h"

namespace importers::votorantim {

const Layout& layout();

}  // namespace importers::votorantim
