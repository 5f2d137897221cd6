// The steps that form a field, in place on the end of the record being formed:
// the field's text is the record from byte `from` on. Each gives what the
// host's routine of the same job (FormataCampo, RetZero, RetSpace,
// RetiraAcentos ...) gives for that text alone. Characters are code points,
// counted as text::length counts them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/utf8.h"
#include "writers/record_line.h"

namespace writers::steps {

inline std::string_view tail(const Line& s, std::size_t from) {
  return std::string_view(s).substr(from);
}

// A value that does not fit its field: `text` was to fill `width` characters
// from byte `from` of the record (or of a value formed apart from it, `aside`).
// Raised by the pads that never cut; the engine names the column and the
// record, and stops the file.
struct Overflow {
  std::string text;
  std::size_t from = 0;
  int width = 0;
  std::string column = {};
  bool aside = false;
};
[[noreturn]] void overflow(std::string_view text, std::size_t from, int width);

// The text as a zero-padded field counts it: without leading zeros and blanks.
std::string_view significant(std::string_view t);

// The first n characters; the last n characters.
void first(Line& s, std::size_t from, int n);
void last(Line& s, std::size_t from, int n);
// Every letter in capitals, accented ones included.
void capitals(Line& s, std::size_t from);
// Accented letters and symbols folded (RetiraAcentos).
void fold(Line& s, std::size_t from);
// FormataCampo: trimmed, padded to n with zeros in front ('N') or blanks after
// ('A'), and, when cutting, cut to its first n characters.
// When not cutting, a text longer than n raises Overflow; a numeric one counts
// its significant characters (a longer one written without its leading zeros
// and blanks).
void format(Line& s, std::size_t from, char kind, int n, bool cutting);
// RetZero: zeros in front up to n characters; RetSpace: blanks after. Never
// cut: a longer text raises Overflow (RetZero counts its significant characters).
void zeros_before(Line& s, std::size_t from, int n);
void blanks_after(Line& s, std::size_t from, int n);
// Descriptive text: blanks after up to n, the first n characters when longer.
void described(Line& s, std::size_t from, int n);
// Only the digits 0 to 9 stay.
void digits_only(Line& s, std::size_t from);
// `count` characters from the i-th (1-based) on, all of them when count < 0;
// what there is when the text is shorter.
void middle(Line& s, std::size_t from, int i, int count);
// Characters at or below the blank removed at both ends.
void trim(Line& s, std::size_t from);

// Steps that map each character on its own and then trim and pad or cut: in
// capitals, then FormataCampo (or RetZero, RetSpace), then folded (any of them
// left out), the shape of most fields. A field of that shape is formed from its
// source text straight onto the record, in one pass.
struct OnePass {
  bool capitals = false;
  bool folded = false;
  char kind = 0;  // 'N' (zeros in front) or 'A' (blanks after) when padded, else 0
  int width = 0;
  bool cutting = true;
  bool trimming = true;  // FormataCampo trims; RetZero and RetSpace do not
};
// Appends `text` as the steps of `pass` form it, as the steps one by one would;
// false, with `s` as it was, when the text holds a character the pass leaves to
// them (one of three or more bytes, or a malformed byte), or when it does not
// fit a pass that never cuts (the steps then raise Overflow).
bool one_pass(Line& s, std::string_view text, const OnePass& pass);
// The pass of a field neither in capitals nor folded: the text trimmed, padded
// or cut as its pass says, written once, where it goes (inline: most fields
// take it). False, with `s` as it was, when a pass that never cuts meets a text
// that does not fit.
[[gnu::always_inline]] inline bool plain_pass(Line& s, std::string_view t, const OnePass& pass) {
  if (!pass.kind) {
    s += t;
    return true;
  }
  std::string_view kept = pass.trimming ? text::trim_controls(t) : t;
  const std::size_t width = static_cast<std::size_t>(std::max(pass.width, 0));
  std::size_t chars = text::length(kept);
  if (chars > width && !pass.cutting) [[unlikely]] {
    if (pass.kind != 'N') return false;
    kept = significant(kept);
    chars = text::length(kept);
    if (chars > width) return false;
  }
  if (chars >= width) {
    if (chars > width)
      kept = kept.substr(0, chars == kept.size() ? width : text::byte_offset(kept, width));
    s += kept;
  } else if (pass.kind == 'N') {
    s.append(width - chars, '0');
    s += kept;
  } else {
    s += kept;
    s.append(width - chars, ' ');
  }
  return true;
}

}  // namespace writers::steps
