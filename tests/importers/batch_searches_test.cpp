// Searches and statements run for many lines at once: the answers are those of
// each line alone, and an import's statements do not grow with its lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "importers/batch_statement.h"
#include "importers/retorno_fixture.h"
#include "importers/retorno_rotinas.h"

using retorno_testing::record;
using retorno_testing::RetornoTest;

namespace {

using BatchSearchesTest = RetornoTest;

// A Bradesco detail line for the title key, its nosso número and the amount paid.
std::string detail(int title_key, const std::string& nosso_numero, const std::string& occurrence) {
  char seu_numero[32];
  std::snprintf(seu_numero, sizeof seu_numero, "0000000001%015d", title_key);
  return record({{1, "1"},
                 {21, "00090123400123456"},
                 {38, seu_numero},
                 {71, nosso_numero},
                 {109, occurrence},
                 {111, "150324"},
                 {176, "0000000000250"},
                 {189, "0000000000000"},
                 {254, "0000000010000"},
                 {296, "180324"},
                 {319, "00"},
                 {395, "000002"}});
}

}  // namespace

TEST_F(BatchSearchesTest, EachSetGetsItsOwnRowsWithItsValuesBoundAsGiven) {
  importers::BatchStatement batch(
      connection(),
      {"SELECT CAST(:TEXTO AS text) || '|' AS ECO, :NUMERO * 2 AS DOBRO, G",
       "  FROM generate_series(1, 2) G WHERE :NUMERO > 0 -- :NOT_A_PARAMETER '$1'"},
      {"TEXTO", "NUMERO"});
  const std::string awkward = "a'b\"c\\d, {x} $1";
  EXPECT_EQ(batch.add({awkward, 1.5}), 0);
  EXPECT_EQ(batch.add({"", 2.0}), 1);  // an empty text binds as NULL
  EXPECT_EQ(batch.add({"x", -1.0}), 2);
  EXPECT_EQ(batch.add({awkward, 1.5}), 0);  // a repeated set runs once
  EXPECT_EQ(batch.sets(), 3);
  batch.run();

  db::Query* row = batch.first_row(0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->field("ECO").as_string(), awkward + "|");
  EXPECT_EQ(row->field("DOBRO").as_double(), 3);
  EXPECT_EQ(row->field("G").as_int(), 1);  // the first of its rows
  row = batch.first_row(1);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->field("ECO").is_null());
  EXPECT_EQ(row->field("DOBRO").as_double(), 4);
  EXPECT_EQ(batch.first_row(2), nullptr);
  EXPECT_EQ(batch.first_number(2), 0);
}

TEST_F(BatchSearchesTest, TitlesOfManyLinesAreThoseOfEachLineAlone) {
  // Lines that stop at different ways of the search, in one call.
  const std::vector<TituloProcurado> lines = {
      {"", 237, 101, 0},             // 1: by key
      {"", 237, 201, 0},             // title 201 is of bank 341: none
      {"00000000123", 237, 201, 0},  // ... falls through to the digits: title 101
      {"", 237, 0, 0},
      {"0001-23", 237, 0, 0},  // 2: digits with punctuation
      {"456", 237, 0, 1},      // within the account
      {"456", 237, 0, 2},      // another account: 4, any account
      {"NÃO É NÚMERO", 237, 0, 0},
      {"", 237, 101, 0},  // a line asking what another asked
  };
  EXPECT_EQ(LocalizaTitulosRetorno(lines),
            (std::vector<double>{101, 0, 101, 0, 101, 102, 102, 0, 101}));
  EXPECT_TRUE(LocalizaTitulosRetorno({}).empty());
}

