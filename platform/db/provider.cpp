/*
 * Moves rows between a query and a client dataset, and writes the dataset's changes back to a
 * table. define() builds the column map that read() uses to copy rows. apply() has Builder turn
 * every changed row into a Statement, runs each under its own savepoint within one outer
 * transaction or savepoint, and collects the refused ones. Refused rows are then offered for
 * reconciling, and only after the outer frame has closed well are the applied rows accepted in the
 * dataset.
 */
#include "platform/db/provider.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace db {
namespace {

bool is_name(std::string_view s) {
  // The cast matters: the character functions are undefined for negative char values. Names that
  // pass go into the SQL unquoted.
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$') return false;
  return true;
}

// A statement for one row: the text with :Pn parameters and their values.
struct Statement {
  int id;
  UpdateKind kind;
  std::string sql;  // empty when the row has nothing to write
  std::vector<Value> params;
};

Value bindable(Value v) {
  return v.kind() == Kind::Empty ? Value::null() : v;
}

// Writes the SQL for one row and gathers its values in the same Statement. param() numbers a value
// by its position after adding it, so the first is :P1, and execute() binds by the same rule.
class Builder {
 public:
  Builder(ClientDataSet& ds, const std::string& table) : ds_(ds), table_(table) {}

  std::string name(int field) const {
    const std::string& n = ds_.field_defs()[field].name;
    if (!is_name(n)) throw DataSetError(ds_.name() + ": field name '" + n + "' cannot be written");
    return n;
  }

  // " WHERE k = :Pn AND ..." over the key and where fields, with these values.
  std::string where(Statement& s, bool originals, ProviderFlags which) {
    std::string out;
    for (int f = 0; f < ds_.field_count(); ++f) {
      if (!(ds_.field_defs()[f].flags & which)) continue;
      const Value v = originals ? ds_.row_original(s.id, f) : ds_.row_value(s.id, f);
      out += out.empty() ? " WHERE " : " AND ";
      // In SQL "k = NULL" is never true, so a null value needs IS NULL to find its row.
      if (v.is_null()) {
        out += name(f) + " IS NULL";
      } else {
        out += name(f) + " = " + param(s, v);
      }
    }
    return out;
  }

  Statement build(int id) {
    Statement s{id, UpdateKind::Modify, {}, {}};
    const int n = ds_.field_count();
    switch (ds_.row_status(id)) {
      case ClientDataSet::RowStatus::Inserted: {
        s.kind = UpdateKind::Insert;
        std::string names, values;
        for (int f = 0; f < n; ++f) {
          const Value v = ds_.row_value(id, f);
          // A field never given a value is left out, so the table's own default applies, while an
          // explicit null is written.
          if (!(ds_.field_defs()[f].flags & InUpdate) || v.kind() == Kind::Empty) continue;
          if (!names.empty()) names += ", ", values += ", ";
          names += name(f);
          values += param(s, v);
        }
        if (!names.empty())
          s.sql = "INSERT INTO " + table_ + " (" + names + ") VALUES (" + values + ")";
        break;
      }
      case ClientDataSet::RowStatus::Deleted:
        s.kind = UpdateKind::Delete;
        s.sql = "DELETE FROM " + table_ + where(s, true, InKey | InWhere);
        break;
      case ClientDataSet::RowStatus::Modified: {
        std::string set;
        for (int f = 0; f < n; ++f) {
          if (!(ds_.field_defs()[f].flags & InUpdate)) continue;
          const Value v = ds_.row_value(id, f);
          // Unchanged fields are skipped. If none is left, sql stays empty and apply() counts the
          // row as applied without sending anything.
          if (v == ds_.row_original(id, f)) continue;
          if (!set.empty()) set += ", ";
          set += name(f) + " = " + param(s, v);
        }
        if (!set.empty())
          s.sql = "UPDATE " + table_ + " SET " + set + where(s, true, InKey | InWhere);
        break;
      }
      case ClientDataSet::RowStatus::Unchanged:
        break;
    }
    return s;
  }

