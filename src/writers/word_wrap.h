// Lines of a text as a multi-line text box of a given width in pixels breaks
// them: at the text's own line breaks, and before a word that no longer fits.
//
// The measure is a fixed width table of the forms' font (MS Sans Serif, 11
// pixels high) in word_wrap.cpp, not the screen's: the same text always wraps
// the same way, on every machine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace writers {

// The width of one character (a code point) in pixels by the table.
int character_width(char32_t c);
// The width of a text (UTF-8) in pixels by the table.
int text_width(std::string_view utf8);

// The text box's lines (UTF-8, in order, empty lines kept). CR LF, CR and LF
// end a line. A line breaks before the word that would overflow `width`
// pixels; the blanks at the break are dropped; a word wider than the whole
// line is split where it overflows, as the text box does.
std::vector<std::string> wrap_words(std::string_view utf8, int width);

// The usable width of the remittance form's message box: 568 pixels less its
// borders and margins.
inline constexpr int kMessageBoxWidth = 560;

}  // namespace writers
