// Turns a statement with :named parameters into PostgreSQL's $n form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace db {

struct PositionalSql {
  std::string text;                // the statement with $1, $2, ...
  std::vector<std::string> names;  // upper-cased parameter names, names[n-1] is $n
};

// A parameter is ':' followed by a whole identifier (letters, digits, '_', '$',
// '#'; may start with a digit, as in ":1"). A name used twice binds the same $n.
// "::" (a cast), quoted texts ('...', "...") and comments (--, /* */) are skipped.
// Names are matched without regard to case.
PositionalSql to_positional(std::string_view sql);

}  // namespace db
