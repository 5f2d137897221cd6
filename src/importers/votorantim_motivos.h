// Banco Votorantim's motive texts by occurrence: two-character codes for
// occurrences 3, 15, 16, 17 and 18, four-character codes for 24, 25 and 57.
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& votorantim_motivos();
// The bank's texts of fields sent blank or invalid, which its returns tie to
// occurrence 18, where the table above already answers: kept, not read.
const MotiveTable& votorantim_campos_invalidos();

}  // namespace importers
