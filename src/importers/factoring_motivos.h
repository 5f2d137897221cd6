// The motive texts that factoring companies' returns share for occurrences 39
// and 3: Factoring NA's table as it is, and the base that Credit Partners adds
// its own texts to.
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& factoring_motivos();

}  // namespace importers
