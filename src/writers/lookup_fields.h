// Values a writer reads from a statement of its caller's besides the rows: the
// statement runs with parameters formed from the current row, and the columns
// of its first row are kept for later fields.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "writers/record_map.h"

namespace writers {

// Runs `statement` (Services::lookup) with `params` formed from the current row
// and keeps each of `columns` of its first row under `prefix` + the column's
// name, and `prefix` itself as "1"; when it has no row, all of them are kept
// empty. Writes nothing. Placed among the values formed once it runs once per
// call; placed first in a record, once per row (every row's values are its own).
Field look_up(std::string statement, std::vector<std::pair<std::string, Field>> params,
              std::vector<std::string> columns, std::string prefix);

// The name under which Services::lookup gives the parameters of the rows' own
// statement (CODIGO_BANCO ...), each asked for by name.
inline constexpr std::string_view kStatementParameters = "PARAMETROS_DA_CONSULTA";
// A parameter of the rows' own statement, as text.
Field statement_parameter(std::string name);

// The statement of `look_up` under `prefix` found a row.
Condition found(std::string prefix);

}  // namespace writers
