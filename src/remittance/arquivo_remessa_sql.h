// The statements of the remittance list: the list with its identifier rule,
// the companies, the account's details, the numbering of a new remittance, the
// identifier recomputed before a post, and the cleanup of empty remittances.
#pragma once

#include <string>
#include <vector>

// Parameters SEQUENCIAL_CT_CORRENTE, EMPRESA, CODIGO_BANCO.
std::vector<std::string> SqlListaRemessas();
// Companies the user may work in: CODIGO_EMPRESA and its label.
std::vector<std::string> SqlEmpresas();
// Parameter SEQUENCIAL_CONTA_CORRENTE: the active account with agency and bank.
std::vector<std::string> SqlContaDetalhe();
// Parameters CONTA (text) and CODIGO_EMPRESA: QTDE of active accounts of that number.
std::vector<std::string> SqlContaQuantidade();
// Parameters NUMERO_CONTA and EMPRESA: keys of the active accounts of that number.
std::vector<std::string> SqlContaPorNumero();
// Parameter SEQ_CC: TIPO_REMESSA of the account.
std::vector<std::string> SqlTipoRemessa();
// Parameters EMPRESA, SEQUENCIAL_CONTA_CORRENTE: the latest number by date plus one.
std::vector<std::string> SqlNumeroRemessa();
// Parameters data_remessa, empresa, banco, sequencial_conta_corrente: the next
// number of that calendar year (1 when none yet that year).
std::vector<std::string> SqlNumeroRemessaAnual();
// Parameter SEQUENCIAL_CONTA_CORRENTE: the account row, locked until the
// transaction ends, with its yearly-numbering flag.
std::vector<std::string> SqlTravaConta();
// Parameters DATA, CODIGO_BANCO: ID, the identifier of a remittance being posted.
std::vector<std::string> SqlIdentificadorPost();
// Parameters BANCO, EMPRESA: the bank remembered as the company's default.
std::vector<std::string> SqlBancoPadrao();
// Parameters BANCO, CONTA (number), EMPRESA: the account of a row posted without one.
std::vector<std::string> SqlContaDoPost();
// Parameter sequencial_remessa: any instruction of the remittance.
std::vector<std::string> SqlInstrucoesDaRemessa();
// Deletes the remittances of key list 22 that hold no instruction and no
// collection parameter at the time of the delete.
std::vector<std::string> SqlExcluiRemessasZeradas();
// Accounts of the lookup; parameters EMPRESA, EMPRESA_ATUAL and, for the
// duplicate-number search only, NUMERO_CONTA.
std::vector<std::string> SqlPesquisaConta(bool so_numero_digitado);
// Parameter SEQUENCIAL_REMESSA: the report rows of the remittance.
// The detail's account lookup: active accounts of bank :CODIGO_BANCO of the
// company :CODIGO_EMPRESA or of its branch companies ("Conta", "Nome", "ID").
std::vector<std::string> SqlPesquisaContaDoBanco();
std::vector<std::string> SqlRelatorioRemessa();
// Parameter SEQUENCIAL_REMESSA: the remittance's situation, file, message and
// account type, as the detail shows them.
std::vector<std::string> SqlSituacaoRemessa();
// Parameter SEQUENCIAL_REMESSA: QT_ERROS, the failures the web service recorded.
std::vector<std::string> SqlQuantidadeFalhas();
