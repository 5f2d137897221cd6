// Motive texts: the bank's codes that explain an occurrence, turned into
// readable text. A table is keyed by the occurrence code and the motive code;
// a splitter cuts a line's motive field into codes.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace importers {

// The texts of some occurrence codes (empty: of any occurrence code). The
// codes of an occurrence whose group is `alone` find no text among the texts
// of any occurrence.
struct MotiveGroup {
  std::vector<int> occurrences;
  std::vector<std::pair<std::string, std::string>> texts;  // motive code, text
  bool alone = false;
};

class MotiveTable {
 public:
  MotiveTable(std::initializer_list<MotiveGroup> groups);
  // A copy with some texts added or replaced.
  MotiveTable with(std::initializer_list<MotiveGroup> changes) const;
  // A copy with the texts of another table added or replacing its own.
  MotiveTable with(const MotiveTable& other) const;
  // A copy without the texts of these occurrence codes.
  MotiveTable without(std::initializer_list<int> occurrences) const;
  // A copy without the texts of these motive codes of these occurrence codes
  // (a pair with no text is passed over).
  MotiveTable without(std::initializer_list<int> occurrences,
                      std::initializer_list<std::string_view> codes) const;
  // The text of the pair; nullptr when the pair has none. Codes are compared
  // as exact texts.
  const std::string* find(int occurrence, std::string_view code) const;
  std::size_t size() const { return texts_.size(); }

 private:
  void add(const MotiveGroup& g);
  static constexpr int kAny = -1;
  std::map<std::pair<int, std::string>, std::string, std::less<>> texts_;
  std::vector<int> alone_;
};

// Cuts a motive field (already trimmed) into its codes.
using MotiveSplitter = std::function<std::vector<std::string>(std::string_view field)>;

// Codes of two characters: the first two characters are cut off, trimmed and
// taken when not empty, until nothing is left ("08 10" gives 08, 1 and 0).
std::vector<std::string> two_character_codes(std::string_view field);

// Codes of two characters, then, from the start again, of four characters
// ("0102" gives 01, 02 and 0102).
std::vector<std::string> two_then_four_character_codes(std::string_view field);

// The whole field, already trimmed, as one code; none when it is empty.
std::vector<std::string> one_code(std::string_view field);

// A field of one-character flags: the 1-based position of each "1", written
// as its number ("0110" gives 2 and 3).
std::vector<std::string> flag_positions(std::string_view field);

// Codes of three characters of which the last two count: the last two of the
// first three characters are cut off, trimmed and taken when not empty, and
// the three removed, until nothing is left ("012" gives 12).
std::vector<std::string> last_two_of_three(std::string_view field);

// Appends a text to the motive text of a line, after ", " when the motive text
// is not empty.
void AdicionaMotivo(std::string& motivo, std::string_view texto);

// The motive text of a field: the text of each code, in order, joined by ", ";
// codes without a text add nothing, and a text already shown for the field is
// not repeated.
std::string motive_text(const MotiveTable& table, const MotiveSplitter& split, int occurrence,
                        std::string_view field);

}  // namespace importers
