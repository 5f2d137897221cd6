#include "platform/db/client_dataset.h"

#include <gtest/gtest.h>

namespace {

using db::ClientDataSet;
using db::Kind;
using db::Value;

class ClientDataSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ds.add_field("NOME", Kind::String, 5);
    ds.add_field("VALOR", Kind::Float64);
    ds.add_field("FLAG", Kind::Int32);
    ds.add_field("DATA", Kind::Date);
    ds.create_dataset();
  }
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
  EXPECT_THROW(ds.field("NOME") = "X", db::DataSetError);
  EXPECT_THROW(ds.post(), db::DataSetError);
  EXPECT_THROW(ds.field("NADA"), db::DataSetError);
  EXPECT_FALSE(ds.find_field("nada"));
  EXPECT_EQ(ds.find_field("flag")->name(), "FLAG");
  EXPECT_THROW(ds.add_field("X", Kind::String), db::DataSetError);  // open
}

TEST_F(ClientDataSetTest, ValuesAreConvertedToTheFieldsType) {
  ds.append();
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
  EXPECT_TRUE(ds.eof());
  ds.move_to(1);
  EXPECT_EQ(ds.field("NOME").as_string(), "b");
  ds.first();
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
  EXPECT_THROW(ds.post(), std::runtime_error);
  EXPECT_EQ(ds.state(), ClientDataSet::State::Insert);
  ds.field("NOME") = "X";
  ds.post();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(ds.record_count(), 1);
}
