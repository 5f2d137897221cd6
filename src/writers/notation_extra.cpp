#include "writers/notation_extra.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/text/utf8.h"

namespace writers {

double amount(Run& r, const Col& column) {
  if (r.is_null(column) || text::trim_controls(r.text(column)).empty()) return 0;
  return r.number(column);
}

Field amount_text(std::initializer_list<std::string_view> columns) {
  std::vector<Col> cols(columns.begin(), columns.end());
  return computed([cols = std::move(cols)](Run& r) {
    double sum = 0;
    for (const Col& c : cols) sum += amount(r, c);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", sum);
    return std::string(buf);
  });
}

Field middle(std::string_view column, int from, int count) {
  return computed([c = Col(column), from, count](Run& r) {
    const std::u32string t = text::to_u32(r.text(c));
    const auto start = std::min(t.size(), static_cast<std::size_t>(from - 1));
    return text::to_utf8(std::u32string_view(t).substr(start, static_cast<std::size_t>(count)));
  });
}

Field unless_empty(std::string_view column, Field yes, Field no) {
  return choose([c = Col(column)](Run& r) { return !text::trim_controls(r.text(c)).empty(); },
                std::move(yes), std::move(no));
}

Refusals refusals_naming(const std::string& who) {
  return {"Layout \"CNAB240\" não disponível para o " + who + ".",
          "Layout não disponível para o " + who + "."};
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
  refusing.refusals = refusals_naming(name);
  write_file(refusing, job);
}

}  // namespace writers
