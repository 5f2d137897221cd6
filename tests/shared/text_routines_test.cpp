/*
 * Pins down the exact results of the text and rounding routines, mostly with tables of input and
 * expected output that run in a loop. No database or loaded module is needed. The accent tests
 * share one table of folded characters: one test checks that its characters change, another that
 * those outside it do not. The number tests depend on the module-wide decimal separator, which a
 * guard sets and puts back so that the order of tests does not matter.
 */
#include "shared/text_routines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/text/format.h"
#include "platform/text/utf8.h"

namespace {

// Separators, letters and blanks vanish without a trace, so a text with no digit gives an empty
// result, not an error.
TEST(TextRoutines, SomenteDigitosKeepsAsciiDigitsOnly) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"1.234-5/6 x", "123456"},
      {"abc", ""},
      {"", ""},
      {"12.345.678/0001-90", "12345678000190"},
      {"٣४²3", "3"},  // other scripts' digits and superscripts are dropped
  };
  for (const Case& c : cases) EXPECT_EQ(SomenteDigitos(c.in), c.out) << c.in;
}

// A negative count is treated as zero.
TEST(TextRoutines, GeraEspacos) {
  EXPECT_EQ(GeraEspacos(-3), "");
  EXPECT_EQ(GeraEspacos(0), "");
  EXPECT_EQ(GeraEspacos(5), "     ");
  EXPECT_EQ(GeraEspacos(400), std::string(400, ' '));
}

// Every character the fold changes, grouped by its replacement.
struct FoldRow {
  // UTF-8 text whose characters all fold to the one replacement, so folding never changes the
  // number of characters.
  const char* characters;
  char replacement;
};
// The last row folds to a blank instead of a letter, quotes included. Both accent tests read this
// table, so a change to the folding has to be entered here.
constexpr FoldRow kFoldRows[] = {
    {"ÀÁÂÃÄÅÆ", 'A'},   {"¦ªàáâãäåæ", 'a'},
    {"ß", 'b'},         {"Ç", 'C'},
    {"¢ç", 'c'},        {"Ð", 'D'},
    {"ÈÉÊË", 'E'},      {"èéêë", 'e'},
    {"ƒ", 'f'},         {"¡ÌÍÎÏ", 'I'},
    {"ìíîï", 'i'},      {"Ñ", 'N'},
    {"ñ", 'n'},         {"ÒÓÔÕÖØ", 'O'},
    {"§°ºòóôõöø", 'o'}, {"Œ", 'R'},
    {"œŠ", 'S'},        {"ÙÚÛ", 'U'},
    {"µùúû", 'u'},      {"ÝŸ", 'Y'},
    {"¥ýÿ", 'y'},       {"Ž", 'Z'},
    {"ž", 'z'},         {"²", '2'},
    {"³", '3'},         {"\"'£¤©¬±¶¼½¾¿Þ÷þ”†‡", ' '},
};

TEST(TextRoutines, RetiraAcentosFoldsEveryTableCharacter) {
  std::size_t total = 0;
  for (const FoldRow& row : kFoldRows) {
    // Counts characters, not bytes: the first row has 7 characters in 14 bytes and must become
    // seven times 'A'.
    const std::size_t n = text::length(row.characters);
    total += n;
    EXPECT_EQ(RetiraAcentos(row.characters), std::string(n, row.replacement)) << row.characters;
  }
  // Catches a row that was lost or shortened, which the loop alone would not notice. Change it
  // together with the table.
  EXPECT_EQ(total, 93u);
}

TEST(TextRoutines, RetiraAcentosKeepsEveryOtherCharacter) {
  std::u32string folded;
  for (const FoldRow& row : kFoldRows) folded += text::to_u32(row.characters);
  // All of U+0000 to U+017F and a few typographic characters beyond.
  std::u32string others;
  // The range starts at U+0000, so the text holds a zero byte and is passed as a std::string,
  // whose length does not stop there.
  for (char32_t cp = 0; cp < 0x180; ++cp)
    if (folded.find(cp) == std::u32string::npos) others += cp;
  others += U"“‘’–—…€™•‰\U0001F600";
  const std::string text = text::to_utf8(others);
  EXPECT_EQ(RetiraAcentos(text), text);
  // These are written out by hand and do not depend on the table: adding Ü to both the table and
  // the routine would still fail here.
  EXPECT_EQ(RetiraAcentos("Üü¨«»×ð·¹š\u00A0\u00AD"), "Üü¨«»×ð·¹š\u00A0\u00AD");
}

