// The motive texts that banks collecting through a correspondent share for
// occurrences 3, 15 and 16 (Bocom BBM's 107 return, ABC Brasil, Sofisa); each
// bank's table adds its own.
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& correspondent_motivos();

}  // namespace importers
