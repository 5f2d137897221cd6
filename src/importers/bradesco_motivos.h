// The Bradesco return's motive texts, by occurrence and motive code. The
// importers on the Bradesco layout share this one table (some with a few texts
// of their own on top of it).
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& bradesco_motivos();

}  // namespace importers
