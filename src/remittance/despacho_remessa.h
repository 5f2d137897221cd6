// Calls the writer the account (else the bank) names for the remittance, found
// by its exact name among the module's writer entry points.
#pragma once

class TF_ArquivoRemessaDetalhe;

enum class ResultadoDespacho {
  Gerado,         // the writer wrote the file
  Recusado,       // the writer refused the layout item (its message shown; the file left empty)
  NaoEncontrado,  // no writer name, or one that is no writer's
  Falhou,         // the writer (or the outside component) failed; what stood there is kept
};

// Shows the outcome's message; only a written file gives Gerado.
ResultadoDespacho ChamaRotinaRemessaBanco(TF_ArquivoRemessaDetalhe& form);
