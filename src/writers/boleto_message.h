// The boleto message of a title: the bank's template (OBSERVACAO_BOLETO) with
// its placeholders filled for the title, and the fields that cut it into the
// message lines of a record.
#pragma once

#include <string>
#include <string_view>

#include "writers/record_map.h"

namespace writers {

// The finished message of one title: the template of the bank `template_bank`,
// then the invoice, order, client and abatement steps in this order. Errors of
// the statements are absorbed (the template reads empty; a step leaves its
// placeholder).
std::string MontaMensagemBoleto(Services& services, int template_bank, double title_key,
                                double abatement);
// Every "<numero nota>" replaced by the title's first linked invoice number.
std::string SubstituiNumeroNota(Services& services, std::string text, double title_key);
// Every "<numero pedido>" replaced by the title's first linked order number.
std::string SubstituiNumeroPedido(Services& services, std::string text, double title_key);
// Every "<codigo cliente>" and then every "<codigo agente>" replaced by the
// title's client and sales representative codes.
std::string SubstituiCodigoCliente(Services& services, std::string text, double title_key);
// While the text holds "<valor abatimento>" in lower case, its first occurrence
// in any case becomes the abatement sentence (nothing when the amount is not
// above 0).
std::string SubstituiValorAbatimento(std::string text, double abatement);

// An amount with thousands grouped and two decimals in the Brazilian way,
// whatever the process locale: 1234.5 gives "1.234,50".
std::string brazilian_amount(double value);

// Forms the current row's message from the template of `template_bank` (CHAVE
// read as the title key, VALOR_ABATIMENTO / 100 as the abatement) and keeps it
// under `name`; writes nothing. Placed first in the message record, the four
// statements run only for rows that get the record.
Field boleto_message(int template_bank, std::string name);

// Line `line` (1-based) of `width` characters of the message kept under `name`,
// cut at fixed places: each CR and LF counts as one blank, the characters
// (line - 1) × width + 1 to line × width, blanks after, folded.
Field message_line(const std::string& name, int line, int width);

// `count` lines of `width` characters of the message kept under `name`, as the
// message box wraps it (word_wrap.h): blank lines skipped, each line cut to
// `width`, blanks after, folded; lines of blanks complete the count.
Field wrapped_message(const std::string& name, int count, int width);

}  // namespace writers
