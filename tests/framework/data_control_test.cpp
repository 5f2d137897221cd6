// The data control between a list form and its detail form, played by a
// person: insert, edit, save-and-new, the questions on close and delete, and
// the changes reaching the database (a delete inside its own transaction).
#include "framework/data_control.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/base_forms.h"
#include "framework/reconcile_dialog.h"
#include "platform/db/query.h"
#include "platform/ui/edit.h"
#include "platform/ui/person.h"
#include "support/module_fixture.h"

namespace {

using ui::ModalResult;

// The detail form: two edits bound to the list's current record.
struct ItemDetail : TCF_DetailGrid7 {
  explicit ItemDetail(ui::Component* owner) : TCF_DetailGrid7(owner, "ItemDetail") {
    table = static_cast<TkvDataControl*>(owner)->MainTable;
    for (ui::Edit* e : {EDT_ID, EDT_NOME})
      e->on_change = [this](ui::Edit& edit) {
        if (loading) return;
        if (table->state() == db::ClientDataSet::State::Browse) table->edit();
        table->field(edit.name().substr(4)) = edit.text();
      };
    ++created;
  }
  void FormShow() override {
    TCF_DetailGrid7::FormShow();
    ++shows;
    loading = true;
    EDT_ID->set_text(table->field("ID").as_string());
    EDT_NOME->set_text(table->field("NOME").as_string());
    loading = false;
  }
  ui::Edit* EDT_ID = new ui::Edit(this, "EDT_ID", this);
  ui::Edit* EDT_NOME = new ui::Edit(this, "EDT_NOME", this);
  db::ClientDataSet* table;
  bool loading = false;
  int shows = 0;
  static inline int created = 0;
};

struct ItemList : TCF_EntryGrid7 {
  ItemList() : TCF_EntryGrid7(nullptr, "ItemList") {
    Main_QRY.sql = {"SELECT id, nome FROM item_dc ORDER BY id"};
    Main_DSP.table = "pg_temp.item_dc";
    B_Novo->on_click = [this] {
      log.push_back(Main_CDS.state() == db::ClientDataSet::State::Insert ? "prepare in insert"
                                                                         : "prepare");
    };
    B_Altera->on_click = [this] { log.push_back("own edit"); };
    B_Exclui->on_click = [this] { log.push_back("own delete"); };
    control->MainTable = &Main_CDS;
    control->SetFormDetail<ItemDetail>();
    control->SetButtonInsert("B_Novo");
    control->SetButtonEdit("B_Altera");
    control->SetButtonDelete("B_Exclui");
    control->SetButtonPost("B_Grava");
    control->SetButtonPostInsert("B_Novo");
    control->SetFirstTabField("EDT_NOME");
  }
  void Main_CDSAfterOpen(db::ClientDataSet& ds) override {
    TCF_EntryGrid7::Main_CDSAfterOpen(ds);
    SetFlagKey(Main_CDS, {"ID"});
  }
  TkvDataControl* control = new TkvDataControl(this, "Main_kvDataControl");
  std::vector<std::string> log;
};

class DataControl : public testing_support::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    connect("5");
    run("CREATE TEMP TABLE item_dc (id integer PRIMARY KEY, nome varchar(30))");
    run("CREATE TEMP TABLE item_dc_filho (id integer REFERENCES item_dc (id))");
    connection().trace = [this](std::string_view sql) {
      if (!sql.starts_with("SELECT") && !sql.starts_with("SAVEPOINT") &&
          !sql.starts_with("RELEASE"))
        sent.emplace_back(sql.substr(0, sql.find(' ')));
    };
    ItemDetail::created = 0;
  }
  void run(const std::string& sql) {
    db::Query q(connection());
    q.sql = {sql};
    q.execute();
  }
  std::map<int, std::string> table() {
    db::Query q(connection());
    q.sql = {"SELECT id, nome FROM item_dc ORDER BY id"};
    q.open();
    std::map<int, std::string> out;
    for (; !q.eof(); q.next())
      out[static_cast<int>(q.field("ID").as_int())] = q.field("NOME").as_string();
    return out;
  }
  // A person's turn in the detail form.
  template <class Step>
  void in_detail(Step step) {
    driver.then_in_as<ItemDetail>(std::move(step));
  }

  ui::ScriptedDriver driver;
  std::vector<std::string> sent;  // first word of every statement that changes something
};

