/*
 * Turns the motive field of a return line into readable text. A splitter cuts the field into
 * codes, MotiveTable::find looks up each code for the line's occurrence, and motive_text joins the
 * texts found. A table maps (occurrence, code) to a text, with kAny standing for any occurrence;
 * with() and without() return changed copies, so a shared table can serve as the base of another
 * bank's.
 */
#include "importers/motives.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace importers {
MotiveTable::MotiveTable(std::initializer_list<MotiveGroup> groups) {
  for (const auto& g : groups) add(g);
}

void MotiveTable::add(const MotiveGroup& g) {
  // An occurrence listed as alone sees only its own texts: find() does not fall back to the kAny
  // ones for it.
  if (g.alone) alone_.insert(alone_.end(), g.occurrences.begin(), g.occurrences.end());
  // Assignment replaces a text already filed under the same key, so of two groups the later one
  // wins. That is what lets with() override single texts.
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

MotiveTable MotiveTable::with(const MotiveTable& other) const {
  MotiveTable t = *this;
  for (const auto& [key, text] : other.texts_) t.texts_[key] = text;
  t.alone_.insert(t.alone_.end(), other.alone_.begin(), other.alone_.end());
  return t;
}

MotiveTable MotiveTable::without(std::initializer_list<int> occurrences) const {
  MotiveTable t = *this;
  // Only texts filed under the occurrence itself go. Unless it is marked alone, its codes then
  // fall back to the kAny texts.
  for (int o : occurrences)
    std::erase_if(t.texts_, [o](const auto& entry) { return entry.first.first == o; });
  return t;
}

MotiveTable MotiveTable::without(std::initializer_list<int> occurrences,
                                 std::initializer_list<std::string_view> codes) const {
  MotiveTable t = *this;
  for (int o : occurrences)
    for (std::string_view c : codes) t.texts_.erase(std::pair<int, std::string>(o, c));
  return t;
}

const std::string* MotiveTable::find(int occurrence, std::string_view code) const {
  // The occurrence's own text goes before the general one.
  auto it = texts_.find(std::pair<int, std::string>(occurrence, code));
  if (it == texts_.end() && std::find(alone_.begin(), alone_.end(), occurrence) == alone_.end())
    it = texts_.find(std::pair<int, std::string>(kAny, code));
  return it == texts_.end() ? nullptr : &it->second;
}

namespace {

// Cuts the field into pieces of `width` characters and takes of each, trimmed,
// the characters after the first `skip` when they are not empty.
std::vector<std::string> fixed_width_codes(std::string_view field, std::size_t width,
                                           std::size_t skip) {
  std::vector<std::string> codes;
  std::string rest(field);
  // `width` must be at least 1, since an empty piece would never shorten `rest`. Width 3 with skip
  // 1 turns "012034" into "12" and "34"; a last piece shorter than the width is still taken.
  while (!rest.empty()) {
    const std::string piece = text::first(rest, width);
    rest.erase(0, piece.size());
    const std::string tail = piece.substr(text::first(piece, skip).size());
    const std::string_view code = text::trim_controls(tail);
    if (!code.empty()) codes.emplace_back(code);
  }
  return codes;
}

}  // namespace

std::vector<std::string> two_character_codes(std::string_view field) {
  return fixed_width_codes(field, 2, 0);
}

std::vector<std::string> two_then_four_character_codes(std::string_view field) {
  std::vector<std::string> codes = fixed_width_codes(field, 2, 0);
  // The field is read twice, in pairs and then in fours: "0112" gives "01", "12" and "0112". Codes
  // the table does not know drop out later in motive_text.
  const auto fours = fixed_width_codes(field, 4, 0);
  codes.insert(codes.end(), fours.begin(), fours.end());
  return codes;
}

std::vector<std::string> one_code(std::string_view field) {
  if (field.empty()) return {};
  return {std::string(field)};
}

std::vector<std::string> flag_positions(std::string_view field) {
  std::vector<std::string> codes;
  // The code is the position of the flag, counted from 1 and without a leading zero: "0101" gives
  // "2" and "4", so a table for this splitter needs keys in that form.
  for (std::size_t i = 0; i < field.size(); ++i)
    if (field[i] == '1') codes.push_back(std::to_string(i + 1));
  return codes;
}

std::vector<std::string> last_two_of_three(std::string_view field) {
  return fixed_width_codes(field, 3, 1);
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
    // Unknown codes are skipped without a trace. Repeats are judged by text, not by code, so two
    // codes that share a text show it once. The views in `shown` point into the table, which does
    // not change during the loop.
    if (!t || std::find(shown.begin(), shown.end(), *t) != shown.end()) continue;
    shown.push_back(*t);
    AdicionaMotivo(motivo, *t);
  }
  return motivo;
}

}  // namespace importers
