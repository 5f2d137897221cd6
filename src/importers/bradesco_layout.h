// The importers of correspondents, factoring companies and banks that send
// their return in the Bradesco CNAB 400 layout, each the Bradesco record map
// with its own differences.
#pragma once

#include "importers/engine.h"

namespace importers {

namespace bradesco_layout {
const Layout& athena();
const Layout& bocombbm();
const Layout& sulinvest();
const Layout& vale_cred();
const Layout& qi_quata();
const Layout& uy3();
const Layout& finaxis();
const Layout& ouribank();
const Layout& generica();
const Layout& sifra_opiniao();
const Layout& red_factoring();
const Layout& factoring_na();
const Layout& bmp();
const Layout& bocombbm107();
}  // namespace bradesco_layout

}  // namespace importers
