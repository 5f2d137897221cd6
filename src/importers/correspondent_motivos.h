// The motive texts that banks collecting through a correspondent share for
// occurrences 3, 15 and 16 (Industrial do Brasil, Rendimento, Bocom BBM's 107
// return, ABC Brasil, Sofisa, and Daycoval for 15 and 16); each bank's table
// adds its own. And the rejected-entry texts (occurrence 3) that two of those
// banks word alike beyond the shared ones.
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& correspondent_motivos();
// Worded alike by Industrial do Brasil and ABC Brasil (Sofisa).
const MotiveTable& industrial_abc_motivos();
// Worded alike by Industrial do Brasil and Bocom BBM's 107 return.
const MotiveTable& industrial_bocom_motivos();

}  // namespace importers
