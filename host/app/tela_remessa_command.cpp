#include "host/app/tela_remessa_command.h"

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/app/retorno_command.h"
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

// One row of the list's grid as a JSON object, its fields under their names;
// an empty value is null.
std::string json_grid_row(const ui::Grid& grid, int row) {
  const ui::GridData& data = *grid.data();
  std::string out = "{";
  for (const std::string& field : data.field_names()) {
    if (out.size() > 1) out += ", ";
    const std::string v = data.text(row, field);
    out += json_text(field) + ": " + (v.empty() ? "null" : json_text(v));
  }
  return out + "}";
}

long long count(db::Connection& c, const std::vector<std::string>& sql, long long key) {
  db::Query q(c);
  q.sql = sql;
  q.param("KEY") = static_cast<double>(key);
  q.open();
  return q.eof() ? -1 : q.field(0).as_int();
}

int with_list(ConsolePerson& person, Module& module, long long key,
              const std::function<int(ConsolePerson&, ui::Form&, const Conta&)>& step);

// Opens the list modally through the module's entry point with `step` as the
// person's turn in it; returns the command's exit status.
int with_list(const Options& o,
              const std::function<int(ConsolePerson&, ui::Form&, const Conta&)>& step) {
  if (!o.has("conta")) throw std::invalid_argument("remessa " + o.words[1] + " needs --conta KEY");
  ConsolePerson person;
  Module module(o);
  return with_list(person, module, o.integer("conta"), step);
}

int with_list(ConsolePerson& person, Module& module, long long key,
              const std::function<int(ConsolePerson&, ui::Form&, const Conta&)>& step) {
  const Conta conta = read_account(module.connection(), key);
  int status = 2;
  person.turns["F_ArquivoRemessa"] = [&](ui::Form& list) {
    status = step(person, list, conta);
    ui::click(find_control<ui::ClickButton>(list, "B_Sair"));
  };
  module.entry<void(std::intptr_t, std::intptr_t)>("Ex_F_ArquivoRemessa")(0, 1);
  return status;
}

}  // namespace

namespace {

// The add dialog in the mode the options name, answered from the options; true
// when the dialog attached and closed with OK.
bool add_instructions(ConsolePerson& p, ui::Form& detail, const Options& o) {
  const long long modo = o.integer("modo");
  bool attached = false;
  p.turns["F_ArquivoRemessaDetalheAdiciona"] = [&](ui::Form& dialog) {
    const auto fill = [&](const char* edit, const char* option) {
      if (o.has(option)) ui::type_into(find_control<ui::Control>(dialog, edit), o.flag(option));
    };
    ui::click(find_control<ui::RadioButton>(dialog, "cxRadioButton" + std::to_string(modo)));
    // A date edit takes no keystrokes: the date is picked from its calendar.
    for (const auto& [edit, option] :
         {std::pair{"cxDateEdit1", "de"}, std::pair{"cxDateEdit2", "ate"}})
      if (o.has(option)) ui::pick_date(find_control<ui::DateEdit>(dialog, edit), o.flag(option));
    fill("Edit2", "titulo");
    fill("Edit3", "bordero");
    if (o.has("especie")) {
      ui::click(find_control<ui::CheckBox>(dialog, "CheckBox1"));
      fill("Edit1", "especie");
    }
    attached = ui::click(find_control<ui::ClickButton>(dialog, "B_OK")) &&
               dialog.modal_result() == ui::ModalResult::Ok;
  };
  return ui::click(find_control<ui::ClickButton>(detail, "b_Adiciona")) && attached;
}

}  // namespace

int remessa_listar(const Options& o) {
  return with_list(o, [&](ConsolePerson& person, ui::Form& list, const Conta& conta) {
    choose_account(person, list, conta, conta.key);
    auto& grid = find_control<ui::Grid>(list, "cxGrid1");
    if (!grid.data() || grid.row_count() == 0) {
      auto& localiza = find_control<ui::ClickButton>(list, "B_Localiza");
      // An account without remittances lists nothing; one not chosen stops here.
      if (!grid.data() || !ui::click(localiza)) return 2;
    }
    for (int r = 0; r < grid.row_count(); ++r) std::cout << json_grid_row(grid, r) << "\n";
    return 0;
  });
}

int remessa_nova(const Options& o) {
  if (o.has("modo")) check_mode(o);
  return with_list(o, [&](ConsolePerson& person, ui::Form& list, const Conta& conta) {
    if (!choose_account(person, list, conta, conta.key)) return 2;
    bool saved = false;
    person.turns["F_ArquivoRemessaDetalhe"] = [&](ui::Form& detail) {
      // With a mode, the new remittance is filled at once (an empty one of
      // today does not outlive the next listing).
      saved = o.has("modo") ? add_instructions(person, detail, o)
                            : ui::click(find_control<ui::ClickButton>(detail, "B_Grava"));
    };
    if (!ui::click(find_control<ui::ClickButton>(list, "B_Novo")) || !saved) return 2;
    auto& grid = find_control<ui::Grid>(list, "cxGrid1");
    std::cout << json_grid_row(grid, grid.current_row()) << "\n";
    return 0;
  });
}

