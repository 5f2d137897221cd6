// Statements a writer asks its caller to run besides the rows (through
// Services::lookup, by these names, with the parameters bound by name), and
// the fields that read them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "writers/record_map.h"

namespace db {
class Connection;
}

namespace writers {

// OBSERVACAO_BOLETO of the bank whose CODIGO_BANCO is given.
inline constexpr std::string_view kBankMessageTemplate = "MODELO_MENSAGEM_BANCO";
// NOTA_SAIDA of the invoices linked to the title SEQUENCIAL_TITULO_RECEBER
// (the first row the database returns).
inline constexpr std::string_view kTitleInvoice = "NOTA_DO_TITULO";
// NUMERO_PEDIDO of the sales orders linked to the title SEQUENCIAL_TITULO_RECEBER.
inline constexpr std::string_view kTitleOrder = "PEDIDO_DO_TITULO";
// CODIGO_CLIENTE and CODIGO_REPRESENTANTE of the title SEQUENCIAL_TITULO_RECEBER.
inline constexpr std::string_view kTitleClient = "CLIENTE_DO_TITULO";
// VALOR: the host configuration's column named by the parameter COLUNA, as
// text (NULL, or no configuration row, give the empty text).
inline constexpr std::string_view kConfiguration = "CONFIGURACAO";
// The newest boleto message of the title SEQ_TIT (LINHA_INSTRUCAO_1..8,
// MENSAGEM_COMPLETA).
inline constexpr std::string_view kMensagemBoleto = "TITULO_RECEBER_BOLETO";
// DIGITO: the text the Kobold nosso número P_NUMERO takes after it.
inline constexpr std::string_view kDigitoKobold = "NUMERO_TITULO_KOBOLD";

// The name is one of the statements above.
bool is_host_statement(std::string_view name);
// Runs one of the statements above on `connection`; nullopt when it has no
// row, or when the name is none of them.
std::optional<LookupRow> run_host_statement(db::Connection& connection, std::string_view name,
                                            const LookupParams& params);

// The host configuration's column (kConfiguration), read once per call when
// placed among the values formed once.
Field configuration(std::string column);

}  // namespace writers
