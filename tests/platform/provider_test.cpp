/*
 * Drives a client dataset through a provider against a real PostgreSQL table, then compares what
 * the dataset still shows and keeps pending with what the table holds. Edits wait in the dataset's
 * change log until apply_updates sends them and returns the number of rows refused. A refused row
 * goes to on_reconcile_error, and the action returned there decides what becomes of its pending
 * change. The table is temporary and belongs to one session, so setup, provider and checking
 * queries have to share conn.
 */
#include "platform/db/provider.h"

#include <gtest/gtest.h>

#include <map>

#include "support/test_db.h"

namespace {

using db::ClientDataSet;
using db::ReconcileAction;
using db::UpdateKind;
using db::Value;

class ProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    database.connect(conn);
    // An INSERT that leaves versao out gets 1 from the default, which the insert test counts on
    // for its new row.
    run("CREATE TEMP TABLE item_teste (id integer PRIMARY KEY, nome varchar(40), "
        "valor numeric(15,2), versao integer NOT NULL DEFAULT 1)");
    run("INSERT INTO item_teste VALUES (1, 'um', 10, 1), (2, 'dois', 20, 1), (3, 'tres', 30, 1)");
    list.sql = {"SELECT i.id, i.nome, i.valor, i.versao, upper(i.nome) AS rotulo",
                "  FROM item_teste i ORDER BY i.id"};
    ds.set_source(&provider);
    // The flags are set in after_open because several tests close and reopen the dataset, and each
    // open has to end with the same flags. ID is the key; VERSAO in the WHERE makes an update
    // match just the version that was read. ROTULO is computed by the query and has no column in
    // the table, so its flags are cleared.
    ds.after_open = [](ClientDataSet& d) {
      d.field("ID").set_flags(db::InUpdate | db::InWhere | db::InKey);
      d.field("VERSAO").set_flags(db::InUpdate | db::InWhere);
      d.field("ROTULO").set_flags(0);
    };
    ds.open();
  }
  void run(const std::string& sql) {
    db::Query q(conn);
    q.sql = {sql};
    q.execute();
  }
  // id -> "nome/valor/versao" as the table holds it
  std::map<int, std::string> table() {
    // Reads through a query of its own, so changes still pending in ds don't show up here.
    db::Query q(conn);
    q.sql = {"SELECT id, nome, valor, versao FROM item_teste ORDER BY id"};
    q.open();
    std::map<int, std::string> out;
    for (; !q.eof(); q.next())
      out[static_cast<int>(q.field("ID").as_int())] = q.field("NOME").as_string() + "/" +
                                                      q.field("VALOR").as_string() + "/" +
                                                      q.field("VERSAO").as_string();
    return out;
  }
  // Raises the version along with the name, as a competing writer would. For a row read at version
  // 1 the update sets VERSAO to 2 and looks for the old value 1.
  void edit_row(int id, const char* nome) {
    ASSERT_TRUE(ds.locate("ID", id));
    ds.edit();
    ds.field("NOME") = nome;
    ds.field("VERSAO") = ds.field("VERSAO").as_int() + 1;
    ds.post();
  }

  // Order matters: list is built on conn and provider on list, and destruction runs backwards, so
  // the connection goes before the database object that set it up.
  testing_support::TestDatabase database;
  db::Connection conn;
  db::Query list{conn};
  db::Provider provider{list, "pg_temp.item_teste"};
  ClientDataSet ds{"cdsItens"};
};

}  // namespace

TEST_F(ProviderTest, OpensWithTheQuerysColumnsAndTypes) {
  EXPECT_EQ(ds.record_count(), 3);
  EXPECT_EQ(ds.field("valor").kind(), db::Kind::Float64);
  EXPECT_EQ(ds.field("id").kind(), db::Kind::Int32);
  EXPECT_EQ(ds.field("ROTULO").as_string(), "UM");
  EXPECT_EQ(ds.change_count(), 0);
  EXPECT_EQ(ds.field("ID").flags(), db::InUpdate | db::InWhere | db::InKey);
}