TEST_F(DataControl, InsertRunsThePreparationFirstAndSavesThroughTheDetailForm) {
  ItemList list;
  list.show();
  in_detail([](ItemDetail& d) {
    EXPECT_EQ(d.focused_control(), d.EDT_NOME);  // the first field
    ui::type_into(*d.EDT_ID, "7");
    ui::type_into(*d.EDT_NOME, "sete");
    ui::click(*d.B_Grava);
  });
  ASSERT_TRUE(ui::click(*list.B_Novo));
  EXPECT_TRUE(driver.script_used_up());
  EXPECT_EQ(list.log, std::vector<std::string>{"prepare"});  // before the new record existed
  EXPECT_EQ(table(), (std::map<int, std::string>{{7, "sete"}}));
  EXPECT_EQ(sent, (std::vector<std::string>{"BEGIN", "INSERT", "COMMIT"}));
  EXPECT_EQ(list.Main_CDS.state(), db::ClientDataSet::State::Browse);
  EXPECT_EQ(list.Main_CDS.change_count(), 0);
  EXPECT_TRUE(driver.shown().empty());  // nothing left to ask on close
}

TEST_F(DataControl, EditOnAnEmptyListOnlyRunsTheFormsOwnAction) {
  ItemList list;
  list.show();
  ASSERT_TRUE(ui::press(list, "Alt+Enter"));  // the menu item is disabled: nothing happens
  EXPECT_TRUE(list.log.empty());
  list.B_Altera->click();  // a program's click goes through
  EXPECT_EQ(list.log, std::vector<std::string>{"own edit"});
  EXPECT_EQ(ItemDetail::created, 0);
}

TEST_F(DataControl, EditsReuseOneDetailFormAndApplyTheChange) {
  run("INSERT INTO item_dc VALUES (1, 'um'), (2, 'dois')");
  ItemList list;
  list.show();
  in_detail([](ItemDetail& d) {
    ui::type_into(*d.EDT_NOME, "UM");
    ui::click(*d.B_Grava);
  });
  ASSERT_TRUE(ui::click(*list.B_Altera));
  list.Main_CDS.next();
  ui::Form* first = list.control->FormDetail();
  in_detail([](ItemDetail& d) {
    EXPECT_EQ(d.EDT_NOME->text(), "dois");
    ui::type_into(*d.EDT_NOME, "DOIS");
    ui::press(d, "Ctrl+S");  // Grava1 clicks B_Grava
  });
  ASSERT_TRUE(ui::click(*list.B_Altera));
  EXPECT_TRUE(driver.script_used_up());
  EXPECT_EQ(list.control->FormDetail(), first);
  EXPECT_EQ(ItemDetail::created, 1);
  EXPECT_EQ(list.log, (std::vector<std::string>{"own edit", "own edit"}));
  EXPECT_EQ(table(), (std::map<int, std::string>{{1, "UM"}, {2, "DOIS"}}));
}

