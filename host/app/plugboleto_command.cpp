/*
 * Drives the remittance wizard from the command line by scripting the person's turn in each modal
 * form, then calling the module's list entry point. The turns nest: the list's turn picks the
 * account and clicks B_Novo, the wizard's turn fills in the mode and filters, and the result
 * page's turn prints the rows and finishes. They have to be registered before the entry point is
 * called, because they run inside that call. They share the local concluiu, which decides between
 * exit status 0 and 2.
 */
#include "host/app/plugboleto_command.h"

#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/db/query.h"
#include "platform/ui/button.h"
#include "platform/ui/choice.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/driver.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/person.h"

namespace host {
namespace {

// The wizard's mode buttons by the command's mode number.
const char* const kModos[] = {"RB_Todas", "RB_GeradasEm", "RB_TituloAvuslo", "RB_PastaFechada",
                              "RB_Bordero"};

// The account named by --conta, which must be one of the PlugBoleto's.
Conta conta_da_opcao(db::Connection& c, long long chave) {
  Conta conta = read_account(c, chave);
  // An unknown key has already thrown in read_account, so this refuses an existing account of
  // another type before any form opens.
  if (conta.tipo_remessa != "PM" && conta.tipo_remessa != "PA")
    throw std::invalid_argument("opção --conta: a conta " + std::to_string(chave) +
                                " não é do PlugBoleto (tipo " + conta.tipo_remessa + ")");
  return conta;
}

// The result page's rows as JSON objects, written by the JSON library.
void imprime_geradas(ui::Grid& grade) {
  const ui::GridData& dados = *grade.data();
  for (int r = 0; r < dados.row_count(); ++r) {
    nlohmann::ordered_json linha;
    for (const char* campo :
         {"SEQUENCIAL_REMESSA", "NUMERO_REMESSA", "DESC_INSTRUCAO", "TITULOS", "VALOR_AGREGADO"}) {
      const std::string v = dados.text(r, campo);
      // Other values are written as JSON strings, numbers included, because the grid hands them
      // over as text.
      linha[campo] = v.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(v);
    }
    std::cout << linha.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  }
}

}  // namespace

int remessa_plugboleto(const Options& o) {
  if (!o.has("conta")) throw std::invalid_argument("remessa plugboleto needs --conta KEY");
  const long long modo = check_mode(o, 1);
  // Declared before the module, so it is destroyed after it and outlives the shutdown.
  ConsolePerson pessoa;
  Module module(o);
  const Conta conta = conta_da_opcao(module.connection(), o.integer("conta"));
  bool concluiu = false;

  pessoa.turns["F_RemessaPlugBoleto_Detalhe"] = [&](ui::Form& resultado) {
    imprime_geradas(find_control<ui::Grid>(resultado, "CXG_Remessas"));
    concluiu = ui::click(find_control<ui::ClickButton>(resultado, "B_Concluir"));
  };
  pessoa.turns["F_RemessaPlugBoleto"] = [&](ui::Form& assistente) {
    // The table starts at 0, so mode 3 takes kModos[2]; check_mode has already kept modo between 1
    // and 5.
    ui::click(find_control<ui::RadioButton>(assistente, kModos[modo - 1]));
    // A date edit takes no keystrokes: the date is picked from its calendar.
    if (o.has("de"))
      ui::pick_date(find_control<ui::DateEdit>(assistente, "CXD_DataInicial"), o.flag("de"));
    if (o.has("ate"))
      ui::pick_date(find_control<ui::DateEdit>(assistente, "CXD_DataFinal"), o.flag("ate"));
    if (o.has("titulo"))
      ui::type_into(find_control<ui::Edit>(assistente, "EDT_Avulso"), o.flag("titulo"));
    if (o.has("bordero"))
      ui::type_into(find_control<ui::Edit>(assistente, "EDT_Bordero"), o.flag("bordero"));
    if (o.has("especie")) {
      ui::click(find_control<ui::CheckBox>(assistente, "CHK_Especie"));
      ui::type_into(find_control<ui::Edit>(assistente, "EDT_Especie"), o.flag("especie"));
    }
    // B_Proximo is tried only once B_Adiciona has been clicked. If either click fails, the wizard
    // is left through B_Sair.
    if (!ui::click(find_control<ui::ClickButton>(assistente, "B_Adiciona")) ||
        !ui::click(find_control<ui::ClickButton>(assistente, "B_Proximo")))
      ui::click(find_control<ui::ClickButton>(assistente, "B_Sair"));  // nothing filed stays behind
  };
  pessoa.turns["F_ArquivoRemessa"] = [&](ui::Form& lista) {
    if (choose_account(pessoa, lista, conta, conta.key))
      ui::click(find_control<ui::ClickButton>(lista, "B_Novo"));
    // Clicked whether or not the account was found, since the modal list must close before the
    // entry point can return.
    ui::click(find_control<ui::ClickButton>(lista, "B_Sair"));
  };
  module.entry<void(std::intptr_t, std::intptr_t)>("Ex_F_ArquivoRemessa")(0, 1);
  return concluiu ? 0 : 2;
}

}  // namespace host
