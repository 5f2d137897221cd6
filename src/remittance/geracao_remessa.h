// The generate command of the remittance detail: checks the remittance, picks
// the bank's statement, proposes the file name and folder, lets the person
// confirm them, checks the homologated layout, calls the writer, and records
// the remittance as sent with its titles marked. Accounts served by the boleto
// web service send their instructions there instead.
#pragma once

#include <string>
#include <string_view>

class TF_ArquivoRemessaDetalhe;
namespace db {
class Query;
}

// The whole command (the detail form's generate button).
void GeraArquivoRemessa(TF_ArquivoRemessaDetalhe& form);

// True when every instruction of the remittance has the bank's translation;
// otherwise lists them in an alert, marks them "Advertência" and gives false.
bool VerificaInstrucoesDeParaBanco(TF_ArquivoRemessaDetalhe& form);
// True (after an alert, with the instructions marked) when a title's collection
// species has no homologation record for its account.
bool VerificaEspeciesNaoHomologadas(TF_ArquivoRemessaDetalhe& form);
// Opens the rows statement of the bank for the remittance, the one its writer
// `gerador` (an export name) reads: Q_ArquivoItau for bank 341 on layout item 0
// when the writer is the old Itaú map, Q_ArquivoReal for bank 356 when it is
// Banco Real's, else qryRemessaCNAB400. The three are closed first, so one not
// chosen holds no rows of an earlier remittance. Q_Remessa gets the chosen text
// and parameters without being run.
db::Query& AbreLinhasDaRemessa(TF_ArquivoRemessaDetalhe& form, double banco, double remessa,
                               std::string_view gerador);
// The writer the account (else its bank) names: Q_Banco's, empty when it names none.
std::string GeradorDaConta(TF_ArquivoRemessaDetalhe& form);
// The remittance's titles get the account's remittance type, each title once.
void AtualizaTipoRemessaTitulos(TF_ArquivoRemessaDetalhe& form);
