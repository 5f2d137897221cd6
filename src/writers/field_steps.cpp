#include "writers/field_steps.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/text/utf8.h"
#include "shared/text_routines.h"

namespace writers::steps {
namespace {

void pad_front(Line& s, std::size_t from, long missing, char with) {
  if (missing > 0) s.insert(from, static_cast<std::size_t>(missing), with);
}

void pad_back(Line& s, long missing, char with) {
  if (missing > 0) s.append(static_cast<std::size_t>(missing), with);
}

long shortfall(const Line& s, std::size_t from, int width) {
  return static_cast<long>(width) - static_cast<long>(text::length(tail(s, from)));
}

// The first n characters of a text of `chars` characters.
void cut(Line& s, std::size_t from, int n, std::size_t chars) {
  const auto keep = static_cast<std::size_t>(std::max(n, 0));
  if (keep >= chars) return;
  const std::string_view t = tail(s, from);
  s.resize(from + (chars == t.size() ? keep : text::byte_offset(t, keep)));
}

constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;

// RetiraAcentos of every character of one or two bytes, taken from RetiraAcentos
// itself.
struct Folds {
  // The one-byte replacement; else the character itself below U+0080, 0 (kept
  // as it is) above.
  std::array<char, 0x800> table{};
  // The bytes below 0x80 that change, each repeated over eight bytes; empty when
  // there are too many to look for a word at a time.
  std::vector<std::uint64_t> ascii_changed;

  Folds() {
    for (char32_t cp = 0; cp < 0x800; ++cp) {
      std::string one;
      text::append_utf8(one, cp);
      const std::string folded = RetiraAcentos(one);
      if (folded.size() == 1) table[cp] = folded[0];
      if (cp < 0x80 && folded != one) ascii_changed.push_back(kOnes * cp);
    }
    if (ascii_changed.size() > 4) ascii_changed.clear();
  }

  // Eight bytes below 0x80 that folding leaves as they are.
  bool unchanged(std::uint64_t w) const {
    if (w & kHigh || ascii_changed.empty()) return false;
    for (const std::uint64_t c : ascii_changed) {
      const std::uint64_t x = w ^ c;  // a zero byte where w holds c
      if ((x - kOnes) & ~x & kHigh) return false;
    }
    return true;
  }
};

const Folds& folds() {
  static const Folds f;
  return f;
}

constexpr char16_t kNotOne = 0xFFFF;

// The one character below U+0800 that `utf8` holds, or kNotOne.
char16_t single(const std::string& utf8) {
  char32_t cp = 0;
  if (utf8.empty() || text::decode_utf8(utf8, 0, cp) != utf8.size() || cp >= 0x800) return kNotOne;
  return static_cast<char16_t>(cp);
}

// Every character below U+0800 in capitals, folded, or both (in capitals,
// folded, and in capitals again, as a field in capitals stays), taken from the
// routines themselves.
struct CharMaps {
  std::array<std::array<char16_t, 0x800>, 3> to{};
  // The same below U+0080 as bytes, where each of them maps to one byte below
  // U+0080 (ascii_whole); a pass whose map has no such table is left to the steps.
  std::array<std::array<char, 0x80>, 3> ascii{};
  std::array<bool, 3> ascii_whole{};
  const Folds& folds = steps::folds();

