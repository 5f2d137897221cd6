/*
 * Checks database lookups, session key lists, sequences, the logo reader and a few text routines
 * against their exact results. The database tests share one fixture: it loads the module, connects
 * it as company 5 to a database made for that test, then records the SQL passed to the
 * connection's trace hook. A test usually prepares rows through run or a query of its own, calls
 * the routine, and compares the returned value, the recorded SQL or the rows left behind. The text
 * tests at the end use no fixture and need no database.
 */
#include "shared/db_routines.h"

#include <gtest/gtest.h>

#include <cctype>

#include "platform/db/query.h"
#include "platform/text/utf8.h"
#include "shared/settings.h"
#include "support/module_fixture.h"

using testing_support::ModuleTest;

namespace {

class DbRoutinesTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    connect("5");
    // The hook goes in after connecting, so sent starts empty and leaves out what loading and
    // connecting sent. A test can therefore assert that a refused call sent nothing.
    connection().trace = [this](std::string_view sql) { sent.emplace_back(sql); };
  }
  void run(const std::string& sql) {
    db::Query q(connection());
    q.sql = {sql};
    q.execute();
  }
  std::vector<std::string> sent;
};

}  // namespace

// The key value travels as $1 and the optional condition follows on its own line in parentheses,
// which keep an OR inside it from escaping the key comparison. A lookup that finds no row gives a
// Null value, not an empty string.
TEST_F(DbRoutinesTest, BuscaValorAddsTheConditionAsItsOwnLine) {
  db::Value v = BuscaValor("TARVO.CONFIG_TARVO", "VERSAO", "ID", "", db::Value(1));
  EXPECT_EQ(v.kind(), db::Kind::String);
  EXPECT_EQ(v.as_string(), "7.0");
  EXPECT_EQ(sent.back(), "SELECT VERSAO FROM TARVO.CONFIG_TARVO WHERE ID = $1");

  v = BuscaValor("TARVO.CONFIG_TARVO", "ID", "ID", "CALCULO_MORA = 'S'", db::Value(1));
  EXPECT_EQ(v.as_string(), "1");  // a number comes back as its text
  EXPECT_EQ(sent.back(),
            "SELECT ID FROM TARVO.CONFIG_TARVO WHERE ID = $1\nAND (CALCULO_MORA = 'S')");

  v = BuscaValor("TARVO.CONFIG_TARVO", "VERSAO", "ID", "CALCULO_MORA = 'N'", db::Value(1));
  EXPECT_EQ(v.kind(), db::Kind::Null);
  // The quotes stay part of the value compared with VERSAO, so the text matches no row and the OR
  // never becomes SQL.
  v = BuscaValor("TARVO.CONFIG_TARVO", "ID", "VERSAO", "", db::Value("x' OR '1'='1"));
  EXPECT_EQ(v.kind(), db::Kind::Null);  // a typed value is only ever bound
}

// Names cannot be bound as parameters, so the routines check them before building the statement.
// The empty sent list at the end proves that the exception comes before anything reaches the
// server.
TEST_F(DbRoutinesTest, NamesPastedIntoStatementsMustBePlainIdentifiers) {
  EXPECT_THROW(BuscaValor("TARVO.CONFIG_TARVO; DROP", "VERSAO", "ID", "", db::Value(1)),
               EIdentificadorInvalido);
  EXPECT_THROW(BuscaValor("TARVO.CONFIG_TARVO", "1 UNION SELECT", "ID", "", db::Value(1)),
               EIdentificadorInvalido);
  EXPECT_THROW(LeConfiguracao("versao FROM x --"), EIdentificadorInvalido);
  EXPECT_TRUE(sent.empty());
}

// Unlike BuscaValor, which gives ID back as text, this routine keeps the kind of the column.
// Column names work in either case, and an empty table gives Null.
TEST_F(DbRoutinesTest, LeConfiguracaoKeepsTheColumnsType) {
  EXPECT_EQ(LeConfiguracao("calculo_mora").as_string(), "S");
  EXPECT_EQ(LeConfiguracao("ID").kind(), db::Kind::Int8);
  run("DELETE FROM TARVO.CONFIG_TARVO");
  EXPECT_EQ(LeConfiguracao("calculo_mora").kind(), db::Kind::Null);
}