// Each quote becomes a blank, so the quoted XV ends up with two blanks on either side. The en dash
// is outside the table and stays.
TEST(TextRoutines, RetiraAcentosTexts) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"SÃO JOSÉ D'ÁGUA", "SAO JOSE D AGUA"},
      {"Müller", "Müller"},
      {"Nº 5", "No 5"},
      {"", ""},
      {"RUA \"XV\" 1º ANDAR – SALA 2", "RUA  XV  1o ANDAR – SALA 2"},
      {"CONCEIÇÃO\xFF", "CONCEICAO\xFF"},  // a malformed byte is kept
  };
  for (const Case& c : cases) EXPECT_EQ(RetiraAcentos(c.in), c.out) << c.in;
}

// Sets the module's decimal separator for the life of the guard.
class DecimalSeparatorGuard {
 public:
  // The old separator is saved before the body overwrites it; the destructor puts it back even
  // when a test leaves early.
  explicit DecimalSeparatorGuard(char separator)
      : saved_(text::format_settings().decimal_separator) {
    text::format_settings().decimal_separator = separator;
  }
  ~DecimalSeparatorGuard() { text::format_settings().decimal_separator = saved_; }

 private:
  char saved_;
};

// Points are dropped first and the comma then marks the decimals: "1.2.3,4" becomes 123,4 and so
// 123.4. Text that is still no number, such as one with two commas, gives the default. The default
// 7 is not the value of any valid case, so the two cannot be confused.
TEST(TextRoutines, TextoParaValorWithDecimalComma) {
  DecimalSeparatorGuard comma(',');
  struct Case {
    const char* in;
    double expected;
  } cases[] = {
      {"1.234,56", 1234.56},
      {"12,5", 12.5},
      {"abc", 7},
      {"", 7},
      {"1,2,3", 7},
      {"-1.000", -1000},
      {"1.2.3,4", 123.4},
      {"0012", 12},
      {"12.5", 125},  // the point is a
                      // thousands
                      // separator wherever
                      // it stands
      {"R$ 5", 7},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TextoParaValor(c.in, 7), c.expected) << c.in;
}

// With the point as decimal separator all five texts give the default, even a plain "3".
TEST(TextRoutines, TextoParaValorWithDecimalPointGivesTheDefault) {
  DecimalSeparatorGuard point('.');
  for (const char* in : {"1.234,56", "12,5", "12.5", "3", ""})
    EXPECT_EQ(TextoParaValor(in, 7), 7) << in;
}

// The value is scaled by a power of ten, rounded to an integer with ties going to the even one,
// and scaled back. For 0.125 and 2 places, 12.5 becomes 12 and gives 0.12, while 0.375 gives 37.5,
// 38 and 0.38. The double 0.15 lies just under 0.15, so its extended product stays below 1.5 and
// gives 0.1; a product in double would be exactly 1.5 and give 0.2.
TEST(TextRoutines, ArredondaValorTiesToEvenOnTheExtendedProduct) {
  struct Case {
    std::uint8_t places;
    double value;
    double expected;
  } cases[] = {
      {0, 2.5, 2},
      {0, 3.5, 4},
      {0, -2.5, -2},
      {0, -3.5, -4},
      {2, 0.125, 0.12},
      {2, 0.375, 0.38},
      {2, 1234.5678, 1234.57},
      {2, -0.004, 0},
      {3, 1.0005, 1.0},  // 1.0005 is stored below the tie
      // The double product of these would land on a tie; the extended one does not.
      {1, 0.15, 0.1},
      {1, 0.45, 0.5},
      {1, 1.05, 1.1},
      {0, 9.2e18, 9.2e18},
      {20, 0.0123, 0.0123},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ArredondaValor(c.places, c.value), c.expected) << int(c.places) << " " << c.value;
}