 private:
  static std::string param(Statement& s, const Value& v) {
    s.params.push_back(bindable(v));
    return ":P" + std::to_string(s.params.size());
  }
  ClientDataSet& ds_;
  const std::string& table_;
};

// Runs a statement with :Pn parameters; returns the rows it touched.
int execute(Query& q, const Statement& s) {
  q.close();
  q.clear_params();
  q.sql = {s.sql};
  for (std::size_t i = 0; i < s.params.size(); ++i)
    q.param("P" + std::to_string(i + 1)) = s.params[i];
  q.execute();
  return q.rows_affected();
}

}  // namespace

bool is_plain_identifier(std::string_view name, bool qualified) {
  const auto dot = name.find('.');
  if (dot == std::string_view::npos) return is_name(name);
  // Splits at the first dot only: in "A.B.C" the rest is "B.C", which is_name() rejects for its
  // dot.
  return qualified && is_name(name.substr(0, dot)) && is_name(name.substr(dot + 1));
}

Provider::Provider(Query& query, std::string table) : table(std::move(table)), query_(&query) {}

void Provider::define(ClientDataSet& ds) {
  query_->open();
  columns_.clear();
  std::vector<std::string> seen;
  for (const Column& c : query_->columns()) {
    if (std::find(seen.begin(), seen.end(), c.name) != seen.end()) {
      // Keeps columns_ in step with the query's columns, so that read() can use the same index for
      // both.
      columns_.push_back(-1);
      continue;
    }
    seen.push_back(c.name);
    if (!ds.find_field(c.name)) ds.add_field(c.name, c.kind);
    columns_.push_back(ds.find_field(c.name)->index());
  }
}

void Provider::read(ClientDataSet& ds) {
  if (!query_->active()) define(ds);
  std::vector<Value> values;
  for (query_->first(); !query_->eof(); query_->next()) {
    // Starts each row afresh, so a field without a matching column stays empty instead of keeping
    // the previous row's value.
    values.assign(ds.field_count(), Value());
    for (std::size_t c = 0; c < columns_.size(); ++c)
      if (columns_[c] >= 0) values[columns_[c]] = query_->field(static_cast<int>(c)).value();
    ds.load_row(values);
  }
  query_->close();
}

