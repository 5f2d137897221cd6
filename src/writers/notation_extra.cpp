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
    std::snprintf(buf, sizeof buf, "%.15g", sum);
    return std::string(buf);
  });
}

Field unless_empty(std::string_view column, Field yes, Field no) {
  return choose([c = Col(column)](Run& r) { return !text::trim_controls(r.text(c)).empty(); },
                std::move(yes), std::move(no));
}

void write_naming_from_row(const Layout& layout, const Job& job, std::string_view column) {
  const bool accepted =
      std::find(layout.items.begin(), layout.items.end(), job.item) != layout.items.end();
  if (layout.items.empty() || accepted) return write_file(layout, job);
  DataSource& rows = *job.rows;
  rows.first();
  std::string name;
  if (!rows.eof()) {
    const int c = rows.find(column);
    if (c >= 0) name = rows.text(c);
  }
  Layout refusing = layout;
  refusing.refusals = cnab400::refusals_for("o " + name);
  write_file(refusing, job);
}

}  // namespace writers