namespace {

const std::vector<std::string> kInRemittance = {
    "SELECT COUNT(1) FROM TARVO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_REMESSA = :KEY"};

// Opens the remittance's detail from the list and plays `in_detail` there;
// prints how many instructions the remittance gained (`label`, unless empty)
// and returns the command's exit status.
// `before` and `after` run on the module's connection around the session.
int with_detail(const Options& o, const std::string& label,
                const std::function<bool(ConsolePerson&, ui::Form&)>& in_detail,
                const std::function<void(ConsolePerson&, Module&)>& after = nullptr,
                const std::function<void(Module&)>& before = nullptr) {
  const long long remessa = o.integer("remessa");
  ConsolePerson person;
  Module module(o);
  const long long conta = count(module.connection(),
                                {"SELECT SEQUENCIAL_CONTA_CORRENTE FROM TARVO_FIN.REMESSA",
                                 " WHERE SEQUENCIAL_REMESSA = :KEY"},
                                remessa);
  if (conta < 0)
    throw std::invalid_argument("opção --remessa: a remessa " + std::to_string(remessa) +
                                " não existe");
  if (before) before(module);
  const long long attached = count(module.connection(), kInRemittance, remessa);
  const int status =
      with_list(person, module, conta, [&](ConsolePerson& p, ui::Form& list, const Conta& c) {
        if (!choose_account(p, list, c, c.key)) return 2;
        if (!go_to_row(find_control<ui::Grid>(list, "cxGrid1"), "SEQUENCIAL_REMESSA", remessa))
          return 2;
        bool done = false;
        p.turns["F_ArquivoRemessaDetalhe"] = [&](ui::Form& detail) { done = in_detail(p, detail); };
        return ui::click(find_control<ui::ClickButton>(list, "B_Altera")) && done ? 0 : 2;
      });
  const long long gained = count(module.connection(), kInRemittance, remessa) - attached;
  if (after) after(person, module);
  if (!label.empty())
    std::cout << label << "=" << (label == "removidas" ? -gained : gained) << "\n";
  return status;
}

}  // namespace

int remessa_remover(const Options& o) {
  if (!o.has("remessa") || !o.has("instrucao"))
    throw std::invalid_argument("remessa remover needs --remessa KEY --instrucao KEY...");
  const std::vector<long long> instrucoes = o.integers("instrucao");
  return with_detail(o, "removidas", [&](ConsolePerson&, ui::Form& detail) {
    auto& grid = find_control<ui::Grid>(detail, "cxGrid1DBTableView1");
    for (long long i : instrucoes)
      if (go_to_row(grid, "SEQUENCIAL_INSTRUCAO_RECEBER", i) && ui::focus(grid))
        ui::press(detail, "Space");
    return ui::click(find_control<ui::ClickButton>(detail, "b_Exclui"));
  });
}

int remessa_adicionar(const Options& o) {
  if (!o.has("remessa") || !o.has("modo"))
    throw std::invalid_argument("remessa adicionar needs --remessa KEY --modo N");
  check_mode(o);
  return with_detail(o, "adicionadas", [&](ConsolePerson& p, ui::Form& detail) {
    return add_instructions(p, detail, o);
  });
}

int remessa_gerar_tela(const Options& o) {
  std::optional<std::string> arquivo;
  if (o.has("arquivo")) arquivo = std::filesystem::absolute(o.flag("arquivo")).string();
  // The remittance's sending as its row records it: sent (and the file), or not.
  const auto sending = [&](Module& module) -> std::optional<std::string> {
    db::Query q(module.connection());
    q.sql = {"SELECT NOME_ARQUIVO, DATA_ENVIO FROM TARVO_FIN.REMESSA",
             " WHERE SEQUENCIAL_REMESSA = :KEY"};
    q.param("KEY") = static_cast<double>(o.integer("remessa"));
    q.open();
    if (q.eof() || q.field("DATA_ENVIO").is_null()) return std::nullopt;
    return q.field("NOME_ARQUIVO").as_string();
  };
  std::optional<std::string> sent_before, sent_after;
  bool failures = false;
  const int status = with_detail(
      o, "",
      [&](ConsolePerson& p, ui::Form& detail) {
        p.save_as = arquivo;
        p.turns["F_ArquivoRemessaDetalheArquivo"] = [&](ui::Form& dialog) {
          if (arquivo)
            ui::type_into(find_control<ui::Control>(dialog, "edtArquivo"),
                          std::filesystem::path(*arquivo).filename().string());
          ui::click(find_control<ui::ClickButton>(dialog, "B_OK"));
        };
        const bool clicked = ui::click(find_control<ui::ClickButton>(detail, "b_Enviar"));
        // Failures the web service answered: the label's list, one JSON row each.
        auto& failures_label = find_control<ui::ClickButton>(detail, "LBL_Msgs");
        if (failures_label.caption().starts_with("Existem ")) {
          failures = true;
          p.turns["F_RelacaoFalhas"] = [](ui::Form& list) {
            auto& grid = find_control<ui::Grid>(list, "cxGrid_RelacaoFalhas");
            for (int r = 0; grid.data() && r < grid.row_count(); ++r)
              std::cout << json_grid_row(grid, r) << "\n";
          };
          ui::click(failures_label);
        }
        return clicked;
      },
      [&](ConsolePerson&, Module& module) { sent_after = sending(module); },
      [&](Module& module) { sent_before = sending(module); });
  // Only a sending of this run counts: a remittance sent before is no file of it.
  const bool written = !sent_before && sent_after;
  if (written) std::cout << "arquivo=" << *sent_after << "\n";
  return status == 0 && written && !failures ? 0 : 2;
}

}  // namespace host
