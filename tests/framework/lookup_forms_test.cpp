// The lookup windows played by a person: searches that answer at once or
// stay open, literal search values, title clicks, the rows narrowed while
// typing and the captions taken from the query.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/lookup_form.h"
#include "framework/lookup_form_kv.h"
#include "platform/db/query.h"
#include "platform/ui/driver.h"
#include "platform/ui/person.h"
#include "shared/db_routines.h"
#include "support/module_fixture.h"

using testing_support::ModuleTest;

namespace {

// Plays the two lookup windows, TF_PesquisaGlobal7 and TF_PesquisaGlobal_kv, over nine banks
// inserted for each test that uses the database. A test queues steps on the driver and then calls
// Open, which shows the window, lets the steps act in it and returns one column of the chosen row,
// or null when cancelled. The first window is the shared F_PesquisaGlobal7, which keeps its typed
// text and case option between calls; the second is created by each test. Two tests need no
// database and check the text routines for predicates and captions directly.
const char* const kBancos = "SELECT CODIGO_BANCO, NOME FROM TARVO_FIN.BANCO";

class LookupFormsTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    connect("5");
    // The names come in pairs on purpose: CEM % CERTO with CEM X CERTO and A_B with AXB differ
    // only where a LIKE wildcard would match both. The codes 12 and 120 tell equality from a
    // search in the number's text.
    run("INSERT INTO TARVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES "
        "(1, 'BANCO ALFA'), (2, 'BANCO BETA'), (3, 'D''OURO BANCO'), (4, 'CEM % CERTO'), "
        "(5, 'CEM X CERTO'), (6, 'A_B BANCO'), (7, 'AXB BANCO'), (12, 'DOZE'), "
        "(120, 'CENTO E VINTE')");
  }
  void run(const std::string& sql) {
    db::Query q(connection());
    q.sql = {sql};
    q.execute();
  }
  // Reads what the grid shows rather than the dataset, so sorting and narrowing are included.
  std::vector<std::string> column(ui::Grid& g, int c) {
    std::vector<std::string> out;
    for (int r = 0; r < g.row_count(); ++r) out.push_back(g.cell(r, c));
    return out;
  }
  ui::ScriptedDriver driver;
};

