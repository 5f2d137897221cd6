// Statements some writers run on the module's connection themselves, besides
// the statements of the remittance detail form: each is asked for by name
// through Services::lookup, with its parameters bound, never pasted.
#pragma once

#include <string>
#include <string_view>

#include "writers/record_map.h"

class TF_ArquivoRemessaDetalhe;

namespace writers {

// The newest boleto message of a title (MENSAGEM_COMPLETA); parameter SEQ_TIT,
// the title's key.
inline constexpr std::string_view kMensagemBoleto = "TITULO_RECEBER_BOLETO";
// The text the Kobold nosso número takes after it (DIGITO); parameter P_NUMERO.
inline constexpr std::string_view kDigitoKobold = "NUMERO_TITULO_KOBOLD";

// Services that can also show a warning box.
class Warnings {
 public:
  virtual ~Warnings();
  virtual void show_warning(const std::string& message) = 0;
};
// Shows the message as a warning, or as an error where the services show no warnings.
void show_warning(Run& run, const std::string& message);

// Writes the layout for the form, its own statements answered on the
// connection of the form's remittance statement.
void write_with_own_statements(const Layout& layout, TF_ArquivoRemessaDetalhe& form);

}  // namespace writers
