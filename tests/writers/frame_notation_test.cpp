// The notation the CNAB 400/444 writers of many banks share: character ranges,
// number patterns and text routines as steps, numbers read with blanks as 0,
// strict 32-bit integers, cents, layouts chosen by item with their refusals,
// records without a line end, control characters inside a field, raw columns,
// a counter seeded from a column, a check before the header, a stop after a
// message, and statements looked up once or per row.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/abort.h"
#include "shared/errors.h"
#include "shared/text_routines.h"
#include "writers/cnab400_fields.h"
#include "writers/lookup_fields.h"
#include "writers/notation_extra.h"
#include "writers/number_fields.h"
#include "writers/writer_harness.h"

namespace {

using namespace writers;
using testing_support::WriterHarness;

// The one record a layout of `fields` writes for a row holding V.
std::string one_record(std::vector<Field> fields, std::optional<std::string> v,
                       std::vector<std::string> numbers = {}) {
  Layout layout;
  layout.length = 0;  // records of any length
  layout.numbering = Numbering::Counter;
  layout.per_row = {{Record{std::move(fields), true}}};
  WriterHarness h(std::move(numbers));
  h.add({{"V", v}});
  const auto recs = WriterHarness::records(h.write(layout));
  return recs.empty() ? "<none>" : recs[0];
}

std::string shout(std::string_view t) {
  return "<" + std::string(t) + ">";
}

TEST(FrameNotation, CharacterRangesPatternsAndTextRoutines) {
  const struct {
    std::optional<std::string> value;
    Step step;
    std::string expected;  // Windows-1252, as the file holds it
  } cases[] = {
      {"12345678000195", chars(9, 12), "0001"},
      {"12345678000195", chars(13, 14), "95"},
      {"1234567890", chars(9, 12), "90"},
      {"123", chars(9, 12), ""},
      {"Conceição", chars(7, 8), "\xe7\xe3"},
      {"S3010", from_char(2), "3010"},
      {"", from_char(2), ""},
      {"0000000000059", pattern(13), "0000000000059"},
      {"150,5", pattern(13), "0000000000151"},
      {"150,4", pattern(4), "0150"},
      {"1234567890123456", pattern(16), "1234567890123456"},
      {"007", pattern(1), "7"},
      // eight digits at a time and the rest one by one, or the general reading
      // from the first byte that is not a digit
      {"98765432", pattern(8), "98765432"},
      {"123456789012345", pattern(15), "123456789012345"},
      {"000000010000000", pattern(8), "10000000"},
      {"12345678,5", pattern(8), "12345679"},
      {"1234567,5", pattern(7), "1234568"},
      {"12345678 ", pattern(8), "12345678"},
      {" 42", pattern(3), "042"},
      {"", pattern(3), "000"},
      {"  ", pattern(3), "000"},
      {std::nullopt, pattern(2), "00"},
      {"abc", text_routine(shout), "<abc>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.value_or("NULL") + " -> " + c.expected);
    EXPECT_EQ(one_record({lit("["), col("V") | c.step, lit("]")}, c.value), "[" + c.expected + "]");
  }
  // Bytes just past either end of the digits, in an eight-byte run or after one.
  for (const char* text : {"1x", "1234567:", "/2345678", "12345678:", "1234567890123:5"})
    EXPECT_THROW(one_record({col("V") | pattern(3)}, text), EConvertError) << text;
}

TEST(FrameNotation, NumbersReadBlankAsZeroAndRoundHalfAwayFromZero) {
  const struct {
    std::optional<std::string> text;
    bool number_column;
    std::string at_4_digits;
  } reads[] = {
      {std::nullopt, false, "0000"}, {"", false, "0000"},      {"   ", false, "0000"},
      {"12,5", false, "0013"},       {"-0,5", false, "-0001"}, {std::nullopt, true, "0000"},
      {"2", true, "0002"},
  };
  for (const auto& r : reads) {
    const std::vector<std::string> numbers =
        r.number_column ? std::vector<std::string>{"V"} : std::vector<std::string>{};
    EXPECT_EQ(
        one_record({computed([](writers::Run& run) { return digit_pattern(run.number("V"), 4); })},
                   r.text, numbers),
        r.at_4_digits)
        << r.text.value_or("NULL");
  }
  EXPECT_THROW(
      one_record({computed([](writers::Run& run) { return digit_pattern(run.number("V"), 4); })},
                 "1.2.3"),
      EConvertError);

  const struct {
    double value;
    int zeros;
    std::string pattern;
  } patterns[] = {{0.5, 1, "1"},
                  {1.5, 1, "2"},
                  {2.5, 1, "3"},
                  {-0.5, 1, "-1"},
                  {199.999, 4, "0200"},
                  {12345, 3, "12345"},
                  {180000, 13, "0000000180000"}};
  for (const auto& p : patterns) EXPECT_EQ(digit_pattern(p.value, p.zeros), p.pattern) << p.value;

  // ArredondaValor sends an exact half to the even cent; then the cents as digits.
  const struct {
    double value;
    std::string cents;
  } cents[] = {{ArredondaValor(2, 20.0 / 30), "067"},
               {ArredondaValor(2, 100.0 / 30), "333"},
               {ArredondaValor(2, 0.125), "012"},
               {1234.5, "123450"},
               {0, "000"}};
  for (const auto& c : cents) EXPECT_EQ(cents_digits(c.value), c.cents) << c.value;
}

TEST(FrameNotation, StrictIntegersOf32Bits) {
  const struct {
    std::optional<std::string> text;
    const char* expected;  // nullptr: a conversion error
  } cases[] = {{"012", "12"},
               {"2147483647", "2147483647"},
               {"-5", "-5"},
               {"+7", "7"},
               {"2147483648", nullptr},
               {"", nullptr},
               {std::nullopt, nullptr},
               {"12.5", nullptr},
               {"1 2", nullptr}};
  for (const auto& c : cases) {
    if (c.expected)
      EXPECT_EQ(one_record({int32_text("V")}, c.text), c.expected);
    else
      EXPECT_THROW(one_record({int32_text("V")}, c.text), EConvertError) << c.text.value_or("NULL");
  }
}

TEST(FrameNotation, NotEmptyIsTheTextAsItComes) {
  const Field f = unless_empty("V", lit("yes"), lit("no"));
  EXPECT_EQ(one_record({f}, "  "), "yes");
  EXPECT_EQ(one_record({f}, "a"), "yes");
  EXPECT_EQ(one_record({f}, ""), "no");
  EXPECT_EQ(one_record({f}, std::nullopt), "no");
}

TEST(FrameNotation, RawColumnsAndControlCharactersInsideAField) {
  EXPECT_EQ(one_record({lit("["), cnab400::raw("V", 4, true), lit("]")}, std::nullopt), "[0000]");
  EXPECT_EQ(one_record({lit("["), cnab400::raw("V", 4, false), lit("]")}, ""), "[    ]");
  // A number as its digits, zeros in front, without the blank the statement
  // leaves for a sign; a text as it comes, blanks after.
  EXPECT_EQ(one_record({lit("["), cnab400::raw("V", 4, true), lit("]")}, "12"), "[0012]");
  EXPECT_EQ(one_record({lit("["), cnab400::raw("V", 4, true), lit("]")}, " 0012"), "[0012]");
  EXPECT_EQ(one_record({lit("["), cnab400::raw("V", 4, true), lit("]")}, " 12"), "[0012]");
  EXPECT_EQ(one_record({lit("["), cnab400::raw("V", 4, false), lit("]")}, "ab"), "[ab  ]");
  // A column holding CR LF and "8" ends the line and begins the next record.
  Layout layout;
  layout.length = 0;  // records of any length
  layout.per_row = {{Record{{lit("1"), col("V"), lit("0")}, true}}};
  WriterHarness h;
  h.add({{"V", "\r\n8"}});
  EXPECT_EQ(h.write(layout), "1\r\n80\r\n");
}

TEST(FrameNotation, LayoutsChosenByItemAndTheRefusalModel) {
  Layout cnab400, cnab444;
  cnab400.length = 0;  // records of any length
  cnab444.length = 0;  // records of any length
  cnab400.items = {1};
  cnab400.refusals = refusals_for("a Factoring Kobold");
  cnab400.refusals.by_item = {{2, "only 400"}};
  cnab400.header = {Record{{lit("400")}}};
  cnab444 = cnab400;
  cnab444.items = {2};
  cnab444.header = {Record{{lit("444")}}};
  const struct {
    int item;
    std::string with_444, without_444, message;
  } cases[] = {
      {0, "", "", "Layout \"CNAB240\" não disponível para a Factoring Kobold."},
      {1, "400\r\n", "400\r\n", ""},
      {2, "444\r\n", "", "only 400"},
      {3, "", "", "Layout não disponível para a Factoring Kobold."},
      {-1, "", "", "Layout não disponível para a Factoring Kobold."},
  };
  for (const auto& c : cases) {
    WriterHarness both, alone;
    std::ofstream(both.path) << "an older file";
    EXPECT_EQ(both.write(cnab400, c.item,
                         [&](const Layout&, const Job& job) {
                           write_chosen({&cnab400, &cnab444}, job);
                         }),
              c.with_444)
        << c.item;
    EXPECT_EQ(alone.write(cnab400, c.item), c.without_444) << c.item;
    const std::vector<std::string> shown =
        c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message};
    EXPECT_EQ(both.services.errors, c.item == 2 ? std::vector<std::string>{} : shown) << c.item;
    EXPECT_EQ(alone.services.errors, shown) << c.item;
  }
  // A layout that ignores the item never refuses.
  Layout any = cnab400;
  any.items = {};
  for (const int item : {0, 3, -1}) EXPECT_EQ(WriterHarness().write(any, item), "400\r\n");
}

TEST(FrameNotation, TailWithoutLineEndCounterSeedCheckAndStop) {
  Layout layout;
  layout.length = 0;  // records of any length
  layout.numbering = Numbering::Counter;
  layout.header = {Record{{lit("0"), record_number() | Z(3)}}};
  layout.per_row = {{Record{{lit("1"), record_number() | Z(3)}}}};
  layout.trailer = {Record{{lit("9"), record_number() | Z(3)}}, Record{{blanks(3)}, false}};
  WriterHarness plain;
  plain.add({{"SEQ", "000041"}});
  EXPECT_EQ(plain.write(layout), "0001\r\n1002\r\n9003\r\n   ");

  layout.counter_start = [](writers::Run& r) { return r.integer("SEQ") - 1; };
  WriterHarness seeded;
  seeded.add({{"SEQ", "000041"}});
  EXPECT_EQ(seeded.write(layout), "0041\r\n1042\r\n9043\r\n   ");
  WriterHarness empty;
  empty.declare({{"SEQ", "1"}});
  EXPECT_EQ(empty.write(layout), "0001\r\n9002\r\n   ");  // no row: from 0, no error

  layout.check = [](writers::Run& r) -> std::optional<std::string> {
    if (r.text("SEQ").size() == 6) return std::nullopt;
    return "Sequência de " + std::to_string(r.text("SEQ").size()) + " posições.";
  };
  WriterHarness refused;
  std::ofstream(refused.path) << "an older file";
  refused.add({{"SEQ", "41"}});
  EXPECT_EQ(refused.write(layout), "");
  EXPECT_EQ(refused.services.errors, std::vector<std::string>{"Sequência de 2 posições."});

  Layout stopping;
  stopping.length = 0;  // records of any length
  stopping.header = {Record{{lit("0")}}};
  stopping.per_row = {{Record{{computed([](writers::Run& r) -> std::string {
    if (r.text("V") == "bad") stop_with(r, "Título inválido.");
    return r.text("V");
  })}}}};
  WriterHarness stopped;
  std::ofstream(stopped.path) << "an older file";
  stopped.add({{"V", "ok"}});
  stopped.add({{"V", "bad"}});
  EXPECT_THROW(stopped.write(stopping), ui::Abort);
  EXPECT_EQ(stopped.read(), "an older file");
  EXPECT_EQ(stopped.services.errors, std::vector<std::string>{"Título inválido."});
}

TEST(FrameNotation, ValuesFormedForEveryRowAreThatRowsOwn) {
  // A value formed per row serves the detail and the condition of an optional
  // record; a row whose value is empty never sees the one before.
  Layout layout;
  layout.length = 0;  // records of any length
  layout.numbering = Numbering::Counter;
  layout.each_row = {
      {"code", when([](writers::Run& r) { return !r.text("V").empty(); }, lit("7") | Z(2))}};
  layout.per_row = {{Record{{lit("1"), kept("code") | S(2)}}},
                    {Record{{lit("3")}}, [](writers::Run& r) { return !r.kept("code").empty(); }}};
  WriterHarness h;
  h.add({{"V", "x"}});
  h.add({{"V", ""}});
  EXPECT_EQ(h.write(layout), "107\r\n3\r\n1  \r\n");
}

TEST(FrameNotation, NamedCountersWithOffsets) {
  // A batch of two records per row: the batch header opens it, each record
  // carries its sequence in the batch, the batch trailer counts its records
  // with header and trailer (+2), the file trailer counts the batches.
  Layout layout;
  layout.length = 0;  // records of any length
  layout.numbering = Numbering::Counter;
  layout.header = {Record{{lit("B")}, true, {"batch"}, {"batches"}}};
  layout.per_row = {{Record{{lit("P"), counter("batch") | Z(2)}, true, {}, {"batch"}}},
                    {Record{{lit("Q"), counter("batch") | Z(2)}, true, {}, {"batch"}}}};
  layout.trailer = {Record{{lit("T"), counter("batch", 2) | Z(2)}},
                    Record{{lit("F"), counter("batches") | Z(2), record_number() | Z(2)}}};
  WriterHarness h;
  h.add({{"V", "1"}});
  h.add({{"V", "2"}});
  EXPECT_EQ(h.write(layout), "B\r\nP01\r\nQ02\r\nP03\r\nQ04\r\nT06\r\nF0107\r\n");
}

TEST(FrameNotation, StatementsLookedUpOnceOrPerRow) {
  const Field lookup = look_up("Q_Entidade", {{"CPF", col("CPF")}}, {"NOME", "UF"}, "e.");
  Layout once;
  once.length = 0;  // records of any length
  once.numbering = Numbering::Counter;
  once.once = {{"", lookup}};
  once.per_row = {{Record{{kept("e.NOME"), lit("/"), kept("e.UF")}},
                   [](writers::Run& r) { return found("e.")(r); }}};
  Layout per_row = once;
  per_row.once = {};
  per_row.per_row = {{Record{{lookup, kept("e.NOME"), lit("/"), kept("e.UF")}}}};
  for (const bool each_row : {false, true}) {
    WriterHarness h;
    h.services.rows["Q_Entidade|1"] = {{"NOME", "ANA"}, {"UF", "SP"}};
    h.add({{"CPF", "1"}});
    h.add({{"CPF", "2"}});
    const std::string bytes = h.write(each_row ? per_row : once);
    if (each_row) {
      EXPECT_EQ(bytes, "ANA/SP\r\n/\r\n");  // the second row finds nothing: emptied
      EXPECT_EQ(h.services.looked_up, (std::vector<std::string>{"Q_Entidade|1", "Q_Entidade|2"}));
    } else {
      EXPECT_EQ(bytes, "ANA/SP\r\nANA/SP\r\n");
      EXPECT_EQ(h.services.looked_up, std::vector<std::string>{"Q_Entidade|1"});
    }
  }
}

TEST(FrameNotation, TheRowsStatementParameters) {
  Layout layout;
  layout.length = 0;  // records of any length
  layout.once = {{"banco", statement_parameter("CODIGO_BANCO")}};
  layout.header = {Record{{kept("banco") | Z(3)}}};
  WriterHarness h;
  h.services.rows[std::string(kStatementParameters) + "|"] = {{"CODIGO_BANCO", "33"}};
  h.declare({{"V", "1"}});
  EXPECT_EQ(h.write(layout).substr(0, 5), "033\r\n");
}

}  // namespace
