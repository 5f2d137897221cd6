/*
 * Cleans, cuts, splits and converts text for fixed-width records, and rounds amounts. The routines
 * are independent of each other and keep no state; they share the constant folding tables and the
 * helpers that step over UTF-8 characters. Positions and counts are in characters while the work
 * is done on bytes, so cuts must go through skip_chars to avoid splitting a character.
 */
#include "shared/text_routines.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/text/format.h"
#include "platform/text/utf8.h"

namespace {

struct Fold {
  char32_t from;
  char to;
};

// The folding table of RetiraAcentos: each character and its one-character
// replacement.
// clang-format off
constexpr Fold kFolds[] = {
    {U'À', 'A'}, {U'Á', 'A'}, {U'Â', 'A'}, {U'Ã', 'A'}, {U'Ä', 'A'}, {U'Å', 'A'}, {U'Æ', 'A'},
    {U'¦', 'a'}, {U'ª', 'a'}, {U'à', 'a'}, {U'á', 'a'}, {U'â', 'a'}, {U'ã', 'a'}, {U'ä', 'a'},
    {U'å', 'a'}, {U'æ', 'a'},
    {U'ß', 'b'},
    {U'Ç', 'C'},
    {U'¢', 'c'}, {U'ç', 'c'},
    {U'Ð', 'D'},
    {U'È', 'E'}, {U'É', 'E'}, {U'Ê', 'E'}, {U'Ë', 'E'},
    {U'è', 'e'}, {U'é', 'e'}, {U'ê', 'e'}, {U'ë', 'e'},
    {U'ƒ', 'f'},
    {U'¡', 'I'}, {U'Ì', 'I'}, {U'Í', 'I'}, {U'Î', 'I'}, {U'Ï', 'I'},
    {U'ì', 'i'}, {U'í', 'i'}, {U'î', 'i'}, {U'ï', 'i'},
    {U'Ñ', 'N'},
    {U'ñ', 'n'},
    {U'Ò', 'O'}, {U'Ó', 'O'}, {U'Ô', 'O'}, {U'Õ', 'O'}, {U'Ö', 'O'}, {U'Ø', 'O'},
    {U'§', 'o'}, {U'°', 'o'}, {U'º', 'o'}, {U'ò', 'o'}, {U'ó', 'o'}, {U'ô', 'o'}, {U'õ', 'o'},
    {U'ö', 'o'}, {U'ø', 'o'},
    {U'Œ', 'R'},
    {U'œ', 'S'}, {U'Š', 'S'},
    {U'Ù', 'U'}, {U'Ú', 'U'}, {U'Û', 'U'},
    {U'µ', 'u'}, {U'ù', 'u'}, {U'ú', 'u'}, {U'û', 'u'},
    {U'Ý', 'Y'}, {U'Ÿ', 'Y'},
    {U'¥', 'y'}, {U'ý', 'y'}, {U'ÿ', 'y'},
    {U'Ž', 'Z'},
    {U'ž', 'z'},
    {U'²', '2'},
    {U'³', '3'},
    {U'"', ' '}, {U'\'', ' '}, {U'£', ' '}, {U'¤', ' '}, {U'©', ' '}, {U'¬', ' '}, {U'±', ' '},
    {U'¶', ' '}, {U'¼', ' '}, {U'½', ' '}, {U'¾', ' '}, {U'¿', ' '}, {U'Þ', ' '}, {U'÷', ' '},
    {U'þ', ' '}, {U'”', ' '}, {U'†', ' '}, {U'‡', ' '},
};
// clang-format on
static_assert(std::size(kFolds) == 93);

// Replacements of U+0000 to U+00FF; 0 where the character is kept.
constexpr std::array<char, 256> make_latin_folds() {
  std::array<char, 256> table{};
  // Characters from U+0100 up, such as "Š", do not fit the table and are left to fold_wide, which
  // scans the list.
  for (const Fold& f : kFolds)
    if (f.from < 0x100) table[f.from] = f.to;
  return table;
}

constexpr std::array<char, 256> kLatinFolds = make_latin_folds();

char fold_wide(char32_t cp) {
  for (const Fold& f : kFolds)
    if (f.from == cp) return f.to;
  return 0;
}

// True for bytes of the form 10xxxxxx. "ç" is C3 A7: only A7 matches, so the pair counts as one
// character.
bool continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offset just after the first n characters (a lead byte and the
// continuation bytes after it), or npos when the text has fewer.
std::size_t skip_chars(std::string_view s, std::size_t from, std::size_t n) {
  std::size_t i = from;
  for (; n > 0; --n) {
    // Reaching the end exactly is still a valid offset; npos means that characters were still
    // wanted there.
    if (i >= s.size()) return std::string_view::npos;
    ++i;
    while (i < s.size() && continuation(s[i])) ++i;
  }
  return i;
}

// A piece of SeparaPorCaractere: trimmed of codes up to 32, every "*" removed.
std::string clean_piece(std::string_view piece) {
  // Trimming comes before the "*" are removed, so a blank beside one stays: " * A;" becomes " A;".
  piece = text::trim_controls(piece);
  std::string out;
  out.reserve(piece.size());
  for (char c : piece)
    if (c != '*') out += c;
  return out;
}

}  // namespace

std::string SomenteDigitos(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

std::string GeraEspacos(int n) {
  return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : "";
}

std::string RetiraAcentos(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      // Plain ASCII goes through the table too, because both quote characters fold to a blank.
      const char to = kLatinFolds[b];
      out += to ? to : static_cast<char>(b);
      ++i;
      continue;
    }
    char32_t cp;
    const std::size_t len = text::decode_utf8(text, i, cp);
    if (len == 0) {  // a malformed byte is kept as it is
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    const char to = cp < 0x100 ? kLatinFolds[cp] : fold_wide(cp);
    if (to)
      out += to;
    else
      out.append(text.data() + i, len);
    i += len;
  }
  return out;
}

double TextoParaValor(std::string_view text, double default_value) {
  const text::FormatSettings& fs = text::format_settings();
  // With another decimal separator, dropping the points below could turn "1.50" into 150, so the
  // default is given instead.
  if (fs.decimal_separator != ',') return default_value;
  std::string digits;
  digits.reserve(text.size());
  // Points are dropped wherever they stand: "1.234,56" is parsed as "1234,56".
  for (char c : text)
    if (c != '.') digits += c;
  return text::parse_float(digits, fs).value_or(default_value);
}

// With 2 places, 0.125 becomes 12.5 and rounds to 12, giving 0.12, while 0.375 becomes 37.5 and
// rounds to 38, giving 0.38.
double ArredondaValor(std::uint8_t places, double value) {
  long double scale = 1;
  for (unsigned k = 0; k < places; ++k) scale *= 10;
  // The product in extended precision, rounded under the default mode, which
  // sends a tie to the even integer.
  const long double rounded = std::nearbyintl(static_cast<long double>(value) * scale);
  // Written as a negated range so that NaN, which fails both comparisons, throws as well. The test
  // must precede the cast, which is undefined for values outside the range.
  if (!(rounded >= -0x1p63L && rounded < 0x1p63L)) throw EInvalidOp();
  const auto whole = static_cast<std::int64_t>(rounded);
  return static_cast<double>(static_cast<long double>(whole) / scale);
}

// With "ação", start 2 and count 2, the cut runs from byte 1 to byte 5, as "ç" and "ã" take two
// bytes each, and leaves "ao".
std::string ExcluiTrecho(std::string_view text, int start, int count) {
  if (start < 1 || count <= 0) return std::string(text);
  const std::size_t from = skip_chars(text, 0, static_cast<std::size_t>(start - 1));
  if (from == std::string_view::npos || from >= text.size()) return std::string(text);
  std::size_t to = skip_chars(text, from, static_cast<std::size_t>(count));
  if (to == std::string_view::npos) to = text.size();
  std::string out(text.substr(0, from));
  out.append(text.substr(to));
  return out;
}

void SeparaPorCaractere(char32_t separator, std::string_view text, std::vector<std::string>& list) {
  // The list is emptied before the text is read, so the text must not be a view of one of its
  // elements.
  list.clear();
  std::string sep;
  text::append_utf8(sep, separator);
  // This path neither trims nor strips, and an empty text gives a list of one empty element.
  if (text.find(sep) == std::string_view::npos) {
    list.emplace_back(text);
    return;
  }
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t at = rest.find(sep);
    if (at == std::string_view::npos) {
      list.emplace_back(rest);
      return;
    }
    const std::size_t end = at + sep.size();
    // The piece still holds its separator, so "a;;b" split on ";" gives "a;", ";" and "b". A piece
    // can come out empty only when the separator itself is cleaned away, as a line feed or "*" is.
    std::string piece = clean_piece(rest.substr(0, end));
    if (!piece.empty()) list.push_back(std::move(piece));
    rest.remove_prefix(end);
  }
}
