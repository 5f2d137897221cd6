// Discount and abatement of a title in discounted collection: when the title's
// instructions in the remittance are not abatements only and its wallet's
// collection kind is 2, the abatement travels inside the discount and the
// abatement field is zero. Both amounts (cents) are read as numbers and
// written as whole numbers, N 13.
#pragma once

#include "writers/record_map.h"

namespace writers {

// VALOR_DESCONTO, plus VALOR_ABATIMENTO in discounted collection.
Field discount_with_abatement();
// VALOR_ABATIMENTO, or zero in discounted collection.
Field abatement_outside_discount();

}  // namespace writers
