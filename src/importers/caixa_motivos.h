// Caixa's rejection motive texts, the same for every occurrence.
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& caixa_motivos();

}  // namespace importers