TEST_F(ProviderTest, InsertEditAndDeleteApplyByKeyAndLeaveTheLog) {
  std::vector<std::string> sent;
  // Keeps the data statements alone, so transaction commands and selects don't disturb the count
  // of three.
  conn.trace = [&](std::string_view sql) {
    if (sql.starts_with("INSERT") || sql.starts_with("UPDATE") || sql.starts_with("DELETE"))
      sent.emplace_back(sql);
  };
  edit_row(1, "um'; DROP TABLE item_teste; --");  // user text stays a value
  ASSERT_TRUE(ds.locate("ID", 2));
  ds.delete_row();
  ds.append();
  ds.field("ID") = 4;
  ds.field("NOME") = "O'Brien";
  ds.field("VALOR") = "12,5";
  ds.field("ROTULO") = "never written";
  ds.post();
  EXPECT_EQ(ds.change_count(), 3);

  EXPECT_EQ(ds.apply_updates(0), 0);
  EXPECT_EQ(ds.change_count(), 0);
  EXPECT_FALSE(conn.in_transaction());
  // Row 4 has version 1 although the dataset never set it: the unassigned field stays out of the
  // INSERT and the column default fills it. The price typed with a decimal comma arrives as a
  // number.
  EXPECT_EQ(table(), (std::map<int, std::string>{{1, "um'; DROP TABLE item_teste; --/10/2"},
                                                 {3, "tres/30/1"},
                                                 {4, "O'Brien/12,5/1"}}));
  ASSERT_EQ(sent.size(), 3u);
  // Statements go out in the order of the edits. The UPDATE names just the changed columns, and
  // its last parameter is the version as read, not the raised one.
  EXPECT_EQ(sent[0],
            "UPDATE pg_temp.item_teste SET NOME = $1, VERSAO = $2 WHERE ID = $3 AND "
            "VERSAO = $4");
  EXPECT_EQ(sent[1], "DELETE FROM pg_temp.item_teste WHERE ID = $1 AND VERSAO = $2");
  EXPECT_EQ(sent[2], "INSERT INTO pg_temp.item_teste (ID, NOME, VALOR) VALUES ($1, $2, $3)");
}

TEST_F(ProviderTest, NamesThatAreNotPlainIdentifiersNeverReachTheDatabase) {
  edit_row(1, "x");
  for (const char* bad : {"item_teste; DROP TABLE x", "a.b.c", "\"item_teste\"", "1tab", ""}) {
    provider.table = bad;
    EXPECT_THROW(ds.apply_updates(-1), db::DataSetError) << bad;
  }
  // A refused name leaves the edit in the log and no transaction open, so the same change could
  // still be applied later.
  EXPECT_EQ(ds.change_count(), 1);
  EXPECT_FALSE(conn.in_transaction());
  provider.table = "item_teste";
  // The table name is valid again here, so the second exception comes from the missing key flag.
  ds.field("ID").set_flags(db::InUpdate);  // no key
  EXPECT_THROW(ds.apply_updates(-1), db::DataSetError);
}

TEST_F(ProviderTest, MaxErrorsZeroRollsBackEverythingAndMinusOneKeepsTheGoodRows) {
  for (int max_errors : {0, -1}) {
    SCOPED_TRACE(max_errors);
    // The second pass needs the same start as the first: versions are reset here, names at the end
    // of the loop, and cancel_updates has emptied the log before the dataset is reopened.
    run("UPDATE item_teste SET versao = 1");
    ds.close();
    ds.open();
    std::vector<int> refused;
    ds.on_reconcile_error = [&](db::ReconcileRow& r) {
      // Column 0 is id, so the list holds the keys of the refused rows. 23505 is PostgreSQL's code
      // for a unique violation.
      refused.push_back(static_cast<int>(r.dataset().row_value(r.row_id(), 0).as_int()));
      EXPECT_EQ(r.error().sqlstate, "23505");
      return ReconcileAction::Skip;
    };
    // The refused insert stands between two good edits, so with -1 the new value in row 3 shows
    // that work goes on after a refusal.
    edit_row(1, "novo");
    ds.append();
    ds.field("ID") = 2;  // a key already taken
    ds.post();
    edit_row(3, "novo");
    EXPECT_EQ(ds.apply_updates(max_errors), 1);
    EXPECT_EQ(refused, std::vector<int>{2});
    EXPECT_FALSE(conn.in_transaction());
    const auto now = table();
    if (max_errors == 0) {
      EXPECT_EQ(now.at(1), "um/10/1");
      EXPECT_EQ(now.at(3), "tres/30/1");
      EXPECT_EQ(ds.change_count(), 3);  // nothing left the log
    } else {
      EXPECT_EQ(now.at(1), "novo/10/2");
      EXPECT_EQ(now.at(3), "novo/30/2");
      EXPECT_EQ(ds.change_count(), 1);  // only the refused insert
      EXPECT_EQ(ds.changed_rows().size(), 1u);
    }
    ds.cancel_updates();
    run("UPDATE item_teste SET nome = CASE id WHEN 1 THEN 'um' WHEN 3 THEN 'tres' ELSE nome END");
  }
}

