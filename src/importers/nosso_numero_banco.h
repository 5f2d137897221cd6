// The nosso número of a title as each bank prints it, as an SQL expression over
// the title T, its account C, the account's agency A and the portfolio K of the
// title's collection species. The expressions are the program's own text; only
// the bank code chooses among them.
#pragma once

#include <string>

namespace importers {

// The expression for a portfolio whose boleto the company prints.
const std::string& nosso_numero_impresso(int banco);

}  // namespace importers
