// Banco Fibra's motive texts by occurrence (3, 15, 16 and, in the first
// version only, 17); an occurrence without a table has no texts.
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& fibra_motivos();
const MotiveTable& fibra_v3_motivos();

}  // namespace importers
