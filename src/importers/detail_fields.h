// A detail line's fields as the record map reads them: which record a line
// is, the value of a field's text by its rule, and where each field goes.
#pragma once

#include <string>
#include <string_view>

#include "importers/engine.h"
#include "platform/db/value.h"

namespace importers {

// The value of a field's text by its rule: text, number, cents, date (null
// when none).
db::Value value_of(Rule rule, const std::string& text);

// The detail record of the map that the line is; nullptr for none.
const DetailRecord* detail_of(const RecordMap& map, std::string_view bytes);

// After the fields: the expenses (VALOR_DESPESA) are added to the amount paid
// only when there are some; an amount of zero or below leaves it as read.
void paid_with_expenses(Import& im, Line& line);

// Sets the line's slots from its fields and hands every other target, with
// its field and the field's text, to `column`.
template <class Column>
void for_each_target(const Import& im, const DetailRecord& rec, Line& line, Column column) {
  for (const auto& f : rec.fields) {
    if (f.when && !f.when(im)) continue;
    const std::string text = cut(line.bytes(), f.at);
    for (const auto& t : f.targets) {
      if (t.kind == Target::Kind::Slot)
        line.set_slot(t.slot, text);
      else
        column(f, t, text);
    }
  }
}

}  // namespace importers
