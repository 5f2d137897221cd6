// The texts of the bank's return motive codes.
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& safra_motivos();

}  // namespace importers
