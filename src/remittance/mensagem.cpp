/*
 * Shows a text in a box whose title, icon and buttons follow the message type, and gives the
 * answer as a number.
 */
#include "remittance/mensagem.h"

#include "platform/ui/driver.h"

int MostraMensagem(const std::string& texto, TtipoMensagem tipo) {
  using ui::Button;
  using ui::Icon;
  switch (tipo) {
    case alerta:
      ui::message_box(texto, ".:: Advertência ::.", Icon::Warning, {Button::Ok});
      return 1;
    case erro:
      ui::message_box(texto, ".:: Erro ::.", Icon::Error, {Button::Ok});
      return 1;
    case informacao:
      ui::message_box(texto, ".:: Informação ::.", Icon::Information, {Button::Ok});
      return 1;
    case confirmacao:
      // Any result but Yes gives 7; both are nonzero, so callers must test for 6.
      return ui::message_box(texto, ".:: Confirmação ::.", Icon::Question,
                             {Button::Yes, Button::No}) == ui::ModalResult::Yes
                 ? 6
                 : 7;
  }
  return 0;
}
