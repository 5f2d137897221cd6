/*
 * Reads SQL scripts from the source tree, cuts them into statements and runs them one by one. The
 * splitter walks the text once and copies quoted parts, comments and dollar-quoted bodies whole,
 * so a semicolon inside them does not end a statement.
 */
#include "support/sql_script.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/db/connection.h"

namespace testing_support {

std::vector<std::string> split_script(std::string_view script) {
  std::vector<std::string> statements;
  std::string current;
  // Set by anything but blanks and comments, so a piece holding only those is not returned as a
  // statement.
  bool content = false;
  std::size_t i = 0;
  // Copies from the current position up to end and moves there, so the two never get out of step.
  auto copy_until = [&](std::size_t end) {
    current.append(script.substr(i, end - i));
    i = end;
  };
  while (i < script.size()) {
    const char c = script[i];
    if (c == '\'' || c == '"') {
      std::size_t j = i + 1;
      while (j < script.size() && script[j] != c) ++j;
      copy_until(std::min(j + 1, script.size()));  // a doubled quote reopens at once
      content = true;
    } else if (script.substr(i, 2) == "--") {
      copy_until(std::min(script.find('\n', i), script.size()));
    } else if (script.substr(i, 2) == "/*") {
      const auto end = script.find("*/", i + 2);
      copy_until(end == std::string_view::npos ? script.size() : end + 2);
    } else if (c == '$') {
      const auto close = script.find('$', i + 1);
      const auto tag = script.substr(i, close == std::string_view::npos ? 1 : close - i + 1);
      // For "$f$ a; b $f$" the tag is "$f$"; the search for its second occurrence starts after the
      // first, and the body is copied with its semicolon.
      const auto end = tag.size() > 1 ? script.find(tag, i + tag.size()) : i;
      copy_until(end == std::string_view::npos ? script.size() : end + tag.size());
      if (tag.size() == 1) copy_until(i + 1);
      content = true;
    } else if (c == ';') {
      if (content) statements.push_back(current);
      current.clear(), content = false, ++i;
    } else {
      if (!std::isspace(static_cast<unsigned char>(c))) content = true;
      copy_until(i + 1);
    }
  }
  if (content) statements.push_back(current);
  return statements;
}

std::string read_source_file(const std::string& relative) {
  std::ifstream in(std::string(TARVO_SOURCE_DIR) + "/" + relative, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + relative);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void load_script(db::Connection& connection, const std::string& relative) {
  // The statements are copies, so they outlive the file's text, which is gone once the split is
  // done. A failing statement stops the script.
  for (const auto& statement : split_script(read_source_file(relative)))
    connection.run_plain(statement);
}

}  // namespace testing_support
