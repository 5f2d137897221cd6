// A change the database refuses reaches the reconcile error dialog of the list
// form: its caption, columns, actions, filters and corrections, and what each
// answer does to the change.
#include "framework/reconcile_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/base_forms.h"
#include "platform/db/query.h"
#include "platform/ui/person.h"
#include "support/module_fixture.h"

namespace {

using db::ReconcileAction;

// A small list form over the temporary table item_rc. ID is the key and NOME is also compared when
// a change is written, so a test gets a conflict by altering NOME behind the list. VALOR is named
// in neither flag call.
struct ItemList : TCF_EntryGrid7 {
  ItemList() : TCF_EntryGrid7(nullptr, "ItemList") {
    Main_QRY.sql = {"SELECT id, nome, valor FROM item_rc ORDER BY id"};
    Main_DSP.table = "pg_temp.item_rc";
  }
  void Main_CDSAfterOpen(db::ClientDataSet& ds) override {
    TCF_EntryGrid7::Main_CDSAfterOpen(ds);
    SetFlagKey(Main_CDS, {"ID"});
    // A name changed by someone else meanwhile makes the row not found.
    SetFlagField(Main_CDS, {"NOME"}, db::InUpdate | db::InWhere);
  }
};

// What the dialog shows, as a person reads it.
struct Seen {
  // In an expected value, an empty error means that any text will do, as long as there is some.
  std::string caption, update_type, error;
  std::vector<std::string> columns, actions, rows;
  bool conflicts_enabled = false, conflicts_checked = false, changed_enabled = false;
};

// Copies the dialog's state into plain values while a step is running, so that a test can check it
// after the dialog has been answered.
Seen read(TReconcileErrorForm& r) {
  Seen s;
  s.caption = r.caption();
  s.update_type = r.UpdateType->caption();
  s.error = r.ErrorMsg->text();
  for (const ui::GridColumn& c : r.UpdateData->columns()) s.columns.push_back(c.title());
  s.actions = r.ActionGroup->items;
  // The first rendered line holds the column titles, which are checked apart, so rows starts at
  // the second one.
  const std::vector<std::string> rendered = r.UpdateData->rendered();
  s.rows.assign(rendered.begin() + 1, rendered.end());
  s.conflicts_enabled = r.ConflictsOnly->enabled();
  s.conflicts_checked = r.ConflictsOnly->checked();
  s.changed_enabled = r.ChangedOnly->enabled();
  return s;
}

// Each test posts a change in the list, lets the database refuse it during apply(), answers the
// dialog in the step and then compares the list's pending changes with the table.
class ReconcileDialog : public testing_support::ModuleTest {
 public:
  void SetUp() override {
    ModuleTest::SetUp();
    connect("5");
    // PostgreSQL shows a temporary table only to the session that created it, so the list must
    // work on this same connection. The CHECK lets a test have a change refused without any
    // conflict: a negative VALOR is enough.
    run("CREATE TEMP TABLE item_rc (id integer PRIMARY KEY, nome varchar(30), "
        "valor numeric(10,2) CHECK (valor >= 0))");
    // A row here that points to an item makes the database refuse that item's deletion.
    run("CREATE TEMP TABLE item_rc_filho (id integer REFERENCES item_rc (id))");
    run("INSERT INTO item_rc VALUES (1, 'um', 10), (2, 'dois', 20)");
    // Built only once the table and its rows exist, because the tests use Main_CDS right after
    // show() without opening it themselves.
    list = std::make_unique<ItemList>();
    list->show();
  }
  // Runs a statement past the list, which knows nothing of it. This is how the tests play the
  // other user.
  void run(const std::string& sql) {
    db::Query q(connection());
    q.sql = {sql};
    q.execute();
  }
  // Reads the table itself, not the list, as id to "nome/valor". The first row gives 1 -> "um/10",
  // without the decimals of numeric(10,2).
  std::map<int, std::string> table() {
    db::Query q(connection());
    q.sql = {"SELECT id, nome, valor FROM item_rc ORDER BY id"};
    q.open();
    std::map<int, std::string> out;
    for (; !q.eof(); q.next())
      out[static_cast<int>(q.field("ID").as_int())] =
          q.field("NOME").as_string() + "/" + q.field("VALOR").as_string();
    return out;
  }
  // Posts the edit to the list only; the database sees it when apply() runs. A failed ASSERT
  // leaves just this helper, and the calling test goes on.
  void change(int id, const std::function<void(db::ClientDataSet&)>& edit) {
    ASSERT_TRUE(list->Main_CDS.locate("ID", id));
    list->Main_CDS.edit();
    edit(list->Main_CDS);
    list->Main_CDS.post();
  }
  // Applies the list's changes; the dialog's turn is `step`.
  int apply(std::function<void(TReconcileErrorForm&)> step) {
    // The step is queued before the updates are applied because the dialog opens inside
    // apply_updates, which returns only after the answer.
    driver.then_in_as<TReconcileErrorForm>(std::move(step));
    const int refused = list->Main_CDS.apply_updates(-1);
    // Fails a test whose dialog never opened; otherwise its step would be skipped unnoticed.
    EXPECT_TRUE(driver.script_used_up());
    return refused;
  }

