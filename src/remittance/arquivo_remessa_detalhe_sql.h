// The statements of the remittance detail screen: its instructions, the
// summary by instruction type, the undo right, and the removal of instructions.
#pragma once

#include <string>
#include <vector>

// Parameters SEQUENCIAL_REMESSA and ENVIADO (1 when the remittance was sent).
std::vector<std::string> SqlInstrucoesTitulo();
// Parameter SEQUENCIAL_REMESSA: per instruction type, titles and amount.
std::vector<std::string> SqlResumoRemessa();
// Parameter USUARIO: PERMITE_DESFAZER_REMESSA_BANC of the employee.
std::vector<std::string> SqlDireitoDesfazer();
// Parameters sequencial_instrucao_receber, sequencial_remessa: DATA_ENVIO of
// the remittance when the instruction belongs to it.
std::vector<std::string> SqlInstrucaoEnviada();
// Parameter SEQUENCIAL_REMESSA: the marked instructions (key list 0) of titles
// that keep other instructions in the remittance.
std::vector<std::string> SqlExclusaoParcial();
// Drops from key list 0 the instructions of key list 99.
std::vector<std::string> SqlDescartaParciais();
// Takes the instructions of key list 0 out of their remittance.
std::vector<std::string> SqlRemoveMarcadas();
// Parameter sequencial_remessa: takes every instruction out of the remittance.
std::vector<std::string> SqlRemoveTodas();
