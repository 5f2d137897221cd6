/*
 * Splits a title's abatement between two fields by one shared condition, so it counts once:
 * discount 500 and abatement 200 give 700 and 0 in discounted collection, otherwise 500 and 200.
 */
#include "writers/discount_rule.h"

#include "writers/bradesco.h"
#include "writers/notation_extra.h"

namespace writers {

Field discount_with_abatement() {
  return choose(bradesco::discounted_collection,
                amount_text({"VALOR_DESCONTO", "VALOR_ABATIMENTO"}) | N(13),
                amount_text({"VALOR_DESCONTO"}) | N(13));
}

Field abatement_outside_discount() {
  return choose(bradesco::discounted_collection, zeros(13),
                amount_text({"VALOR_ABATIMENTO"}) | N(13));
}

}  // namespace writers
