// Feeds a client dataset from a query and applies the dataset's change log to
// one table. Rows are found by the fields flagged InKey, plus those flagged
// InWhere (compared with their original values, so a row that someone else
// changed meanwhile is not found); inserts and updates write the fields flagged
// InUpdate, an update only those that changed. Table and field names go into the
// statements only when they are plain identifiers; every value is bound.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/client_dataset.h"
#include "platform/db/query.h"

namespace db {

// "NAME", or "SCHEMA.NAME" when qualified is allowed: letters, digits, "_" and
// "$", not starting with a digit.
bool is_plain_identifier(std::string_view name, bool qualified = false);

class Provider : public RowSource {
 public:
  // The query stays the caller's; its parameters are set before the dataset opens.
  explicit Provider(Query& query, std::string table = {});

  Query& query() const { return *query_; }
  // The table the changes go to, e.g. "SCHEMA.TABLE".
  std::string table;

  // Opens the query and adds a field for each column the dataset lacks (kind
  // from the column, flags InUpdate; of two columns of one name the first wins).
  void define(ClientDataSet& ds) override;
  // Copies the query's rows into the dataset and closes the query.
  void read(ClientDataSet& ds) override;

  // Applies every pending change inside a transaction (a savepoint when one is
  // already open). A statement that fails, or that finds no row (or more than
  // one), is a refused row: the row's current values are read back by key and the
  // row goes to the dataset's on_reconcile_error, whose answer is carried out.
  // More refusals than max_errors (unless -1), or the answer Abort, undo the whole
  // apply and keep every change pending; otherwise the transaction commits and
  // the applied rows leave the change log. Returns the number of refused rows.
  // Fails with DataSetError, before any statement, for a table or field name that
  // is not a plain identifier or when no field is flagged InKey.
  int apply(ClientDataSet& ds, int max_errors) override;

 private:
  Query* query_;
  std::vector<int> columns_;  // query column -> dataset field, -1 for a repeated name
};

}  // namespace db
