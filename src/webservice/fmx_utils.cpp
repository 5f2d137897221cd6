#include "webservice/fmx_utils.h"

#include <cstdio>

#include "platform/text/utf8.h"
#include "shared/text_routines.h"

namespace {

// Returns -1 for a character that is no hexadecimal digit, which HexToString turns into
// EConversao.
int Digito(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

}  // namespace

std::string TFMXUtils::HexToString(std::string_view H) {
  const std::u32string digitos = text::to_u32(H);
  std::u32string codigos;
  // The bound 2 * i + 2 lets only whole pairs through, so "00e" reads one pair and leaves the "e"
  // out.
  for (std::size_t i = 0; 2 * i + 2 <= digitos.size(); ++i) {
    const int alto = Digito(digitos[2 * i]);
    const int baixo = Digito(digitos[2 * i + 1]);
    if (alto < 0 || baixo < 0)
      throw EConversao("'" + text::to_utf8(digitos.substr(2 * i, 2)) +
                       "' não é um valor hexadecimal válido");
    codigos.push_back(static_cast<char32_t>(alto * 16 + baixo));
  }
  if (codigos.empty()) return {};
  // For "00e7" the codes are 0 and 0xE7, and dropping the first leaves "ç". A single pair leaves
  // an empty text, since substr(1) is valid on one element.
  return text::to_utf8(codigos.substr(1, 100));
}

std::string TFMXUtils::ReplaceHexToString(std::string_view H) {
  std::string texto(H);
  // The search starts over from the beginning after each round, because the round replaces every
  // copy of the escape it found. The text gets shorter each time, so the loop ends.
  for (auto pos = texto.find("\\u"); pos != std::string::npos; pos = texto.find("\\u")) {
    // The escape is the "\u" and up to four characters after it.
    std::size_t fim = pos + 2;
    for (int n = 0; n < 4 && fim < texto.size(); ++n) {
      char32_t cp;
      // Steps over a whole UTF-8 character, or one byte when decoding yields no length, so `fim`
      // always advances.
      const std::size_t len = text::decode_utf8(texto, fim, cp);
      fim += len ? len : 1;
    }
    const std::string escape = texto.substr(pos, fim - pos);
    const std::string caractere = HexToString(std::string_view(escape).substr(2));
    std::string resultado;
    std::size_t de = 0;
    for (auto achou = texto.find(escape); achou != std::string::npos;
         achou = texto.find(escape, de)) {
      resultado.append(texto, de, achou - de);
      resultado += caractere;
      de = achou + escape.size();
    }
    resultado.append(texto, de, std::string::npos);
    texto = std::move(resultado);
  }
  return texto;
}

std::string TFMXUtils::ReplaceCommaText(std::string_view ALista) {
  std::string saida;
  for (char c : ALista)
    if (c != '"') saida.push_back(c);
  return saida;
}

std::string TFMXUtils::StringToHex(std::string_view s) {
  std::string saida;
  char buf[16];
  for (char32_t cp : text::to_u32(s)) {
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(cp));
    saida += buf;
  }
  return saida;
}

std::string TFMXUtils::RemoveAcento(std::string_view AInputString) {
  std::string saida;
  for (char32_t cp : text::to_u32(RetiraAcentos(AInputString)))
    saida.push_back(cp < 0x80 ? static_cast<char>(cp) : '?');
  return saida;
}
