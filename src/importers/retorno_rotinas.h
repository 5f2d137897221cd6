// The return-processing routines every importer shares: the check of the
// return file's name, the message box, the search of the title and of the
// account of a detail line, the bank's return parameters, the translation of an
// occurrence into a host instruction and the settlement test. They keep no
// state; each statement runs on its own query on the module's connection.
#pragma once

#include <string>
#include <vector>

#include "importers/arquivo_retorno_detalhe.h"
#include "remittance/mensagem.h"

// True when the name of the file is accepted for the bank: always when the
// import's account does not ask for the check.
bool ValidaNomeArquivoRetorno(TF_ArquivoRetornoDetalhe& form, const std::string& arquivo,
                              double banco);
// True when the account asks for the name check (also for a key that matches
// no account); false for no account.
bool ValidaPrefixoExtensaoConta(TF_ArquivoRetornoDetalhe& form, double conta);
// The box's answer: 1 OK, 6 Yes, 7 No.
int ExibeMensagemRetorno(TF_ArquivoRetornoDetalhe& form, const std::string& texto,
                         TtipoMensagem tipo);

// The key of the title of a detail line, 0 when none: by the title key read
// from the line (a title of the bank), by the digits of the bank's number
// within the account, by the bank's own form of its number, by the digits in
// any account.
double LocalizaTituloRetorno(TF_ArquivoRetornoDetalhe& form, const std::string& nosso_numero,
                             double banco, double titulo, double conta);
// The title of the bank (its bank or correspondent bank) whose identifier at the
// bank is that number; 0 when none.
double LocalizaTituloIdentificador(TF_ArquivoRetornoDetalhe& form, double identificador,
                                   double banco);

// What the title search of one line is given.
struct TituloProcurado {
  std::string nosso_numero;
  double banco = 0, titulo = 0, conta = 0;
  auto operator<=>(const TituloProcurado&) const = default;
};
// The title searches of many lines at once: the answers of
// LocalizaTituloRetorno, each way's statement run once for all the lines that
// reach it.
std::vector<double> LocalizaTitulosRetorno(const std::vector<TituloProcurado>& linhas);
// LocalizaTituloIdentificador for many identifiers of one bank at once.
std::vector<double> LocalizaTitulosIdentificador(const std::vector<double>& identificadores,
                                                 double banco);

// The account of a detail line. conta comes in as the key read from the line
// (0 when none) and goes out as the account to credit; conta_encontrada is the
// account found before its credit or liquidation account replaced it.
void LocalizaContaRetorno(TF_ArquivoRetornoDetalhe& form, const std::string& identificacao,
                          double& conta, double banco, double numero_conta, double titulo,
                          double& conta_encontrada, double& caucionada, double carteira);

// What the account search of one line is given, and what it finds.
struct ContaProcurada {
  std::string identificacao;
  double conta = 0, banco = 0, numero_conta = 0, titulo = 0, carteira = 0;
  auto operator<=>(const ContaProcurada&) const = default;
};
struct ContaAchada {
  double conta = 0, encontrada = 0, caucionada = 0;
};
// The account searches of many lines at once: the answers of
// LocalizaContaRetorno, each way's statement run once for all the lines that
// reach it.
std::vector<ContaAchada> LocalizaContasRetorno(const std::vector<ContaProcurada>& linhas);

// The account of the bank with that number (any account for 0) and the
// importer named for it; 0 and empty when the bank has no such account.
void ParametrosRetornoBanco(TF_ArquivoRetornoDetalhe& form, double& conta, std::string& importador,
                            double banco, double numero_conta);

// The host instruction of the bank's occurrence: 0 when it has none, -1 when
// the statement gives no row.
int TrocaInstrucaoRetorno(TF_ArquivoRetornoDetalhe& form, int codigo, double banco);
// Above 0 when the bank's occurrence settles the title.
int InstrucaoLiquidaTitulo(TF_ArquivoRetornoDetalhe& form, int codigo, double banco);
