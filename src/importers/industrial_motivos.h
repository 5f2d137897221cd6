// The texts of the bank's return motive codes.
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& industrial_motivos();
const MotiveTable& rendimento_motivos();
const MotiveTable& paulista_motivos();

}  // namespace importers