TEST_F(LookupFormsTest, ASearchWithOneRowAnswersAtOnceAndOneWithNoneStaysOpen) {
  // Each value is chosen to hit exactly one bank or none. "  banco b " becomes the pattern "BANCO
  // B%", which leaves BANCO ALFA out. With ">" and 100 only 120 qualifies as a number, while as
  // texts 12 and 2 would also be greater.
  struct Case {
    int field, op;  // 1-based column and operator
    bool lower;     // "Minúsculas" chosen
    std::string value;
    int expected;  // 0: no row
  } cases[] = {
      {2, 3, false, "beta", 2},        // Contendo, upper-cased value
      {2, 3, false, "d'ouro", 3},      // a quote is searched as it is
      {2, 3, false, "%", 4},           // % typed is no wildcard
      {2, 3, false, "_", 6},           // nor is _
      {2, 1, false, "  banco b ", 2},  // Iniciado, trimmed
      {2, 2, true, "ouro banco", 3},   // Finalizado in lower case
      {1, 4, false, "5", 5},           // = on a number
      {1, 3, false, "20", 120},        // Contendo on a number's text
      {1, 7, false, "100", 120},       // > compares numbers, not texts
      {2, 3, false, "zzz", 0},
      {2, 3, false, "x' OR '1'='1", 0},  // never pasted into the statement
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ui::ScriptedDriver d;
    bool stayed_open = false;
    // A failed ASSERT inside a step leaves only that step, not the test, so the results are
    // checked again after Open returns.
    d.then_in_as<TF_PesquisaGlobal7>([&](TF_PesquisaGlobal7& f) {
      if (c.lower) ui::click(*f.RB_Minusculas);
      ASSERT_TRUE(ui::type_into(*f.Word_Search, c.value));
      ASSERT_TRUE(ui::press(f, "Enter"));
    });
    // Queued only when nothing should be found. With a single row the window closes by itself, and
    // a second step would be left in the script.
    if (c.expected == 0)
      d.then_in_as<TF_PesquisaGlobal7>([&](TF_PesquisaGlobal7& f) {
        stayed_open = f.visible();
        EXPECT_EQ(f.DBGrid1->row_count(), 0);
        EXPECT_EQ(f.focused_control(), f.DBGrid1);
        ui::click(*f.B_Cancela);
      });
    db::Value v;
    // If the window stays open against expectation, it asks for a step that was not queued. The
    // exception becomes a failure of this case and the loop goes on to the next.
    try {
      v = F_PesquisaGlobal7->Open(kBancos, 1, c.field, c.op, pgWordSearch, "");
    } catch (const ui::UnscriptedPrompt& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    if (c.expected) {
      EXPECT_EQ(v.as_int(), c.expected);
    } else {
      EXPECT_TRUE(v.is_null());
      EXPECT_TRUE(stayed_open);
    }
    EXPECT_TRUE(d.shown().empty()) << ui::describe(d.shown().front());
    EXPECT_TRUE(d.script_used_up());
    // The window is shared by all cases, so the option a lower-case search chose is put back for
    // the next one.
    F_PesquisaGlobal7->RB_Maiusculas->set_checked(true);
  }
}

TEST_F(LookupFormsTest, SeveralRowsSelectTheFirstAndOkAnswersTheCurrentRow) {
  driver.then_in_as<TF_PesquisaGlobal7>([&](TF_PesquisaGlobal7& f) {
    EXPECT_EQ(f.ComboBox1->text(), "NOME");
    EXPECT_EQ(f.ComboBox2->text(), "Contendo");
    EXPECT_FALSE(f.B_Localiza->enabled());  // nothing typed yet
    ASSERT_TRUE(ui::type_into(*f.Word_Search, "cem"));
    EXPECT_TRUE(f.B_Localiza->enabled());
    ASSERT_TRUE(ui::click(*f.B_Localiza));
    EXPECT_EQ(f.DBGrid1->row_count(), 2);
    EXPECT_EQ(f.DBGrid1->current_row(), 0);
    ASSERT_TRUE(ui::focus(*f.DBGrid1));
    // The rows are CEM % CERTO and CEM X CERTO; one step down reaches the second, whose code is
    // the 5 expected below.
    ASSERT_TRUE(ui::press(f, "Down"));
    ASSERT_TRUE(ui::press(f, "Enter"));  // the menu's OK
  });
  const db::Value v = F_PesquisaGlobal7->Open(kBancos, 1, 2, 3, pgWordSearch, "");
  EXPECT_EQ(v.kind(), db::Kind::Int32);  // the column's own type
  EXPECT_EQ(v.as_int(), 5);
  EXPECT_FALSE(F_PesquisaGlobal7->cdsMain.active());
}

TEST_F(LookupFormsTest, TitleClicksOrderByTheClickedColumnOnly) {
  driver.then_in_as<TF_PesquisaGlobal7>([&](TF_PesquisaGlobal7& f) {
    EXPECT_FALSE(f.Panel1->visible());
    EXPECT_FALSE(f.B_Localiza->visible());
    EXPECT_FALSE(f.Localizar1->enabled);
    EXPECT_EQ(f.focused_control(), f.DBGrid1);
    // Unquoted column names are folded to lower case by PostgreSQL, so the quoted "nome" and
    // "codigo_banco" match the columns of this statement.
    EXPECT_EQ(f.Statement().back(), "ORDER BY \"nome\"");  // the caller's order first
    ASSERT_TRUE(ui::click_title(*f.DBGrid1, 0));
    EXPECT_EQ(f.Statement().back(), "ORDER BY \"codigo_banco\"");
    EXPECT_EQ(column(*f.DBGrid1, 0),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "12", "120"}));
    ASSERT_TRUE(ui::click_title(*f.DBGrid1, 1));
    const auto& s = f.Statement();
    // A further title click must replace the ORDER BY line; a second one added to the statement
    // would make it invalid.
    EXPECT_EQ(std::count_if(s.begin(), s.end(),
                            [](const std::string& l) { return l.starts_with("ORDER BY"); }),
              1);
    EXPECT_EQ(s.back(), "ORDER BY \"nome\"");
    EXPECT_EQ(column(*f.DBGrid1, 1).front(), "AXB BANCO");  // by the bytes: X before _
    // By the bytes the apostrophe, code 39, comes before O, code 79, so D'OURO BANCO precedes
    // DOZE.
    EXPECT_EQ(column(*f.DBGrid1, 1).back(), "DOZE");
    // Moves to the last row, DOZE, which the double click then answers. Open was asked for column
    // 2, so the result is the name and not the code.
    ASSERT_TRUE(ui::press(f, "Ctrl+End"));
    ASSERT_TRUE(ui::double_click(*f.DBGrid1));
  });
  const db::Value v = F_PesquisaGlobal7->Open(kBancos, 2, 1, 1, pgSingle, "nome");
  EXPECT_EQ(v.as_string(), "DOZE");
}

