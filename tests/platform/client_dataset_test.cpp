/*
 * Exercises a dataset held in memory: how rows are written, converted, walked, ordered, filtered,
 * searched, logged and hooked. Fields are declared before create_dataset(), and a value can be set
 * only between append(), insert() or edit() and the post() or cancel() that ends it. Row numbers
 * start at zero and count the rows shown under the current order and filter. Several tests run a
 * table of cases on one dataset, so a case may depend on the state the previous one left.
 */
#include "platform/db/client_dataset.h"

#include <gtest/gtest.h>

namespace {

using db::ClientDataSet;
using db::Kind;
using db::Value;

// GoogleTest builds a new fixture for each test, so rows, hooks and orders never pass from one
// test to another.
class ClientDataSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The width of 5 is what cuts "ABCDEFG" to "ABCDE" in the conversion test; longer names in new
    // cases would be cut too.
    ds.add_field("NOME", Kind::String, 5);
    ds.add_field("VALOR", Kind::Float64);
    ds.add_field("FLAG", Kind::Int32);
    ds.add_field("DATA", Kind::Date);
    ds.create_dataset();
  }
  // Leaves the new row posted and current. FLAG and DATA are not assigned, so they stay never set.
  void add(const char* nome, double valor) {
    ds.append();
    ds.field("nome") = nome;
    ds.field("Valor") = valor;
    ds.post();
  }
  ClientDataSet ds{"cds"};
};

}  // namespace

TEST_F(ClientDataSetTest, AppendPostAndCancelKeepARowWholeOrNotAtAll) {
  add("A", 1.5);
  ds.append();
  ds.field("NOME") = "B";
  EXPECT_EQ(ds.field("NOME").as_string(), "B");  // the row being inserted
  ds.cancel();
  EXPECT_EQ(ds.record_count(), 1);
  EXPECT_EQ(ds.field("NOME").as_string(), "A");  // back on the row before

  ds.edit();
  ds.field("VALOR") = 2.5;
  // Cancelling an edit brings back the posted 1.5, while cancelling an insert, as above, removes
  // the row.
  ds.cancel();
  EXPECT_EQ(ds.field("VALOR").as_double(), 1.5);
  ds.edit();
  ds.field("VALOR") = 2.5;
  ds.post();
  EXPECT_EQ(ds.field("VALOR").as_double(), 2.5);
  EXPECT_EQ(ds.state(), ClientDataSet::State::Browse);
}

TEST_F(ClientDataSetTest, FieldsAreSetOnlyInEditOrInsertAndFoundWithoutRegardToCase) {
  add("A", 1);
  // add() has posted, so the dataset is back in Browse, where both assigning and posting are
  // refused.
  EXPECT_THROW(ds.field("NOME") = "X", db::DataSetError);
  EXPECT_THROW(ds.post(), db::DataSetError);
  EXPECT_THROW(ds.field("NADA"), db::DataSetError);
  // find_field reports an unknown name by an empty result, where field throws.
  EXPECT_FALSE(ds.find_field("nada"));
  EXPECT_EQ(ds.find_field("flag")->name(), "FLAG");
  EXPECT_THROW(ds.add_field("X", Kind::String), db::DataSetError);  // open
}

