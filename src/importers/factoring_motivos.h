// The motive texts that factoring companies' returns share for occurrences 39
// and 3 (Factoring NA, Credit Partners); each company's table adds its own.
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& factoring_motivos();

}  // namespace importers