TEST_F(BatchSearchesTest, AccountsOfManyLinesAreThoseOfEachLineAlone) {
  sql("INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, "
      "codigo_empresa, numero_conta, ativa, codigo_empresa_banco) "
      "VALUES (5, 10, 5, '0099999', 'S', '0');"
      "INSERT INTO tarvo_fin.conta_corrente_retorno (sequencial_conta_corrente, codigo_carteira,"
      "  sequencial_conta_liquidacao) VALUES (2, 9, 5)");
  struct Case {
    ContaProcurada line;
    double conta, encontrada, caucionada;
  } cases[] = {
      {{"", 1, 237, 0, 0, 0}, 1, 1, 0},
      {{"", 2, 237, 0, 0, 0}, 1, 2, 1},         // caucionada, credited to account 1
      {{"", 2, 237, 0, 0, 9}, 5, 2, 1},         // portfolio 9 settles into account 5
      {{"", 3, 237, 12345, 0, 0}, 1, 1, 0},     // account 3 is of bank 341: by number
      {{"", 4, 237, 0, 0, 0}, 0, 0, 0},         // inactive
      {{"", 0, 237, 77777, 0, 0}, 1, 2, 1},     // by number
      {{"4567890", 0, 237, 0, 0, 0}, 1, 1, 0},  // by the company's code at the bank
      {{"000", 0, 237, 0, 0, 0}, 0, 0, 0},      // zeros name no company
      {{"", 0, 237, 123456, 0, 0}, 1, 1, 0},    // number followed by its digit
      {{"", 0, 237, 55555, 0, 0}, 0, 0, 0},     // inactive
  };
  std::vector<ContaProcurada> lines;
  for (const auto& c : cases) lines.push_back(c.line);
  const auto found = LocalizaContasRetorno(lines);
  ASSERT_EQ(found.size(), lines.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].conta, cases[i].conta) << i;
    EXPECT_EQ(found[i].encontrada, cases[i].encontrada) << i;
    EXPECT_EQ(found[i].caucionada, cases[i].caucionada) << i;
  }
}

TEST_F(BatchSearchesTest, AnImportSendsAsManyStatementsForManyLinesAsForFew) {
  // The same mix of lines (titles found by key, by digits, not at all), once
  // and ten times over: the rows repeat, the statements do not.
  const std::string mix = detail(101, "", "06") + "\r\n" + detail(0, "00000000456", "02") + "\r\n" +
                          detail(999, "00000009999", "06") + "\r\n";
  auto import_lines = [&](int copies, std::vector<std::string>& sent) {
    std::string bytes = retorno_testing::header_line() + "\r\n";
    for (int i = 0; i < copies; ++i) bytes += mix;
    prepara(write("CB150301.RET", bytes));
    connection().trace = [&](std::string_view s) { sent.emplace_back(s); };
    importa();
    connection().trace = nullptr;
  };
  std::vector<std::string> few, many;
  import_lines(1, few);
  ASSERT_EQ(rows().record_count(), 3);
  const std::string titles[] = {at(0, "SEQUENCIAL_TITULO_RECEBER"),
                                at(1, "SEQUENCIAL_TITULO_RECEBER"),
                                at(2, "SEQUENCIAL_TITULO_RECEBER")};
  EXPECT_EQ(titles[0], "101");
  EXPECT_EQ(titles[1], "102");
  EXPECT_EQ(titles[2], "0");                // no such title
  EXPECT_EQ(at(1, "VALOR_ABERTO"), "200");  // completed from its title

  import_lines(10, many);
  ASSERT_EQ(rows().record_count(), 30);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(at(i, "SEQUENCIAL_TITULO_RECEBER"), titles[i % 3]) << i;
  EXPECT_EQ(many.size(), few.size());
}

TEST_F(BatchSearchesTest, ATitleQueryThatCannotRunForManyRowsRunsForEachRow) {
  // Every column of every row of the fixture file.
  auto import_rows = [&] {
    importa();
    std::vector<std::string> values;
    for (int r = 0; r < rows().record_count(); ++r)
      for (const auto& c : host::colunas_retorno()) values.push_back(at(r, c.name.c_str()));
    return values;
  };
  prepara(fixture("CB150301.RET"));
  const auto together = import_rows();
  ASSERT_EQ(rows().record_count(), 4);

  // A closing ";" is fine for one row, not inside the statement for many.
  prepara(fixture("CB150301.RET"));
  form->localiza_titulo.sql.push_back(";");
  std::vector<std::string> sent;
  connection().trace = [&](std::string_view s) { sent.emplace_back(s); };
  const auto one_by_one = import_rows();
  connection().trace = nullptr;
  EXPECT_EQ(one_by_one, together);
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                          [](const std::string& s) { return s.find("VALOR_ABERTO") != s.npos; }),
            1 + 4);  // the failed one for all, then one per row
}