TEST_F(ClientDataSetTest, ValuesAreConvertedToTheFieldsType) {
  ds.append();
  // A default Value(), of kind Empty, as the output marks input that must be refused with
  // invalid_argument. Conversion to an integer rounds, so 1.6 becomes 2.
  struct Case {
    const char* field;
    Value in;
    Value out;  // Null: reads back as null
  } cases[] = {
      {"VALOR", Value("1.234,5"), Value()},  // thousands points are not numbers
      {"VALOR", Value("12,5"), Value(12.5)},
      {"VALOR", Value(7), Value(7.0)},
      {"VALOR", Value(""), Value::null()},
      {"FLAG", Value(1.6), Value(2)},
      {"FLAG", Value("3"), Value(3)},
      {"NOME", Value(12.5), Value("12,5")},
      {"NOME", Value("ABCDEFG"), Value("ABCDE")},  // cut to its width
      {"NOME", Value(""), Value::null()},          // no empty texts
      {"DATA", Value("15/03/2024"), Value(text::DateTime::from(2024, 3, 15))},
      {"DATA", Value("31/02/2024"), Value()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- " + c.in.as_string());
    // A field never set also reads as null, so without this first value the null cases would pass
    // even if the assignment did nothing.
    ds.field(c.field) = Value(9);  // something else first
    if (c.out.kind() == Kind::Empty) {
      EXPECT_THROW(ds.field(c.field) = c.in, std::invalid_argument);
      continue;
    }
    ds.field(c.field) = c.in;
    if (c.out.is_null())
      EXPECT_TRUE(ds.field(c.field).is_null());
    else
      EXPECT_EQ(ds.field(c.field).value(), c.out);
  }
}

TEST_F(ClientDataSetTest, ANullSetIsToldFromAFieldNeverSet) {
  ds.append();
  // Clearing counts as an assignment: VALOR is null and assigned, while NOME is neither set nor
  // assigned and still reads as an empty text.
  ds.field("VALOR").clear();
  ds.post();
  EXPECT_TRUE(ds.field("VALOR").is_null());
  EXPECT_TRUE(ds.field("VALOR").assigned());
  EXPECT_FALSE(ds.field("NOME").assigned());
  EXPECT_EQ(ds.field("NOME").as_string(), "");
  EXPECT_EQ(ds.field("FLAG").as_int(), 0);
}

TEST_F(ClientDataSetTest, NavigationAndEditOfTheCurrentRow) {
  for (const char* n : {"A", "B", "C"}) add(n, 0);
  EXPECT_EQ(ds.record_number(), 2);  // the posted row is current
  std::string seen;
  for (ds.first(); !ds.eof(); ds.next()) seen += ds.field("NOME").as_string();
  EXPECT_EQ(seen, "ABC");
  ds.move_to(1);
  ds.edit();
  ds.field("NOME") = "b";
  ds.last();  // moving posts the edit
  // eof is already true on the last row after last(), without a further next().
  EXPECT_TRUE(ds.eof());
  ds.move_to(1);
  EXPECT_EQ(ds.field("NOME").as_string(), "b");
  ds.first();
  // Going back from the first row sets bof and stays on that row, so "A" can still be read.
  ds.prior();
  EXPECT_TRUE(ds.bof());
  EXPECT_EQ(ds.field("NOME").as_string(), "A");
}

TEST_F(ClientDataSetTest, PostHooksSeeTheRowAndAFailingOneKeepsTheEdit) {
  int after = 0;
  ds.before_post = [](ClientDataSet& d) {
    if (d.field("NOME").is_null()) throw std::runtime_error("NOME é obrigatório");
  };
  ds.after_post = [&](ClientDataSet&) { ++after; };
  ds.append();
  // The hook throws before the row is stored. The dataset stays in Insert, so the same row can be
  // completed and posted again, and after_post counts only that second post.
  EXPECT_THROW(ds.post(), std::runtime_error);
  EXPECT_EQ(ds.state(), ClientDataSet::State::Insert);
  ds.field("NOME") = "X";
  ds.post();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(ds.record_count(), 1);
}

namespace {

// Walks the rows as shown, and so moves the current row to the end; callers must position again
// before they edit or delete.
std::string names(ClientDataSet& ds) {
  std::string out;
  for (ds.first(); !ds.eof(); ds.next()) out += ds.field("NOME").as_string() + " ";
  return out;
}

}  // namespace

TEST_F(ClientDataSetTest, IndexOrderAndFilterDecideTheRowsShown) {
  for (auto [n, v] : std::initializer_list<std::pair<const char*, double>>{
           {"b", 2}, {"A", 2}, {"c", 1}, {"a", 3}})
    add(n, v);
  struct Case {
    std::vector<db::SortField> order;
    bool only_two;  // filter VALOR = 2
    const char* shown;
  } cases[] = {
      {{}, false, "b A c a "},
      {{{"NOME"}}, false, "A a b c "},
      {{{"NOME", false, true}}, false, "A a b c "},
      {{{"nome", true}}, false, "c b a A "},
      {{{"VALOR"}, {"NOME", true}}, false, "c b A a "},
      {{{"VALOR", true}}, false, "a b A c "},  // equal rows keep their order
      {{}, true, "b A "},
      {{{"NOME"}}, true, "A b "},
  };
  // An order or filter holds until it is replaced, so each round sets both. An empty order goes
  // back to the order of entry. With VALOR and then NOME descending, c (1) comes first, b and A
  // (both 2) follow in descending name, and a (3) is last.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    ds.set_order(c.order);
    if (c.only_two)
      ds.set_filter([](ClientDataSet& d) { return d.field("VALOR").as_double() == 2; });
    else
      ds.clear_filter();
    EXPECT_EQ(names(ds), c.shown);
  }
  // A row posted under an order and a filter takes its place or hides.
  ds.append();
  ds.field("NOME") = "B";
  ds.field("VALOR") = 2;
  ds.post();
  // The current row follows the posted one to its sorted place between "A" and "b".
  EXPECT_EQ(ds.field("NOME").as_string(), "B");
  EXPECT_EQ(names(ds), "A B b ");
  // Position 1 is "B" among the shown rows A, B, b. With VALOR 5 it no longer passes the filter
  // and disappears from the walk.
  ds.move_to(1);
  ds.edit();
  ds.field("VALOR") = 5;
  ds.post();
  EXPECT_EQ(names(ds), "A b ");
  ds.clear_filter();
  // Four initial rows plus "B": a row hidden by the filter is still in the dataset.
  EXPECT_EQ(ds.record_count(), 5);
  EXPECT_THROW(ds.set_order({{"NADA"}}), db::DataSetError);
}

