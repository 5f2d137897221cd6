// The texts of refused write-offs (occurrence 15), instructions (16) and
// changes (17) that Fibra's and Votorantim's returns share, as Itaú's do for
// 16 and 17; each bank's table adds its own.
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& refusal_motivos();

}  // namespace importers