TEST_F(DbRoutinesTest, UserCompanyAndServerClock) {
  EXPECT_EQ(ObtemUsuarioBanco(), text::upper_ascii(testing_support::env_or_fail("TARVO_DB_USER")));
  const db::Value company = ObtemEmpresaAtual();
  EXPECT_EQ(company.kind(), db::Kind::Int32);
  EXPECT_EQ(company.as_int(), 5);
  const text::DateTime server = DataHoraServidor(), local = text::DateTime::now();
  // days() counts in days, so the limit 1/24/60 is one minute. The server and the test machine
  // must agree on the time to within that.
  EXPECT_LT(std::abs(server.days() - local.days()), 1.0 / 24 / 60);
}

// The kind of the value picks the column, not its content: 7 is accepted as UInt8 but refused as
// Int8. A refused kind must raise the error and leave no row.
TEST_F(DbRoutinesTest, GravaClausulaInChoosesTheColumnByType) {
  struct Case {
    db::Value value;
    const char* column;  // nullptr: refused
  } cases[] = {
      {db::Value(7), "NUMERO"},
      {db::Value(std::int16_t{7}), "NUMERO"},
      {db::Value(2.5), "NUMERO"},
      {db::Value::of_kind(db::Kind::UInt8, std::int64_t{7}), "NUMERO"},
      {db::Value::of_kind(db::Kind::Currency, 2.5), "NUMERO"},
      {db::Value(text::DateTime::from(2026, 12, 17)), "DATA"},
      {db::Value("ABC"), "CARACTER"},
      {db::Value(true), nullptr},
      {db::Value(std::int64_t{7}), nullptr},
      {db::Value::null(), nullptr},
      {db::Value(), nullptr},
      {db::Value::of_kind(db::Kind::Int8, std::int64_t{7}), nullptr},
  };
  for (const auto& c : cases) {
    // Clearing key 3 before each case makes the row count below depend on that case alone.
    LimpaClausulaIn(3);
    if (!c.column) {
      try {
        GravaClausulaIn(3, c.value);
        ADD_FAILURE() << db::kind_name(c.value.kind()) << " accepted";
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
      }
    } else {
      GravaClausulaIn(3, c.value);
    }
    db::Query q(connection());
    q.sql = {"SELECT NUMERO, DATA, CARACTER FROM TARVO.CLAUSULA_IN WHERE CHAVE = 3"};
    q.open();
    // The assertion ends the test on a wrong count, because the field checks below need a current
    // row.
    ASSERT_EQ(q.record_count(), c.column ? 1 : 0) << db::kind_name(c.value.kind());
    if (c.column) {
      // Exactly one of the three columns may be filled: for 2.5, NUMERO has a value while DATA and
      // CARACTER are null.
      for (const char* col : {"NUMERO", "DATA", "CARACTER"})
        EXPECT_EQ(q.field(col).is_null(), std::string(col) != c.column) << col;
      EXPECT_EQ(q.field(c.column).value(), c.value) << db::kind_name(c.value.kind());
    }
  }
  // The whole list is searched because later cases send more statements after the date's insert.
  // The text must match to the line break, and it names only the key and the chosen column.
  EXPECT_NE(std::find(sent.begin(), sent.end(),
                      "INSERT INTO TARVO.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( $1 , $2 )"),
            sent.end());
}

// Two sessions on one database write under the same key 0, interleaved. Neither the insert nor the
// select here mentions a session, so the database itself has to keep the rows apart. Clearing the
// key through the module must leave the other session's row in place.
TEST_F(DbRoutinesTest, KeyListsArePrivateToTheirSession) {
  db::Connection other;
  database.connect(other);
  testing_support::enable_role(other);
  auto write = [](db::Connection& c, int value) {
    db::Query q(c);
    q.sql = {"INSERT INTO TARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :v)"};
    q.param("v") = value;
    q.execute();
  };
  auto read = [](db::Connection& c) {
    db::Query q(c);
    // The order is fixed so that the result can be compared with a vector.
    q.sql = {"SELECT NUMERO FROM TARVO.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO"};
    q.open();
    std::vector<std::int64_t> out;
    for (; !q.eof(); q.next()) out.push_back(q.field("NUMERO").as_int());
    return out;
  };
  GravaClausulaIn(0, db::Value(1));
  write(other, 2);
  GravaClausulaIn(0, db::Value(3));
  EXPECT_EQ(read(connection()), (std::vector<std::int64_t>{1, 3}));
  EXPECT_EQ(read(other), (std::vector<std::int64_t>{2}));
  LimpaClausulaIn(0);
  EXPECT_TRUE(read(connection()).empty());
  EXPECT_EQ(read(other), (std::vector<std::int64_t>{2}));
}

