// The Sofisa (bank 637) CNAB 400 map, with a detail of 444 characters for the
// accounts that send the invoice key, and its versions with the fine block:
// V2 with the guarantor's address record "5", V2, V3 and V4 "sacador".
#pragma once

#include <string>
#include <string_view>

#include "writers/record_map.h"

namespace writers::sofisa {

const Layout& sofisa();
const Layout& sofisa_v2();
const Layout& sofisa_v2_sacador();
const Layout& sofisa_v3_sacador();
const Layout& sofisa_v4_sacador();

// ASCII letters and digits stay, every other character becomes one blank.
std::string letters_and_digits(std::string_view text);

}  // namespace writers::sofisa