int Provider::apply(ClientDataSet& ds, int max_errors) {
  const std::vector<int> rows = ds.changed_rows();
  if (rows.empty()) return 0;
  if (!is_plain_identifier(table, true))
    throw DataSetError(ds.name() + ": table name '" + table + "' cannot be written");
  std::vector<int> keys;
  for (int f = 0; f < ds.field_count(); ++f)
    if (ds.field_defs()[f].flags & InKey) keys.push_back(f);
  if (keys.empty()) throw DataSetError(ds.name() + ": no key fields to find rows by");

  Builder builder(ds, table);
  std::vector<Statement> statements;
  statements.reserve(rows.size());
  // All statements are built before the transaction starts, so a bad field name throws with
  // nothing sent. The vector then stays unchanged, because applied and refused keep pointers into
  // it.
  for (int id : rows) statements.push_back(builder.build(id));

  Connection& conn = query_->connection();
  Query q(conn);
  // A transaction begun for a cursor does not count, so begin() takes it over and it is committed
  // or rolled back here.
  const bool own = !conn.in_transaction();
  if (own)
    conn.begin();
  else
    conn.run_plain("SAVEPOINT dataset_apply");
  bool open = true;
  // Closes the outer frame at most once; open keeps a later call, such as the one in the catch
  // block, from doing it again. Rolling back to a savepoint leaves it in place, hence the RELEASE
  // after it.
  auto undo = [&] {
    if (!open) return;
    open = false;
    if (own) return conn.rollback();
    conn.run_plain("ROLLBACK TO SAVEPOINT dataset_apply");
    conn.run_plain("RELEASE SAVEPOINT dataset_apply");
  };

  struct Refused {
    const Statement* s;
    UpdateError error;
  };
  std::vector<const Statement*> applied;
  std::vector<Refused> refused;
  bool undone = false;
  try {
    for (const Statement& s : statements) {
      if (s.sql.empty()) {
        applied.push_back(&s);
        continue;
      }
      conn.run_plain("SAVEPOINT dataset_row");
      std::optional<UpdateError> error;
      try {
        const int touched = execute(q, s);
        // Exactly one row must be touched. If a key matches two rows, both changes are taken back
        // before the row is refused.
        if (touched != 1) {
          conn.run_plain("ROLLBACK TO SAVEPOINT dataset_row");
          error = UpdateError{touched == 0 ? "Record not found or changed by another user"
                                           : "More than one record matched the key",
                              "", "", ""};
        }
      } catch (const Error& e) {
        // Class 08 means connection failure, so no savepoint is left to return to and the whole
        // apply stops.
        if (e.sqlstate().starts_with("08")) throw;  // the connection is gone
        conn.run_plain("ROLLBACK TO SAVEPOINT dataset_row");
        error = UpdateError{e.what(), e.sqlstate(), e.detail(), e.context()};
      }
      conn.run_plain("RELEASE SAVEPOINT dataset_row");
      if (!error) {
        applied.push_back(&s);
        continue;
      }

      // What the table holds now under the row's key.
      Statement read{s.id, s.kind, "SELECT * FROM " + table, {}};
      // An inserted row has no original values, so its key is taken from the current ones; other
      // rows are looked up under the key they were loaded with.
      read.sql += builder.where(read, s.kind != UpdateKind::Insert, InKey);
      try {
        q.close();
        q.clear_params();
        q.sql = {read.sql};
        for (std::size_t i = 0; i < read.params.size(); ++i)
          q.param("P" + std::to_string(i + 1)) = read.params[i];
        q.open();
        std::vector<Value> now(ds.field_count());
        if (!q.eof())
          for (const Column& c : q.columns())
            if (auto f = ds.find_field(c.name); f && now[f->index()].kind() == Kind::Empty)
              now[f->index()] = q.field(c.name).value();
        ds.set_row_conflict(s.id, now, !q.eof());
        q.close();
      } catch (const Error& e) {
        // A failed read-back is tolerated: the row is still refused, only without the table's
        // current values.
        if (e.sqlstate().starts_with("08")) throw;
      }
      refused.push_back({&s, std::move(*error)});
      // With max_errors 2 the third refusal stops the loop; with 0 the first one does.
      if (max_errors >= 0 && static_cast<int>(refused.size()) > max_errors) {
        undone = true;
        break;
      }
    }
    // The changes are undone before the handlers run, yet the refused rows are still offered to
    // them.
    if (undone) undo();

    for (Refused& r : refused) {
      ReconcileRow row(ds, r.s->id, r.s->kind, std::move(r.error));
      const ReconcileAction action =
          ds.on_reconcile_error ? ds.on_reconcile_error(row) : ReconcileAction::Skip;
      if (action == ReconcileAction::Abort) {
        undo();
        undone = true;
        break;
      }
      reconcile(row, action);
    }

    if (!undone) {
      // Cleared first, so undo() does nothing once the commit or release has been tried.
      open = false;
      if (own)
        conn.commit();
      else
        conn.run_plain("RELEASE SAVEPOINT dataset_apply");
      // Rows leave the change log only after the database has taken them; an exception before this
      // point keeps them pending.
      for (const Statement* s : applied) ds.accept_row(s->id);
    }
  } catch (...) {
    try {
      // On a lost connection the undo can fail as well.
      undo();
    } catch (const Error&) {
      // the first failure is the one worth reporting
    }
    throw;
  }
  return static_cast<int>(refused.size());
}

}  // namespace db
