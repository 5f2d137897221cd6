// The statements of the web-service wizard and its result page.
#pragma once

#include <string>
#include <vector>

enum class ModoAdiciona;

// The instructions of the wizard's remittances (key 99 of the key list),
// with the approval rule.
std::vector<std::string> SqlInstrucoesDoAssistente();
// The instruction types that have a web-service occurrence, ascending.
std::vector<std::string> SqlTiposPlugBoleto();
// Files the pending instructions of one web-service type (parameter
// INSTRUCAO_COBRANCA_PB) into the remittance :SEQUENCIAL_REMESSA; the
// parameters are those of the add dialog's statement for the mode.
std::vector<std::string> SqlArquivaInstrucoes(ModoAdiciona modo, bool especie);
// A row when the remittance :SEQUENCIAL_REMESSA has an instruction.
std::vector<std::string> SqlRemessaPossuiInstrucoes();
std::vector<std::string> SqlExcluiRemessa();
// Detaches the instructions of the wizard's remittances, then deletes them.
std::vector<std::string> SqlSoltaInstrucoesDoAssistente();
std::vector<std::string> SqlExcluiRemessasDoAssistente();
// The species lookup (the title and borderô lookups are the add dialog's).
std::vector<std::string> SqlPesquisaEspecie();
// The result page's remittances: account, company, bank, day and numbers
// under key 77.
std::vector<std::string> SqlRemessasGeradas();
