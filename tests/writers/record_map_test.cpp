// The engine's field steps, one field per record over rows in memory: texts of
// one-byte characters take a shorter road than accented ones, and both must
// give what the bank layouts expect.
#include "writers/record_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/cp1252.h"
#include "platform/ui/abort.h"
#include "writers/writer_harness.h"

namespace {

using namespace writers;
using testing_support::WriterHarness;

struct StepCase {
  const char* value;
  Step step;
  const char* expected;  // UTF-8, as the record holds it before the code page
};

TEST(RecordMapSteps, PadCutTrimAndFoldWithAndWithoutAccents) {
  const std::vector<StepCase> cases = {
      // numeric with cut: trimmed, zeros in front, the first n kept
      {" 42 ", N(5), "00042"},
      {"123456", N(4), "1234"},
      {"\t7\r", N(3), "007"},
      {"Ação", N(6), "00Ação"},
      {"Ações", N(3), "Açõ"},
      {"42", N(0), ""},
      // alphanumeric with cut: blanks after
      {"ab", A(4), "ab  "},
      {"  José  ", A(6), "José  "},
      {"abcdef", A(3), "abc"},
      {"", A(2), "  "},
      // without the cut a number fits without its leading zeros, a text as it is
      {"00123456", N_whole(6), "123456"},
      {"ção", A_whole(5), "ção  "},
      // folding: accents, quotes and the rest kept
      {"D'Ávila \"SA\"", folded, "D Avila  SA "},
      {"Rua 7, nº 10-A", folded, "Rua 7, no 10-A"},
      // upper: every letter, accented ones included
      {"são paulo", upper, "SÃO PAULO"},
      {"sao paulo", upper, "SAO PAULO"},
      // pads that never cut: what fits, zeros counted from the first significant digit
      {"9", Z(3), "009"},
      {"09", Z(1), "9"},
      {" 123", Z(3), "123"},
      {"0000", Z(2), "00"},
      {"", Z(2), "00"},
      {"ç", S(3), "ç  "},
      // descriptive text: cut to its field, its start kept, never trimmed
      {"José da Silva", X(4), "José"},
      {" ab", X(2), " a"},
      {"ab", X(4), "ab  "},
      // characters of three bytes and malformed bytes: the whole routine's result
      // from that character on, whatever came before
      {"ação do € sr", upper, "AÇÃO DO € SR"},
      {"José”s “Ávila”", folded, "Jose s “Avila "},
      {"é\xFFé", upper, "É\xFFÉ"},
      {"é\xFFé", folded,
       "e\xFF"
       "e"},
      {"rua são joão, 100 - apto 12", upper, "RUA SÃO JOÃO, 100 - APTO 12"},
      {"Conceição d'Ávila e Gonçalves", folded, "Conceicao d Avila e Goncalves"},
      // over-long texts cut at a character, never inside one
      {"ÇÇÇÇÇÇÇÇÇÇ", A(9), "ÇÇÇÇÇÇÇÇÇ"},
      {"12345678901234567890", first(18), "123456789012345678"},
      {"aé€", last(2), "é€"},
      {" 1a2b3 ", digits, "123"},
      {"\t x y \r\n", trimmed, "x y"},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " -> " + c.expected);
    Layout layout;
    layout.length = 0;  // records of any length
    layout.numbering = Numbering::Counter;
    layout.per_row = {{Record{{lit("["), col("V") | c.step, lit("]")}, true}}};
    WriterHarness files;
    files.add({{"V", std::string(c.value)}});
    const auto records = WriterHarness::records(files.write(layout));
    ASSERT_EQ(records.size(), 1u);
    // The file is Windows-1252: compare against the expected text in that code page.
    WriterHarness expected_file;
    Layout plain;
    plain.length = 0;  // records of any length
    plain.numbering = Numbering::Counter;
    plain.per_row = {{Record{{lit("[" + std::string(c.expected) + "]")}, true}}};
    expected_file.add({{"V", std::string()}});
    EXPECT_EQ(records[0], WriterHarness::records(expected_file.write(plain))[0]);
  }
}