  CharMaps() {
    for (char32_t cp = 0; cp < 0x800; ++cp) {
      std::string one;
      text::append_utf8(one, cp);
      const std::string up = text::upper_letters(one);
      to[0][cp] = single(up);
      to[1][cp] = single(RetiraAcentos(one));
      to[2][cp] = single(text::upper_letters(RetiraAcentos(up)));
    }
    for (std::size_t m = 0; m < to.size(); ++m) {
      ascii_whole[m] = true;
      for (std::size_t b = 0; b < 0x80; ++b) {
        ascii[m][b] = static_cast<char>(to[m][b]);
        if (to[m][b] >= 0x80) ascii_whole[m] = false;
      }
    }
  }
  static std::size_t index(const OnePass& p) {
    return p.capitals && p.folded ? 2 : p.folded ? 1 : 0;
  }
  const std::array<char16_t, 0x800>& of(const OnePass& p) const { return to[index(p)]; }
};

const CharMaps& char_maps() {
  static const CharMaps m;
  return m;
}

}  // namespace

void first(Line& s, std::size_t from, int n) {
  cut(s, from, n, text::length(tail(s, from)));
}

void last(Line& s, std::size_t from, int n) {
  const auto keep = static_cast<std::size_t>(std::max(n, 0));
  const std::size_t total = text::length(tail(s, from));
  if (total > keep) s.erase(from, text::byte_offset(tail(s, from), total - keep));
}

// The common case, a field that needs no trim, has its text moved at most once.
void format(Line& s, std::size_t from, char kind, int n, bool cutting) {
  char* p = s.data();
  std::string_view kept = text::trim_controls(std::string_view(p + from, s.size() - from));
  std::size_t chars = text::length(kept);
  if (!cutting && chars > static_cast<std::size_t>(std::max(n, 0))) [[unlikely]] {
    const std::string_view whole = kept;
    if (kind == 'N') kept = significant(kept), chars = text::length(kept);
    if (chars > static_cast<std::size_t>(std::max(n, 0))) overflow(whole, from, n);
  }
  const std::size_t begin = static_cast<std::size_t>(kept.data() - p), bytes = kept.size();
  if (begin != from) Line::copy(p + from, p + begin, bytes);
  const long missing = static_cast<long>(n) - static_cast<long>(chars);
  if (missing <= 0 || (kind != 'N' && kind != 'A')) {
    std::size_t keep = bytes;
    if (cutting && missing < 0) {
      const auto first = static_cast<std::size_t>(std::max(n, 0));
      keep = chars == bytes ? first : text::byte_offset(std::string_view(p + from, bytes), first);
    }
    s.resize(from + keep);
    return;
  }
  const auto pad = static_cast<std::size_t>(missing);
  s.resize(from + bytes + pad);
  p = s.data();
  if (kind == 'N') {
    Line::copy(p + from + pad, p + from, bytes);
    Line::fill(p + from, '0', pad);
  } else {
    Line::fill(p + from + bytes, ' ', pad);
  }
}

// Each character is replaced by its fold or kept, so the text only shrinks; from
// a character of three or more bytes (or a malformed byte) on, RetiraAcentos
// forms the rest.
void fold(Line& s, std::size_t from) {
  const Folds& f = folds();
  char* const p = s.data();
  const std::size_t size = s.size();
  std::size_t w = from, i = from;
  // One character from i on, written at w; false from a character the table
  // does not hold on.
  auto one = [&] {
    const auto b0 = static_cast<unsigned char>(p[i]);
    if (b0 < 0x80) {
      p[w++] = f.table[b0];
      ++i;
      return true;
    }
    const auto b1 = i + 1 < size ? static_cast<unsigned char>(p[i + 1]) : 0;
    if (b0 < 0xC2 || b0 > 0xDF || (b1 & 0xC0) != 0x80) return false;
    if (const char to = f.table[((b0 & 0x1F) << 6) | (b1 & 0x3F)]) {
      p[w++] = to;
    } else {
      p[w++] = static_cast<char>(b0);
      p[w++] = static_cast<char>(b1);
    }
    i += 2;
    return true;
  };
  bool whole = true;
  while (whole && i < size) {
    std::uint64_t word;
    if (i + 8 <= size && (std::memcpy(&word, p + i, 8), f.unchanged(word))) {
      std::memcpy(p + w, &word, 8);  // a word that folding leaves alone, moved whole
      i += 8;
      w += 8;
      continue;
    }
    for (const std::size_t stop = std::min(i + 8, size); whole && i < stop;) whole = one();
  }
  if (!whole) {
    const std::string rest = RetiraAcentos(tail(s, i));
    s.resize(w);
    s += rest;
    return;
  }
  s.resize(w);
}

namespace {

// One pass that maps characters: `bytes` of text at `src`, trimmed already.
// Runs of eight bytes below 0x80 that the map changes only in case go whole;
// any other byte below 0x80 goes through the map on its own; a character of two
// bytes through the map of code points.
[[gnu::always_inline]] inline bool mapped_pass(Line& s, const char* src, std::size_t bytes,
                                               const OnePass& pass) {
  const CharMaps& maps = char_maps();
  const std::size_t m = CharMaps::index(pass);
  if (!maps.ascii_whole[m]) return false;
  const std::array<char16_t, 0x800>& map = maps.to[m];
  const std::array<char, 0x80>& ascii = maps.ascii[m];
  const std::size_t from = s.size();
  const std::size_t width = static_cast<std::size_t>(std::max(pass.width, 0));
  // A character never grows: the text and its padding fit in bytes + width.
  s.resize(from + bytes + width);
  char* const out = s.data() + from;
  // Every character is one byte of the text, or two: `extra` counts the second
  // bytes so far. The cut, when there is one, stops the text after `width`
  // characters: before byte width + extra.
  const bool cutting = pass.kind && pass.cutting;
  std::size_t i = 0, w = 0, extra = 0;
  std::size_t stop = cutting ? std::min(bytes, width) : bytes;
  while (i < stop) {
    for (; i + 8 <= stop; i += 8, w += 8) {
      std::uint64_t word;
      std::memcpy(&word, src + i, 8);
      if (word & kHigh) break;
      if (pass.capitals) word = text::upper_ascii_word(word);
      if (pass.folded && !maps.folds.unchanged(word)) break;
      std::memcpy(out + w, &word, 8);
    }
    // At most a word's worth of single bytes, up to a longer character.
    for (const std::size_t run_end = std::min(stop, i + 8); i < run_end; ++i, ++w) {
      const auto b = static_cast<unsigned char>(src[i]);
      if (b >= 0x80) break;
      out[w] = ascii[b];
    }
    if (i >= stop || static_cast<unsigned char>(src[i]) < 0x80) continue;
    const auto b0 = static_cast<unsigned char>(src[i]);
    const auto b1 = i + 1 < bytes ? static_cast<unsigned char>(src[i + 1]) : 0;
    const char16_t c = b0 < 0xC2 || b0 > 0xDF || (b1 & 0xC0) != 0x80
                           ? kNotOne
                           : map[((b0 & 0x1F) << 6) | (b1 & 0x3F)];
    if (c == kNotOne) {  // left to the steps
      s.resize(from);
      return false;
    }
    i += 2;
    ++extra;
    if (cutting) stop = std::min(bytes, width + extra);
    if (c < 0x80) {
      out[w++] = static_cast<char>(c);
    } else {
      out[w++] = static_cast<char>(0xC0 | (c >> 6));
      out[w++] = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  const std::size_t chars = i - extra;
  if (pass.kind && !cutting && chars > width) {  // does not fit: left to the steps
    s.resize(from);
    return false;
  }
  const std::size_t pad = pass.kind && chars < width ? width - chars : 0;
  if (pad && pass.kind == 'N') {
    Line::copy(out + pad, out, w);
    Line::fill(out, '0', pad);
  } else if (pad) {
    Line::fill(out + w, ' ', pad);
  }
  s.resize(from + w + pad);
  return true;
}

}  // namespace

bool one_pass(Line& s, std::string_view t, const OnePass& pass) {
  if (!pass.capitals && !pass.folded) return plain_pass(s, t, pass);
  const std::string_view kept = pass.kind && pass.trimming ? text::trim_controls(t) : t;
  return mapped_pass(s, kept.data(), kept.size(), pass);
}

void capitals(Line& s, std::size_t from) {
  const std::size_t done = text::upper_letters_in_place(s.data(), from, s.size());
  if (done == s.size()) return;
  // From a character of three or more bytes (or a malformed byte) on, as
  // upper_letters forms it.
  const std::string rest = text::upper_letters(tail(s, done));
  s.resize(done);
  s += rest;
}

void overflow(std::string_view text, std::size_t from, int width) {
  throw Overflow{std::string(text), from, width};
}

std::string_view significant(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (static_cast<unsigned char>(t[i]) <= ' ' || t[i] == '0')) ++i;
  return t.substr(i);
}

void zeros_before(Line& s, std::size_t from, int n) {
  const long missing = shortfall(s, from, n);
  if (missing >= 0) return pad_front(s, from, missing, '0');
  // Too long as it stands: without its leading zeros and blanks, or not at all.
  const std::string_view t = tail(s, from), kept = significant(t);
  if (text::length(kept) > static_cast<std::size_t>(std::max(n, 0))) overflow(t, from, n);
  s.erase(from, t.size() - kept.size());
  pad_front(s, from, shortfall(s, from, n), '0');
}

void blanks_after(Line& s, std::size_t from, int n) {
  const long missing = shortfall(s, from, n);
  if (missing < 0) overflow(tail(s, from), from, n);
  pad_back(s, missing, ' ');
}

void described(Line& s, std::size_t from, int n) {
  first(s, from, n);
  pad_back(s, shortfall(s, from, n), ' ');
}

void digits_only(Line& s, std::size_t from) {
  std::size_t w = from;
  for (std::size_t i = from; i < s.size(); ++i)
    if (s[i] >= '0' && s[i] <= '9') s[w++] = s[i];
  s.resize(w);
}

void trim(Line& s, std::size_t from) {
  const std::string_view kept = text::trim_controls(tail(s, from));
  const std::size_t begin = static_cast<std::size_t>(kept.data() - s.data());
  s.resize(begin + kept.size());
  if (begin != from) s.erase(from, begin - from);
}

void middle(Line& s, std::size_t from, int i, int count) {
  const std::string_view t = tail(s, from);
  const std::size_t chars = text::length(t);
  const std::size_t start = std::min(chars, static_cast<std::size_t>(std::max(i, 1) - 1));
  const std::size_t end =
      count < 0 ? chars : std::min(chars, start + static_cast<std::size_t>(std::max(count, 0)));
  const bool ascii = chars == t.size();
  const std::size_t b = ascii ? start : text::byte_offset(t, start);
  const std::size_t e = ascii ? end : text::byte_offset(t, end);
  const std::string kept(t.substr(b, e - b));
  s.resize(from);
  s += kept;
}

}  // namespace writers::steps
