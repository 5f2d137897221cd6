// Credit Partners' motive texts by occurrence (3, 39, 42, 75 and 5).
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& credit_partners_motivos();

}  // namespace importers
