// The base forms played by a person: Enter moves the focus and wraps grid
// columns, the host's rights disable the record buttons and their menu items,
// the menus repeat their buttons, the dialogs close with their results.
#include "framework/base_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/preview.h"
#include "platform/db/query.h"
#include "platform/ui/edit.h"
#include "platform/ui/person.h"
#include "platform/ui/table_data.h"
#include "support/module_fixture.h"

namespace {

// Plays the base forms with scripted key presses and clicks, then checks focus, selected grid
// column, enabled commands, visibility and modal results. KeyForm puts one layout on different
// base classes, so the same keys can be compared on TCF_Global_Form7 and TFilter. The list tests
// bind ItemList to a temporary table that the fixture creates, set the rights in the database,
// show the form and read its state back through commands(). FakeFilter stands in for a filter
// panel and counts the clicks that reach it. Where a form opens modally, its turn is queued on the
// driver before the call that opens it.
std::string focused_name(ui::Form& f) {
  return f.focused_control() ? f.focused_control()->name() : "(none)";
}

// Two edits, a memo and a grid of three columns.
template <class Base>
struct KeyForm : Base {
  // The body runs after the member initialisers below, so the grid and its rows already exist here
  // although they are declared later.
  KeyForm() : Base(nullptr) {
    rows.append({"1", "um", "x"});
    grid->set_data(&rows);
    grid->create_columns();
  }
  // The tests expect focus to follow the order of these declarations: first, second, memo, grid.
  // Reordering them changes the expected steps.
  ui::Edit* first = new ui::Edit(this, "first", this);
  ui::Edit* second = new ui::Edit(this, "second", this);
  ui::Memo* memo = new ui::Memo(this, "memo", this);
  ui::Grid* grid = new ui::Grid(this, "grid", this);
  ui::TableData rows{{"A", "B", "C"}};
};

TEST(BaseFormsKeys, EnterMovesTheFocusAndWrapsGridColumns) {
  ui::ScriptedDriver driver;
  KeyForm<TCF_Global_Form7> f;
  f.show();
  ASSERT_EQ(focused_name(f), "first");
  struct Step {
    const char* focused_after;
    int grid_column_after;
  };
  // One form lives through all six presses, so each step starts where the last one ended. Three
  // presses walk the focus to the grid while its column stays 0; the next three go 1, 2 and back
  // to 0, because the grid has columns A, B and C. Focus does not leave the grid again.
  const Step steps[] = {
      {"second", 0}, {"memo", 0}, {"grid", 0},  // Enter in a memo moves on as well
      {"grid", 1},   {"grid", 2}, {"grid", 0},  // in the grid: next column, back to the first
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(ui::press(f, "Enter"));
    EXPECT_EQ(focused_name(f), s.focused_after);
    EXPECT_EQ(f.grid->selected_column(), s.grid_column_after);
  }
  EXPECT_EQ(f.first->text(), "");
  EXPECT_EQ(f.memo->text(), "");  // the key never reached the boxes
}

TEST(BaseFormsKeys, EnterInTheGridIsNotConsumed) {
  ui::ScriptedDriver driver;
  KeyForm<TCF_Global_Form7> f;
  int seen = 0;
  // The handler counts Enter and leaves the event untouched, so the count shows whether the grid's
  // own hook still sees a key that the form also acts on.
  f.grid->on_key = [&](ui::Control&, ui::KeyEvent& e) { seen += e.key == ui::key::Enter; };
  f.show();
  ASSERT_TRUE(ui::focus(*f.grid));
  ASSERT_TRUE(ui::press(f, "Enter"));
  EXPECT_EQ(seen, 1);
  // From an edit, Enter goes to the focus move and the grid's handler is not called, so the count
  // stays at 1.
  ASSERT_TRUE(ui::focus(*f.first));
  ASSERT_TRUE(ui::press(f, "Enter"));
  EXPECT_EQ(seen, 1);
}

TEST(BaseFormsKeys, FilterDialogLeavesEnterToAMemo) {
  ui::ScriptedDriver driver;
  KeyForm<TFilter> f;
  f.show();
  ASSERT_TRUE(ui::press(f, "Enter"));
  EXPECT_EQ(focused_name(f), "second");
  ASSERT_TRUE(ui::press(f, "Enter"));
  EXPECT_EQ(focused_name(f), "memo");
  // Text goes in first, so that Enter has something to break: "a" and the new empty line make the
  // two lines counted below. On TCF_Global_Form7 the same key would have left the memo.
  ASSERT_TRUE(ui::type(f, "a"));
  ASSERT_TRUE(ui::press(f, "Enter"));
  EXPECT_EQ(focused_name(f), "memo");
  EXPECT_EQ(f.memo->lines().size(), 2u);
  // The memo is the exception in this dialog; in the grid Enter still steps from column 0 to 1.
  ASSERT_TRUE(ui::focus(*f.grid));
  ASSERT_TRUE(ui::press(f, "Enter"));
  EXPECT_EQ(f.grid->selected_column(), 1);
}

TEST(BaseFormsFlags, SetFlagKeyAndSetFlagField) {
  db::ClientDataSet ds("ds");
  for (const char* n : {"SEQUENCIAL_REMESSA", "NUMERO", "DATA", "NOME_CONTA"})
    ds.add_field(n, db::Kind::String);
  ds.create_dataset();
  // These starting flags show which bits survive SetFlagKey. A field outside the key list loses
  // InWhere and keeps the rest: DATA goes from InUpdate and InWhere to InUpdate, NOME_CONTA from
  // InWhere and Hidden to Hidden.
  ds.field("DATA").set_flags(db::InUpdate | db::InWhere);
  ds.field("NOME_CONTA").set_flags(db::InWhere | db::Hidden);
  TCF_Global_Form7::SetFlagKey(ds, {"SEQUENCIAL_REMESSA", "NUMERO", "data"});  // case matters
  const struct {
    const char* field;
    db::ProviderFlags flags;
  } expected[] = {
      {"SEQUENCIAL_REMESSA", db::InUpdate | db::InWhere | db::InKey},
      {"NUMERO", db::InUpdate | db::InWhere | db::InKey},
      {"DATA", db::InUpdate},
      {"NOME_CONTA", db::Hidden},
  };
  for (const auto& e : expected) EXPECT_EQ(ds.field(e.field).flags(), e.flags) << e.field;

  // SetFlagField replaces the whole set instead of adding to it: with 0, even Hidden on NOME_CONTA
  // goes.
  TCF_Global_Form7::SetFlagField(ds, {"DATA", "NOME_CONTA"}, 0);
  EXPECT_EQ(ds.field("DATA").flags(), 0u);
  EXPECT_EQ(ds.field("NOME_CONTA").flags(), 0u);
  // An unknown name throws here, whereas SetFlagKey above accepted the unmatched "data" without an
  // error.
  EXPECT_THROW(TCF_Global_Form7::SetFlagField(ds, {"NAO_EXISTE"}, 0), db::DataSetError);
}

// A filter panel as the base forms see it.
struct FakeFilter : ui::Panel, IFilterPanel {
  // Passing the form as owner and parent is the whole link: no test hands the panel to the base
  // form in any other way.
  FakeFilter(ui::Form* form) : ui::Panel(form, "kvFiltro1", form) {
    search->on_click = [this] { ++searches; };
    clear->on_click = [this] { ++clears; };
  }
  ui::ClickButton* SearchButton() override { return search; }
  ui::ClickButton* ClearButton() override { return clear; }
  ui::ToolButton* search = new ui::ToolButton(this, "Button", this);
  ui::ToolButton* clear = new ui::ToolButton(this, "BtnClear", this);
  int searches = 0, clears = 0;
};

// The list forms, on a table of their own ------------------------------------------

class BaseFormsList : public testing_support::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    connect("5");
    // A PostgreSQL temporary table belongs to one session, so the forms must work on this same
    // connection to see it.
    run("CREATE TEMP TABLE item_lista (id integer PRIMARY KEY, nome varchar(30))");
  }
  void run(const std::string& sql) {
    db::Query q(connection());
    q.sql = {sql};
    q.execute();
  }
  // The arguments are denials: 1 takes a right away, while 0 and 2 leave it in place. Call this
  // before show(), which is when the list form reads the rights.
  void rights(int no_insert, int no_update, int no_delete) {
    db::Query q(connection());
    q.sql = {"CALL pkg_tarvo.set_direitos(:i, :u, :d)"};
    q.param("i") = no_insert;
    q.param("u") = no_update;
    q.param("d") = no_delete;
    q.execute();
  }
};

