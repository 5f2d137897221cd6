// Motive texts of the importers on the Bradesco layout that do not share the
// Bradesco table as it is.
#pragma once

#include "importers/motives.h"

namespace importers {

// The Bradesco table with the texts that name Finaxis's own phone service.
const MotiveTable& finaxis_motivos();
// The Bradesco table with occurrence 03 of Bocom BBM's own, and 15 and 16.
const MotiveTable& bocombbm107_motivos();
// BMP Money Plus: the Bradesco table without the codes BMP does not write,
// with its own wording and codes.
const MotiveTable& bmp_motivos();

}  // namespace importers
