// The text routines around the service's JSON: "\u" escapes, comma texts,
// base64, and the fixed formats of dates and amounts on the wire.
#include <gtest/gtest.h>

#include <string>

#include "webservice/base64.h"
#include "webservice/fmx_utils.h"
#include "webservice/lotes.h"
#include "webservice/mensagens.h"

namespace {

struct CasoHex {
  const char* entrada;
  const char* saida;
};

TEST(FmxUtils, ReplaceHexToStringCases) {
  const CasoHex casos[] = {
      {"a\\u00e7\\u00e3o \\u00e7", "ação ç"},  // ç twice, ã once: two passes
      {"sem escape", "sem escape"},
      {"fim\\u4", "fim"},  // fewer than four digits go with the "\u"
      {"x\\u20acy",
       "x\xc2\xac"
       "y"},                  // only the last two digits count
      {"\\u005cu0041", "A"},  // a produced backslash forms a new escape
      {"\\u0041\\u0041", "AA"},
  };
  for (const CasoHex& c : casos)
    EXPECT_EQ(TFMXUtils::ReplaceHexToString(c.entrada), c.saida) << c.entrada;
  EXPECT_THROW(TFMXUtils::ReplaceHexToString("\\uzzzz"), EConversao);
}

TEST(FmxUtils, HexToStringDropsTheFirstCharacterAndKeepsAHundred) {
  EXPECT_EQ(TFMXUtils::HexToString("414243"), "BC");
  EXPECT_EQ(TFMXUtils::HexToString("41424"), "B");  // a last odd digit is ignored
  EXPECT_EQ(TFMXUtils::HexToString(""), "");
  EXPECT_EQ(TFMXUtils::HexToString(std::string(2 * 150, '4') + "").size(), 100u);
}

TEST(FmxUtils, CommaTextHexAndAscii) {
  EXPECT_EQ(TFMXUtils::ReplaceCommaText("A1,\"B 2\",C3"), "A1,B 2,C3");
  EXPECT_EQ(TFMXUtils::StringToHex("A\n\xc3\xa9"), "410AE9");
  EXPECT_EQ(TFMXUtils::RemoveAcento("Ação €"), "Acao ?");
}

TEST(Base64, DecodesStandardAlphabetAndRefusesOtherText) {
  EXPECT_EQ(webservice::DecodificaBase64("TWFu"), "Man");
  EXPECT_EQ(webservice::DecodificaBase64("TWE="), "Ma");
  EXPECT_EQ(webservice::DecodificaBase64("TQ=="), "M");
  EXPECT_EQ(webservice::DecodificaBase64("TWFu\r\nTWFu"), "ManMan");
  EXPECT_EQ(webservice::DecodificaBase64("/+8="), "\xff\xef");
  EXPECT_EQ(webservice::DecodificaBase64(""), "");
  for (const char* ruim : {"TWF", "TW=u", "T===", "TW-u", "TQ==TQ=="})
    EXPECT_THROW(webservice::DecodificaBase64(ruim), std::invalid_argument) << ruim;
}

TEST(FormatosFixos, DatesAndAmountsOfTheAlterationBody) {
  EXPECT_EQ(webservice::DataComplemento("10/05/2024"), "10/05/2024");
  EXPECT_EQ(webservice::DataComplemento("1/6/2024 00:00:00"), "01/06/2024");
  EXPECT_EQ(webservice::ValorComplemento("1234,5"), "1.234,50");
  EXPECT_EQ(webservice::ValorComplemento("1.234.567,891"), "1.234.567,89");
  EXPECT_EQ(webservice::ValorComplemento("0,005"), "0,01");
  EXPECT_EQ(webservice::ValorComplemento("12"), "12,00");
  EXPECT_EQ(webservice::ValorComplemento("-3,1"), "-3,10");
  for (const char* ruim : {"31/02/2024", "10-05-2024", "", "aa/bb/cccc"})
    EXPECT_THROW(webservice::DataComplemento(ruim), std::invalid_argument) << ruim;
  const struct {
    const char* escrito;
    const char* enviado;
  } valores[] = {{"12,50", "12,50"}, {"1.234,50", "1.234,50"}, {"0,01", "0,01"}, {",5", "0,50"}};
  for (const auto& v : valores) EXPECT_EQ(webservice::ValorComplemento(v.escrito), v.enviado);
  // Dots only between groups of thousands: "12.50" is no amount (never 1.250,00).
  for (const char* ruim :
       {"", "1,2x", "abc", ",", "12.50", "1.2.3,4", "12,5x", "1.23,4", "1234.567"})
    EXPECT_THROW(webservice::ValorComplemento(ruim), std::invalid_argument) << ruim;
}

TEST(Mensagens, AProtocolIsOneSegmentOfTheResultsAddress) {
  EXPECT_EQ(webservice::SegmentoDeCaminho("ABC-123_x~"), "ABC-123_x~");
  EXPECT_EQ(webservice::SegmentoDeCaminho("a/b?c#d"), "a%2Fb%3Fc%23d");
  EXPECT_EQ(webservice::SegmentoDeCaminho(".."), "%2E%2E");
  EXPECT_EQ(webservice::SegmentoDeCaminho("é 1"), "%C3%A9%201");
}

TEST(Mensagens, IdsOfAQueryAndOfABody) {
  using webservice::ArrayIds;
  using webservice::ConsultaIds;
  EXPECT_EQ(ConsultaIds({"A1", "B2"}), "?IdIntegracao=A1,B2");
  EXPECT_EQ(ConsultaIds({"\"B 2\"", "x&y,z"}), "?IdIntegracao=B%202,x%26y%2Cz");
  EXPECT_EQ(ArrayIds({"A1", "B2"}), "[\"A1\",\"B2\"]");
  EXPECT_EQ(ArrayIds({"é\"1"}), "[\"\\u00e9\\\"1\"]");
  // A blank or a comma inside an id is escaped too; the separators are not.
  EXPECT_EQ(ArrayIds({"B 2", "x,y", "\\ ,"}), R"(["B\u00202","x\u002cy","\\\u0020\u002c"])");
  EXPECT_THROW(ArrayIds({"\xff"}), std::invalid_argument);
  // An empty line is a title without id: sent all the same, its answer decides.
  EXPECT_EQ(webservice::SeparaIds("A1\r\nB2\n\nC3"),
            (std::vector<std::string>{"A1", "B2", "", "C3"}));
  EXPECT_EQ(webservice::SeparaIds("A1\r\n\r\nB2\r\n"), (std::vector<std::string>{"A1", "", "B2"}));
  EXPECT_EQ(webservice::SeparaIds(""), std::vector<std::string>{});
}

}  // namespace