struct ItemList : TCF_EntryGrid7 {
  explicit ItemList(bool with_filter = false) : TCF_EntryGrid7(nullptr, "ItemList") {
    Main_QRY.sql = {"SELECT id, nome FROM item_lista ORDER BY id"};
    // pg_temp is PostgreSQL's alias for the session's own temporary schema, where SetUp created
    // the table.
    Main_DSP.table = "pg_temp.item_lista";
    grid->set_data(&Main_DTS);
    grid->add_column("ID", "Código");
    grid->add_column("NOME", "Nome");
    PrintGrid->CurrentLink = grid;
    // Without the flag the pointer stays null, so a test may use filter on a form built with true.
    // The panel has to exist before show(), after which the menu items are checked.
    if (with_filter) filter = new FakeFilter(this);
    // The lambda copies the pointer n because the loop variable is gone by the time of a click. It
    // points into this form, so the form must stay where it was built.
    for (auto [b, n] : {std::pair{B_Novo, &novo}, {B_Altera, &altera}, {B_Exclui, &exclui}})
      b->on_click = [n] { ++*n; };
  }
  ui::Grid* grid = new ui::Grid(this, "cxGrid1", this);
  FakeFilter* filter = nullptr;
  int novo = 0, altera = 0, exclui = 0;
};

