// Banco Rural's error texts by the position of their flag (1 to 61).
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& rural_motivos();

}  // namespace importers
