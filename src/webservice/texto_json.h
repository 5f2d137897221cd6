// Checks on texts before they reach the JSON writer or leave an answer.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace webservice {

bool Utf8Valido(std::string_view texto);

// Raises std::invalid_argument naming `o_que` (never the text) when `texto` is
// not valid UTF-8; returns it otherwise.
const std::string& ExigeUtf8(const std::string& texto, std::string_view o_que);

}  // namespace webservice
