/*
 * Decodes a text sequence by sequence to tell whether it is UTF-8, and turns a refusal into an
 * exception.
 */
#include "webservice/texto_json.h"

#include "platform/text/utf8.h"

namespace webservice {

bool Utf8Valido(std::string_view texto) {
  for (std::size_t i = 0; i < texto.size();) {
    char32_t cp;
    const std::size_t n = text::decode_utf8(texto, i, cp);
    // Leaving here also keeps a zero length from stalling the loop.
    if (n == 0) return false;
    i += n;
  }
  return true;
}

const std::string& ExigeUtf8(const std::string& texto, std::string_view o_que) {
  if (!Utf8Valido(texto))
    throw std::invalid_argument("texto inválido (não é UTF-8) em " + std::string(o_que));
  return texto;
}

}  // namespace webservice
