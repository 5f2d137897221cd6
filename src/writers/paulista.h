// The Banco Paulista (bank 611) CNAB 400 map with the boleto message record
// "2", read per title from the host's boleto messages.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "writers/record_map.h"

namespace writers::paulista {

// A stored message cut into the record's five lines: carriage returns and line
// feeds separate the lines, empty lines are skipped, a line keeps its first 69
// characters and lines after the fifth are dropped.
std::array<std::string, 5> message_lines(std::string_view message);

const Layout& layout();

}  // namespace writers::paulista
