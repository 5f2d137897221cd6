// Banks with a CNAB 400 map of their own, one table each: Citibank (745), BIC
// (320), HSBC (399), Unibanco (409), and the two writers of the older
// statements, Banco Real (356, two lines per title) and the old Itaú map.
#pragma once

#include "writers/record_map.h"

namespace writers::bank_maps {

const Layout& citibank();
const Layout& bic();
const Layout& hsbc();
const Layout& unibanco();
const Layout& real();      // reads the Real statement; rgLayout is not read
const Layout& itau_old();  // reads the old Itaú statement; rgLayout is not read

}  // namespace writers::bank_maps
