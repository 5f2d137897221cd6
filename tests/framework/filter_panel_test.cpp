// The filter panel and the lookup button played by a person: the search and
// the clear of the panel, the lookup's bound parameters, the chosen code and
// its description, and a typed code without a row.
#include "framework/filter_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/lookup_button.h"
#include "framework/lookup_form_kv.h"
#include "platform/db/provider.h"
#include "platform/db/query.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/driver.h"
#include "platform/ui/person.h"
#include "support/module_fixture.h"

using testing_support::ModuleTest;

namespace {

// Plays the filter panel and the lookup button against five banks inserted for each test. In a
// ListForm a click on the panel's button calls OnParam, which puts the box's text into the query,
// and then reads the list through its provider. In a CodeForm the lookup button opens a
// TF_PesquisaGlobal_kv window and writes the picked row to a box and a label, or looks up a typed
// code when the box is left. Steps for that window must be queued on the driver before the click
// or key that opens it.
class FilterPanelTest : public ModuleTest {
 protected:
  void SetUp() override {
    // The base set-up and connect have to come first, because the query is built on connection().
    // The doubled quote in the statement stores D'OURO BANCO with a single one.
    ModuleTest::SetUp();
    connect("5");
    db::Query q(connection());
    q.sql = {
        "INSERT INTO TARVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES "
        "(1, 'BANCO ALFA'), (2, 'BANCO BETA'), (3, 'D''OURO BANCO'), (341, 'ITAÚ'), "
        "(12, 'DOZE')"};
    q.execute();
  }
  ui::ScriptedDriver driver;
};

// A list form: a filter panel with its controls over a list of banks.
struct ListForm : ui::Form {
  explicit ListForm(db::Connection& c) : ui::Form(nullptr, "ListForm"), query(c), provider(query) {
    list.set_source(&provider);
    query.sql = {"SELECT CODIGO_BANCO, NOME FROM TARVO_FIN.BANCO WHERE NOME LIKE :NOME"};
    filtro->CorvelleOptions.MainTable = &list;
    // Runs at each search, before the list is read. "D'OURO" is bound as "%D'OURO%", so the name
    // may hold it anywhere; an empty box gives "%%", which matches every name that is not null.
    filtro->OnParam = [this](TkvFiltro&) { query.param("NOME") = "%" + nome->text() + "%"; };
    tipo->items = {"Todos", "Ativos"};
    // Starts on the second item so that the clear has something to put back to the first.
    tipo->set_item_index(1);
  }
  // Closes the list while the provider and the query it reads through still exist.
  ~ListForm() override { list.close(); }
  // Members are built in this order and destroyed in reverse: the provider needs the query, and
  // the list goes before both.
  db::Query query;
  db::Provider provider;
  db::ClientDataSet list;
  // Must precede the three controls below that take the panel as their parent.
  TkvFiltro* filtro = new TkvFiltro(this, "kvFiltro1", this);
  ui::Edit* nome = new ui::Edit(this, "EDT_Nome", filtro);
  ui::DateEdit* data = new ui::DateEdit(this, "CXD_Data", filtro);
  ui::ComboBox* tipo = new ui::ComboBox(this, "CB_Tipo", filtro);
  ui::Edit* fora = new ui::Edit(this, "EDT_Fora", this);  // not on the panel
};

TEST_F(FilterPanelTest, SearchReadsTheListAgainAfterTheFormSetItsParameters) {
  // "BANCO" finds BANCO ALFA, BANCO BETA and D'OURO BANCO, but neither ITAÚ nor DOZE. A message
  // needs both an empty result and ShowMessage.
  struct Case {
    std::string nome;
    bool show_message;
    int rows;
    std::vector<std::string> shown;
  } cases[] = {
      {"BANCO", false, 3, {}},
      {"D'OURO", true, 1, {}},  // a quote reaches the list as a bound value
      {"NADA", false, 0, {}},   // nothing found, nothing said
      {"NADA", true, 0, {"[box Cobrança] Nenhum banco encontrado"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nome);
    ui::ScriptedDriver d;
    ListForm f(connection());
    f.filtro->CorvelleOptions.ShowMessage = c.show_message;
    f.filtro->CorvelleOptions.MsgNotFound = "Nenhum banco encontrado";
    f.show();
    ASSERT_TRUE(ui::type_into(*f.nome, c.nome));
    // The click counts as failed in just the case that shows the message, yet the list stays open
    // with no rows.
    EXPECT_EQ(ui::click(*f.filtro->Button), c.shown.empty());
    EXPECT_TRUE(f.list.active());
    EXPECT_EQ(f.list.record_count(), c.rows);
    std::vector<std::string> shown;
    for (const auto& p : d.shown()) shown.push_back(ui::describe(p));
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(FilterPanelTest, SearchWithoutMainTableIsRefused) {
  ListForm f(connection());
  // ListForm's constructor has set the table, so it is taken away again here.
  f.filtro->CorvelleOptions.MainTable = nullptr;
  f.show();
  EXPECT_FALSE(ui::click(*f.filtro->Button));
  ASSERT_EQ(driver.shown().size(), 1u);
  EXPECT_EQ(driver.shown()[0].text, "Propriedade MainTable não Informada");
}

TEST_F(FilterPanelTest, ClearEmptiesThePanelsControlsAndClosesTheList) {
  ListForm f(connection());
  f.show();
  ASSERT_TRUE(ui::type_into(*f.nome, "BANCO"));
  ASSERT_TRUE(ui::type_into(*f.fora, "fica"));
  f.data->set_text("17/12/2025");
  ASSERT_TRUE(ui::click(*f.filtro->Button));
  // The list must be open at this point, or finding it closed after the clear would prove nothing.
  ASSERT_TRUE(f.list.active());
  ASSERT_TRUE(ui::click(*f.filtro->BtnClear));
  EXPECT_EQ(f.nome->text(), "");
  EXPECT_TRUE(f.data->empty());
  EXPECT_EQ(f.tipo->item_index(), 0);
  // This box sits on the form and not on the panel, so the clear leaves it alone.
  EXPECT_EQ(f.fora->text(), "fica");
  EXPECT_FALSE(f.list.active());
  // The panel's hint goes to the search button only; the clear button keeps its own.
  f.filtro->SetHint("Pesquisar remessas");
  EXPECT_EQ(f.filtro->Button->hint(), "Pesquisar remessas");
  EXPECT_EQ(f.filtro->BtnClear->hint(), "Limpar Filtro");
}

// A dialog with a code box, its lookup button and a description label.
struct CodeForm : ui::Form {
  CodeForm() : ui::Form(nullptr, "CodeForm") {
    // Wired in the body because LBL_Banco is declared after the button and exists only by now.
    // Result and ResultDesc count columns from 1: the code goes to the box, the name to the label.
    auto& o = kvP_Banco->CorvelleOptions;
    o.SetReturn(EDT_Banco);
    o.SetDescription(LBL_Banco);
    o.Result = 1;
    o.ResultDesc = 2;
    o.Default = 2;
    o.MsgNotFound = "Banco Não Encontrado";
  }
  ui::Edit* EDT_Banco = new ui::Edit(this, "EDT_Banco", this);
  TkvPesquisa* kvP_Banco = new TkvPesquisa(this, "kvP_Banco", this);
  ui::Label* LBL_Banco = new ui::Label(this, "LBL_Banco", this);
  ui::Edit* EDT_Outro = new ui::Edit(this, "EDT_Outro", this);
};

TEST_F(FilterPanelTest, LookupBindsItsParametersAndWritesThePickedRow) {
  CodeForm f;
  auto& o = f.kvP_Banco->CorvelleOptions;
  // Parameters are listed once each, in order of appearance. CODIGO must not be confused with the
  // longer CODIGO_BANCO, and neither the cast "::text" nor the quoted ':NOME' is a parameter.
  o.SetSQL({"SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM TARVO_FIN.BANCO",
            "WHERE (CODIGO_BANCO = :CODIGO_BANCO OR NOME = :NOME)",
            "  AND CODIGO_BANCO <> :CODIGO AND NOME::text <> ':NOME'"});
  std::vector<std::string> names;
  for (const auto& [name, value] : o.Params) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"CODIGO_BANCO", "NOME", "CODIGO"}));
  f.kvP_Banco->OnParam = [&](TkvPesquisa& b) {
    b.CorvelleOptions.ParamByName("CODIGO_BANCO") = 341.0;  // a float, as the forms pass it
    // Parameter names are found regardless of case.
    b.CorvelleOptions.ParamByName("nome") = "D'OURO BANCO";
    b.CorvelleOptions.ParamByName("CODIGO") = 999;
  };
  int clicks = 0;
  f.kvP_Banco->on_click = [&] { ++clicks; };  // the form's handler, after the lookup
  f.show();
  // Puts the focus elsewhere, so that finding it in EDT_Banco afterwards shows that the lookup
  // moved it.
  ASSERT_TRUE(ui::focus(*f.EDT_Outro));
  driver.then_in_as<TF_PesquisaGlobal_kv>([&](TF_PesquisaGlobal_kv& w) {
    EXPECT_EQ(w.Width, 468);
    EXPECT_EQ(w.ComboBox1->text(), "Nome");
    EXPECT_EQ(w.ComboBox2->text(), "Contendo");
    ASSERT_EQ(w.cxGrid1DBTableView1->row_count(), 2);
    // The statement has no ORDER BY, so the row is picked by its content: the two rows are 341,
    // found by code, and 3, found by name.
    w.cxGrid1DBTableView1->set_current_row(
        w.cxGrid1DBTableView1->cell(0, 0) == "341" ? 1 : 0);  // D'OURO BANCO
    ASSERT_TRUE(ui::double_click(*w.cxGrid1DBTableView1));
  });
  ASSERT_TRUE(ui::click(*f.kvP_Banco));
  EXPECT_EQ(f.EDT_Banco->text(), "3");
  EXPECT_EQ(f.LBL_Banco->caption(), "D'OURO BANCO");
  EXPECT_EQ(f.focused_control(), f.EDT_Banco);
  EXPECT_EQ(f.kvP_Banco->Codigo.as_int(), 3);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(driver.shown().empty());
  EXPECT_TRUE(driver.script_used_up());

  // Cancelled: neither the box nor the label change; F3 in the box opens it.
  driver.then_in_as<TF_PesquisaGlobal_kv>(
      [](TF_PesquisaGlobal_kv& w) { ASSERT_TRUE(ui::press(w, "Esc")); });
  ASSERT_TRUE(ui::press(f, "F3"));
  EXPECT_TRUE(driver.script_used_up());
  EXPECT_EQ(f.EDT_Banco->text(), "3");
  EXPECT_EQ(f.LBL_Banco->caption(), "D'OURO BANCO");
  // The form's handler also runs for F3 and after a cancelled lookup.
  EXPECT_EQ(clicks, 2);
}

TEST_F(FilterPanelTest, ATypedCodeShowsItsDescriptionOrItsNotFoundMessage) {
  struct Case {
    std::string typed;
    std::string label;
    bool found;
  } cases[] = {
      {"2", "BANCO BETA", true},
      {"341", "ITAÚ", true},
      {"999", "Banco Não Encontrado", false},
      {"2' OR '1'='1", "Banco Não Encontrado", false},  // no number: no row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ui::ScriptedDriver d;
    CodeForm f;
    // The statement has no condition of its own; the row is found by the typed code.
    f.kvP_Banco->CorvelleOptions.SetSQL(
        {"SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM TARVO_FIN.BANCO"});
    f.show();
    ASSERT_TRUE(ui::type_into(*f.EDT_Banco, c.typed));
    ASSERT_TRUE(ui::focus(*f.EDT_Outro));
    EXPECT_EQ(f.LBL_Banco->caption(), c.label);
    // A code without a row brings the focus back to the code box.
    EXPECT_EQ(f.focused_control(), c.found ? f.EDT_Outro : f.EDT_Banco);
    if (c.found) {
      EXPECT_TRUE(d.shown().empty());
    } else {
      ASSERT_EQ(d.shown().size(), 1u);
      EXPECT_EQ(ui::describe(d.shown()[0]), "[error] Banco Não Encontrado");
    }
  }
}

// The form's own handlers of the code box, set after the button took the
// box, run beside the button's steps instead of removing them.
TEST_F(FilterPanelTest, TheFormsHandlersOfTheBoxKeepTheLookupSteps) {
  CodeForm f;
  f.kvP_Banco->CorvelleOptions.SetSQL(
      {"SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM TARVO_FIN.BANCO"});
  std::vector<std::string> seen;
  f.EDT_Banco->on_exit = [&](ui::Control&) { seen.push_back("exit " + f.LBL_Banco->caption()); };
  f.EDT_Banco->on_key = [&](ui::Control&, ui::KeyEvent& e) {
    if (e.key == ui::key::f(3)) seen.push_back("key F3");
  };
  f.show();
  ASSERT_TRUE(ui::type_into(*f.EDT_Banco, "2"));
  ASSERT_TRUE(ui::focus(*f.EDT_Outro));
  driver.then_in_as<TF_PesquisaGlobal_kv>(
      [](TF_PesquisaGlobal_kv& w) { ASSERT_TRUE(ui::press(w, "Esc")); });
  ASSERT_TRUE(ui::focus(*f.EDT_Banco));
  ASSERT_TRUE(ui::press(f, "F3"));
  EXPECT_TRUE(driver.script_used_up());  // F3 still opened the lookup
  // The label was already filled when the form's handler ran. There is a single exit entry, so
  // opening the window with F3 does not count as leaving the box.
  EXPECT_EQ(seen, (std::vector<std::string>{"exit BANCO BETA", "key F3"}));
}

TEST_F(FilterPanelTest, ActiveRunsTheQueryOnceAsATest) {
  CodeForm f;
  auto& o = f.kvP_Banco->CorvelleOptions;
  o.SetSQL({"SELECT CODIGO_BANCO, NOME FROM TARVO_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO"});
  o.SetActive(true);
  // The switch never stays on: SetActive(true) runs the statement, reports and falls back to
  // false, also when the statement fails and the error reaches the caller.
  EXPECT_FALSE(o.Active());
  ASSERT_EQ(driver.shown().size(), 1u);
  EXPECT_EQ(ui::describe(driver.shown()[0]), "[information] SQL Executado com Sucesso !");
  o.SetSQL({"SELECT FROM NADA"});
  EXPECT_THROW(o.SetActive(true), db::Error);
  EXPECT_FALSE(o.Active());
  // SetSQL replaced the parameter list, so the CODIGO of the earlier statement is no longer known.
  EXPECT_THROW(o.ParamByName("CODIGO"), std::invalid_argument);
}

}  // namespace
