// Banco do Brasil's motive texts: entry (2), rejection (3), settlement (5, 6,
// 7, 8, 15), write-off (9, 10, 20) and transfer (72) motives.
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& banco_brasil_motivos();

}  // namespace importers
