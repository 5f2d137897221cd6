// Recording what a boleto web-service batch did: the remittance row, its
// failure rows, the files the service returned, and the automatic sending.
// Each statement stands by itself (no transaction around a batch).
#pragma once

#include <string>

namespace webservice {

// SITUACAO, ARQUIVO, MENSAGEM, NOME_ARQUIVO, today's DATA_ENVIO and the
// database user on the remittance row.
void AtualizaSituacaoRemessa(const std::string& situacao, const std::string& arquivo,
                             const std::string& mensagem, long long remessa,
                             const std::string& nomeArquivo);
// One failure row of the remittance.
void GravaErroRemessaPlugBoleto(long long remessa, const std::string& erro);
// The body sent in automatic mode: "CORVELLERemessaAutomatica.txt" in the data
// folder, and the remittance marked as sent.
void GravaRemessaAutomatica(const std::string& texto, long long remessa);
// Records a batch result for the remittance: each success's file is offered
// to be saved and its outcome stored on the row (the last one stays); each
// failure gets a row. Nothing is recorded when the answer is no batch result;
// an element that lacks a member raises after the elements before it are
// recorded.
void TrataRetornoLotePlugBoleto(const std::string& resposta, long long remessa, long long empresa);

// "GERADA" gives "G", "FALHA" "F", anything else "E".
std::string SituacaoRemessa(const std::string& situacao);

// The automatic sending's file in the data folder.
std::string ArquivoRemessaAutomatica();

}  // namespace webservice
