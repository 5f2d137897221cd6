#include "importers/motives.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace importers {
MotiveTable::MotiveTable(std::initializer_list<MotiveGroup> groups) {
  for (const auto& g : groups) add(g);
}

void MotiveTable::add(const MotiveGroup& g) {
  for (const auto& [code, text] : g.texts) {
    if (g.occurrences.empty())
      texts_[{kAny, code}] = text;
    else
      for (int o : g.occurrences) texts_[{o, code}] = text;
  }
}

MotiveTable MotiveTable::with(std::initializer_list<MotiveGroup> changes) const {
  MotiveTable t = *this;
  for (const auto& g : changes) t.add(g);
  return t;
}

const std::string* MotiveTable::find(int occurrence, std::string_view code) const {
  auto it = texts_.find(std::pair<int, std::string>(occurrence, code));
  if (it == texts_.end()) it = texts_.find(std::pair<int, std::string>(kAny, code));
  return it == texts_.end() ? nullptr : &it->second;
}

std::vector<std::string> two_character_codes(std::string_view field) {
  std::vector<std::string> codes;
  std::string rest(field);
  while (!rest.empty()) {
    const std::string piece = text::first(rest, 2);
    rest.erase(0, piece.size());
    const std::string_view code = text::trim_controls(piece);
    if (!code.empty()) codes.emplace_back(code);
  }
  return codes;
}

void AdicionaMotivo(std::string& motivo, std::string_view texto) {
  if (!motivo.empty()) motivo += ", ";
  motivo += texto;
}

std::string motive_text(const MotiveTable& table, const MotiveSplitter& split, int occurrence,
                        std::string_view field) {
  std::string motivo;
  std::vector<std::string_view> shown;
  for (const auto& code : split(text::trim_controls(field))) {
    const std::string* t = table.find(occurrence, code);
    if (!t || std::find(shown.begin(), shown.end(), *t) != shown.end()) continue;
    shown.push_back(*t);
    AdicionaMotivo(motivo, *t);
  }
  return motivo;
}

}  // namespace importers
