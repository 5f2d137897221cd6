/*
 * Fills the placeholders of a bank's message template with a title's data and cuts the result into
 * record fields. boleto_message() runs the whole chain for the current row and keeps the text
 * under a name; message_line() and wrapped_message() read that name, so they must come after it.
 * Each replacement step does its own lookup and catches its own errors, so a failing statement
 * costs one placeholder and not the message. Cutting counts characters, not UTF-8 bytes.
 */
#include "writers/boleto_message.h"

#include <cmath>

#include "platform/text/utf8.h"
#include "shared/text_routines.h"
#include "writers/host_statements.h"
#include "writers/word_wrap.h"

namespace writers {
namespace {

// Every occurrence of `from` replaced by `to`, searching on after each insert.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  // An empty `from` would match at every position and never end; the callers pass fixed, non-empty
  // placeholders.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    // Steps over the inserted text, so a value that itself contains the placeholder is not found
    // again without end.
    at += to.size();
  }
  return text;
}

// A key number in decimal, without a fraction.
std::string key_text(double key) {
  // llround gives a whole number, so 1234.0 becomes "1234"; std::to_string on the double itself
  // would give "1234.000000".
  return std::to_string(std::llround(key));
}

// A column of the first row of a title statement; the empty text without a row.
std::string title_value(Services& s, std::string_view statement, double key,
                        const std::string& column) {
  // A missing row and a missing column both read as empty text, while an exception from the lookup
  // goes through to the caller, which treats it differently.
  const auto row = s.lookup(statement, {{"SEQUENCIAL_TITULO_RECEBER", key_text(key)}});
  if (!row) return {};
  const auto it = row->find(column);
  return it == row->end() ? std::string() : it->second;
}

// Changes only the bytes A to Z and keeps the length, so a position found in the result is valid
// in the original text, even among accented UTF-8 letters.
std::string lower_ascii(std::string_view t) {
  std::string out(t);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::string brazilian_amount(double value) {
  // Rounding to whole cents first lets a carry reach the whole part: 1.999 becomes 200 cents and
  // gives "2,00".
  const long long cents = std::llround(std::fabs(value) * 100);
  std::string whole = std::to_string(cents / 100);
  // Points go in from right to left so that earlier inserts do not shift later places: "1234567"
  // gets one at 4, then one at 1, and becomes "1.234.567".
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3)
    whole.insert(static_cast<std::size_t>(at), ".");
  const long long c = cents % 100;
  // The sign needs a non-zero amount in cents, so -0.001 gives "0,00" and not "-0,00".
  return (value < 0 && cents ? "-" : "") + whole + "," + (c < 10 ? "0" : "") + std::to_string(c);
}

std::string SubstituiNumeroNota(Services& s, std::string text, double key) {
  try {
    // A title without an invoice loses the placeholder, because the value is empty; a failed
    // lookup leaves it in place. The text is passed as a copy so that the catch can still return
    // it whole.
    return replace_all(text, "<numero nota>", title_value(s, kTitleInvoice, key, "NOTA_SAIDA"));
  } catch (const std::exception&) {
    return text;
  }
}

std::string SubstituiNumeroPedido(Services& s, std::string text, double key) {
  try {
    return replace_all(text, "<numero pedido>", title_value(s, kTitleOrder, key, "NUMERO_PEDIDO"));
  } catch (const std::exception&) {
    return text;
  }
}

std::string SubstituiCodigoCliente(Services& s, std::string text, double key) {
  try {
    // One lookup serves both codes, so they come from the same row, and an error leaves both
    // placeholders untouched.
    const auto row = s.lookup(kTitleClient, {{"SEQUENCIAL_TITULO_RECEBER", key_text(key)}});
    auto value = [&row](const char* column) {
      if (!row) return std::string();
      const auto it = row->find(column);
      return it == row->end() ? std::string() : it->second;
    };
    return replace_all(replace_all(text, "<codigo cliente>", value("CODIGO_CLIENTE")),
                       "<codigo agente>", value("CODIGO_REPRESENTANTE"));
  } catch (const std::exception&) {
    return text;
  }
}

std::string SubstituiValorAbatimento(std::string text, double abatement) {
  static constexpr std::string_view kPlaceholder = "<valor abatimento>";
  // The sentence brings its own leading blank, so a template can put the placeholder right after a
  // word and show no gap when there is no abatement.
  const std::string sentence =
      abatement > 0
          ? " Conceder Abatimento de " + brazilian_amount(abatement) + " sobre o Valor do Título"
          : std::string();
  // In "<Valor Abatimento> <valor abatimento>" the first pass replaces the capitalised one and the
  // second the other; alone, the capitalised one stays. The search in the lowered copy cannot fail
  // here, and each pass removes one placeholder, so the loop ends.
  while (text.find(kPlaceholder) != std::string::npos) {
    const std::size_t at = lower_ascii(text).find(kPlaceholder);
    text.replace(at, kPlaceholder.size(), sentence);
  }
  return text;
}

std::string MontaMensagemBoleto(Services& s, int template_bank, double key, double abatement) {
  std::string text;
  try {
    if (const auto row =
            s.lookup(kBankMessageTemplate, {{"CODIGO_BANCO", std::to_string(template_bank)}}))
      if (const auto it = row->find("OBSERVACAO_BOLETO"); it != row->end()) text = it->second;
  } catch (const std::exception&) {
    text.clear();
  }
  // Each step scans the result of the one before, so the order is part of the outcome. The steps
  // run even when the template is empty.
  text = SubstituiNumeroNota(s, std::move(text), key);
  text = SubstituiNumeroPedido(s, std::move(text), key);
  text = SubstituiCodigoCliente(s, std::move(text), key);
  return SubstituiValorAbatimento(std::move(text), abatement);
}

Field boleto_message(int template_bank, std::string name) {
  return computed([template_bank, name = std::move(name), key = Col("CHAVE"),
                   abatement = Col("VALOR_ABATIMENTO")](Run& r) {
    // VALOR_ABATIMENTO is in cents: 12345 is passed on as 123.45.
    r.keep(name, MontaMensagemBoleto(*r.job().services, template_bank, r.number(key),
                                     r.number(abatement) / 100));
    return std::string();
  });
}

namespace {

// One blank for each CR or LF keeps the length, so the fixed cutting places do not move.
std::string blank_line_breaks(std::string_view t) {
  std::string out(t);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

}  // namespace

Field message_line(const std::string& name, int line, int width) {
  return kept(name) | text_routine(blank_line_breaks) |
         chars((line - 1) * width + 1, line * width) | S(width) | folded;
}

Field wrapped_message(const std::string& name, int count, int width) {
  return computed([name, count, width](Run& r) {
           std::string out;
           int written = 0;
           for (const std::string& l : wrap_words(r.kept(name), kMessageBoxWidth)) {
             // The limit counts lines written, not lines read, so blank lines skipped below do not
             // use up the count.
             if (written == count) break;
             if (text::trim_controls(l).empty()) continue;
             // Cutting in UTF-32 cannot split an accented letter and makes the width count
             // characters: 80 letters "ç" fill 80 places, though they take 160 bytes.
             std::u32string cut = text::to_u32(l).substr(0, static_cast<std::size_t>(width));
             cut.resize(static_cast<std::size_t>(width), U' ');
             out += text::to_utf8(cut);
             ++written;
           }
           // Completes the fixed size: with count 3 and width 80, two written lines give 160
           // characters and this adds 80 blanks.
           for (; written < count; ++written) out.append(static_cast<std::size_t>(width), ' ');
           return out;
         }) |
         folded;
}

}  // namespace writers