TEST_F(LookupFormsTest, CancelAndEscAnswerNullAndEachOpenStartsAgain) {
  driver.then_in_as<TF_PesquisaGlobal7>([&](TF_PesquisaGlobal7& f) {
    ASSERT_TRUE(ui::type_into(*f.Word_Search, "cem"));
    ASSERT_TRUE(ui::press(f, "F3"));
    EXPECT_EQ(f.DBGrid1->row_count(), 2);
    ASSERT_TRUE(ui::press(f, "Esc"));
  });
  EXPECT_TRUE(F_PesquisaGlobal7->Open(kBancos, 1, 2, 3, pgWordSearch, "").is_null());
  driver.then_in_as<TF_PesquisaGlobal7>([&](TF_PesquisaGlobal7& f) {
    // The typed text survives from the cancelled call, but its condition does not. The text comes
    // back selected, so typing would replace it.
    EXPECT_EQ(f.DBGrid1->row_count(), 9);  // no condition of the last call
    EXPECT_EQ(f.Word_Search->selected_text(), "cem");
    ASSERT_TRUE(ui::click(*f.B_OK));
  });
  // Nothing was searched this time: OK simply answers the current row, the first.
  EXPECT_EQ(F_PesquisaGlobal7->Open(kBancos, 1, 2, 3, pgWordSearch, "").as_int(), 1);
}

TEST_F(LookupFormsTest, ARowidColumnIsNeitherShownNorOffered) {
  driver.then_in_as<TF_PesquisaGlobal7>([&](TF_PesquisaGlobal7& f) {
    EXPECT_EQ(f.ComboBox1->items, (std::vector<std::string>{"CODIGO_BANCO", "NOME"}));
    // The column numbers passed to Open count the hidden column too: 3 means NOME here, although
    // it is the second item offered.
    EXPECT_EQ(f.ComboBox1->text(), "NOME");
    const int rowid = f.DBGrid1->column_of("ROWID");
    // Stops the step before a negative index could be converted to a huge unsigned one.
    ASSERT_GE(rowid, 0);
    EXPECT_FALSE(f.DBGrid1->columns()[static_cast<std::size_t>(rowid)].visible);
    ASSERT_TRUE(ui::click(*f.B_Cancela));
  });
  F_PesquisaGlobal7->Open(
      "SELECT CAST(CODIGO_BANCO AS VARCHAR) ROWID, CODIGO_BANCO, NOME FROM TARVO_FIN.BANCO", 2, 3,
      3, pgWordSearch, "");
}

TEST_F(LookupFormsTest, QuotedHeadingsAreSearchedAndOrderedByTheirOwnNames) {
  driver.then_in_as<TF_PesquisaGlobal7>([&](TF_PesquisaGlobal7& f) {
    EXPECT_EQ(f.ComboBox1->items, (std::vector<std::string>{"Banco", "Número Conta"}));
    EXPECT_EQ(f.DBGrid1->columns()[1].title(), "Número Conta");
    ASSERT_TRUE(ui::click_title(*f.DBGrid1, 1));
    // A quoted heading keeps its case, accent and blank, so it has to be quoted in the same
    // spelling to be found.
    EXPECT_EQ(f.Statement().back(), "ORDER BY \"Número Conta\"");
    ASSERT_TRUE(ui::type_into(*f.Word_Search, "alfa"));
    ASSERT_TRUE(ui::press(f, "Enter"));
  });
  const db::Value v = F_PesquisaGlobal7->Open(
      "SELECT CODIGO_BANCO \"Banco\", NOME \"Número Conta\" FROM TARVO_FIN.BANCO", 1, 2, 3,
      pgWordSearch, "");
  // "alfa" matches one row only, so Enter answered at once and no further step was needed.
  EXPECT_EQ(v.as_int(), 1);
}

