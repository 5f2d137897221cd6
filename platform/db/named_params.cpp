/*
 * Rewrites a statement in one pass from left to right: each round looks at the character at i and
 * either copies a whole piece unchanged or replaces a parameter by its number. Quotes and comments
 * are tested before colons, so a colon inside them stays plain text.
 */
#include "platform/db/named_params.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace db {
namespace {

bool ident_char(char c) {
  // Bytes from 0x80 up belong to multi-byte UTF-8 letters, so accented names stay whole.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$' || c == '#' || static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

PositionalSql to_positional(std::string_view sql) {
  PositionalSql out;
  out.text.reserve(sql.size() + 8);
  const std::size_t n = sql.size();
  std::size_t i = 0;
  auto copy_until = [&](std::size_t end) {
    out.text.append(sql.substr(i, end - i));
    i = end;
  };
  while (i < n) {
    const char c = sql[i];
    if (c == '\'' || c == '"') {  // quoted text or identifier; a doubled quote stays inside
      std::size_t j = i + 1;
      while (j < n) {
        if (sql[j] == c) {
          // In 'it''s' the pair is stepped over and the text ends at the last quote.
          if (j + 1 < n && sql[j + 1] == c) {
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        ++j;
      }
      copy_until(std::min(j, n));
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      const std::size_t eol = sql.find('\n', i);
      copy_until(eol == std::string_view::npos ? n : eol);
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const std::size_t end = sql.find("*/", i + 2);
      copy_until(end == std::string_view::npos ? n : end + 2);
    } else if (c == ':' && i + 1 < n && sql[i + 1] == ':') {
      // Both colons are copied at once, or the second would start a parameter in "x::int".
      copy_until(i + 2);
    } else if (c == ':' && i + 1 < n && ident_char(sql[i + 1])) {
      std::size_t j = i + 1;
      while (j < n && ident_char(sql[j])) ++j;
      const std::string name = text::upper_ascii(sql.substr(i + 1, j - i - 1));
      // ":a + :b + :A" becomes "$1 + $2 + $1" with names A, B.
      auto it = std::find(out.names.begin(), out.names.end(), name);
      if (it == out.names.end()) it = out.names.insert(out.names.end(), name);
      out.text += '$';
      out.text += std::to_string(it - out.names.begin() + 1);
      i = j;
    } else {
      out.text += c;
      ++i;
    }
  }
  return out;
}

}  // namespace db
