/*
 * Shows a refused change to a handler and applies the handler's answer to the dataset.
 * ReconcileRow stores only the row id, the kind of change, the error and the corrections; the
 * other values are read from the dataset on each call, so they follow edits made meanwhile.
 * reconcile() relies on Kind::Empty meaning "does not apply", which differs from a Null value.
 */
#include "platform/db/reconcile.h"

#include "platform/db/client_dataset.h"

namespace db {

ReconcileRow::ReconcileRow(ClientDataSet& ds, int row_id, UpdateKind kind, UpdateError error)
    : ds_(&ds), id_(row_id), kind_(kind), error_(std::move(error)) {}

int ReconcileRow::field_count() const {
  return ds_->field_count();
}

const FieldDef& ReconcileRow::field_def(int field) const {
  return ds_->field_defs().at(field);
}

int ReconcileRow::field_index(std::string_view name) const {
  return ds_->field(name).index();
}

Value ReconcileRow::new_value(int field) const {
  switch (kind_) {
    case UpdateKind::Delete:
      return Value();
    case UpdateKind::Insert:
      return ds_->row_value(id_, field);
    case UpdateKind::Modify:
      break;
  }
  const Value now = ds_->row_value(id_, field);
  // A value equal to the original counts as untouched and gives Empty; a field changed to null
  // gives Null instead.
  return now == ds_->row_original(id_, field) ? Value() : now;
}

Value ReconcileRow::old_value(int field) const {
  return kind_ == UpdateKind::Insert ? Value() : ds_->row_original(id_, field);
}

Value ReconcileRow::cur_value(int field) const {
  return ds_->row_conflict(id_, field);
}

bool ReconcileRow::found() const {
  return ds_->row_found(id_);
}

void ReconcileRow::correct(int field, const Value& v) {
  Value converted = ds_->coerce(field, v);
  // Empty would read as no value at all, so clearing a field is recorded as Null. A second
  // correction of the same field replaces the first.
  if (converted.kind() == Kind::Empty) converted = Value::null();
  for (auto& [f, value] : corrections_)
    if (f == field) {
      value = std::move(converted);
      return;
    }
  corrections_.emplace_back(field, std::move(converted));
}

void reconcile(ReconcileRow& row, ReconcileAction action) {
  ClientDataSet& ds = row.dataset();
  const int id = row.row_id();
  const int n = row.field_count();
  switch (action) {
    case ReconcileAction::Skip:
    case ReconcileAction::Abort:
      return;
    case ReconcileAction::Cancel:
      return ds.revert_row(id);
    case ReconcileAction::Correct:
      if (row.kind() == UpdateKind::Delete) return;
      for (const auto& [f, v] : row.corrections()) ds.set_row_value(id, f, v);
      return;
    case ReconcileAction::Merge:
      if (!row.found() || row.kind() == UpdateKind::Insert) return;
      for (int f = 0; f < n; ++f) {
        const Value cur = row.cur_value(f);
        if (cur.kind() == Kind::Empty) continue;
        // The value is set before the original, because new_value() compares the two. With
        // original 5 and source 7, an untouched 5 becomes 7 while a wanted 6 stays 6; both get
        // original 7.
        if (row.kind() == UpdateKind::Modify && row.new_value(f).kind() == Kind::Empty)
          ds.set_row_value(id, f, cur);
        ds.set_row_original(id, f, cur);
      }
      return;
    case ReconcileAction::Refresh: {
      if (!row.found()) return ds.forget_row(id);
      std::vector<Value> values(n);
      for (int f = 0; f < n; ++f) {
        const Value cur = row.cur_value(f);
        // Empty means the source did not report a different value, so the original stands in, or
        // the inserted value for a new row.
        if (cur.kind() != Kind::Empty)
          values[f] = cur;
        else
          values[f] =
              row.kind() == UpdateKind::Insert ? ds.row_value(id, f) : ds.row_original(id, f);
      }
      return ds.reset_row(id, values);
    }
  }
}

}  // namespace db