TEST(LookupFormsText, PredicadoBindsTheValueAsALiteral) {
  struct Case {
    std::string op, value, text, bound;
  } cases[] = {
      {"Iniciado", " a ", "LIKE :VALOR_PESQUISA ESCAPE '\\'", "a%"},
      {"Finalizado", "a", "LIKE :VALOR_PESQUISA ESCAPE '\\'", "%a"},
      {"Contendo", "50%_\\", "LIKE :VALOR_PESQUISA ESCAPE '\\'", "%50\\%\\_\\\\%"},
      {"=", "d'ouro", "= :VALOR_PESQUISA", "d'ouro"},
      {"<>", "x", "<> :VALOR_PESQUISA", "x"},
      {">=", "x", ">= :VALOR_PESQUISA", "x"},
  };
  for (const auto& c : cases) {
    const TPredicado p = TPesquisaBase::Predicado(c.op, c.value);
    EXPECT_EQ(p.Texto, c.text) << c.op;
    EXPECT_EQ(p.Valor.as_string(), c.bound) << c.op;
  }
  // Only the operator names offered are accepted; SQL's own word for the pattern search is not one
  // of them.
  EXPECT_THROW(TPesquisaBase::Predicado("LIKE", "x"), std::invalid_argument);
}

TEST(LookupFormsText, CaptionsAreWholeEntries) {
  std::vector<std::string> campos;
  std::string sem;
  TF_PesquisaGlobal_kv::ExtraiCampos(
      "SELECT A \"Código Banco\", B \"Nome\", C \"Código\", D \"Nome\" FROM T", campos, sem);
  // The second "Nome" is dropped as a duplicate, but "Código" stays although "Código Banco"
  // contains it: entries are compared whole, not as parts of a text.
  EXPECT_EQ(campos, (std::vector<std::string>{"Código Banco", "Nome", "Código"}));
  // Every quoted heading is cut out, the repeated one too. The blanks around it remain, hence the
  // two before FROM.
  EXPECT_EQ(sem, "SELECT A , B , C , D  FROM T");
}

TEST_F(LookupFormsTest, AllRowsLoadedNarrowAtEveryKeystroke) {
  TF_PesquisaGlobal_kv form(&ModuleApplication());
  driver.then_in_as<TF_PesquisaGlobal_kv>([&](TF_PesquisaGlobal_kv& f) {
    EXPECT_EQ(f.ComboBox1->items, (std::vector<std::string>{"Código Banco", "Nome", "Código"}));
    EXPECT_EQ(f.cxGrid1DBTableView1->columns()[2].title(), "Código");
    EXPECT_EQ(f.cxGrid1DBTableView1->row_count(), 9);
    // Contendo on a number: the rows holding exactly the typed number.
    ASSERT_TRUE(ui::focus(*f.Word_Search));
    std::vector<int> counts;
    // One key at a time, to see the rows after each: "1" leaves only code 1 and "12" only code 12.
    // A search in the text would have left three rows (1, 12 and 120) and then two.
    for (const char* key : {"1", "2"}) {
      ASSERT_TRUE(ui::type(f, key));
      counts.push_back(f.cxGrid1DBTableView1->row_count());
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 1}));
    EXPECT_EQ(f.cxGrid1DBTableView1->cell(0, 0), "12");
    // Text, in upper case on both sides.
    ASSERT_TRUE(ui::choose(*f.ComboBox1, 1));
    ASSERT_TRUE(ui::type_into(*f.Word_Search, "banco b"));
    EXPECT_EQ(column(*f.cxGrid1DBTableView1, 1), (std::vector<std::string>{"BANCO BETA"}));
    ASSERT_TRUE(ui::type_into(*f.Word_Search, "_"));
    EXPECT_EQ(column(*f.cxGrid1DBTableView1, 1), (std::vector<std::string>{"A_B BANCO"}));
    ASSERT_TRUE(ui::click(*f.B_OK));
  });
  // The -1 asks for all rows at once, which is what lets the window narrow them without asking the
  // database again.
  const db::Value v = form.Open(
      "SELECT CODIGO_BANCO \"Código Banco\", NOME \"Nome\", CODIGO_BANCO * 10 \"Código\" "
      "FROM TARVO_FIN.BANCO ORDER BY 1",
      1, 1, 3, pgWordSearch, -1, "");
  EXPECT_EQ(v.as_int(), 6);
  // Besides the value Open returns, the form keeps the whole chosen row, with its columns counted
  // from 0.
  ASSERT_EQ(form.LinhaEscolhida.size(), 3u);
  EXPECT_EQ(form.LinhaEscolhida[1].as_string(), "A_B BANCO");
}

