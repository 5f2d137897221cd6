/*
 * Gathers six bits per symbol and puts out a byte whenever eight are pending, while a symbol count
 * checks the grouping.
 */
#include "webservice/base64.h"

namespace webservice {

namespace {

int Valor(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

[[noreturn]] void Invalido() {
  throw std::invalid_argument("conteúdo base64 inválido");
}

}  // namespace

std::string DecodificaBase64(std::string_view texto) {
  std::string saida;
  unsigned acumulado = 0;
  int bits = 0;
  int simbolos = 0;  // symbols of the current group, '=' included
  int preenchimento = 0;
  for (char c : texto) {
    if (c == '\r' || c == '\n') continue;
    if (c == '=') {
      // "=" may stand only third or fourth in a group. "QQ==" passes: two symbols give 12 bits,
      // one byte "A", and the four bits left are dropped.
      if (simbolos % 4 < 2) Invalido();
      ++preenchimento;
      ++simbolos;
      continue;
    }
    const int v = Valor(c);
    if (v < 0 || preenchimento > 0) Invalido();
    // Old bits shift out at the top unharmed, as only the newest are read.
    acumulado = (acumulado << 6) | static_cast<unsigned>(v);
    bits += 6;
    ++simbolos;
    if (bits >= 8) {
      bits -= 8;
      saida.push_back(static_cast<char>((acumulado >> bits) & 0xFF));
    }
  }
  if (simbolos % 4 != 0) Invalido();
  return saida;
}

}  // namespace webservice
