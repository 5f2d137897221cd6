// The remittance detail form. As the writers receive it: the file to write, the
// layout choice, the statements opened for the remittance, and the helpers that
// pad fields and show messages. As a screen: the detail of the remittance list's
// current row, whose save button writes it.
#pragma once

#include <stdexcept>
#include <string>

#include "framework/base_forms.h"
#include "platform/db/query.h"
#include "platform/ui/radio_group.h"
#include "remittance/mensagem.h"

// Raised when a remittance names no writer or a name that matches none.
class ErroCarregandoDll : public std::runtime_error {
 public:
  ErroCarregandoDll() : std::runtime_error("erro tratado") {}
};

class TF_ArquivoRemessaDetalhe : public TCF_DetailGrid7 {
 public:
  // On the module's connection.
  explicit TF_ArquivoRemessaDetalhe(ui::Component* owner);
  TF_ArquivoRemessaDetalhe(ui::Component* owner, db::Connection& connection);
  ~TF_ArquivoRemessaDetalhe() override;

  // Full path of the remittance file to write.
  std::string nome_arquivo;
  // 0 "CNAB240 Febraban", 1 "CNAB 400", 2 "CNAB 444", 3 "CNAB240 Autbank".
  ui::RadioGroup* rgLayout;

  db::Query qryRemessaCNAB400;    // one row per approved instruction
  db::Query Q_ArquivoItau;        // the old Itaú layout
  db::Query Q_ArquivoReal;        // the Real layout
  db::Query Q_Remessa;            // a copy of the statement chosen for the remittance
  db::Query Q_BradescoRegistro7;  // address of a person or company by CPF/CNPJ (parameter CNPJ)
  db::Query Q_Banco;              // bank and account settings
  db::Query Q_Parametros;         // the company's remittance folder, name and CNPJ
  db::Query Q_ContaCorrente;      // the account's remittance layout

  bool V_DivergenciaChaveHomologacao = false;
  int v_seleciona = 0;

  std::string FormataCampo(const std::string& Dado, char tipoDado, int qtdPosicoes,
                           bool cortar) const;
  std::string RetZero(const std::string& ZEROS, int QUANT) const;
  std::string RetSpace(const std::string& SPACE, int QUANT) const;
  // Shows the message in a box by kind; the button pressed (1 OK, 6 Yes, 7 No),
  // or 0 for a kind outside the four.
  int ExibeMensagem(const std::string& Msg, TtipoMensagem tipoMensagem) const;
};