// What a person sees of the record commands: buttons, then menu items.
std::string commands(const ItemList& f) {
  // One digit per command, 1 for enabled, then a slash and the same order for the menu. With only
  // the edit right denied this gives "1011/1011"; a menu item out of step with its button makes
  // the halves differ.
  std::string s;
  for (const ui::ToolButton* b : {f.B_Novo, f.B_Altera, f.B_Exclui, f.B_Print})
    s += b->enabled() ? '1' : '0';
  s += '/';
  for (const ui::MenuItem* i : {f.Novo1, f.Altera1, f.Exclui1, f.Imprime1})
    s += i->enabled ? '1' : '0';
  return s;
}

TEST_F(BaseFormsList, RightsFromTheHostDisableButtonsAndMenuItems) {
  struct Case {
    int no_insert, no_update, no_delete;
    bool rows;
    const char* commands;  // B_Novo B_Altera B_Exclui B_Print / their menu items
  };
  // Rows matter as well as rights: with every right granted but an empty list, only insert stays
  // enabled, and printing is off too, hence "1000/1000". Denying insert as well leaves
  // "0000/0000".
  const Case cases[] = {
      {0, 0, 0, true, "1111/1111"},  {0, 0, 1, true, "1101/1101"}, {0, 1, 0, true, "1011/1011"},
      {1, 0, 0, true, "0111/0111"},  {1, 1, 1, true, "0001/0001"}, {0, 0, 0, false, "1000/1000"},
      {1, 0, 0, false, "0000/0000"}, {2, 2, 2, true, "1111/1111"},  // only 1 denies
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.no_insert << c.no_update << c.no_delete << c.rows);
    ui::ScriptedDriver driver;
    // The cases share one table, so old rows must go first or inserting id 1 again would break the
    // primary key.
    run("DELETE FROM item_lista");
    if (c.rows) run("INSERT INTO item_lista VALUES (1, 'um'), (2, 'dois')");
    rights(c.no_insert, c.no_update, c.no_delete);
    ItemList f;
    f.show();
    EXPECT_EQ(commands(f), c.commands);
    // A denied right also blocks the shortcut.
    for (const char* key : {"Insert", "Alt+Enter", "Ctrl+Delete"}) ASSERT_TRUE(ui::press(f, key));
    // press() returns true even when the command is denied, so the counters are the real check.
    // Each key is pressed once, which makes them match the first three digits: "1101/1101" expects
    // "110".
    EXPECT_EQ(std::to_string(f.novo) + std::to_string(f.altera) + std::to_string(f.exclui),
              std::string() + c.commands[0] + c.commands[1] + c.commands[2]);
  }
}

