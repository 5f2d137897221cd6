// Sicredi's motive texts: fees for occurrence 28, motives for the others.
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& sicredi_motivos();

}  // namespace importers