TEST_F(LookupFormsTest, RowsNotAllLoadedSearchTheDatabaseByCaption) {
  TF_PesquisaGlobal_kv form(&ModuleApplication());
  driver.then_in_as<TF_PesquisaGlobal_kv>([&](TF_PesquisaGlobal_kv& f) {
    ASSERT_TRUE(ui::type_into(*f.Word_Search, "d'ouro"));
    ASSERT_TRUE(ui::press(f, "Enter"));
    EXPECT_TRUE(f.visible());  // no answer at once in this window
    EXPECT_EQ(f.cxGrid1DBTableView1->row_count(), 1);
    // The column is compared in upper case and named by its heading, since the person's choice is
    // a caption and not the name in the table.
    EXPECT_EQ(f.Statement()[4], "WHERE UPPER(\"Nome\") LIKE :VALOR_PESQUISA ESCAPE '\\'");
    ASSERT_TRUE(ui::click_title(*f.cxGrid1DBTableView1, 0));
    EXPECT_EQ(f.Statement().back(), "ORDER BY \"Código Banco\" ASC");
    EXPECT_EQ(f.cxGrid1DBTableView1->columns()[0].title(), "Código Banco");
    ASSERT_TRUE(ui::press(f, "Enter"));  // focus is in the grid: OK
  });
  const db::Value v =
      form.Open("SELECT CODIGO_BANCO \"Código Banco\", NOME \"Nome\" FROM TARVO_FIN.BANCO", 1, 2, 3,
                pgWordSearch, 10, "");
  // The condition also outlived the reordering: all the rows ordered by code would begin with 1.
  EXPECT_EQ(v.as_int(), 3);
}

// Only the typed value follows the case option; the rows keep their case.
TEST_F(LookupFormsTest, TheCaseOptionConvertsTheTypedValueOnly) {
  // Three spellings of similar names, so that the case of the found row tells which conversion
  // took place.
  run("INSERT INTO TARVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES "
      "(20, 'Banco Beta'), (21, 'banco gama'), (22, 'BANCO GAMA')");
  struct Case {
    std::string option;  // the radio button clicked
    std::string typed;
    std::vector<std::string> names;
  } cases[] = {
      {"RB_Maiusculas", "beta", {"BANCO BETA"}},
      {"RB_Maiusculas", "Banco Beta", {"BANCO BETA"}},
      {"RB_Minusculas", "GAMA", {"banco gama"}},
      {"RB_Identico", "Beta", {"Banco Beta"}},
      {"RB_Identico", "beta", {}},
  };
  TF_PesquisaGlobal_kv form(&ModuleApplication());
  driver.then_in_as<TF_PesquisaGlobal_kv>([&](TF_PesquisaGlobal_kv& f) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.option + " " + c.typed);
      ASSERT_TRUE(ui::click(*dynamic_cast<ui::RadioButton*>(f.find(c.option))));
      ASSERT_TRUE(ui::type_into(*f.Word_Search, c.typed));
      EXPECT_EQ(column(*f.cxGrid1DBTableView1, 1), c.names);
    }
    ASSERT_TRUE(ui::click(*f.B_Cancela));
  });
  form.Open("SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM TARVO_FIN.BANCO ORDER BY 1", 1, 2,
            3, pgWordSearch, -1, "");
}

