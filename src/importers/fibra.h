// The CNAB 400 returns of Banco Fibra (bank 224): the first version and the
// third and fourth, which read the portfolio, the operation date and the
// credit date and motives at the end of the record. The detail of the third
// version is also the start of other banks' records.
#pragma once

#include "importers/engine.h"

namespace importers::fibra {

// The first version's detail: company at 18-29, seu número at 38-62 (account
// key 38-47, title key 48-62), nosso número 63-70, occurrence 109-110 and its
// date 111-116, expenses 176-188, paid 254-266, credit date 296-301, motives
// 302-321, sequence 395-400.
DetailRecord detail();
// The third version's: company at 18-37, portfolio 108 (also of the account
// search), DATA_OPERACAO from 111-116, motives 378-385, credit date 386-391.
DetailRecord detail_v3();

const Layout& v1();
const Layout& v3();
const Layout& v4();

}  // namespace importers::fibra
