// The CNAB 400 returns of Citibank (bank 745), Prosper (638) and BIC (320):
// the bank's code of the company at 18 kept as its number, the seu número at
// 38-62 with the account and title keys, a nosso número of each bank's own
// place, and the occurrence date as the credit date of a caucionada account.
#pragma once

#include "importers/engine.h"

namespace importers::citibank_prosper_bic {

const Layout& citibank();
const Layout& prosper();
const Layout& bic();

}  // namespace importers::citibank_prosper_bic
