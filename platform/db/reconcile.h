// What happens to a change that its source refused: the refused row as the
// handler sees it (the value wanted, the value it had, the value the source
// holds now), the handler's answer, and what that answer does to the row.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/value.h"

namespace db {

class ClientDataSet;
struct FieldDef;

// The kind of change a row carries.
enum class UpdateKind { Modify, Insert, Delete };

// What to do with a refused change:
//   Skip     leave the change pending, as it is;
//   Abort    undo everything this apply did and stop; every change stays pending;
//   Merge    take the source's current values for the fields the change does not
//            touch and make them the row's original values, so that the change
//            applies next time;
//   Correct  the handler's corrected values (ReconcileRow::correct) replace the
//            wanted ones; the change stays pending;
//   Cancel   drop the change: the row is as it was read (a new row goes away, a
//            deleted one comes back);
//   Refresh  drop the change and take the row as the source holds it now (the row
//            goes away when the source has it no more).
enum class ReconcileAction { Skip, Abort, Merge, Correct, Cancel, Refresh };

struct UpdateError {
  std::string message;
  std::string sqlstate;  // empty when the refusal did not come from the database
  std::string detail;    // the database's detail and context, when it sent them
  std::string context;
};

// One refused row, for the handler's time.
class ReconcileRow {
 public:
  ReconcileRow(ClientDataSet& ds, int row_id, UpdateKind kind, UpdateError error);

  ClientDataSet& dataset() const { return *ds_; }
  int row_id() const { return id_; }
  UpdateKind kind() const { return kind_; }
  const UpdateError& error() const { return error_; }

  int field_count() const;
  const FieldDef& field_def(int field) const;
  // The index of a field by name, without regard to case; throws DataSetError.
  int field_index(std::string_view name) const;

  // Unassigned (Kind::Empty) where the value does not apply: the new value of a
  // field the change does not touch or of a deletion, the old value of an
  // insertion, the current value of a field the source holds unchanged.
  Value new_value(int field) const;
  Value old_value(int field) const;
  Value cur_value(int field) const;
  // The source still holds a row with the row's key.
  bool found() const;

  // A corrected value for Correct, converted to the field's type at once (a text
  // that does not convert raises std::invalid_argument).
  void correct(int field, const Value& v);
  const std::vector<std::pair<int, Value>>& corrections() const { return corrections_; }

 private:
  ClientDataSet* ds_;
  int id_;
  UpdateKind kind_;
  UpdateError error_;
  std::vector<std::pair<int, Value>> corrections_;
};

using ReconcileHandler = std::function<ReconcileAction(ReconcileRow&)>;

// Carries out an answer other than Abort on the dataset's change log.
void reconcile(ReconcileRow& row, ReconcileAction action);

}  // namespace db
