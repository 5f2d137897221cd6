// A statement written for one line of a file, run in one round trip for many
// lines. The statement keeps its text; each :named parameter reads instead the
// column of a list of value sets (one array per parameter, bound as a whole),
// and the statement runs once for every set, as a lateral join over that list:
//
//   SELECT B__.*, LOTE__.SET_NUMBER__ FROM unnest(:P1__, ...) WITH ORDINALITY LOTE__(...)
//   CROSS JOIN LATERAL (the statement) B__
//
// Every value stays bound. Sets that repeat run once.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace importers {

class BatchStatement {
 public:
  // `sql`: the statement's lines; `params`: its parameter names, in the order
  // of the values of each set.
  BatchStatement(db::Connection& connection, std::vector<std::string> sql,
                 std::vector<std::string> params);

  // Adds a set of values (one per parameter) and gives its number; a set
  // equal to one added before gives that one's number.
  int add(const std::vector<db::Value>& values);
  int sets() const { return sets_; }

  // Runs the statement for every set added. The rows stay in the query, each
  // set's own in the order the statement gives them.
  void run();
  // The query positioned on the first row of the set; nullptr when the
  // statement gave none for it.
  db::Query* first_row(int set);
  // The first column of the set's first row as a number; 0 when it has none
  // or it is null.
  double first_number(int set);

  // The statement's text as run (for diagnostics and tests).
  std::string text() const;

 private:
  std::vector<std::string> sql_, params_;
  std::vector<db::Kind> kinds_;      // per parameter, of its first value that is not null
  std::vector<std::string> arrays_;  // per parameter, the elements of its array
  int sets_ = 0;
  std::unordered_map<std::string, int> known_;  // values as bound -> set number
  db::Query query_;
  std::vector<int> first_;  // set -> row, -1 for none
};

}  // namespace importers