// A control name that names nothing fails when it is set, not later in silence.
TEST_F(DataControl, AMisspeltControlNameFails) {
  run("INSERT INTO item_dc VALUES (1, 'um')");
  ItemList list;
  struct Case {
    std::function<void(TkvDataControl&)> set;
    const char* name;
  } list_cases[] = {
      {[](TkvDataControl& c) { c.SetButtonInsert("B_Nvo"); }, "B_Nvo"},
      {[](TkvDataControl& c) { c.SetButtonEdit("B_Alterar"); }, "B_Alterar"},
      {[](TkvDataControl& c) { c.SetButtonDelete("Main_PopupMenu"); }, "Main_PopupMenu"},
  };
  for (const Case& c : list_cases) {
    SCOPED_TRACE(c.name);
    try {
      c.set(*list.control);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
    }
  }
  // The buttons set before are still taken over.
  EXPECT_EQ(list.control->ButtonInsert(), list.B_Novo);

  // On an existing detail form a wrong name fails at once and the right
  // bindings stay.
  list.show();
  in_detail([](ItemDetail& d) { ui::click(*d.B_Sair); });
  ASSERT_TRUE(ui::click(*list.B_Altera));
  ASSERT_NE(list.control->FormDetail(), nullptr);
  const Case detail_cases[] = {
      {[](TkvDataControl& c) { c.SetButtonPost("B_Gravar"); }, "B_Gravar"},
      {[](TkvDataControl& c) { c.SetButtonPostInsert("EDT_NOME"); }, "EDT_NOME"},  // no button
      {[](TkvDataControl& c) { c.SetFirstTabField("EDT_NOMEE"); }, "EDT_NOMEE"},
  };
  for (const Case& c : detail_cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(c.set(*list.control), std::invalid_argument);
  }
  EXPECT_EQ(list.control->ButtonPost(),
            static_cast<ItemDetail*>(list.control->FormDetail())->B_Grava);
  EXPECT_EQ(list.control->FirstTabField(),
            static_cast<ItemDetail*>(list.control->FormDetail())->EDT_NOME);
}

// Before the detail form exists the name is checked when the form is made,
// before the person sees it.
TEST_F(DataControl, AMisspeltDetailNameFailsBeforeTheDetailFormShows) {
  ItemList list;
  list.control->SetButtonPost("B_Gravar");
  list.show();
  EXPECT_FALSE(ui::click(*list.B_Novo));  // the error box, no turn in the detail form
  ASSERT_EQ(driver.shown().size(), 1u);
  EXPECT_NE(driver.shown()[0].text.find("B_Gravar"), std::string::npos);
  EXPECT_EQ(list.control->FormDetail(), nullptr);
  list.Main_CDS.cancel();
  EXPECT_FALSE(ui::click(*list.B_Novo));  // again, not a form without its buttons
  EXPECT_EQ(driver.shown().size(), 2u);
}

TEST_F(DataControl, SaveAndNewKeepsTheFormOpen) {
  ItemList list;
  list.show();
  in_detail([](ItemDetail& d) {
    ui::type_into(*d.EDT_ID, "1");
    ui::type_into(*d.EDT_NOME, "um");
    ui::click(*d.B_Novo);  // saves, starts the next record, runs the show handler again
    EXPECT_EQ(d.EDT_NOME->text(), "");
    EXPECT_EQ(d.focused_control(), d.EDT_NOME);
  });
  in_detail([](ItemDetail& d) {
    ui::type_into(*d.EDT_ID, "2");
    ui::type_into(*d.EDT_NOME, "dois");
    ui::press(d, "Insert");  // Novo1 clicks B_Novo
  });
  in_detail([](ItemDetail& d) { ui::click(*d.B_Grava); });  // nothing typed: nothing to save
  ASSERT_TRUE(ui::click(*list.B_Novo));
  EXPECT_TRUE(driver.script_used_up());
  EXPECT_EQ(table(), (std::map<int, std::string>{{1, "um"}, {2, "dois"}}));
  EXPECT_EQ(list.Main_CDS.state(), db::ClientDataSet::State::Browse);
  EXPECT_EQ(list.Main_CDS.change_count(), 0);
}

