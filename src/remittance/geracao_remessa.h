// The generate command of the remittance detail: checks the remittance, picks
// the bank's statement, proposes the file name and folder, lets the person
// confirm them, checks the homologated layout, calls the writer, and records
// the remittance as sent with its titles marked. Accounts served by the boleto
// web service send their instructions there instead.
#pragma once

#include <string>

class TF_ArquivoRemessaDetalhe;

// The whole command (the detail form's generate button).
void GeraArquivoRemessa(TF_ArquivoRemessaDetalhe& form);

// True when every instruction of the remittance has the bank's translation;
// otherwise lists them in an alert, marks them "Advertência" and gives false.
bool VerificaInstrucoesDeParaBanco(TF_ArquivoRemessaDetalhe& form);
// True (after an alert, with the instructions marked) when a title's collection
// species has no homologation record for its account.
bool VerificaEspeciesNaoHomologadas(TF_ArquivoRemessaDetalhe& form);
// The remittance's titles get the account's remittance type, each title once.
void AtualizaTipoRemessaTitulos(TF_ArquivoRemessaDetalhe& form);