// The rows of a session that ended are never seen by a later session, even one
// the server gives the same process number, and go when a session connects.
TEST_F(DbRoutinesTest, KeyListsOfEndedSessionsAreRemovedAtConnect) {
  GravaClausulaIn(4, db::Value(1));
  // Switches the connection to the given session identity and counts the rows visible to it. The
  // false argument makes the setting last beyond the transaction, so the identity stays switched
  // after the call and later writes are made under it.
  auto count_as = [this](const char* session) {
    db::Query set(connection());
    set.sql = {"SELECT set_config('tarvo.sessao', :s, false)"};
    set.param("s") = session;
    set.execute();
    db::Query q(connection());
    q.sql = {"SELECT COUNT(*) AS N FROM TARVO.CLAUSULA_IN"};
    q.open();
    return q.field("N").as_int();
  };
  // The connection's own identity must be read before count_as replaces it, since the test
  // switches back to it later.
  db::Query own(connection());
  own.sql = {"SELECT current_setting('tarvo.sessao') AS S"};
  own.open();
  const std::string live = own.field("S").as_string();
  // Without an '@' the substr below would take the whole text and the made-up identity would be
  // wrong, so the test stops here.
  ASSERT_NE(live.find('@'), std::string::npos) << live;

  // A row left by a session with this process number that ended earlier.
  const std::string ended = live.substr(0, live.find('@')) + "@1";
  // Called only for its switch of identity; the count is ignored. The next row, 2, is thereby
  // stored as the ended session's.
  count_as(ended.c_str());
  GravaClausulaIn(4, db::Value(2));
  EXPECT_EQ(count_as(live.c_str()), 1);  // not seen by the live session

  db::Connection later;
  database.connect(later);
  testing_support::enable_role(later);
  // The counts below follow connecting, taking the role and this call together, so they do not
  // tell which of the three removes the old rows.
  later.run_plain("CALL TARVO.SET_NLS_PARAMETERS()");
  EXPECT_EQ(count_as(ended.c_str()), 0);  // removed when the other session connected
  EXPECT_EQ(count_as(live.c_str()), 1);   // the live session's rows stay
}

// The database is a fresh copy for this test, so the sequence starts at 1 and the second call,
// with the name in lower case, gives 2. A missing sequence and a text that is no name raise the
// same exception.
TEST_F(DbRoutinesTest, ProximoValorSequenciaTrimsAndReportsTheTrimmedName) {
  EXPECT_EQ(ProximoValorSequencia("  TARVO_FIN.SQ_REMESSA  "), 1.0);
  EXPECT_EQ(ProximoValorSequencia("tarvo_fin.sq_remessa"), 2.0);
  for (const char* name : {"  TARVO_FIN.SQ_NADA ", " TARVO_FIN.SQ_REMESSA; DROP TABLE X "}) {
    try {
      ProximoValorSequencia(name);
      ADD_FAILURE() << name;
    } catch (const ESequenciaInexistente& e) {
      std::string trimmed(name);
      trimmed = trimmed.substr(trimmed.find_first_not_of(' '));
      trimmed = trimmed.substr(0, trimmed.find_last_not_of(' ') + 1);
      EXPECT_EQ(std::string(e.what()), "Sequence " + trimmed + " não existe!");
      EXPECT_FALSE(e.causa().empty());
    }
  }
}

// Both arguments are numbers, so swapping them would still compile. Looking up the reversed pair
// 3, 10 exposes a wrong binding order.
TEST_F(DbRoutinesTest, ExisteHomologacaoBoletoBindsAccountThenSpecies) {
  run("INSERT INTO TARVO_FIN.HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA) "
      "VALUES (10, 3)");
  EXPECT_TRUE(ExisteHomologacaoBoleto(10, 3));
  EXPECT_FALSE(ExisteHomologacaoBoleto(3, 10));
}