TEST_F(DataControl, ClosingWithChangesAsksCancelNoAndYes) {
  run("INSERT INTO item_dc VALUES (1, 'um')");
  struct Case {
    ModalResult answer;
    bool stays_open;
    const char* saved;
  };
  const Case cases[] = {
      {ModalResult::Cancel, true, "um"},
      {ModalResult::No, false, "um"},
      {ModalResult::Yes, false, "novo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    ui::ScriptedDriver person;
    ItemList list;
    list.show();
    person.then_in_as<ItemDetail>([&](ItemDetail& d) {
      ui::type_into(*d.EDT_NOME, "novo");
      person.then(c.answer);
      ui::click(*d.B_Sair);
    });
    if (c.stays_open)
      person.then_in_as<ItemDetail>([&](ItemDetail& d) {
        EXPECT_EQ(d.EDT_NOME->text(), "novo");  // the changes are still there
        EXPECT_EQ(list.Main_CDS.field("NOME").as_string(), "novo");
        person.then(ModalResult::No);
        ui::click(*d.B_Sair);
      });
    ASSERT_TRUE(ui::click(*list.B_Altera));
    EXPECT_TRUE(person.script_used_up());
    EXPECT_EQ(table().at(1), c.saved);
    EXPECT_EQ(list.Main_CDS.field("NOME").as_string(), c.saved);
    EXPECT_FALSE(list.control->FormDetail()->visible());
    ASSERT_FALSE(person.shown().empty());
    EXPECT_EQ(person.shown()[0].text, "Deseja gravar os dados alterados ?");
    EXPECT_EQ(person.shown()[0].buttons,
              (std::vector<ui::Button>{ui::Button::Yes, ui::Button::No, ui::Button::Cancel}));
  }
}

// A form that hooks itself adds to what the base form and the data control
// installed: the list still opens its rows, the detail still asks to save.
TEST_F(DataControl, HooksAssignedByAFormAddToTheBaseAndTheSavePrompt) {
  run("INSERT INTO item_dc VALUES (1, 'um')");
  ItemList list;
  int shown = 0;
  list.on_show = [&](ui::Form&) { ++shown; };
  list.show();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(list.Main_CDS.active());
  int closes = 0;
  ui::ScriptedDriver person;
  person.then_in_as<ItemDetail>([&](ItemDetail& d) {
    d.on_close = [&](ui::Form&, ui::CloseAction&) { ++closes; };
    ui::type_into(*d.EDT_NOME, "novo");
    person.then(ModalResult::Yes);
    ui::click(*d.B_Sair);
  });
  ASSERT_TRUE(ui::click(*list.B_Altera));
  EXPECT_GE(closes, 1);
  ASSERT_FALSE(person.shown().empty());
  EXPECT_EQ(person.shown()[0].text, "Deseja gravar os dados alterados ?");
  EXPECT_EQ(table().at(1), "novo");
}

TEST_F(DataControl, DeleteAsksAndAppliesInsideATransaction) {
  run("INSERT INTO item_dc VALUES (1, 'um'), (2, 'dois')");
  ItemList list;
  list.show();
  sent.clear();
  driver.then(ModalResult::No);
  EXPECT_FALSE(ui::click(*list.B_Exclui));  // ended by the silent abort
  EXPECT_EQ(list.log, std::vector<std::string>{});
  EXPECT_EQ(list.Main_CDS.record_count(), 2);
  EXPECT_TRUE(sent.empty());

  driver.then(ModalResult::Yes);
  ASSERT_TRUE(ui::press(list, "Ctrl+Delete"));
  EXPECT_EQ(list.log, std::vector<std::string>{"own delete"});
  EXPECT_EQ(table(), (std::map<int, std::string>{{2, "dois"}}));
  EXPECT_EQ(sent, (std::vector<std::string>{"BEGIN", "DELETE", "COMMIT"}));
  EXPECT_FALSE(connection().in_transaction());
  ASSERT_EQ(driver.shown().size(), 2u);
  EXPECT_EQ(driver.shown()[0].text, "Deseja excluir registro?");
  EXPECT_EQ(driver.shown()[0].dialog_kind, ui::DialogKind::Confirmation);
  EXPECT_EQ(driver.shown()[0].buttons, (std::vector<ui::Button>{ui::Button::Yes, ui::Button::No}));
}

TEST_F(DataControl, ARefusedDeleteRollsBackAndBringsTheRowBack) {
  run("INSERT INTO item_dc VALUES (1, 'um'), (2, 'dois')");
  run("INSERT INTO item_dc_filho VALUES (1)");
  ItemList list;
  list.show();
  sent.clear();
  ASSERT_TRUE(list.Main_CDS.locate("ID", 1));
  driver.then(ModalResult::Yes);
  std::vector<std::string> columns;
  driver.then_in_as<TReconcileErrorForm>([&](TReconcileErrorForm& r) {
    for (const ui::GridColumn& c : r.UpdateData->columns()) columns.push_back(c.title());
    ui::click(*r.OKBtn);  // "Pular"
  });
  EXPECT_FALSE(ui::click(*list.B_Exclui));
  EXPECT_TRUE(driver.script_used_up());
  EXPECT_EQ(columns, (std::vector<std::string>{"Nome do Campo", "Valor Original"}));
  EXPECT_EQ(list.log, std::vector<std::string>{});  // the form's own action did not run
  EXPECT_EQ(list.Main_CDS.record_count(), 2);
  EXPECT_EQ(list.Main_CDS.change_count(), 0);
  EXPECT_FALSE(connection().in_transaction());
  EXPECT_EQ(sent.front(), "BEGIN");
  EXPECT_EQ(sent.back(), "ROLLBACK");
  EXPECT_EQ(table().size(), 2u);
  EXPECT_EQ(driver.shown().size(), 1u);  // the question only: the dialog was the message

  // Without a reconcile handler the refusal reaches the person as an error box.
  list.Main_CDS.on_reconcile_error = nullptr;
  ASSERT_TRUE(list.Main_CDS.locate("ID", 1));
  driver.then(ModalResult::Yes);
  EXPECT_FALSE(ui::click(*list.B_Exclui));
  ASSERT_EQ(driver.shown().size(), 3u);
  EXPECT_NE(driver.shown()[2].text.find("item_dc_filho"), std::string::npos)
      << driver.shown()[2].text;
  EXPECT_EQ(list.Main_CDS.record_count(), 2);
  EXPECT_FALSE(connection().in_transaction());
}

TEST_F(DataControl, WithoutTheInsertRightTheDetailFormCannotInsert) {
  run("INSERT INTO item_dc VALUES (1, 'um')");
  db::Query q(connection());
  q.sql = {"CALL pkg_tarvo.set_direitos(1, 0, 0)"};
  q.execute();
  ItemList list;
  list.show();
  EXPECT_FALSE(list.B_Novo->enabled());
  in_detail([&](ItemDetail& d) {
    EXPECT_FALSE(d.B_Novo->enabled());
    EXPECT_FALSE(d.Novo1->enabled);
    EXPECT_FALSE(ui::click(*d.B_Novo));
    ui::type_into(*d.EDT_NOME, "x");
    ui::press(d, "Insert");  // no enabled item has the shortcut
    EXPECT_EQ(list.Main_CDS.state(), db::ClientDataSet::State::Edit);
    // A program's click saves the record, then inserts none (nor runs the
    // show handler again): nothing is left to ask on leaving.
    d.B_Novo->click();
    EXPECT_EQ(d.shows, 1);
    EXPECT_EQ(list.Main_CDS.state(), db::ClientDataSet::State::Browse);
    ui::click(*d.B_Sair);
  });
  ASSERT_TRUE(ui::click(*list.B_Altera));
  EXPECT_TRUE(driver.shown().empty());
  EXPECT_EQ(table(), (std::map<int, std::string>{{1, "x"}}));
}

}  // namespace
