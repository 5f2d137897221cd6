/*
 * Pads text to the fixed column widths of a bank file, measuring it with text::length rather than
 * in bytes. The three formatters share one width calculation and differ in side, filler, trimming
 * and cutting.
 */
#include "remittance/field_format.h"

#include "platform/text/utf8.h"

namespace {

// Signed on purpose: text longer than the width gives a negative result, which the callers read as
// nothing to pad.
long shortfall(std::string_view s, int width) {
  return static_cast<long>(width) - static_cast<long>(text::length(s));
}

}  // namespace

// Width 5 turns " 12 " into "00012" for 'N' and "12" plus three blanks for 'A'.
std::string FormataCampo(std::string_view dado, char tipo_dado, int qtd_posicoes, bool cortar) {
  const std::string_view t = text::trim_controls(dado);
  const long missing = shortfall(t, qtd_posicoes);
  std::string out;
  if (tipo_dado == 'N' && missing > 0) out.assign(static_cast<std::size_t>(missing), '0');
  out.append(t);
  if (tipo_dado == 'A' && missing > 0) out.append(static_cast<std::size_t>(missing), ' ');
  if (!cortar) return out;
  if (qtd_posicoes <= 0) return {};
  // Only a text longer than the width has anything to cut.
  return missing < 0 ? text::first(out, static_cast<std::size_t>(qtd_posicoes)) : out;
}

std::string RetZero(std::string_view zeros, int quant) {
  const long missing = shortfall(zeros, quant);
  std::string out;
  if (missing > 0) out.assign(static_cast<std::size_t>(missing), '0');
  out.append(zeros);
  return out;
}

std::string RetSpace(std::string_view space, int quant) {
  std::string out(space);
  const long missing = shortfall(space, quant);
  if (missing > 0) out.append(static_cast<std::size_t>(missing), ' ');
  return out;
}