// A pattern operator means equality on 32-bit integers and floats only;
// other numbers are matched by their text.
TEST_F(LookupFormsTest, APatternOnANumberIsEqualityForIntegersAndFloatsOnly) {
  struct Case {
    int column;  // 0-based
    db::Kind kind;
    std::vector<std::string> codes;  // typing 12 with "Contendo"
  } cases[] = {
      {0, db::Kind::Int32, {"12"}},          {1, db::Kind::Float64, {"12"}},
      {2, db::Kind::Int16, {"12", "120"}},   {3, db::Kind::Int64, {"12", "120"}},
      {4, db::Kind::Decimal, {"12", "120"}},
  };
  TF_PesquisaGlobal_kv form(&ModuleApplication());
  driver.then_in_as<TF_PesquisaGlobal_kv>([&](TF_PesquisaGlobal_kv& f) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.column);
      // Checked first, because the expected rows follow from the field's kind: a cast read as
      // another type shows up here and not as a puzzling row list.
      EXPECT_EQ(f.cdsPesquisa.field(c.column).kind(), c.kind);
      ASSERT_TRUE(ui::choose(*f.ComboBox1, c.column));
      ASSERT_TRUE(ui::type_into(*f.Word_Search, "12"));
      // Column 0 is read whichever column was searched, so the results can be compared by bank
      // code.
      EXPECT_EQ(column(*f.cxGrid1DBTableView1, 0), c.codes);
    }
    ASSERT_TRUE(ui::click(*f.B_Cancela));
  });
  // An alias followed by a quoted heading is no valid SQL as it stands. The window has to take the
  // heading off before running the statement, and the alias is what still names the column.
  form.Open(
      "SELECT CODIGO_BANCO \"Inteiro\", CAST(CODIGO_BANCO AS FLOAT8) AS REAL8 \"Real\", "
      "CAST(CODIGO_BANCO AS SMALLINT) AS CURTO \"Curto\", "
      "CAST(CODIGO_BANCO AS BIGINT) AS LONGO \"Longo\", "
      "CAST(CODIGO_BANCO AS NUMERIC) AS EXATO \"Exato\" FROM TARVO_FIN.BANCO ORDER BY 1",
      1, 1, 3, pgWordSearch, -1, "");
}