  ui::ScriptedDriver driver;
  std::unique_ptr<ItemList> list;
};

TEST_F(ReconcileDialog, ColumnsAndActionsFollowTheKindOfChange) {
  struct Case {
    const char* what;
    std::function<void(ReconcileDialog&)> make;
    Seen expected;
  };
  // Without a conflicting row in the database only these three answers are offered. Refresh and
  // merge need its values, so they join the list in the conflict cases.
  const std::vector<std::string> three{"Pular", "Cancelar", "Corrigir"};
  const std::vector<std::string> five{"Pular", "Cancelar", "Corrigir", "Atualizar", "Juntar"};
  const Case cases[] = {
      {"modification of a row changed meanwhile",
       [](ReconcileDialog& t) {
         // VALOR goes from 10 to 15 in the list while NOME goes from "um" to "outro" in the table.
         // The conflicts filter starts checked, so only NOME is listed: the table's VALOR is still
         // the original 10.
         t.change(1, [](db::ClientDataSet& d) { d.field("VALOR") = 15; });
         t.run("UPDATE item_rc SET nome = 'outro' WHERE id = 1");
       },
       {"Erro na Atualização - Main_CDS",
        "Alteração",
        "Record not found or changed by another user",
        {"Nome do Campo", "Alteração do Valor", "Valor Conflitante", "Valor Original"},
        five,
        {"NOME | <Inalterado> | outro | um"},
        true,
        true,
        true}},
      {"modification refused by a constraint",
       [](ReconcileDialog& t) { t.change(1, [](db::ClientDataSet& d) { d.field("VALOR") = -5; }); },
       {"Erro na Atualização - Main_CDS",
        "Alteração",
        "",
        {"Nome do Campo", "Alteração do Valor", "Valor Original"},
        three,
        {"ID | <Inalterado> | 1", "NOME | <Inalterado> | um", "VALOR | -5 | 10"},
        false,
        false,
        true}},
      {"deletion refused by a reference",
       [](ReconcileDialog& t) {
         // The child row blocks the deletion of item 2. Nothing conflicts, so all three fields
         // appear with their original values.
         t.run("INSERT INTO item_rc_filho VALUES (2)");
         ASSERT_TRUE(t.list->Main_CDS.locate("ID", 2));
         t.list->Main_CDS.delete_row();
       },
       {"Erro na Atualização - Main_CDS",
        "Exclusão",
        "",
        {"Nome do Campo", "Valor Original"},
        three,
        {"ID | 2", "NOME | dois", "VALOR | 20"},
        false,
        false,
        false}},
      {"deletion of a row changed meanwhile",
       [](ReconcileDialog& t) {
         ASSERT_TRUE(t.list->Main_CDS.locate("ID", 2));
         t.list->Main_CDS.delete_row();
         t.run("UPDATE item_rc SET nome = 'mudado' WHERE id = 2");
       },
       {"Erro na Atualização - Main_CDS",
        "Exclusão",
        "Record not found or changed by another user",
        {"Nome do Campo", "Valor Original", "Valor Conflitante"},
        five,
        {"NOME | dois | mudado"},
        true,
        true,
        false}},
      {"insertion of a key that exists",
       [](ReconcileDialog& t) {
         // Key 1 is taken by "um" with 10. ID and VALOR equal those of the existing row, which
         // leaves NOME as the one conflicting field.
         t.list->Main_CDS.append();
         t.list->Main_CDS.field("ID") = 1;
         t.list->Main_CDS.field("NOME") = "repetido";
         t.list->Main_CDS.field("VALOR") = 10;
         t.list->Main_CDS.post();
       },
       {"Erro na Atualização - Main_CDS",
        "Inclusão",
        "",
        {"Nome do Campo", "Inclusão do Valor", "Valor Conflitante"},
        five,
        {"NOME | repetido | um"},
        true,
        true,
        true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Child rows go first, or the reference left by an earlier case would stop the deletion of the
    // items.
    run("DELETE FROM item_rc_filho");
    run("DELETE FROM item_rc");
    run("INSERT INTO item_rc VALUES (1, 'um', 10), (2, 'dois', 20)");
    // The previous case was skipped and its change is still pending. It has to be dropped before
    // the list is reopened on the fresh rows.
    list->Main_CDS.cancel_updates();
    list->Main_CDS.close();
    list->Main_CDS.open();
    c.make(*this);
    Seen seen;
    EXPECT_EQ(apply([&](TReconcileErrorForm& r) {
                seen = read(r);
                ui::click(*r.OKBtn);
              }),
              1);
    EXPECT_EQ(seen.caption, c.expected.caption);
    EXPECT_EQ(seen.update_type, c.expected.update_type);
    if (!c.expected.error.empty()) {
      EXPECT_EQ(seen.error, c.expected.error);
    }
    EXPECT_FALSE(seen.error.empty());
    EXPECT_EQ(seen.columns, c.expected.columns);
    EXPECT_EQ(seen.actions, c.expected.actions);
    EXPECT_EQ(seen.rows, c.expected.rows);
    EXPECT_EQ(seen.conflicts_enabled, c.expected.conflicts_enabled);
    EXPECT_EQ(seen.conflicts_checked, c.expected.conflicts_checked);
    EXPECT_EQ(seen.changed_enabled, c.expected.changed_enabled);
    EXPECT_EQ(list->Main_CDS.change_count(), 1);  // "Pular" leaves the change pending
  }
}

// The database's detail and context of a refusal follow the message, one
// line each.
TEST_F(ReconcileDialog, TheErrorShowsTheDatabasesDetailAndContext) {
  // PostgreSQL never looks for functions in the temporary schema by itself, so pg_temp must be
  // written both here and in the trigger. Only the value 13 is refused; other updates pass through
  // RETURN NEW.
  run("CREATE FUNCTION pg_temp.recusa_valor() RETURNS trigger LANGUAGE plpgsql AS $$ "
      "BEGIN IF NEW.valor = 13 THEN "
      "RAISE EXCEPTION 'valor recusado' USING DETAIL = 'o valor 13 não é aceito'; "
      "END IF; RETURN NEW; END $$");
  run("CREATE TRIGGER item_rc_valor BEFORE UPDATE ON item_rc "
      "FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa_valor()");
  change(1, [](db::ClientDataSet& d) { d.field("VALOR") = 13; });
  std::vector<std::string> lines;
  EXPECT_EQ(apply([&](TReconcileErrorForm& r) {
              lines = r.ErrorMsg->lines();
              ui::click(*r.CancelBtn);
            }),
            1);
  // Guards the three indexes below. The context is searched only for the function's name, since
  // the rest of its wording is the server's.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "valor recusado");
  EXPECT_EQ(lines[1], "o valor 13 não é aceito");
  EXPECT_NE(lines[2].find("recusa_valor"), std::string::npos) << lines[2];

  // A refusal of the dataset itself has no more than its message.
  list->Main_CDS.cancel_updates();
  // 21 does not trip the trigger, so this refusal comes from the altered NOME.
  change(2, [](db::ClientDataSet& d) { d.field("VALOR") = 21; });
  run("UPDATE item_rc SET nome = 'outro' WHERE id = 2");
  apply([&](TReconcileErrorForm& r) {
    lines = r.ErrorMsg->lines();
    ui::click(*r.CancelBtn);
  });
  EXPECT_EQ(lines, std::vector<std::string>{"Record not found or changed by another user"});
}

TEST_F(ReconcileDialog, FiltersAndActionsChangeWhatTheGridShows) {
  change(1, [](db::ClientDataSet& d) { d.field("VALOR") = 15; });
  run("UPDATE item_rc SET nome = 'outro' WHERE id = 1");
  std::vector<std::vector<std::string>> shown;
  // Keeps a copy of the grid after a step; the copies are compared in order at the end.
  auto rows = [&](TReconcileErrorForm& r) {
    const std::vector<std::string> all = r.UpdateData->rendered();
    shown.emplace_back(all.begin() + 1, all.end());
  };
  const int refused = apply([&](TReconcileErrorForm& r) {
    // The dialog opens with only the conflicts filter on. This click adds the other filter, the
    // next leaves changed fields alone (VALOR), and the third shows all three fields.
    ui::click(*r.ChangedOnly);  // conflicting and changed: no field is both
    rows(r);
    ui::click(*r.ConflictsOnly);
    rows(r);
    ui::click(*r.ChangedOnly);
    rows(r);
    ui::focus(*r.ActionGroup);
    ui::press(r, "Down");  // "Cancelar"
    rows(r);
    // Passes over "Corrigir" without a copy, so the five copies are three for the filters, one for
    // "Cancelar" and one for "Atualizar".
    ui::press(r, "Down");
    ui::press(r, "Down");  // "Atualizar"
    rows(r);
    ui::press(r, "Down");  // "Juntar"
    EXPECT_EQ(r.SelectedAction(), ReconcileAction::Merge);
    ui::press(r, "Enter");  // the default button
  });
  EXPECT_EQ(refused, 1);
  using V = std::vector<std::string>;
  EXPECT_EQ(shown,
            (std::vector<V>{
                V{"<Sem Registros> |  |  | "},
                V{"VALOR | 15 | <Inalterado> | 10"},
                V{"ID | <Inalterado> | <Inalterado> | 1", "NOME | <Inalterado> | outro | um",
                  "VALOR | 15 | <Inalterado> | 10"},
                V{"ID | <Inalterado> | <Inalterado> | 1", "NOME | <Inalterado> | outro | um",
                  "VALOR | <Inalterado> | <Inalterado> | 10"},
                V{"ID | <Inalterado> | <Inalterado> | 1", "NOME | <Inalterado> | outro | outro",
                  "VALOR | <Inalterado> | <Inalterado> | 10"},
            }));
  // Merged: the name now in the table became the original, so the change applies.
  EXPECT_EQ(list->Main_CDS.apply_updates(-1), 0);
  EXPECT_EQ(table().at(1), "outro/15");
}

TEST_F(ReconcileDialog, CancelOrEscAbortsTheWholeApply) {
  for (const char* how : {"CancelBtn", "Esc"}) {
    SCOPED_TRACE(how);
    // Drops the two changes that the first round leaves pending.
    list->Main_CDS.cancel_updates();
    change(2, [](db::ClientDataSet& d) { d.field("VALOR") = 25; });  // would apply
    change(1, [](db::ClientDataSet& d) { d.field("VALOR") = -1; });  // refused
    apply([&](TReconcileErrorForm& r) {
      if (std::string(how) == "Esc")
        ui::press(r, "Esc");
      else
        ui::click(*r.CancelBtn);
    });
    // Both changes stay pending, the valid one of row 2 included, and the table keeps its old
    // values: one cancelled row undoes the whole apply.
    EXPECT_EQ(list->Main_CDS.change_count(), 2);
    EXPECT_EQ(table(), (std::map<int, std::string>{{1, "um/10"}, {2, "dois/20"}}));
    EXPECT_FALSE(connection().in_transaction());
  }
}

TEST_F(ReconcileDialog, CorrectWritesTheTypedValue) {
  change(1, [](db::ClientDataSet& d) { d.field("VALOR") = -5; });
  std::vector<std::string> valor_row;
  apply([&](TReconcileErrorForm& r) {
    ui::Grid& g = *r.UpdateData;
    ui::focus(g);
    ui::press(r, "Down");
    ui::press(r, "Down");   // the row of VALOR
    ui::press(r, "Right");  // its new value
    ASSERT_EQ(g.selected_column(), r.NewColumn());
    ui::type(r, "9");  // "Pular": the cell cannot be edited
    valor_row.push_back(g.rendered().at(3));
    ui::focus(*r.ActionGroup);
    ui::press(r, "Down");
    ui::press(r, "Down");  // "Corrigir"
    ASSERT_EQ(r.SelectedAction(), ReconcileAction::Correct);
    // The grid kept its selected cell while the actions had the focus, so typing goes straight to
    // VALOR. "77" replaces -5, and Backspace leaves 7.
    ui::focus(g);
    ui::type(r, "77");
    ui::press(r, "Backspace");
    valor_row.push_back(g.rendered().at(3));
    // While a cell is being typed in, Enter closes the edit and not the dialog, hence the separate
    // click on OK.
    ui::press(r, "Enter");  // ends the typing
    ui::click(*r.OKBtn);
  });
  EXPECT_EQ(valor_row, (std::vector<std::string>{"VALOR | -5 | 10", "VALOR | 7 | 10"}));
  // The correction goes back into the list as a pending change. The table receives 7 only with the
  // next apply_updates.
  EXPECT_EQ(list->Main_CDS.change_count(), 1);
  EXPECT_EQ(list->Main_CDS.field("VALOR").as_string(), "7");
  EXPECT_EQ(list->Main_CDS.apply_updates(-1), 0);
  EXPECT_EQ(table().at(1), "um/7");
}

// Esc while typing a correction puts back what the cell held before the
// typing; Enter (or leaving the cell) keeps it.
TEST_F(ReconcileDialog, EscDropsTheCorrectionBeingTyped) {
  const struct {
    const char* what;
    std::vector<const char*> keys;  // after "Corrigir" is chosen, in the VALOR cell
    const char* shown;
    // The list's value after OK, not the table's.
    const char* saved;
  } cases[] = {
      {"typed, Esc", {"7", "7", "Escape"}, "VALOR | -5 | 10", "-5"},
      {"typed, Enter", {"7", "7", "Enter"}, "VALOR | 77 | 10", "77"},
      {"typed, Enter, typed again, Esc", {"7", "Enter", "8", "Escape"}, "VALOR | 7 | 10", "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous round's change is still pending. Writing -5 over it gives every round the same
    // start, and the original value stays 10.
    change(1, [](db::ClientDataSet& d) { d.field("VALOR") = -5; });
    std::string shown;
    apply([&](TReconcileErrorForm& r) {
      ui::Grid& g = *r.UpdateData;
      ui::focus(*r.ActionGroup);
      ui::press(r, "Down");
      ui::press(r, "Down");  // "Corrigir"
      ui::focus(g);
      ui::press(r, "Down");
      ui::press(r, "Down");   // the row of VALOR
      ui::press(r, "Right");  // its new value
      // One-character entries are typed as text; longer ones are names of keys.
      for (const char* k : c.keys) std::string(k).size() == 1 ? ui::type(r, k) : ui::press(r, k);
      shown = g.rendered().at(3);
      ui::click(*r.OKBtn);
    });
    EXPECT_EQ(shown, c.shown);
    ASSERT_TRUE(list->Main_CDS.locate("ID", 1));
    EXPECT_EQ(list->Main_CDS.field("VALOR").as_string(), c.saved);
  }
}

TEST_F(ReconcileDialog, RefreshTakesTheRowAsTheDatabaseHoldsIt) {
  ASSERT_TRUE(list->Main_CDS.locate("ID", 2));
  list->Main_CDS.delete_row();
  run("UPDATE item_rc SET nome = 'mudado' WHERE id = 2");
  apply([&](TReconcileErrorForm& r) {
    // Without this choice OK would answer with the default action, which leaves the deletion
    // pending.
    ASSERT_TRUE(r.SelectAction(ReconcileAction::Refresh));
    ui::click(*r.OKBtn);
  });
  // The pending deletion is gone and the row is back in the list with the name the table holds.
  // Nothing was deleted in the database.
  EXPECT_EQ(list->Main_CDS.change_count(), 0);
  ASSERT_TRUE(list->Main_CDS.locate("ID", 2));
  EXPECT_EQ(list->Main_CDS.field("NOME").as_string(), "mudado");
  EXPECT_EQ(table().size(), 2u);
}

}  // namespace