// The record of one row holding `value` in column V, formed by `field` between
// brackets, against the record of the expected text, both in the file's code page.
void expect_record(Field field, const std::string& value, const std::string& expected) {
  Layout layout;
  layout.length = 0;  // records of any length
  layout.numbering = Numbering::Counter;
  layout.per_row = {{Record{{lit("["), std::move(field), lit("]")}, true}}};
  WriterHarness files;
  files.add({{"V", value}});
  const auto records = WriterHarness::records(files.write(layout));
  ASSERT_EQ(records.size(), 1u);
  Layout plain;
  plain.length = 0;  // records of any length
  plain.numbering = Numbering::Counter;
  plain.per_row = {{Record{{lit("[" + expected + "]")}, true}}};
  WriterHarness expected_file;
  expected_file.add({{"V", std::string()}});
  EXPECT_EQ(records[0], WriterHarness::records(expected_file.write(plain))[0]);
}

TEST(RecordMapSteps, CapitalsFormatAndFoldingTogether) {
  // The usual text field: in capitals, trimmed and padded or cut to its width,
  // folded. Accents among plain letters, cuts before and after a long
  // character, signs that fold into letters, characters without a capital.
  struct Case {
    const char* value;
    std::vector<Step> steps;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"  josé da conceição d'ávila  ", {upper, A(30), folded}, "JOSE DA CONCEICAO D AVILA     "},
      {"rua são joão 100 apto 12", {upper, A(10), folded}, "RUA SAO JO"},
      {"abcdefgh ijklmnop é qrstuvwx", {upper, A(30), folded}, "ABCDEFGH IJKLMNOP E QRSTUVWX  "},
      {"o'brien \"x\"", {upper, A(12), folded}, "O BRIEN  X  "},
      {"1ª travessa", {upper, A(12), folded}, "1A TRAVESSA "},
      {"nº 5", {upper, folded}, "NO 5"},
      {"ação", {upper, N(6)}, "00AÇÃO"},
      {"Ação", {A(5), folded}, "Acao "},
      {"straße", {upper, A(7)}, "STRAßE "},
      {"ÿ", {upper}, "Ÿ"},
      // a character of three bytes past the cut is never looked at; before it,
      // the steps one by one
      {"pão€", {upper, A(3), folded}, "PAO"},
      {"€uro", {upper, A(5), folded}, "€URO "},
      {"é\xFFé", {upper, A(4)}, "É\xFFÉ "},
      // cuts inside a run of plain characters, short texts, plain characters
      // after an accent at the end of the text
      {"abcdefghijkl", {upper, A(5), folded}, "ABCDE"},
      {"joão paulo segundo", {upper, A(11), folded}, "JOAO PAULO "},
      {"sp", {upper, A(2), folded}, "SP"},
      {"ab", {upper, A(1)}, "A"},
      {"sé sp", {upper, A(4)}, "SÉ S"},
      {"xyzçab", {upper, A(8), folded}, "XYZCAB  "},
      {"abcdefghç", {upper, A(12), folded}, "ABCDEFGHC   "},
      // numbers: zeros in front, cut, or whole
      {" 0012 ", {N(6)}, "000012"},
      {"1234567", {N(6)}, "123456"},
      {"  012 ", {N_whole(2)}, "12"},
      {"", {N(3)}, "000"},
      // pads that never cut keep the blanks and controls at either end, and a
      // number too long as it stands drops its leading blanks and zeros
      {" 9", {Z(4)}, "00 9"},
      {" 0123", {Z(3)}, "123"},
      {"a\t", {S(4)}, "a\t  "},
      {"ação", {upper, Z(6)}, "00AÇÃO"},
      {" são paulo", {upper, X(3), folded}, " SA"},
      {"d'ávila e silva", {upper, X(9), folded}, "D AVILA E"},
      {"ab", {upper, X(4)}, "AB  "},
      {"nº", {upper, Z(4), folded}, "00NO"},
      {"d'ávila", {upper, S(9), folded}, "D AVILA  "},
      // the first n characters padded to n: cut, never trimmed
      {"  josé d'ávila  ", {first(8), upper, S(8), folded}, "  JOSE D"},
      {"ab ", {first(5), upper, S(5), folded}, "AB   "},
      {"são paulo", {first(3), S(3)}, "são"},
      {"pão€x", {first(3), upper, S(3), folded}, "PAO"},
      {"ab", {first(4), S(3)}, "ab "},
      {"abc", {first(0), S(0)}, ""},
      {" 12345", {first(4), Z(4)}, " 123"},
      {"12", {first(4), Z(4)}, "0012"},
      {"ção", {first(5), upper, Z(5)}, "00ÇÃO"},
      {"são paulo", {upper, first(4), S(4), folded}, "SAO "},
      {"são", {upper, first(2), upper, S(2)}, "SÃ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " -> " + c.expected);
    Field f = col("V");
    for (const Step& s : c.steps) f = std::move(f) | s;
    expect_record(f, c.value, c.expected);
  }
}