TEST_F(BaseFormsList, RightsAreReadAgainAtEveryShowAndAfterChanges) {
  ui::ScriptedDriver driver;
  run("INSERT INTO item_lista VALUES (1, 'um')");
  ItemList f;
  f.show();
  EXPECT_EQ(commands(f), "1111/1111");
  ASSERT_TRUE(ui::press(f, "Ctrl+F4"));  // Sair1 clicks B_Sair, which closes
  EXPECT_FALSE(f.visible());
  // The right changes while the form is hidden, and the same form object must pick it up at the
  // next show.
  rights(0, 0, 1);
  f.show();
  EXPECT_EQ(commands(f), "1101/1101");
  EXPECT_EQ(f.Main_CDS.record_count(), 1);

  // After a delete that empties the list the buttons follow.
  f.Main_CDS.delete_row();
  // With no row left, edit and print switch off without another show. Posting a new row brings
  // both back, but delete stays off because its right is still denied.
  EXPECT_EQ(commands(f), "1000/1000");
  f.Main_CDS.append();
  f.Main_CDS.field("ID") = 2;
  f.Main_CDS.post();
  EXPECT_EQ(commands(f), "1101/1101");
}

TEST_F(BaseFormsList, FilterMenuItemsFollowTheFilterPanel) {
  ui::ScriptedDriver driver;
  ItemList plain;
  plain.show();
  EXPECT_FALSE(plain.Localizar->visible);
  EXPECT_FALSE(plain.LimparFiltro->visible);

  ItemList with(true);
  with.show();
  EXPECT_TRUE(with.Localizar->visible);
  EXPECT_TRUE(with.LimparFiltro->visible);
  // F9 is pressed twice and F10 once, so swapped shortcuts would give 1 and 2 instead of 2 and 1.
  ASSERT_TRUE(ui::press(with, "F9"));
  ASSERT_TRUE(ui::press(with, "F10"));
  ASSERT_TRUE(ui::press(with, "F9"));
  EXPECT_EQ(with.filter->searches, 2);
  EXPECT_EQ(with.filter->clears, 1);
}

TEST_F(BaseFormsList, CaptionsHintsAndShortcuts) {
  ItemList f;
  const struct {
    ui::ToolButton* b;
    const char *caption, *hint;
  } buttons[] = {
      {f.B_Novo, "&Novo", "Cria um novo registro"},
      {f.B_Altera, "&Altera", "Altera o registro corrente"},
      {f.B_Exclui, "&Exclui", "Exclui o registro corrente"},
      {f.B_Localiza, "&Localiza", "Localiza um registro"},
      {f.B_Print, "&Imprime", "Imprime relatório de conferência"},
      {f.B_Sair, "&Sair", "Fechar a janela"},
  };
  for (const auto& b : buttons) {
    EXPECT_EQ(b.b->caption(), b.caption);
    EXPECT_EQ(b.b->hint(), b.hint);
  }
  EXPECT_FALSE(f.btnIgnorado->visible());
  std::vector<std::string> menu;
  for (const ui::MenuItem* i : f.Main_PopupMenu->items())
    menu.push_back(i->caption() + " " + ui::key_stroke_text(i->shortcut()));
  // The form is not shown in this test, so these texts must come from construction. A separator
  // reads "- ": its caption, the joining space and an empty shortcut text.
  EXPECT_EQ(menu, (std::vector<std::string>{"&Novo Ins", "&Altera Alt+Enter", "&Exclui Ctrl+Del",
                                            "- ", "Localizar F9", "Limpar Filtro F10", "- ",
                                            "&Imprime Ctrl+P", "- ", "&Sair Ctrl+F4"}));
}

TEST_F(BaseFormsList, PrintShowsTheGridInThePreview) {
  // Eighty rows are meant to overflow one page; the check for more than one page below depends on
  // it.
  run("INSERT INTO item_lista SELECT g, 'item ' || g FROM generate_series(1, 80) g");
  ui::ScriptedDriver driver;
  ItemList f;
  f.show();
  std::vector<std::string> first_page;
  int pages = 0;
  // The preview takes its turn while Ctrl+P is still being handled, so the script is queued first
  // and copies what it needs into the locals outside.
  driver.then_in_as<TCF_Preview7>([&](TCF_Preview7& p) {
    pages = p.ppViewer1.page_count();
    first_page = p.ppViewer1.document().pages.at(0).texts();
    ui::click(*p.B_Sair);
  });
  ASSERT_TRUE(ui::press(f, "Ctrl+P"));
  EXPECT_TRUE(driver.script_used_up());
  EXPECT_GT(pages, 1);
  // Guards the range below, which would otherwise run past the end of a shorter page.
  ASSERT_GE(first_page.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(first_page.begin(), first_page.begin() + 4),
            (std::vector<std::string>{"Código", "Nome", "1", "item 1"}));
}

