// A deterministic mutation fuzzer of the return import: damaged copies of a
// sound Bradesco return file (bytes changed, lines cut, bytes inserted and
// removed, lines doubled and dropped, byte-order marks, other line ends) run through the
// importer engine end to end against the test database. Whatever the bytes,
// the import ends; it refuses a file whose first line is not the Bradesco
// return header; and every damaged detail line is reported and none of them
// becomes a row.
//
// TARVO_FUZZ_ITERATIONS sets the number of copies (30 when unset) and
// TARVO_FUZZ_SEED the first seed (1 when unset); a failure names the seed of
// its copy, which reproduces it alone with TARVO_FUZZ_ITERATIONS=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "fuzz/seeded.h"
#include "importers/retorno_fixture.h"
#include "platform/ui/abort.h"

namespace {

using seeded::below;
using seeded::Random;
using seeded::setting;

// A byte a damaged file is likely to hold: line ends, the end-of-file mark,
// blanks, digits, UTF-8 lead bytes, or anything.
char some_byte(Random& r) {
  static const char likely[] = {'\r', '\n', '\x1A', ' ', '0', '9', '\0', '\t', '\xC3', '\xA7'};
  return below(r, 3) == 0 ? likely[below(r, sizeof likely)] : static_cast<char>(r() & 0xFF);
}

const std::string kByteOrderMark = "\xEF\xBB\xBF";

// The lines of a file as the bank's layout reads them: ended by CR LF, LF or
// CR alone; a 0x1A that ends the file is no part of it, nor a byte-order mark
// that opens it.
std::vector<std::string> lines_of(std::string bytes) {
  if (!bytes.empty() && bytes.back() == '\x1A') bytes.pop_back();
  if (bytes.starts_with(kByteOrderMark)) bytes.erase(0, kByteOrderMark.size());
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
    } else {
      line += bytes[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The Bradesco return header: "02RETORNO" at 1-9 and bank 237 at 77-79.
bool is_header(const std::string& line) {
  return line.compare(0, 9, "02RETORNO") == 0 && line.size() >= 79 &&
         line.compare(76, 3, "237") == 0;
}

// A detail record of 400 bytes whose last field (395-400) is a number: damaged
// when it holds a control byte, runs past 400 with anything but blanks, or
// ends before byte 400.
bool is_damaged(const std::string& line) {
  for (char c : line)
    if (static_cast<unsigned char>(c) < 0x20) return true;
  if (line.size() > 400 && line.find_first_not_of(' ', 400) != std::string::npos) return true;
  return line.size() < 400;
}

// A damaged copy of the file: one to four changes to its lines, then line
// ends of one kind or mixed, and at times the end-of-file mark.
std::string damaged_copy(std::vector<std::string> lines, Random& r) {
  const std::size_t changes = 1 + below(r, 4);
  for (std::size_t n = 0; n < changes && !lines.empty(); ++n) {
    // The header is changed in one copy out of twenty.
    const std::size_t at = below(r, 20) == 0 ? 0 : 1 + below(r, lines.size() - 1);
    std::string& line = lines[at];
    switch (below(r, 8)) {
      case 0:  // bytes changed
        for (std::size_t k = 1 + below(r, 3); k > 0 && !line.empty(); --k)
          line[below(r, line.size())] = some_byte(r);
        break;
      case 1:  // cut
        line.resize(below(r, line.size() + 1));
        break;
      case 2:  // bytes inserted
        for (std::size_t k = 1 + below(r, 4); k > 0; --k)
          line.insert(line.begin() + static_cast<long>(below(r, line.size() + 1)), some_byte(r));
        break;
      case 3:  // bytes removed
        if (!line.empty()) line.erase(below(r, line.size()), 1 + below(r, 4));
        break;
      case 4:  // trailing blanks stripped, or blanks added
        if (below(r, 2))
          line.erase(line.find_last_not_of(' ') + 1);
        else
          line.append(below(r, 8), ' ');
        break;
      case 5:  // a line doubled (the file stays short of 20 lines)
        if (lines.size() < 16) lines.insert(lines.begin() + static_cast<long>(at), line);
        break;
      case 6:  // a line dropped
        lines.erase(lines.begin() + static_cast<long>(at));
        break;
      case 7:  // a UTF-8 byte-order mark in front (of the file, on the first line)
        line.insert(0, kByteOrderMark);
        break;
    }
  }
  static const char* const ends[] = {"\r\n", "\n", "\r"};
  const std::size_t kind = below(r, 4);  // 3: mixed
  std::string bytes;
  for (const auto& l : lines) bytes += l + ends[kind < 3 ? kind : below(r, 3)];
  if (below(r, 8) == 0) bytes += '\x1A';
  return bytes;
}

// The line numbers and the count of the closing report of failed lines.
struct Report {
  std::map<int, std::string> listed;  // line, reason
  int count = 0;
};
Report report_of(const std::string& text) {
  Report r;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, '\r')) {
    if (item.starts_with("Linha ")) {
      const auto colon = item.find(": ");
      r.listed[std::stoi(item.substr(6, colon - 6))] = item.substr(colon + 2);
      ++r.count;
    } else if (item.starts_with("... e mais ")) {
      r.count += std::stoi(item.substr(11));
    }
  }
  return r;
}

class RetornoFuzz : public retorno_testing::RetornoTest {};

TEST_F(RetornoFuzz, DamagedCopiesOfAReturnFile) {
  std::ifstream in(fixture("CB150301.RET"), std::ios::binary);
  std::stringstream sound;
  sound << in.rdbuf();
  const std::vector<std::string> base = lines_of(sound.str());
  ASSERT_EQ(base.size(), 7u);

  // What the copies came to, so that a run that tried nothing shows.
  int refused_files = 0, damaged_lines = 0, imported_rows = 0;
  const unsigned long first = setting("TARVO_FUZZ_SEED", 1);
  const unsigned long iterations = setting("TARVO_FUZZ_ITERATIONS", 30);
  for (unsigned long seed = first; seed < first + iterations; ++seed) {
    SCOPED_TRACE("TARVO_FUZZ_SEED=" + std::to_string(seed));
    Random random(seed);
    const std::string bytes = damaged_copy(base, random);
    const std::vector<std::string> lines = lines_of(bytes);

    ui::ScriptedDriver shown;
    prepara(write("CB150301.RET", bytes));
    bool refused = false;
    try {
      importa();
    } catch (const ui::Abort&) {
      refused = true;
    }

    if (lines.empty()) {
      EXPECT_FALSE(refused);
      EXPECT_EQ(rows().record_count(), 0);
      continue;
    }
    if (!is_header(lines[0])) {
      EXPECT_TRUE(refused);
      EXPECT_EQ(rows().record_count(), 0);
      ASSERT_EQ(shown.shown().size(), 1u);
      EXPECT_TRUE(shown.shown()[0].text.starts_with("O arquivo \"CB150301.RET\""));
      ++refused_files;
      continue;
    }
    ASSERT_FALSE(refused);

    int details = 0;
    std::set<int> damaged;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const bool marked = lines[i].starts_with(kByteOrderMark);  // a damaged line of its own
      if (!marked && (lines[i].empty() || lines[i][0] != '1')) continue;
      ++details;
      if (marked || is_damaged(lines[i])) damaged.insert(static_cast<int>(i + 1));
    }
    const Report report = report_of(shown.shown().empty() ? "" : shown.shown().back().text);
    // Every damaged line is reported as damaged; a detail line either is a row
    // or is reported, so no damaged line is a row.
    for (int line : damaged) {
      ASSERT_TRUE(report.listed.count(line)) << "line " << line << " not reported";
      EXPECT_TRUE(report.listed.at(line).starts_with("linha danificada")) << line;
    }
    for (const auto& [line, reason] : report.listed)
      if (reason.starts_with("linha danificada")) {
        EXPECT_TRUE(damaged.count(line)) << line;
      }
    EXPECT_EQ(rows().record_count(), details - report.count);
    damaged_lines += static_cast<int>(damaged.size());
    imported_rows += rows().record_count();
  }
  std::cout << iterations << " copies: " << refused_files << " refused, " << damaged_lines
            << " damaged lines reported, " << imported_rows << " rows\n";
  if (iterations >= 20) {
    EXPECT_GT(damaged_lines, 0);
    EXPECT_GT(imported_rows, 0);
  }
}

}  // namespace