TEST_F(ClientDataSetTest, LocateMatchesAllFieldsWithItsOptions) {
  add("Água", 1);
  add("agua", 2);
  add("Abc", 3);
  ds.append();
  ds.post();  // NOME null
  // The first option ignores case and the second accepts a beginning of the text. Accents still
  // count: "ÁGUA" finds row 0 and "ag" finds row 1. The text "2" matches the number 2, and null
  // finds the row with no name.
  struct Case {
    std::vector<std::string> fields;
    std::vector<Value> values;
    db::LocateOptions options;
    int row;  // -1: not found
  } cases[] = {
      {{"NOME"}, {"agua"}, {}, 1},
      {{"NOME"}, {"ÁGUA"}, {true, false}, 0},
      {{"NOME"}, {"ag"}, {false, true}, 1},
      {{"NOME"}, {"ág"}, {true, true}, 0},
      {{"NOME"}, {"ag"}, {}, -1},
      {{"NOME", "VALOR"}, {"AGUA", "2"}, {true, false}, 1},
      {{"VALOR"}, {3}, {}, 2},
      {{"NOME"}, {Value::null()}, {}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.values[0].as_string());
    // Starting from row 2 shows two things: the search also finds rows before the current one, and
    // a failed search leaves the position alone.
    ds.move_to(2);
    EXPECT_EQ(ds.locate(c.fields, c.values, c.options), c.row >= 0);
    EXPECT_EQ(ds.record_number(), c.row >= 0 ? c.row : 2);
  }
}

