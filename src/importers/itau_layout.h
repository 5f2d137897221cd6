// The importers of Itaú and of the banks that send their return in the Itaú
// CNAB 400 layout, each the Itaú record map with its own differences; and
// HSBC and Unibanco, whose record shares that shape.
#pragma once

#include "importers/engine.h"

namespace importers::itau_layout {
const Layout& jan00();
const Layout& novo_cnab400();
const Layout& c6bank();
const Layout& voiter();
const Layout& pine();
const Layout& ubs_pactual();
const Layout& kobold();
const Layout& hsbc();
const Layout& unibanco();
}  // namespace importers::itau_layout
