// The motive texts of the factoring company TrendBank, by four-digit code.
#pragma once

#include "importers/motives.h"

namespace importers {

const MotiveTable& trend_bank_motivos();

}  // namespace importers
