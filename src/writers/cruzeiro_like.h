// The CNAB 400 maps that identify the company by its code at the bank at 18-29
// and carry the wallet at 107-108 and the due date again at 386-391: Banco
// Cruzeiro do Sul (229), Banco Prosper (638) and C6 Bank (336, with its CNAB 444
// detail); and the Banco Votorantim (655) map, whose detail runs the title's
// fields together from position 63 on.
#pragma once

#include "writers/record_map.h"

namespace writers::cruzeiro_like {

const Layout& cruzeiro_do_sul();
const Layout& prosper();
const Layout& c6bank();  // items 1 (CNAB 400) and 2 (CNAB 444)
const Layout& votorantim();

}  // namespace writers::cruzeiro_like
