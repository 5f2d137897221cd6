// The correspondent CNAB 400 maps of ABC Brasil (bank 246), the Autbank
// correspondent layout and Industrial do Brasil (bank 604): one detail
// skeleton (correspondent_records.h) with each writer's differences, the
// company's address record "5" and the invoice record "4".
#pragma once

#include "writers/record_map.h"

namespace writers {

namespace abc_brasil {
const Layout& v1();
const Layout& v2();
}  // namespace abc_brasil

namespace autbank {
const Layout& layout();
}

namespace industrial_brasil {
const Layout& v1();
const Layout& v2();
const Layout& v3();
}  // namespace industrial_brasil

}  // namespace writers