// The detail form and the dialogs -------------------------------------------------

TEST(BaseFormsDetail, NewRunsTheShowHandlerAgainAndFollowsTheInsertRight) {
  ui::ScriptedDriver driver;
  TCF_DetailGrid7 f(nullptr);
  int shows = 0;
  f.on_show = [&](ui::Form&) { ++shows; };  // added to the base form's own
  f.show();
  EXPECT_EQ(shows, 1);
  ASSERT_TRUE(ui::press(f, "Insert"));
  EXPECT_EQ(shows, 2);
  f.hide();
  // Here the right is a plain field of the form, set before show(), so this test needs no
  // database.
  f.NO_Insert = true;
  f.show();
  EXPECT_FALSE(f.B_Novo->enabled());
  EXPECT_FALSE(f.Novo1->enabled);
  EXPECT_FALSE(ui::click(*f.B_Novo));
  ASSERT_TRUE(ui::press(f, "Insert"));
  EXPECT_EQ(shows, 3);  // the shortcut found no enabled item
  ASSERT_TRUE(ui::press(f, "Ctrl+F4"));
  EXPECT_FALSE(f.visible());
}

TEST(BaseFormsDialog, OkAndCancelSetTheModalResult) {
  struct Case {
    const char* button;
    ui::ModalResult result;
  };
  for (const Case& c :
       {Case{"B_OK", ui::ModalResult::Ok}, Case{"B_Cancela", ui::ModalResult::Cancel}}) {
    ui::ScriptedDriver driver;
    TCF_Dialog_Form7 d(nullptr);
    EXPECT_EQ(d.B_OK->caption(), "&OK");
    EXPECT_EQ(d.B_Cancela->hint(), "Cancelar a operação");
    // Queued ahead of show_modal(), which returns once the click has closed the dialog. The name
    // must belong to a ClickButton on the form, as the cast result is used directly.
    driver.then_in(
        [&](ui::Form& f) { ui::click(*dynamic_cast<ui::ClickButton*>(f.find(c.button))); });
    EXPECT_EQ(d.show_modal(), c.result) << c.button;
  }
}

TEST(BaseFormsDialog, FilterButtonsOnlyClose) {
  for (const char* button : {"B_OK", "B_Cancela"}) {
    ui::ScriptedDriver driver;
    TFilter d(nullptr);
    driver.then_in(
        [&](ui::Form& f) { ui::click(*dynamic_cast<ui::ClickButton*>(f.find(button))); });
    // Even B_OK ends in Cancel here, unlike in TCF_Dialog_Form7, so a caller cannot tell the two
    // buttons apart by the modal result.
    EXPECT_EQ(d.show_modal(), ui::ModalResult::Cancel) << button;
    EXPECT_FALSE(d.visible());
  }
}

TEST(BaseFormsSingle, ExitAndFilterItems) {
  ui::ScriptedDriver driver;
  TCF_Single_Form7 f(nullptr);
  f.show();
  EXPECT_FALSE(f.Localizar->visible);
  EXPECT_EQ(f.B_Sair->caption(), "&Sair");
  ASSERT_TRUE(ui::press(f, "Ctrl+F4"));
  EXPECT_FALSE(f.visible());

  TCF_Single_Form7 g(nullptr);
  // The panel is owned by g, so the test does not delete it. It is added before show(), and F9 and
  // F10 then reach its buttons as they do on the list form.
  FakeFilter* filter = new FakeFilter(&g);
  g.show();
  ASSERT_TRUE(ui::press(g, "F9"));
  ASSERT_TRUE(ui::press(g, "F10"));
  EXPECT_EQ(filter->searches, 1);
  EXPECT_EQ(filter->clears, 1);
}

}  // namespace
