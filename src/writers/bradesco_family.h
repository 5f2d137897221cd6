// The writers that take the Bradesco-style CNAB 400/444 map under another
// name: each is the reference map with its own differences (bradesco.h). Their
// routines are declared with the other layout routines (writer_routines.h).
#pragma once

#include "writers/bradesco.h"

namespace writers::bradesco_family {

// The fine of the Bocom writers: when VALOR_MULTA is above 0, "2" followed by
// PORCENTAGEM_MULTA × 100 in four digits; otherwise nothing is charged.
bool fine_by_value(Run& r);
// The Bocom header: the company's identification at the collector, Z 20; its
// name not trimmed, S 30; the date Z 6; `bank` at 77-94.
bradesco::HeaderParts bocom_header(Field bank);

const Layout& athena();
const Layout& sifra_bradesco();
const Layout& sulinvest();
const Layout& bocom_bradesco();
const Layout& bocom_bbm();
const Layout& bocom_bbm107();  // a map of its own (bocom_bbm107.cpp)
const Layout& bradesco_sacador();
const Layout& bradesco_sacador_registro7();
const Layout& vale_cred();
const Layout& sifra_opiniao();
const Layout& bradesco_factoring();
const Layout& bradesco_generica();  // refusals name NOME_BANCO_REMESSA of the first row
const Layout& qi_quata();
const Layout& qi_quata_v2();
const Layout& finaxis();
const Layout& uy3();
const Layout& ouribank();
const Layout& bmp();

}  // namespace writers::bradesco_family
