/*
 * Creates the remittance list form, publishes it in a global variable and shows it. A modal call
 * deletes the form on return, while a modeless one leaves it alive; a failure in either deletes it
 * and passes the exception on.
 */
#include "face/lista_remessa.h"

#include "platform/ui/driver.h"
#include "remittance/arquivo_remessa.h"
#include "shared/db_routines.h"
#include "shared/global_library.h"

namespace {

constexpr double kDiferencaAceita = 0.125;  // days: three hours

void DescartaLista(TF_ArquivoRemessa* form) {
  // Deletes first, so F_ArquivoRemessa still points to the form while its destructor runs.
  delete form;
  F_ArquivoRemessa = nullptr;
}

}  // namespace

bool RelogiosDivergentes(const text::DateTime& servidor, const text::DateTime& local) {
  // Both comparisons are strict: with the server at 12:00, a local 15:00 agrees and 15:01 does
  // not.
  return servidor.plus_days(-kDiferencaAceita) > local ||
         servidor.plus_days(kDiferencaAceita) < local;
}

namespace face {

void Ex_F_ArquivoRemessa(std::intptr_t, std::intptr_t modal) {
  auto* form = new TF_ArquivoRemessa(&ModuleApplication());
  // The form's own creation handlers, and the forms it opens, find it here.
  F_ArquivoRemessa = form;
  try {
    form->create();
    const text::DateTime servidor = DataHoraServidor();
    const text::DateTime local = text::DateTime::now();
    // Only the low byte counts: 0x100 opens modeless, 1 opens modal.
    if ((modal & 0xFF) == 0) {
      form->show();
      return;
    }
    if (RelogiosDivergentes(servidor, local))
      ui::message_dialog("Data/hora do servidor é muito diferente do computador local.",
                         ui::DialogKind::Warning, {ui::Button::Ok});
    else
      form->show_modal();
  } catch (...) {
    DescartaLista(form);
    throw;
  }
  DescartaLista(form);
}

}  // namespace face
