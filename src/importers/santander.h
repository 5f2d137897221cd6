// The CNAB 400 returns on Santander's detail map: Santander and Santander
// Banespa (bank 33), and correspondents in the Autbank layout (the form's
// bank). The Fibra detail with the company at 18-37 and no portfolio.
#pragma once

#include "importers/engine.h"

namespace importers::santander {

const Layout& santander();
const Layout& banespa();
const Layout& correspondente_autbank();

}  // namespace importers::santander
