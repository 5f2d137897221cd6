// The motive texts of Banco ABC Brasil and Banco Sofisa by occurrence (3, 15
// and 16; other occurrences have none).
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& abc_brasil_motivos();
const MotiveTable& sofisa_motivos();

}  // namespace importers
