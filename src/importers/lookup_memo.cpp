/*
 * Keeps one memo for the running import behind the pointer `active`. The outermost Scope creates
 * it and its destructor ends it; the lookups in between read and fill it, and outside a scope they
 * go straight to `fetch`.
 */
#include "importers/lookup_memo.h"

#include "importers/line_answers.h"

namespace importers {
namespace {
LookupMemo* active = nullptr;
}

LookupMemo::LookupMemo() : line_answers_(std::make_unique<LineAnswers>()) {}
LookupMemo::~LookupMemo() = default;

LineAnswers* LookupMemo::line_answers() {
  return active ? active->line_answers_.get() : nullptr;
}

LookupMemo::Scope::Scope() {
  // Only the scope that creates the memo sets memo_, so the end of a nested scope leaves the
  // answers in place.
  if (!active) memo_ = active = new LookupMemo;
}

LookupMemo::Scope::~Scope() {
  if (memo_) {
    active = nullptr;
    delete memo_;
  }
}

int LookupMemo::number(int question, double bank, int code, const std::function<int()>& fetch) {
  if (!active) return fetch();
  const auto key = std::make_tuple(question, bank, code);
  if (auto it = active->numbers_.find(key); it != active->numbers_.end()) return it->second;
  // Stored only after `fetch` returns: if it throws, nothing is remembered and the next call asks
  // again.
  const int value = fetch();
  active->numbers_.emplace(key, value);
  return value;
}

std::string LookupMemo::text(int question, int code, const std::function<std::string()>& fetch) {
  if (!active) return fetch();
  const auto key = std::make_pair(question, code);
  if (auto it = active->texts_.find(key); it != active->texts_.end()) return it->second;
  std::string value = fetch();
  active->texts_.emplace(key, value);
  return value;
}

}  // namespace importers
