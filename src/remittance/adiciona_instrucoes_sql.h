// The statement that attaches pending instructions to a remittance, built for
// one of the five modes of the add-instructions dialog, and the check that a
// loose title brings no second account into the remittance.
#pragma once

#include <string>
#include <vector>

enum class ModoAdiciona {
  Todas = 1,           // every pending instruction
  GeradasEm = 2,       // instructions dated in a range (both days included)
  TituloAvulso = 3,    // one title number
  PastasFechadas = 4,  // titles of closed shipping manifests, or of none
  Bordero = 5,         // the titles of a borderô (the borderô is set too)
};

// Parameters SEQUENCIAL_REMESSA, SQ_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA,
// DATA_REMESSA, and by mode DATA_INICIAL/DATA_FINAL, NUMERO_TITULO,
// SEQUENCIAL_BORDERO; CODIGO_ESPECIE with `especie`, INSTRUCAO_COBRANCA_PB
// with `um_tipo`. Only instructions still in no remittance are changed. In the
// web-service wizard (`assistente`), mode 4 leaves an instruction out only for a
// later change of its own type; elsewhere for a later change of any type.
std::vector<std::string> SqlAdicionaInstrucoes(ModoAdiciona modo, bool especie, bool um_tipo,
                                               bool assistente = false);
// A row when the title's pending instructions and those of the remittance
// come from more than one account (a title without any account counts as one). Parameters
// CODIGO_BANCO, CODIGO_EMPRESA, DATA_REMESSA, NUMERO_TITULO, SEQUENCIAL_REMESSA,
// INSTRUCAO_COBRANCA_PB (0: any).
std::vector<std::string> SqlContaUnicaTitulo();
// Parameter ESPECIE: any title species of that code.
std::vector<std::string> SqlEspecieExiste();
// The lookups of the dialog: titles with a pending instruction ("Número
// Título", "Chave", "Valor") and borderôs of such titles ("Borderô", "Data
// Borderô"), both of the bank and company of key lists 1 and 2; title species
// ("Descrição", "Código").
std::vector<std::string> SqlPesquisaTitulos();
std::vector<std::string> SqlPesquisaBorderos();
std::vector<std::string> SqlPesquisaEspecies();
