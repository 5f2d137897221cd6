/*
 * Turns the text cut from a line into a typed value, picks the record a line belongs to, and
 * offers a hook that adds expenses to the amount paid.
 */
#include "importers/detail_fields.h"

#include "shared/text_routines.h"

namespace importers {

db::Value value_of(Rule rule, const std::string& text) {
  switch (rule) {
    case Rule::T:
      return db::Value(text);
    case Rule::N:
      return db::Value(number_of(text));
    case Rule::NT:
      return db::Value(digits_of(text));
    case Rule::V:
      return db::Value(cents_of(text));
    case Rule::D:
    case Rule::D8:
    case Rule::DYMD: {
      const auto d = rule == Rule::D    ? date6_of(text)
                     : rule == Rule::D8 ? date8_of(text)
                                        : date_ymd_of(text);
      // Text that gives no date becomes null, so the column is emptied and keeps no earlier value.
      return d ? db::Value(*d) : db::Value::null();
    }
  }
  return db::Value::null();
}

const DetailRecord* detail_of(const RecordMap& map, std::string_view bytes) {
  // The first record whose tests fit wins, so a narrower record must stand before a broader one.
  for (const auto& d : map.details)
    if (matches(d.line, bytes)) return &d;
  return nullptr;
}

void paid_with_expenses(Import& im, Line&) {
  db::ClientDataSet& row = im.form.cdsRetorno();
  const double expenses = row.field("VALOR_DESPESA").as_double();
  if (expenses > 0)
    row.field("VALOR_PAGO") = ArredondaValor(2, row.field("VALOR_PAGO").as_double() + expenses);
}

}  // namespace importers