TEST(RecordMapSteps, AFieldInCapitalsStaysInCapitalsWhenFolded) {
  // Folding turns the ordinal signs into small letters; after upper they come out
  // as capitals, whatever steps stand between. Folded alone, the case is kept.
  Layout layout;
  layout.length = 0;  // records of any length
  layout.numbering = Numbering::Counter;
  layout.per_row = {
      {Record{{col("V") | first(20) | upper | S(20) | folded, lit("|"), col("V") | folded}}}};
  WriterHarness files;
  files.add({{"V", "Rua José, nº 12"}});
  files.add({{"V", "1ª travessa São João"}});
  EXPECT_EQ(WriterHarness::records(files.write(layout)),
            (std::vector<std::string>{"RUA JOSE, NO 12     |Rua Jose, no 12",
                                      "1A TRAVESSA SAO JOAO|1a travessa Sao Joao"}));
}

TEST(RecordMapSteps, StepsOfNestedFieldsDoNotDisturbEachOther) {
  // A joined field whose parts have steps of their own, inside a choice: each
  // level forms its text apart, row after row ("007" and "x " joined, trimmed
  // and zero-padded to 6 give "00007x").
  Layout layout;
  layout.length = 0;  // records of any length
  layout.numbering = Numbering::Counter;
  layout.per_row = {
      {Record{{choose([](writers::Run& r) { return r.text("K") == "1"; },
                      join({col("A") | N(3), col("B") | A(2)}) | N(6), col("A") | A(4))}}}};
  WriterHarness files;
  files.add({{"K", "1"}, {"A", "7"}, {"B", "x"}});
  files.add({{"K", "0"}, {"A", "7"}, {"B", "x"}});
  files.add({{"K", "1"}, {"A", "12345"}, {"B", ""}});
  EXPECT_EQ(WriterHarness::records(files.write(layout)),
            (std::vector<std::string>{"00007x", "7   ", "000123"}));
}

// Rows read column by column, for a source that cannot lend a whole row.
class ColumnByColumn final : public DataSource {
 public:
  explicit ColumnByColumn(DataSource& rows) : rows_(rows) {}
  void first() override { rows_.first(); }
  void next() override { rows_.next(); }
  bool eof() const override { return rows_.eof(); }
  int find(std::string_view name) const override { return rows_.find(name); }
  std::string text(int c) const override { return rows_.text(c); }
  bool is_null(int c) const override { return rows_.is_null(c); }
  bool is_text(int c) const override { return rows_.is_text(c); }
  double stored_number(int c) const override { return rows_.stored_number(c); }

 private:
  DataSource& rows_;
};

// Each row's own values reach its record, whether the rows lend a row at once
// or give one column at a time: plain, mapped and chosen fields, and a number
// read by a condition.
TEST(RecordMapRows, EveryRowIsReadWithOrWithoutItsValuesLentAtOnce) {
  Layout layout;
  layout.length = 0;  // records of any length
  layout.numbering = Numbering::Counter;
  layout.per_row = {{Record{
      {lit("1"), col("A") | N(5), col("B") | upper | A(6) | folded,
       choose([](writers::Run& r) { return r.number(Col("K")) > 0; }, col("A") | N(3), lit("---")),
       record_number() | N(3)}}}};
  const std::vector<std::string> expected = {"100042SAO   042001", "100007JOAO  ---002"};
  for (const bool lent : {true, false}) {
    SCOPED_TRACE(lent ? "values lent" : "column by column");
    WriterHarness files;
    files.add({{"A", "42"}, {"B", "são"}, {"K", "1"}});
    files.add({{"A", "7"}, {"B", "joão"}, {"K", "0"}});
    const auto records =
        WriterHarness::records(files.write(layout, 1, [lent](const Layout& l, const Job& job) {
          ColumnByColumn by_column(*job.rows);
          Job j = job;
          if (!lent) j.rows = &by_column;
          write_file(l, j);
        }));
    EXPECT_EQ(records, expected);
  }
}

