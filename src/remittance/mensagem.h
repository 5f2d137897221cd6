// The module's message box by kind: caption, icon and buttons of each kind.
#pragma once

#include <string>

// Kinds of message box, in this order.
enum TtipoMensagem : int { alerta = 0, erro = 1, confirmacao = 2, informacao = 3 };

// Shows the message; the button pressed (1 OK, 6 Yes, 7 No), or 0 for a kind
// outside the four (nothing is shown).
int MostraMensagem(const std::string& texto, TtipoMensagem tipo);
