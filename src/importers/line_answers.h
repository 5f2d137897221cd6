// Answers of the per-line searches of a return import, worked out ahead for a
// block of lines (one round trip per way of a search and per statement, for
// the whole block) and kept until the next block. The per-line routines look
// here first; a question that was not worked out ahead goes to the database as
// it comes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "importers/batch_statement.h"
#include "importers/retorno_rotinas.h"

namespace importers {

// The parameters of the host form's title query for one row: title, account,
// found account, portfolio.
using CompletionKey = std::tuple<double, double, double, double>;

class LineAnswers {
 public:
  void clear();

  std::map<TituloProcurado, double> titles;
  std::map<std::pair<double, double>, double> titles_by_identifier;  // (identifier, bank)
  std::map<ContaProcurada, ContaAchada> accounts;

  // The rows of the title query for many parameter sets, run at once.
  std::unique_ptr<BatchStatement> completion;
  std::map<CompletionKey, int> completion_sets;
  // The title query's row for the key: nullopt when it was not worked out
  // ahead; a null pointer when the query gives no row.
  std::optional<db::Query*> completion_row(const CompletionKey& key);

  // The answers of the running import; nullptr outside one.
  static LineAnswers* active();
};

}  // namespace importers
