// Standard base64 (RFC 4648) decoding of the remittance files the service returns.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace webservice {

// The decoded bytes. Line breaks are skipped; any other character outside the
// alphabet, a misplaced "=", or a length that is not a whole number of
// groups raises std::invalid_argument.
std::string DecodificaBase64(std::string_view texto);

}  // namespace webservice