// Rows not all loaded: the dataset reads one packet at a time as the person
// moves down the grid, the grid takes no column filters, and its sorted
// columns make the ORDER BY line.
TEST_F(LookupFormsTest, RowBufferModeReadsPacketsAndOrdersByTheSortedColumns) {
  TF_PesquisaGlobal_kv form(&ModuleApplication());
  driver.then_in_as<TF_PesquisaGlobal_kv>([&](TF_PesquisaGlobal_kv& f) {
    ui::Grid& g = *f.cxGrid1DBTableView1;
    // record_count tells how many rows have been read so far, not how many the query has.
    EXPECT_EQ(f.cdsPesquisa.record_count(), 3);  // the first packet only
    EXPECT_EQ(g.row_buffer(), 3);
    // The grid holds only part of the rows here, so a filter of its own would miss the others and
    // is refused.
    EXPECT_FALSE(g.filter_column(1, "BANCO ALFA"));
    EXPECT_EQ(g.rendered(), (std::vector<std::string>{"Código Banco | Nome", "1 | BANCO ALFA",
                                                      "2 | BANCO BETA", "3 | D'OURO BANCO"}));
    ASSERT_TRUE(ui::focus(g));
    ASSERT_TRUE(ui::press(f, "Down"));
    // The current row is now the second of three, so there is no reason yet to read on.
    EXPECT_EQ(f.cdsPesquisa.record_count(), 3);
    ASSERT_TRUE(ui::press(f, "Down"));  // the last row read: the next packet comes
    EXPECT_EQ(f.cdsPesquisa.record_count(), 6);
    ASSERT_TRUE(ui::press(f, "Down"));
    // The first rendered line is the heading, so index 1 is the top row. Rows 2 to 4 now fill the
    // buffer of three.
    EXPECT_EQ(g.rendered()[1], "2 | BANCO BETA");  // the buffer moved on by one row
    EXPECT_EQ(g.rendered()[3], "4 | CEM % CERTO");

    ASSERT_TRUE(ui::click_title(g, 1));
    // The extra argument adds the column to the order instead of starting a new one, so "Nome"
    // stays the first key.
    ASSERT_TRUE(ui::click_title(g, 0, true));
    EXPECT_EQ(f.Statement().back(), "ORDER BY \"Nome\" ASC, \"Código Banco\" ASC");
    EXPECT_EQ(g.sorted_columns().size(), 2u);  // still marked after reading again
    // A new order runs the statement again, so reading restarts with a single packet of three.
    EXPECT_EQ(f.cdsPesquisa.record_count(), 3);
    EXPECT_EQ(g.cell(0, 1), "AXB BANCO");
    // Without the extra argument the clicked column becomes the only key; it stays ascending
    // although it was sorted already.
    ASSERT_TRUE(ui::click_title(g, 1));  // alone again
    EXPECT_EQ(f.Statement().back(), "ORDER BY \"Nome\" ASC");
    ASSERT_TRUE(ui::click(*f.B_Cancela));
  });
  form.Open("SELECT CODIGO_BANCO \"Código Banco\", NOME \"Nome\" FROM TARVO_FIN.BANCO", 1, 2, 3,
            pgWordSearch, 3, "Código Banco");
  // With every row loaded the grid filters by a column itself.
  driver.then_in_as<TF_PesquisaGlobal_kv>([&](TF_PesquisaGlobal_kv& f) {
    ui::Grid& g = *f.cxGrid1DBTableView1;
    EXPECT_EQ(g.row_buffer(), 0);
    EXPECT_EQ(f.cdsPesquisa.record_count(), 9);
    ASSERT_TRUE(g.filter_column(1, "DOZE"));
    EXPECT_EQ(column(g, 0), (std::vector<std::string>{"12"}));
    ASSERT_TRUE(ui::click(*f.B_Cancela));
  });
  form.Open("SELECT CODIGO_BANCO \"Código Banco\", NOME \"Nome\" FROM TARVO_FIN.BANCO", 1, 2, 3,
            pgWordSearch, -1, "");
}

// A lookup reading by packets keeps no transaction of its own open: a key list
// written while it is shown, or after it was cancelled, survives the rollback
// of a later refused action.
TEST_F(LookupFormsTest, APacketLookupLeavesNoTransactionForLaterStatementsToJoin) {
  db::Connection& c = connection();
  // Counts the rows stored under key 41 with a query on the same connection, so it shows what the
  // rollback left.
  const auto chaves = [&] {
    db::Query q(c);
    q.sql = {"SELECT count(*) FROM TARVO.CLAUSULA_IN WHERE CHAVE = 41"};
    q.open();
    return q.field(0).as_int();
  };
  // A refused delete: its transaction begun and taken back.
  const auto refused_delete = [&] {
    // If the lookup had left a transaction open, the key written before this would belong to it
    // and vanish with the rollback.
    c.begin();
    c.rollback();
  };
  TF_PesquisaGlobal_kv form(&ModuleApplication());
  // Removes what may be stored under key 41, so that the counts below start from zero.
  LimpaClausulaIn(41);
  driver.then_in_as<TF_PesquisaGlobal_kv>([&](TF_PesquisaGlobal_kv& f) {
    // Two of the nine rows are read, so the lookup still has rows to fetch while the key is
    // written.
    EXPECT_EQ(f.cdsPesquisa.record_count(), 2);  // one packet of more rows
    GravaClausulaIn(41, db::Value(1.0));
    refused_delete();
    EXPECT_EQ(chaves(), 1);
    ASSERT_TRUE(ui::click(*f.B_Cancela));
  });
  form.Open("SELECT CODIGO_BANCO \"Código Banco\", NOME \"Nome\" FROM TARVO_FIN.BANCO", 1, 2, 3,
            pgWordSearch, 2, "Código Banco");
  EXPECT_FALSE(form.cdsPesquisa.active());
  GravaClausulaIn(41, db::Value(2.0));
  refused_delete();
  // Both keys are there: the one written while the window was open and the one written after it
  // was cancelled.
  EXPECT_EQ(chaves(), 2);
}

}  // namespace
