// The Bradesco CNAB 400 return: its record map, which the importers of the
// correspondents on the Bradesco layout start from, and its importer.
#pragma once

#include "importers/engine.h"

namespace importers::bradesco {

// The return header "02RETORNO", with the bank's code at 77-79 among these.
FileHeader file_header(std::vector<int> banks);
// The detail record "1" as Bradesco writes it.
DetailRecord detail();
// Header "02": the credit date at 380-385, kept as "data_credito".
HeaderValue header_credit_date();

}  // namespace importers::bradesco

void ImportaRetornoCobrancaBradesco(TF_ArquivoRetornoDetalhe** form);
