// The texts of the bank's return motive codes.
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& itau_motivos();
const MotiveTable& voiter_motivos();
const MotiveTable& pine_motivos();
const MotiveTable& kobold_motivos();

}  // namespace importers