TEST_F(DbRoutinesTest, ObtemLogoEmpresaGivesThePictureOrNothing) {
  // A 2 x 3 BMP header (BITMAPINFOHEADER) with its pixels.
  std::string bmp = "BM";
  // Appends four bytes, lowest first, as BMP headers store numbers: 54 becomes 36 00 00 00 in
  // hexadecimal.
  auto le32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp += static_cast<char>(v >> (8 * i) & 0xFF);
  };
  // File size 78, a reserved zero, pixel offset 54, header size 40, width 2 and height 3. With
  // "BM" that makes 26 bytes, and the next line adds 52 zeros to reach 78.
  le32(54 + 24), le32(0), le32(54), le32(40), le32(2), le32(3);
  bmp += std::string(54 + 24 - bmp.size(), '\0');
  // The first call inserts company 5, the one the fixture connects with; later calls replace only
  // its logo. One row thus passes through a picture, a null and bytes that are no picture.
  auto store = [&](const db::Value& logo) {
    db::Query q(connection());
    q.sql = {"INSERT INTO TARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO)",
             "VALUES (5, 'Empresa', :logo)",
             "ON CONFLICT (CODIGO_EMPRESA) DO UPDATE SET LOGOTIPO = EXCLUDED.LOGOTIPO"};
    q.param("logo") = logo;
    q.execute();
  };
  EXPECT_EQ(ObtemLogoEmpresa(), nullptr);  // no company row
  store(db::Value::bytes(bmp));
  auto logo = ObtemLogoEmpresa();
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->width(), 2);
  EXPECT_EQ(logo->height(), 3);
  store(db::Value::null());
  EXPECT_EQ(ObtemLogoEmpresa(), nullptr);
  store(db::Value::bytes("not a picture"));
  EXPECT_EQ(ObtemLogoEmpresa(), nullptr);
}

// Replaced text is not searched again, or "aa" with "a" to "aa" would never end. An empty sought
// text changes nothing, and letter case matters.
TEST(TextReplacement, SubstituiOcorrencias) {
  struct Case {
    const char *text, *sought, *replacement, *expected;
  } cases[] = {
      {"1.234.567,00", ".", "", "1234567,00"},
      {"aa", "a", "aa", "aaaa"},
      {"abc", "", "x", "abc"},
      {"ABC", "b", "x", "ABC"},
      {"", "a", "b", ""},
      {"ação ação", "ação", "acao", "acao acao"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SubstituiOcorrencias(c.text, c.sought, c.replacement), c.expected) << c.text;
}

// Each character of the second argument is a separator by itself. Line breaks are dropped without
// splitting, a trailing separator gives a last empty piece, and an empty text gives no pieces at
// all.
TEST(TextSplitting, QuebraTexto) {
  using V = std::vector<std::string>;
  EXPECT_EQ(QuebraTexto("A|B|", "|"), (V{"A", "B", ""}));
  EXPECT_EQ(QuebraTexto("A\r\nB|C\rD\nE", "|"), (V{"AB", "CDE"}));
  EXPECT_EQ(QuebraTexto("", "|"), V{});
  EXPECT_EQ(QuebraTexto("||", "|"), (V{"", "", ""}));
  EXPECT_EQ(QuebraTexto("a;b|c", ";|"), (V{"a", "b", "c"}));
}

TEST(Scrambling, EmbaralhaTexto) {
  const std::string text = "CHAVE-123|ÁÇ";
  const std::string e1 = EmbaralhaTexto("E", text, "");
  // Two hexadecimal digits for the start value and two for each of the 12 characters give 26. The
  // text takes 14 bytes in UTF-8, so the count goes by characters, not bytes.
  ASSERT_EQ(e1.size(), 2 + 2 * 12u);
  for (char c : e1)
    EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::islower(c)) << e1;
  EXPECT_EQ(EmbaralhaTexto("D", e1, ""), text);
  bool differs = false;
  // Two random start values can coincide, so up to eight attempts are made before the result
  // counts as constant. Each attempt must also decode to the original text.
  for (int i = 0; i < 8 && !differs; ++i) {
    const std::string e2 = EmbaralhaTexto("E", text, "");
    EXPECT_EQ(EmbaralhaTexto("D", e2, ""), text);
    differs = e2 != e1;
  }
  EXPECT_TRUE(differs) << "the start value is not random";
  // The mode letter is case-sensitive: a lower-case one gives an empty result rather than an
  // error.
  EXPECT_EQ(EmbaralhaTexto("e", text, ""), "");
  EXPECT_EQ(EmbaralhaTexto("d", e1, ""), "");
  // With the start value 0 the first character is ((0 + 'A') mod M) xor the key's
  // first character ('S' of the sample key): 65 xor 83 = 0x12.
  EXPECT_EQ(EmbaralhaTexto("D", "0012", ""), "A");
  // The caller's key goes before the built-in one: 'k' = 107, 65 xor 107 = 0x2A.
  EXPECT_EQ(EmbaralhaTexto("D", "002A", "k"), "A");
  // A start value with no character after it is refused in the same way as digits that are not
  // hexadecimal.
  EXPECT_THROW(EmbaralhaTexto("D", "AB", ""), EConvertError);
  EXPECT_THROW(EmbaralhaTexto("D", "00ZZ", ""), EConvertError);
}