// Someone else changes row 1 (nome and versao) between the read and the apply.
TEST_F(ProviderTest, AChangedRowGoesToTheHandlerAndEachActionDoesItsPart) {
  struct Case {
    // Skip, Correct and Merge leave row 1 pending, while Cancel goes back to the values read and
    // Refresh takes those of the database. Abort also keeps row 2 from being applied, hence two
    // changes left.
    ReconcileAction action;
    int changes_after;       // rows still pending (row 2 applies unless aborted)
    std::string nome_after;  // row 1 in the dataset
    int versao_after;
  } cases[] = {
      {ReconcileAction::Skip, 1, "meu", 2},          {ReconcileAction::Abort, 2, "meu", 2},
      {ReconcileAction::Cancel, 0, "um", 1},         {ReconcileAction::Refresh, 0, "outro", 2},
      {ReconcileAction::Correct, 1, "corrigido", 2}, {ReconcileAction::Merge, 1, "meu", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action));
    run("UPDATE item_teste SET nome = CASE id WHEN 1 THEN 'um' WHEN 2 THEN 'dois' ELSE 'tres' "
        "END, versao = 1");
    ds.close();
    ds.open();
    // Runs after the dataset has read version 1, so the update for row 1 looks for VERSAO = 1 and
    // finds no row.
    run("UPDATE item_teste SET nome = 'outro', versao = 2 WHERE id = 1");
    edit_row(1, "meu");
    edit_row(2, "dois mais");
    int calls = 0;
    ds.on_reconcile_error = [&](db::ReconcileRow& r) {
      ++calls;
      EXPECT_EQ(r.kind(), UpdateKind::Modify);
      EXPECT_TRUE(r.found());
      const int nome = r.field_index("nome"), valor = r.field_index("VALOR");
      EXPECT_EQ(r.new_value(nome), Value("meu"));
      EXPECT_EQ(r.old_value(nome), Value("um"));
      EXPECT_EQ(r.cur_value(nome), Value("outro"));
      EXPECT_EQ(r.new_value(valor).kind(), db::Kind::Empty);  // not changed by the user
      EXPECT_EQ(r.cur_value(valor).kind(), db::Kind::Empty);  // nor by the other one
      EXPECT_EQ(r.error().message, "Record not found or changed by another user");
      if (c.action == ReconcileAction::Correct) r.correct(nome, "corrigido");
      return c.action;
    };
    // The refusal counts as one error even where Cancel or Refresh settles it and nothing stays
    // pending.
    EXPECT_EQ(ds.apply_updates(-1), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(conn.in_transaction());
    const auto now = table();
    EXPECT_EQ(now.at(1), "outro/10/2");  // never overwritten
    EXPECT_EQ(now.at(2), c.action == ReconcileAction::Abort ? "dois/20/1" : "dois mais/20/2");
    EXPECT_EQ(ds.change_count(), c.changes_after);
    ASSERT_TRUE(ds.locate("ID", 1));
    EXPECT_EQ(ds.field("NOME").as_string(), c.nome_after);
    EXPECT_EQ(ds.field("VERSAO").as_int(), c.versao_after);
    EXPECT_EQ(ds.field("VALOR").as_string(), "10");

    // A merged row applies on the next try; its version is now the database's.
    if (c.action == ReconcileAction::Merge) {
      // Merge makes the database's version 2 the old value, so the next WHERE matches. The new
      // value was already 2 from edit_row, which is why the table ends at meu/10/2.
      EXPECT_EQ(ds.field("VERSAO").old_value(), Value(2));
      ds.on_reconcile_error = nullptr;
      EXPECT_EQ(ds.apply_updates(0), 0);
      EXPECT_EQ(table().at(1), "meu/10/2");
    }
  }
}

TEST_F(ProviderTest, ARowDeletedMeanwhileIsRefreshedAway) {
  run("DELETE FROM item_teste WHERE id = 3");
  edit_row(3, "fantasma");
  // Starts as true so that a handler that is never called fails the check below.
  bool found = true;
  ds.on_reconcile_error = [&](db::ReconcileRow& r) {
    found = r.found();
    return ReconcileAction::Refresh;
  };
  EXPECT_EQ(ds.apply_updates(-1), 1);
  EXPECT_FALSE(found);
  EXPECT_EQ(ds.record_count(), 2);
  EXPECT_FALSE(ds.locate("ID", 3));
  EXPECT_EQ(ds.change_count(), 0);
}

TEST_F(ProviderTest, RefreshKeepsTheRowByKeyAndRefusesPendingChanges) {
  ASSERT_TRUE(ds.locate("ID", 2));
  // The new row sorts first and moves row 2 from second to third place; a cursor restored by
  // position would land on row 1.
  run("INSERT INTO item_teste VALUES (0, 'zero', 0, 1)");
  ds.refresh();
  EXPECT_EQ(ds.record_count(), 4);
  EXPECT_EQ(ds.field("ID").as_int(), 2);
  edit_row(2, "x");
  EXPECT_THROW(ds.refresh(), db::DataSetError);
}
