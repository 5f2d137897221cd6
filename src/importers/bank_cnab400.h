// The importers of banks with a CNAB 400 return of their own shape on one
// common detail (the seu número with its keys at 38-62, the occurrence, its
// date and the amounts where most banks write them), each stating where it
// reads the rest: Industrial do Brasil, Banestes, Rendimento, Paulista, Safra,
// Daycoval and Indusval.
#pragma once

#include "importers/engine.h"

namespace importers::bank_cnab400 {
const Layout& industrial_brasil();
const Layout& banestes();
const Layout& rendimento();
const Layout& paulista();
const Layout& safra();
const Layout& safra_v1();
const Layout& daycoval();
const Layout& daycoval_102018();
const Layout& indusval();
}  // namespace importers::bank_cnab400
