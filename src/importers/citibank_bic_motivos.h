// Citibank's motive texts (settlement, write-off and change occurrences, and
// the rejection table for the others) and BIC's, whatever the occurrence.
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& citibank_motivos();
const MotiveTable& bic_motivos();

}  // namespace importers