// The limit applies to the scaled product, not to the value: 1e17 alone would fit, but with 2
// places it becomes 1e19, above the int64 maximum of about 9.22e18. Infinity and NaN fail with the
// same error.
TEST(TextRoutines, ArredondaValorFailsWhenTheProductDoesNotFit64Bits) {
  struct Case {
    std::uint8_t places;
    double value;
  } cases[] = {
      {0, 9.3e18},
      {0, -9.3e18},
      {2, 1e17},
      {255, 1},
      {0, std::numeric_limits<double>::infinity()},
      {0, std::numeric_limits<double>::quiet_NaN()},
  };
  for (const Case& c : cases) {
    try {
      ArredondaValor(c.places, c.value);
      ADD_FAILURE() << "no error for " << c.value;
    } catch (const EInvalidOp& e) {
      EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
  }
  EXPECT_EQ(ArredondaValor(0, -0x1p63), -0x1p63);  // the lowest int64 still fits
  // 2 to the power 63 is one more than the highest int64, so the range is not symmetric.
  EXPECT_THROW(ArredondaValor(0, 0x1p63), EInvalidOp);
}

// Positions start at 1. A start outside the text or a count below 1 leaves the text unchanged, and
// a count that runs past the end removes only what is there: from "ABCDEF", start 4 and count 100
// leave "ABC".
TEST(TextRoutines, ExcluiTrecho) {
  struct Case {
    const char* in;
    int start;
    int count;
    const char* out;
  } cases[] = {
      {"ABCDEF", 2, 3, "AEF"},
      {"ABC", 5, 1, "ABC"},
      {"ABC", 4, 1, "ABC"},
      {"ABC", 3, 1, "AB"},
      {"ABC", 0, 2, "ABC"},
      {"ABC", -1, 2, "ABC"},
      {"ABC", 1, 0, "ABC"},
      {"ABC", 1, -1, "ABC"},
      {"ABCDEF", 4, 100, "ABC"},
      {"ABC", 1, 3, ""},
      {"", 1, 1, ""},
      {"AÇÃOé", 2, 2, "AOé"},  // positions count characters, not bytes
      {"ÇÃ€x", 3, 1, "ÇÃx"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExcluiTrecho(c.in, c.start, c.count), c.out)
        << c.in << " " << c.start << " " << c.count;
}

// Each piece is cut with its separator still attached and trimmed in that state, so blanks in
// front go while blanks before the separator stay. Only then is a "*" removed. What follows the
// last separator is added untrimmed if it is not empty; a text without a separator is added whole,
// which is why "" gives one empty piece but "*" gives none.
TEST(TextRoutines, SeparaPorCaractere) {
  struct Case {
    char32_t separator;
    const char* in;
    std::vector<std::string> out;
  } cases[] = {
      {U'*', "LINHA1*LINHA2*", {"LINHA1", "LINHA2"}},
      {U'*', "SEM", {"SEM"}},
      {U'*', "", {""}},
      {U'*', "AB *CD", {"AB ", "CD"}},            // blanks before the separator stay
      {U'*', "  A*\t B \r\n*", {"A", "B \r\n"}},  // trimmed before the "*" goes
      {U'*', "A**B", {"A", "B"}},                 // empty pieces are skipped
      {U'*', "*", {}},
      {U'*', "A* rest  ", {"A", " rest  "}},  // the rest is added unchanged
      {U'*', "  SEM  ", {"  SEM  "}},
      {U'|', "A*B|C", {"AB|", "C"}},  // pieces keep a separator other than "*"
      {U'§', "ÁB§ÇD", {"ÁB§", "ÇD"}},
  };
  for (const Case& c : cases) {
    // The old entry shows that the routine empties the list before filling it.
    std::vector<std::string> list{"stale"};
    SeparaPorCaractere(c.separator, c.in, list);
    EXPECT_EQ(list, c.out) << c.in;
  }
}

}  // namespace
