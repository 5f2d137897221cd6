// Blocks that several banks' CNAB 400 maps share: the detail's bank numbers and
// fine at positions 63-107, and the invoice record "4" that follows a detail
// whose title has an invoice.
#pragma once

#include <string>

#include "writers/record_map.h"

namespace writers::shared {

// What a fine block writes at 91-103.
enum class FineRate {
  Always,    // the rate field whatever the fine
  WithFine,  // the rate field when there is a fine, else 13 zeros
};

// What a fine block writes at 90-107 when there is no fine.
enum class NoFine {
  Zeros,   // "0", the rate (or zeros, by FineRate), "00" and two blanks
  Blanks,  // eighteen blanks
};

// Detail positions 63-107. A fine is sent when PORCENTAGEM_MULTA, read as a
// number (NULL or blank: 0), is above 0: "2" at 90, the rate at 91-103, "01" at
// 104-105 and two blanks at 106-107.
struct FineBlock {
  Field first_number = zeros(11);                                        // 63-73
  Field second_number = zeros(13);                                       // 74-86
  Field rate = col("PORCENTAGEM_MULTA_4C") | first(13) | upper | Z(13);  // 91-103
  FineRate rate_when = FineRate::Always;
  NoFine without_fine = NoFine::Zeros;
};
Field fine_block(const FineBlock& block);

// NOSSO_NUMERO cut to `width`, upper-cased and padded with zeros in front.
Field nosso_numero(int width);
// The same when CARTEIRA_IMPRESSAO, padded with blanks to one character, is
// exactly `wallet`; `width` zeros otherwise.
Field nosso_numero_of_wallet(std::string wallet, int width);

// How the empty invoice slots write their date and key.
enum class EmptySlot {
  Blanks,  // blanks (number), zeros (total), blanks (date and key)
  Zeros,   // blanks (number), zeros (total, date and key)
};

// Invoice record "4", written after a detail when NOTA_SAIDA is not NULL: "4",
// `slots` invoices of 80 characters (number, total, issue date, access key), the
// title's invoice in the first and the others empty, blanks up to 394 and the
// line number. Layouts that carry it number their records with the counter.
RowRecord invoice_record(int slots = 3, EmptySlot empty = EmptySlot::Blanks);

// Address record "5" of the company or guarantor that issues the titles: "5",
// 120 blanks, the registration at 122-137, street (40), district (12), CEP (8),
// city (15) and state (2) of the *_SACADOR columns, 180 blanks and the line
// number; written after the detail when `condition` holds.
struct AddressRecord {
  Field registration = join({col("TIPO_INSCRICAO_EMPRESA") | first(2) | Z(2),  // 122-137
                             col("INSCRICAO_EMPRESA") | first(14) | Z(14)});
  Field cep = col("CEP_SACADOR") | first(8) | folded | Z(8);  // 190-197
  // A text routine applied after the fold to the street, district and city.
  TextRoutine cleaning = nullptr;
};
RowRecord address_record(const AddressRecord& parts, Condition condition);

}  // namespace writers::shared
