// The CNAB 400 detail record that Banco do Brasil, its correspondents and
// Sicoob share, with the positions of its identification fields, and the
// header date it falls back on.
#pragma once

#include <string>

#include "importers/engine.h"

namespace importers {

// Where the record carries the identification fields.
struct Cnab400Positions {
  std::string record_type;
  Pos seu_numero, title_key, nosso_numero, account_key, account_number;
};

// The record: seu número (also the company identification for the account
// search), title key, nosso número, account key and number at the positions
// given; occurrence 109-110 and its date 111-116, expenses 189-201, paid
// 254-266, credit date 176-181, sequence 395-400. The credit date of a
// caucionada account falls back on the occurrence date, then the header date.
DetailRecord cnab400_detail(const Cnab400Positions& p);

// Header "02": the date at 95-100, kept as the credit date's fallback.
HeaderValue cnab400_header_date();

}  // namespace importers
