#include "importers/fields.h"

#include <gtest/gtest.h>

#include "importers/bradesco_motivos.h"
#include "importers/motives.h"

using namespace importers;

TEST(ImporterFields, CutsByBytePositionBeforeDecodingAndReadsShortLinesAsBlanks) {
  // "AÇÚCAR" in Windows-1252: Ç is byte 0xC7 and Ú 0xDA, one byte each, so
  // "12" stands at bytes 8-9 whatever the accents decode to.
  const std::string line =
      "A\xC7\xDA"
      "CAR 12 ";
  EXPECT_EQ(cut(line, {1, 6}), "AÇÚCAR");
  EXPECT_EQ(cut(line, {8, 2}), "12");
  EXPECT_EQ(cut(line, {7, 4}), "12");  // trimmed, past the end read as blanks
  EXPECT_EQ(cut(line, {20, 6}), "");   // wholly past the end
}

TEST(ImporterFields, NumberCentsAndDateRules) {
  struct Case {
    const char* text;
    double number, cents;
  } numbers[] = {
      {"0000000012345", 12345, 123.45},
      {"", 0, 0},
      {"12A45", 0, 0},
      {"  000000250", 250, 2.5},
      {"12,5", 12.5, 0.125},
  };
  for (const auto& c : numbers) {
    EXPECT_EQ(number_of(c.text), c.number) << c.text;
    EXPECT_DOUBLE_EQ(cents_of(c.text), c.cents) << c.text;
  }

  EXPECT_EQ(date6_of("150324"), text::DateTime::from(2024, 3, 15));
  EXPECT_EQ(date8_of("15032024"), text::DateTime::from(2024, 3, 15));
  for (const char* none : {"000000", "", "      ", "310224", "1503", "15O324", "001324"})
    EXPECT_FALSE(date6_of(none)) << none;
  for (const char* none : {"00000000", "31022024", "150324"}) EXPECT_FALSE(date8_of(none)) << none;
}

TEST(ImporterFields, TwoDigitYearsFallInTheWindowStartingFiftyYearsBack) {
  EXPECT_EQ(full_year(24, 2026), 2024);
  EXPECT_EQ(full_year(76, 2026), 1976);  // the window's first year
  EXPECT_EQ(full_year(75, 2026), 2075);  // its last
  EXPECT_EQ(full_year(0, 2026), 2000);
}

TEST(ImporterMotives, BradescoTextsByOccurrenceAndMotiveCode) {
  const MotiveTable& t = bradesco_motivos();
  EXPECT_EQ(t.size(), 125u);
  struct Case {
    int occurrence;
    const char* field;  // positions 319-338, trimmed
    const char* text;
  } cases[] = {
      {2, "00", "Ocorrência aceita"},
      {3, "0810", "Nosso número inválido, Carteira inválida"},
      {3, "0800000000", "Nosso número inválido"},        // 00 has no text for 03: no separator
      {6, "0810", ""},                                   // occurrence without texts
      {2, "00000000000000000000", "Ocorrência aceita"},  // a repeated text is shown once
      {3, "0810080010", "Nosso número inválido, Carteira inválida"},
      {10, "141514", "Título Protestado, Título excluído"},
      {2, "0", ""},  // one character matches nothing
      {28, "0304", "Tarifa de sustação, Tarifa de protesto"},
      {2, "53", "Nº de inscrição do Sacador/avalista inválidos  (CPF/CGC)"},  // two blanks kept
  };
  for (const auto& c : cases)
    EXPECT_EQ(motive_text(t, two_character_codes, c.occurrence, c.field), c.text)
        << c.occurrence << " " << c.field;
  // Two codes with the same text: the text is shown once too.
  const MotiveTable same{{{1}, {{"01", "Igual"}, {"02", "Igual"}, {"03", "Outro"}}}};
  EXPECT_EQ(motive_text(same, two_character_codes, 1, "010302"), "Igual, Outro");
}

TEST(ImporterMotives, TwoCharacterCodesAreCutFromTheTrimmedFieldWithoutRetrimming) {
  EXPECT_EQ(two_character_codes("08 10"), (std::vector<std::string>{"08", "1", "0"}));
  EXPECT_EQ(two_character_codes("08  10"), (std::vector<std::string>{"08", "10"}));
  EXPECT_TRUE(two_character_codes("").empty());
}

TEST(ImporterMotives, ATableCanTakeTextsOfItsOwnOnTopOfAnother) {
  const MotiveTable finaxis = bradesco_motivos().with(
      {{{27}, {{"42", "Código para baixa/devolução via Telefinaxis inválido"}}}});
  EXPECT_EQ(*finaxis.find(27, "42"), "Código para baixa/devolução via Telefinaxis inválido");
  EXPECT_EQ(*bradesco_motivos().find(27, "42"),
            "Código para baixa/devolução via Telebradesco inválido");
  const MotiveTable any{{{}, {{"01", "Um"}}}};
  EXPECT_EQ(*any.find(99, "01"), "Um");
  EXPECT_EQ(any.find(99, "1"), nullptr);
}
