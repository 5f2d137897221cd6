// The lookup button placed beside an edit box: it opens the lookup window on a
// query of its own, writes the chosen code into the box and shows the code's
// description in a label; it also finds the description of a code typed into
// the box when the person leaves it, and opens the lookup on F3 in the box.
//
// Values of the query's :NAME parameters are bound, never pasted into the text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/lookup_form.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"

class TkvPesquisa;
class TF_PesquisaGlobal_kv;

namespace kvPesquisa {

// The operator offered first, position by position as OperadoresPesquisa()
// lists them.
enum TOperador {
  Iniciado,
  Finalizado,
  Contendo,
  Igual,
  Menor,
  MenorIgual,
  Maior,
  MaiorIgual,
  Diferente
};

// The options of a lookup button.
class TCorvelle {
 public:
  explicit TCorvelle(TkvPesquisa& owner) : owner_(owner) {}
  // The button the options belong to.
  TkvPesquisa* Owner() const { return &owner_; }

  // The lookup query: its lines, with :NAME parameters and captions in double
  // quotes. Setting it declares one parameter per name and clears Active.
  const std::vector<std::string>& SQL() const { return sql_; }
  void SetSQL(std::vector<std::string> lines);
  std::string SQLText() const;
  // The parameters of SQL, one per name (upper case), in order of appearance;
  // a parameter without a value binds NULL.
  std::vector<std::pair<std::string, db::Value>> Params;
  // The parameter of that name (without regard to case); std::invalid_argument
  // when SQL has none.
  db::Value& ParamByName(std::string_view name);

  // The connection of the lookup and of the description; not owned.
  db::Connection* Connection = nullptr;
  int Result = 0;      // 1-based column of the code written back
  int ResultDesc = 0;  // 1-based column of the description
  int Default = 1;     // 1-based column offered first
  TOperador Operator = Contendo;
  int PacketRecords = -1;  // -1: every row loaded, narrowed while typing
  // The box that receives the code: the button attaches steps to its keys
  // and its leaving, beside the form's handlers.
  ui::Edit* Return() const;
  void SetReturn(ui::Edit* edit);
  // The control that shows the description.
  ui::Control* Description() const { return description_.get(); }
  void SetDescription(ui::Control* c) { description_ = c; }
  std::string MsgNotFound = "...Não Encontrado";
  // Setting it runs SQL once as a test ("SQL Executado com Sucesso !") and
  // leaves it false again.
  bool Active() const { return active_; }
  void SetActive(bool active);

  // Copies SQL (with its parameters), Connection, Default, PacketRecords,
  // Description and Operator of other options.
  void Assign(const TCorvelle& other);

 private:
  TkvPesquisa& owner_;
  std::vector<std::string> sql_;
  ui::Ref<ui::Control> description_;
  bool active_ = false;
};

}  // namespace kvPesquisa

using kvPesquisa::TOperador;

class TkvPesquisa : public ui::ToolButton {
 public:
  explicit TkvPesquisa(ui::Component* owner, std::string name = {}, ui::Control* parent = nullptr);
  ~TkvPesquisa() override;

  kvPesquisa::TCorvelle CorvelleOptions{*this};
  // The form fills the parameters of the query.
  std::function<void(TkvPesquisa&)> OnParam;

  // Width of the lookup window.
  int LarguraPesquisa = 468;
  // The code last chosen in the lookup.
  db::Value Codigo;

  // Fires OnParam.
  virtual void Param();
  void ValidaParam() { Param(); }
  // The lookup: the window on the query; a chosen row writes its code into
  // Return, its description into Description, and focuses Return. Every
  // click runs it before the form's on_click.
  void Click();
  // The description of the code typed in Return, read from the database; a
  // code without a row shows MsgNotFound in an error box and in Description
  // and keeps the focus in Return.
  void DescricaoDoBanco();

 protected:
  void click_step() override { Click(); }

 private:
  friend class kvPesquisa::TCorvelle;
  void LigaRetorno(ui::Edit* edit);
  void DesligaRetorno();
  // The steps attached to Return: F3 opens the lookup (after the form's key
  // handler); leaving it with a code shows the code's description (before the
  // form's exit handler).
  void ReturnKey(ui::KeyEvent& e);
  void ReturnExit();

  ui::Ref<ui::Edit> return_;
};