TEST_F(ClientDataSetTest, TheChangeLogKeepsOriginalsAndCancelUpdatesUndoesIt) {
  add("A", 1);
  add("B", 2);
  add("C", 3);
  ds.merge_change_log();  // as if read from a source
  EXPECT_EQ(ds.change_count(), 0);
  struct Case {
    const char* what;
    std::function<void()> change;
    int changes;
    const char* shown;
  } cases[] = {
      {"edit twice",
       [&] {
         // Two edits of one row make a single change, whose old value is the merged "B" and not
         // the "b" in between. VALOR was not touched, so its new value is Empty.
         for (const char* v : {"b", "bb"}) {
           ds.move_to(1);
           ds.edit();
           ds.field("NOME") = v;
           ds.post();
         }
         EXPECT_EQ(ds.field("NOME").old_value(), Value("B"));
         EXPECT_EQ(ds.field("NOME").new_value(), Value("bb"));
         EXPECT_EQ(ds.field("VALOR").new_value().kind(), Kind::Empty);
         EXPECT_EQ(ds.update_status(), ClientDataSet::RowStatus::Modified);
       },
       1, "A bb C "},
      {"edit, then delete",
       [&] {
         ds.move_to(0);
         ds.edit();
         ds.field("NOME") = "x";
         ds.post();
         // Deleting an edited row still counts as one change, since the row was there at the
         // merge; a row inserted since then leaves no trace when deleted.
         ds.delete_row();
       },
       1, "B C "},
      {"insert, then delete",
       [&] {
         ds.move_to(1);
         // insert() places the row before the current one, here before "B", while append() places
         // it at the end.
         ds.insert();
         ds.field("NOME") = "new";
         ds.post();
         EXPECT_EQ(names(ds), "A new B C ");
         ds.move_to(1);
         ds.delete_row();
       },
       0, "A B C "},
      {"insert and append",
       [&] {
         ds.first();
         ds.insert();
         ds.field("NOME") = "0";
         ds.post();
         ds.append();
         ds.field("NOME") = "9";
         ds.post();
       },
       2, "0 A B C 9 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(ds.change_count(), c.changes);
    EXPECT_EQ(names(ds), c.shown);
    // Must bring back A, B and C exactly, because the next case addresses rows by position.
    ds.cancel_updates();
    EXPECT_EQ(ds.change_count(), 0);
    EXPECT_EQ(names(ds), "A B C ");
  }
  // Merged changes stay.
  ds.first();
  ds.delete_row();
  ds.merge_change_log();
  ds.cancel_updates();
  EXPECT_EQ(names(ds), "B C ");
}

TEST_F(ClientDataSetTest, DeleteAndInsertHooksRunAroundTheirChange) {
  std::string seen;
  ds.after_insert = [&](ClientDataSet& d) {
    seen += "insert ";
    // The hook runs inside append(), before the caller sets its own values: 7 stays on "keep",
    // while add() overwrites it with 1 on "go".
    d.field("VALOR") = 7;
  };
  ds.before_delete = [&](ClientDataSet& d) {
    if (d.field("NOME").as_string() == "keep") throw std::runtime_error("no");
  };
  ds.after_delete = [&](ClientDataSet&) { seen += "deleted "; };
  ds.append();
  ds.field("NOME") = "keep";
  ds.post();
  EXPECT_EQ(ds.field("VALOR").as_double(), 7);
  add("go", 1);
  // A throw from before_delete stops the deletion, so "keep" remains and after_delete does not
  // run; seen therefore holds a single "deleted".
  EXPECT_THROW(
      {
        ds.first();
        ds.delete_row();
      },
      std::runtime_error);
  ds.last();
  ds.delete_row();
  EXPECT_EQ(seen, "insert insert deleted ");
  EXPECT_EQ(ds.record_count(), 1);
}

TEST(ClientDataSetDecimal, AnExactDecimalReadsBackWithItsText) {
  // Needs its own dataset, as the fixture's is already open and refuses new fields.
  ClientDataSet ds{"cds"};
  ds.add_field("VALOR", Kind::Decimal);
  ds.create_dataset();
  ds.append();
  ds.field("VALOR") = Value::decimal("1234.50");
  ds.post();
  // The text takes a decimal comma and loses the trailing zero of "1234.50".
  EXPECT_EQ(ds.field("VALOR").as_string(), "1234,5");
  EXPECT_EQ(ds.field("VALOR").as_double(), 1234.5);
}
