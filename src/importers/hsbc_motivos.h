// The texts of the bank's return motive codes.
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& hsbc_motivos();
const MotiveTable& unibanco_motivos();

}  // namespace importers
