// The Bradesco-style CNAB 400/444 record map and the Bradesco writer. The
// family's other writers take this map and replace only the fields and
// optional records in which their files differ (bradesco_family.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "writers/notation_extra.h"
#include "writers/record_map.h"

class TF_ArquivoRemessaDetalhe;

namespace writers::bradesco {

// Wallet, agency, account and digit of the row's title, N 17 (detail 21-37):
// each title goes with its own wallet.
Field company_block();
// The same block in record "7": wallet in 3 digits, agency, account, digit (367-382).
Field account_block();

// The header's fields that differ between the family's writers.
struct HeaderParts {
  Field company_code;  // 27-46
  Field company_name;  // 47-76
  Field bank;          // 77-94
  Field date;          // 95-100
};
HeaderParts reference_header();
Record header(const HeaderParts& parts);
Record header(std::string bank = "237BRADESCO");

// The detail's fields that differ between the family's writers; every other
// field is the same in all of them.
struct DetailParts {
  Field at_7;           // 7
  Field at_20;          // 20
  Field company;        // 21-37
  Field seu_numero;     // 38-62
  Field bank;           // 63-65
  Field fine;           // 66-70
  Field nosso_numero;   // 71-82, kept for record "7"
  Field prints;         // 93
  Field at_94;          // 94
  Field invoice;        // 95-104
  Field at_105_108;     // 105-108
  Field value;          // 127-139
  Field species;        // 148-149
  Field acceptance;     // 150
  Field discount_date;  // 174-179
  Field discount;       // 180-192
  Field abatement;      // 206-218
  Field address;        // 275-326: drawee's address, city and state, 12 blanks
  Field sacador;        // 335-394
  Field invoice_key;    // 401-444 (the 444 variant)
};
DetailParts reference_detail();
// Drawee's street (from `street`, A 25), city (A 13) and state (A 2), upper-cased
// and folded, then 12 blanks: detail 275-326.
Field address_in_three(std::string_view street);
Record detail(const DetailParts& parts);
// The reference detail "1"; the 444 variant adds the invoice key when the row's
// LAYOUT_REMESSA is 2.
Record detail();
Record trailer();

// Nosso número from `column`, upper-cased and trimmed; ".", "0" or nothing give
// 12 zeros, any other value is padded by `pad` (A 12 or N 12).
Field nosso_numero(std::string_view column, Step pad);
// Discounted collection of an instruction that is not an abatement only.
bool discounted_collection(Run& r);

// Record "7", the sacador/avalista address, after every detail when the address
// of the first row's CPF_CNPJ_AVALISTA is known (and `also` holds, when given).
// Needs the address formed once by sacador_once() and the nosso número kept by
// the detail.
RowRecord record7(Condition also = {});
std::vector<std::pair<std::string, Field>> sacador_once();
// The title has an invoice and its key does not travel in a 444 detail.
bool invoice_outside_444(Run& r);
// Record "4", the invoice key, after a detail with an invoice outside the 444 variant.
RowRecord record4();

// One writer of the family: its layout choices, header and detail parts and
// optional records, in the order they follow the detail.
struct Variant {
  Refusals refusals;
  std::vector<int> items = {1, 2};
  Numbering numbering = Numbering::Counter;
  HeaderParts header = reference_header();
  DetailParts detail = reference_detail();
  std::vector<RowRecord> optional = {};
  bool sacador_address = false;  // record "7": the avalista's address formed once
  Layout layout() const;
};

// Layout of the Bradesco writer itself: no optional records, numbered by the statement.
const Layout& layout();

}  // namespace writers::bradesco

void GeraRemessaCobrancaBradesco(TF_ArquivoRemessaDetalhe** form);
