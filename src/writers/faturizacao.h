// The factoring ("FATURIZACAO") CNAB 400 maps with the pseudo bank code "999":
// Factoring NA (numbered by the statement, discount and abatement by the
// discounted-collection rule) and Credit Partners (records "4" and "3" after
// the detail, numbered by its own counter).
#pragma once

#include "writers/record_map.h"

namespace writers::faturizacao {

const Layout& factoring_na();
const Layout& credit_partners();

}  // namespace writers::faturizacao
