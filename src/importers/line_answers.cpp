/*
 * Empties and reads the answers kept for a block of lines.
 */
#include "importers/line_answers.h"

#include "importers/lookup_memo.h"

namespace importers {

void LineAnswers::clear() {
  titles.clear();
  titles_by_identifier.clear();
  accounts.clear();
  completion.reset();
  completion_sets.clear();
}

// The key gives the number of a parameter set, and the batch gives that set's first row. Without a
// batch no set number means anything.
std::optional<db::Query*> LineAnswers::completion_row(const CompletionKey& key) {
  const auto it = completion_sets.find(key);
  if (!completion || it == completion_sets.end()) return std::nullopt;
  return completion->first_row(it->second);
}

LineAnswers* LineAnswers::active() {
  return LookupMemo::line_answers();
}

}  // namespace importers
