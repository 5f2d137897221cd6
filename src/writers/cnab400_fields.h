// Fields and records that many CNAB 400 maps share: the header's opening, the
// payer's name and address, the acceptance flag, the plain trailer, refusals
// that name the institution with its article, and the choice of one of a
// writer's layouts by the layout item.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "writers/record_map.h"

namespace writers::cnab400 {

// A text cut to n, upper-cased, padded with blanks to n and folded.
Field name_text(std::string_view column, int n);
// The header's positions 1-26: "0", "1", "REMESSA", the service code and name (S15).
Field header_opening(std::string_view service = "01", std::string_view name = "COBRANCA");
// The line number, six digits (the header's is 000001).
Field line_number();
// How a map reads ACEITE_COBRANCA for the acceptance flag.
enum class Accepted {
  Exactly,        // accepted when it is exactly "S" (an empty value is not)
  ByFirstLetter,  // accepted when its first character is "S" or "s"
};
// The acceptance flag (150 in most maps): "A" for an accepted title, else
// `refused` ("N"; "B" in some maps).
Field acceptance(Accepted rule = Accepted::Exactly, const char* refused = "N");
// The first character of ACEITE_COBRANCA, upper-cased, is "S".
Condition accepted_title();
// The acceptance as the company gives it: ACEITE_COBRANCA's first character,
// upper-cased, S 1.
Field acceptance_letter();
// IMPRIME_SACADOR_AVALISTA, read as an integer, is 1.
Condition prints_guarantor();
// IMPRIME_BOLETO, read as a number, is 1: the company prints the boleto.
Condition company_prints();
// COBRANCA_REGISTRADA, read as a number, is 1: a registered title.
Condition registered();
// The guarantor's name (cut n > up > Sn > fold) when IMPRIME_SACADOR_AVALISTA,
// read as an integer, is 1; n blanks otherwise.
Field sacador(int n);
// The same trimmed and then cut (up > A n > fold).
Field sacador_trimmed(int n);

// Discount date and amount, `at_193_205`, and the abatement (174-218).
Field discounts(Field at_193_205 = zeros(13), Field abatement = col("VALOR_ABATIMENTO") | Z(13));

// The payer's name, street, district, CEP, city and state (235-351 in most
// maps). Widths of the name, the street and the district (0: none); `after_name`
// and `after_street` blanks follow them.
struct PayerWidths {
  int name = 40, after_name = 0, street = 40, after_street = 0, district = 12;
};
Field payer_address(PayerWidths w = {});
// Payer block 219-351: registration type and number (Z2, Z14), then the above.
Field payer(PayerWidths w = {});

// A column the statement delivers at its field's width: a number as its digits
// (without the blank the statement leaves for a sign), zeros in front; a text
// as it comes, blanks after. A missing value is `width` zeros or blanks.
Field raw(std::string_view column, int width, bool numeric);

// "9", `filler` (393 blanks by default) and the line number.
Record trailer(Field filler = blanks(393));

// A layout of one header, the records of each row and one trailer.
Layout layout(Refusals refusals, Record header, std::vector<RowRecord> per_row, Record trailer,
              std::vector<int> items = {1}, Numbering numbering = Numbering::Statement);

}  // namespace writers::cnab400
