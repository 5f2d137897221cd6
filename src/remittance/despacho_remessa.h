// Calls the writer the account (else the bank) names for the remittance, found
// by its exact name among the module's writer entry points.
#pragma once

#include <string_view>

class TF_ArquivoRemessaDetalhe;

enum class ResultadoDespacho {
  Gerado,         // the writer wrote the file
  Recusado,       // the writer refused the layout item (its message shown; the file left empty)
  NaoEncontrado,  // no writer name, or one that is no writer's
  Falhou,         // the writer (or the outside component) failed; what stood there is kept
};

// Shows the outcome's message; only a written file gives Gerado.
ResultadoDespacho ChamaRotinaRemessaBanco(TF_ArquivoRemessaDetalhe& form);

// A writer routine, called with the address of the variable that holds the form.
using RotinaGeradora = void (*)(void* form_variable);
// The module's face sets, when it loads, how a writer is found: the routine of
// that exact export name, or null. Until then no writer is found.
void DefineLocalizadorDeGeradores(RotinaGeradora (*localiza)(std::string_view nome));
