/*
 * Runs host statements from inside fields and passes their results on through the run's kept
 * values. look_up() yields empty text itself, and found() reads the mark it leaves under the bare
 * prefix, so a look_up with that prefix must come first.
 */
#include "writers/lookup_fields.h"

#include "platform/text/utf8.h"

namespace writers {

Field look_up(std::string statement, std::vector<std::pair<std::string, Field>> params,
              std::vector<std::string> columns, std::string prefix) {
  return computed([statement = std::move(statement), params = std::move(params),
                   columns = std::move(columns), prefix = std::move(prefix)](Run& r) {
    std::vector<std::pair<std::string, std::string>> values;
    values.reserve(params.size());
    for (const auto& [name, field] : params) values.emplace_back(name, field.value(r));
    const std::optional<LookupRow> row = r.job().services->lookup(statement, values);
    r.keep(prefix, row ? "1" : "");
    for (const std::string& c : columns) {
      // Without a row this is a default iterator that must not be compared, hence the test of
      // `row` first below. Columns are sought in upper case but kept as spelled.
      const auto it = row ? row->find(text::upper_ascii(c)) : LookupRow::const_iterator();
      r.keep(prefix + c, row && it != row->end() ? it->second : std::string());
    }
    return std::string();
  });
}

Field statement_parameter(std::string name) {
  return computed([name = std::move(name)](Run& r) {
    const std::optional<LookupRow> row =
        r.job().services->lookup(kStatementParameters, {{name, std::string()}});
    const auto it = row ? row->find(text::upper_ascii(name)) : LookupRow::const_iterator();
    return row && it != row->end() ? it->second : std::string();
  });
}

Condition found(std::string prefix) {
  return [prefix = std::move(prefix)](Run& r) { return !r.kept(prefix).empty(); };
}

}  // namespace writers
