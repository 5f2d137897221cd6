// Windows-1252, the code page of the bank files.
#pragma once

#include <string>
#include <string_view>

namespace text {

// One byte per code point. A code point the code page cannot hold, and a
// malformed UTF-8 sequence, become "?". The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for U+0081 and so on.
std::string encode_cp1252(std::string_view utf8);
// The same, appended to out.
void append_cp1252(std::string& out, std::string_view utf8);

// Every byte to its code point, as UTF-8.
std::string decode_cp1252(std::string_view bytes);

}  // namespace text
