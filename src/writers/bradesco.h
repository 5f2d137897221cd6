// The Bradesco-style CNAB 400/444 record map and the Bradesco writer. The
// family's other writers take this map and add their differences and optional
// records.
#pragma once

#include "writers/record_map.h"

class TF_ArquivoRemessaDetalhe;

namespace writers::bradesco {

Record header(std::string bank = "237BRADESCO");
// The detail "1"; the 444 variant adds the invoice key when the row's
// LAYOUT_REMESSA is 2.
Record detail();
Record trailer();
// Wallet, agency, account and digit of the row's title, N 17 (detail 21-37):
// each title goes with its own wallet.
Field company_block();
// The same block in record "7": wallet in 3 digits, agency, account, digit (367-382).
Field account_block();

// Record "7", the sacador/avalista address, after every detail when the address
// of the first row's CPF_CNPJ_AVALISTA is known. Needs the address formed once
// by sacador_once() and the nosso número kept by the detail.
RowRecord record7();
std::vector<std::pair<std::string, Field>> sacador_once();
// Record "4", the invoice key, after a detail with an invoice outside the 444 variant.
RowRecord record4();

// Layout of the Bradesco writer itself: no optional records, numbered by the statement.
const Layout& layout();

}  // namespace writers::bradesco

void GeraRemessaCobrancaBradesco(TF_ArquivoRemessaDetalhe** form);
