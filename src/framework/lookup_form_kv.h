// The lookup button's window. Besides the database search of the module's
// lookup window it can load every row at once and narrow them as the person
// types, and it names its columns by the captions written in double quotes in
// the caller's query ("Código", "Nome").
#pragma once

#include <string>
#include <vector>

#include "framework/lookup_form.h"

class TF_PesquisaGlobal_kv : public TPesquisaBase {
 public:
  explicit TF_PesquisaGlobal_kv(ui::Component* owner, std::string name = "F_PesquisaGlobal_kv");
  ~TF_PesquisaGlobal_kv() override;

  ui::Grid* cxGrid1DBTableView1;
  db::ClientDataSet& cdsPesquisa;

  // The window's width as the lookup button sets it.
  int Width = 468;
  // The captions of the caller's query, in order of appearance.
  std::vector<std::string> Campos;
  // The values of the row chosen by the last Open that answered, by column.
  std::vector<db::Value> LinhaEscolhida;

  // Shows the rows of `SQL` modally; on OK the value of column ResultField
  // (1-based) of the chosen row, otherwise Null. PacketRecord -1 loads every
  // row and searches among them; any other value searches on the database.
  db::Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                 pgStyle Style, int PacketRecord, const std::string& OrderField);

  // The search of the panel (also every change of the search text when all
  // rows are loaded).
  void B_LocalizaClick();
  // Rows not all loaded: the grid's sorted columns, in their order, become
  // the ORDER BY line and the rows are read again.
  void cxGrid1DBTableView1SortingChanged();

  // The captions of a query (text in double quotes, each caption once, compared
  // as a whole) and the query without them.
  static void ExtraiCampos(const std::string& sql, std::vector<std::string>& campos,
                           std::string& sem_campos);

 protected:
  void Localiza() override { B_LocalizaClick(); }

 private:
  void AbreComTitulos();
  void FiltraLinhas();
  int packet_record_ = -1;
};

// The newest lookup button window while it lives.
extern TF_PesquisaGlobal_kv* F_PesquisaGlobal_kv;
