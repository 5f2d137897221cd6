// Answers of the host's instruction tables remembered for one import. They
// depend only on the bank and the occurrence code, and an import changes none
// of those tables, so each question goes to the database once per file
// instead of once per line.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace importers {

class LineAnswers;

class LookupMemo {
 public:
  // Remembers answers while it lives (one import); nested scopes share the outer one.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LookupMemo* memo_ = nullptr;
  };

  // The answer for the key, asking `fetch` only the first time within an import
  // (every time outside one).
  static int number(int question, double bank, int code, const std::function<int()>& fetch);
  static std::string text(int question, int code, const std::function<std::string()>& fetch);
  // The per-line answers worked out ahead within the import; nullptr outside one.
  static LineAnswers* line_answers();

  LookupMemo();
  ~LookupMemo();

 private:
  std::unique_ptr<LineAnswers> line_answers_;
  std::map<std::tuple<int, double, int>, int> numbers_;
  std::map<std::pair<int, int>, std::string> texts_;
};

}  // namespace importers
