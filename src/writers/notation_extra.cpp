/*
 * Builds fields whose column names are resolved once, at construction, and whose values are read
 * each time the field is formed.
 */
#include "writers/notation_extra.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/text/utf8.h"
#include "writers/cnab400_fields.h"

namespace writers {

Field amount_text(std::initializer_list<std::string_view> columns) {
  std::vector<Col> cols(columns.begin(), columns.end());
  return computed([cols = std::move(cols)](Run& r) {
    double sum = 0;
    for (const Col& c : cols) sum += r.number(c);
    char buf[64];
    // A sum of 1234 gives "1234" and 0.5 gives "0.5", but from 1e15 up this format turns to an
    // exponent, "1e+15".
    std::snprintf(buf, sizeof buf, "%.15g", sum);
    return std::string(buf);
  });
}

Field unless_empty(std::string_view column, Field yes, Field no) {
  return choose([c = Col(column)](Run& r) { return !r.view(c).empty(); }, std::move(yes),
                std::move(no));
}

}  // namespace writers