// A record of 12 characters: "1", the field under test (four positions), and
// seven blanks; the row is title 8001-1's.
struct FitCase {
  const char* what;
  Field field;
  std::optional<std::string> value;
  std::string written;  // positions 2-5, or empty when the file stops
  std::string message;  // the one error shown when it stops
};

Layout twelve(Field field) {
  Layout l;
  l.length = 12;
  l.numbering = Numbering::Counter;
  l.per_row = {{Record{{lit("1"), std::move(field), blanks(7)}}}};
  return l;
}

std::string refusal(const std::string& value, const std::string& column) {
  return "O valor \"" + value + "\" de " + column +
         " não cabe nas posições 2-5 do registro 1 do título 8001-1. O arquivo não foi gerado.";
}

TEST(RecordLength, EveryValueFitsItsFieldOrTheFileStops) {
  const std::vector<FitCase> cases = {
      // descriptive text is cut to its field, its start kept
      {"long name", col("V") | upper | X(4) | folded, "são paulo", "SAO ", ""},
      {"short name", col("V") | X(4), "Ana", "Ana ", ""},
      // a zero-padded value counts without its leading zeros and blanks
      {"wallet 09 in one digit", join({col("V") | Z(1), blanks(3)}), "09", "9   ", ""},
      {"leading zeros", col("V") | Z(4), "000123", "0123", ""},
      {"the sign's blank", col("V") | Z(4), " 1234", "1234", ""},
      {"fits as it stands", col("V") | Z(4), " 123", " 123", ""},
      {"numeric FormataCampo without the cut", col("V") | N_whole(4), " 001234 ", "1234", ""},
      // empty and NULL zero-padded values are zeros
      {"empty number", col("V") | Z(4), "", "0000", ""},
      {"NULL number", col("V") | Z(4), std::nullopt, "0000", ""},
      {"NULL pattern", col("V") | pattern(4), std::nullopt, "0000", ""},
      {"NULL in a blank pad", col("V") | S(4), std::nullopt, "    ", ""},
      // a cut the map states stands
      {"N cuts", col("V") | N(4), "123456", "1234", ""},
      // what still does not fit stops the file
      {"amount", col("V") | Z(4), "12345", "", refusal("12345", "V")},
      {"amount through a pattern", col("V") | pattern(4), "12345", "", refusal("12345", "V")},
      {"negative amount", col("V") | pattern(4), "-12", "", refusal("-12", "V")},
      {"date of eight digits", col("V") | Z(4), "02072025", "", refusal("02072025", "V")},
      {"title number", col("V") | S(4), "8001-1", "", refusal("8001-1", "V")},
      {"species DM in one position", join({col("V") | S(1), blanks(3)}), "DM", "",
       "O valor \"DM\" de V não cabe nas posições 2-2 do registro 1 do título 8001-1. O arquivo "
       "não "
       "foi gerado."},
      {"in capitals", col("V") | upper | S(4), "abcde", "", refusal("ABCDE", "V")},
      {"number without a column",
       computed([](writers::Run&) { return std::string("12345"); }) | Z(4), "", "",
       "O valor \"12345\" não cabe nas posições 2-5 do registro 1 do título 8001-1. O arquivo "
       "não foi gerado."},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier file stands where the new one goes.
    WriterHarness files;
    {
      std::ofstream earlier(files.path, std::ios::binary);
      earlier << "earlier";
    }
    files.add({{"V", c.value}, {"NUMERO_TITULO", "8001-1"}});
    if (c.message.empty()) {
      const auto records = WriterHarness::records(files.write(twelve(c.field)));
      ASSERT_EQ(records.size(), 1u);
      EXPECT_EQ(records[0].size(), 12u);
      EXPECT_EQ(WriterHarness::at(records[0], 2, 5), text::encode_cp1252(c.written));
      EXPECT_TRUE(files.services.errors.empty());
    } else {
      EXPECT_THROW(files.write(twelve(c.field)), ui::Abort);
      EXPECT_EQ(files.services.errors, std::vector<std::string>{c.message});
      EXPECT_EQ(files.read(), "earlier");
      // Nothing beside it either.
      std::size_t names = 0;
      for (const auto& e : std::filesystem::directory_iterator(files.path.parent_path()))
        names += e.path().filename().string().rfind(files.path.filename().string(), 0) == 0;
      EXPECT_EQ(names, 1u);
    }
  }
}

