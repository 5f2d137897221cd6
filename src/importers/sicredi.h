// The CNAB 400 return of Sicredi (bank 748). Before the details are read, the
// account the file's trailer names is compared with the account chosen for
// the import, and the person is asked whether to go on when they differ.
#pragma once

#include "importers/engine.h"

namespace importers::sicredi {

// The credit date as yyyymmdd at 329-336.
const Layout& v1();
// The credit date as ddmmyy at 296-301.
const Layout& v2();

}  // namespace importers::sicredi