TEST(RecordLength, ValuesFormedBeforeTheirRecordAndHeaderFields) {
  // A value kept before the header: its positions are not known yet.
  Layout kept_first = twelve(kept("k") | S(4));
  kept_first.once = {{"k", col("V") | Z(2)}};
  WriterHarness a;
  a.add({{"V", "123"}, {"NUMERO_TITULO", "8001-1"}});
  EXPECT_THROW(a.write(kept_first), ui::Abort);
  EXPECT_EQ(a.services.errors, std::vector<std::string>{"O valor \"123\" de V não cabe em 2 "
                                                        "posições. O arquivo não foi gerado."});
  // A header names no title; a CNAB 240 detail names its segment.
  Layout header = twelve(lit("    "));
  header.header = {Record{{lit("0"), col("V") | Z(4), blanks(7)}}};
  WriterHarness b;
  b.add({{"V", "12345"}, {"NUMERO_TITULO", "8001-1"}});
  EXPECT_THROW(b.write(header), ui::Abort);
  EXPECT_EQ(b.services.errors, std::vector<std::string>{"O valor \"12345\" de V não cabe nas "
                                                        "posições 2-5 do registro 0. O arquivo "
                                                        "não foi gerado."});
  Layout segment;
  segment.length = 240;
  segment.per_row = {{Record{
      {lit("0010001"), lit("3"), lit("00001"), lit("R"), lit("0"), col("V") | Z(4), blanks(221)}}}};
  WriterHarness c;
  c.add({{"V", "12345"}, {"NUMERO_TITULO", "8001-1"}});
  EXPECT_THROW(c.write(segment), ui::Abort);
  EXPECT_EQ(c.services.errors,
            std::vector<std::string>{"O valor \"12345\" de V não cabe nas posições 16-19 do "
                                     "registro 3 segmento R do título 8001-1. O arquivo não foi "
                                     "gerado."});
  // Positions count characters, not the bytes of an accented name before the field.
  Layout accented;
  accented.length = 16;
  accented.per_row = {{Record{{lit("1"), col("N") | X(4), col("V") | Z(4), blanks(7)}}}};
  WriterHarness d;
  d.add({{"N", "Ação"}, {"V", "12345"}, {"NUMERO_TITULO", "8001-1"}});
  EXPECT_THROW(d.write(accented), ui::Abort);
  EXPECT_EQ(d.services.errors, std::vector<std::string>{"O valor \"12345\" de V não cabe nas "
                                                        "posições 6-9 do registro 1 do título "
                                                        "8001-1. O arquivo não foi gerado."});
}

TEST(RecordLength, ARecordOfAnotherLengthNeverReachesTheFile) {
  // A map one character too long (a fault of the map, not of the data).
  Layout broken = twelve(col("V") | Z(4));
  broken.per_row[0].record.fields.push_back(lit("x"));
  const writers::WriterName writer("ex_gera_remessa_teste");
  WriterHarness files;
  {
    std::ofstream earlier(files.path, std::ios::binary);
    earlier << "earlier";
  }
  files.add({{"V", "1"}, {"NUMERO_TITULO", "8001-1"}});
  EXPECT_THROW(files.write(broken), ui::Abort);
  EXPECT_EQ(files.services.errors,
            std::vector<std::string>{"O registro 1 do título 8001-1 saiu com 13 caracteres em vez "
                                     "de 12 no gerador ex_gera_remessa_teste. O arquivo não foi "
                                     "gerado."});
  EXPECT_EQ(files.read(), "earlier");
  // The 444 variant's detail may have either of its two lengths, no other.
  for (const auto& [width, fits] : {std::pair{4, true}, std::pair{6, true}, std::pair{5, false}}) {
    Layout l = twelve(col("V") | S(width));
    l.per_row[0].record.variant_length = 14;
    WriterHarness h;
    h.add({{"V", "ab"}, {"NUMERO_TITULO", "8001-1"}});
    if (fits) {
      EXPECT_EQ(WriterHarness::records(h.write(l))[0].size(), 8u + static_cast<std::size_t>(width));
    } else {
      EXPECT_THROW(h.write(l), ui::Abort);
    }
  }
}

}  // namespace
