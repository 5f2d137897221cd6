// The importers of the Itaú CNAB 400 layout and its variants, on lines built
// at the positions of the Itaú return detail (Itaú "Cobrança CNAB 400"
// return: record type "1" at 1, company identification at 18-29 with the
// account at 24-28, seu número at 38-62, nosso número at 63-70, occurrence at
// 109-110 and its date at 111-116, document number at 117-126, expenses at
// 176-188, discount at 241-253, amount paid at 254-266, credit date at
// 296-301, error codes at 378-385, sequence at 395-400).
#include <gtest/gtest.h>

#include "importers/importer_routines.h"
#include "importers/retorno_fixture.h"
#include "platform/ui/abort.h"

namespace {

using retorno_testing::record;
using Fields = std::vector<std::pair<int, std::string>>;
using Importer = void (*)(TF_ArquivoRetornoDetalhe**);

// Itaú settles on occurrence 06; banks 336, 653, 643, 208, 399 and 409 are
// known; account 60 of bank 643 is caucionada.
const char* const kBankSql = R"sql(
INSERT INTO tarvo_fin.banco (codigo_banco, nome) VALUES (336, 'C6'), (653, 'Voiter'),
  (643, 'Pine'), (208, 'UBS'), (399, 'HSBC'), (409, 'Unibanco') ON CONFLICT DO NOTHING;
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)
VALUES (60, 643, '0643', '0');
INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia,
  codigo_empresa, numero_conta, digito, ativa, cobranca_caucionada)
VALUES (60, 60, 5, '64300', '1', 'S', 1);
INSERT INTO tarvo_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao,
  liquida_titulo)
VALUES (341, 2, 6, 1);
)sql";

// Header for the tests that write the bytes of their file themselves.
const std::string kHeader = retorno_testing::cnab400_header(341);

// Title 201 of account 3 (seu número: account key 3, title key 201),
// occurrence 06 on 15/03/2024, expenses 2.50, discount 1.00, paid 100.00,
// credit on 18/03/2024, sequence 2.
std::string detail(const Fields& changes = {}) {
  // The defaults let one line serve several layouts. The seu número is two keys side by side, ten
  // digits for the account and fifteen for the title. The twelve digits at 18-29 give "01234" at
  // 24-28 and "12345" from 25 on, so two importers reading an account number find different ones
  // in the same line. `changes` are laid over these fields.
  return retorno_testing::changed(record({{1, "1"},
                                          {18, "050100012345"},
                                          {38, "0000000003000000000000201"},
                                          {63, "00000123"},
                                          {109, "06"},
                                          {111, "150324"},
                                          {117, "NF-201    "},
                                          {176, "0000000000250"},
                                          {241, "0000000000100"},
                                          {254, "0000000010000"},
                                          {296, "180324"},
                                          {395, "000002"}}),
                                  changes);
}

// Shares one line builder and one way to run among importers of different banks. Importers that
// read other positions, such as Kobold and Pine, get those fields through changes or a record of
// their own.
class ItauLayoutTest : public retorno_testing::RetornoTest {
 protected:
  // Must be set before SetUp, when the fixture prepares the database with it.
  ItauLayoutTest() { more_sql = kBankSql; }
  // Bank and item default to Itaú's CNAB 400; a case of another bank passes its own code, since
  // some importers refuse a header of a different bank.
  void run(Importer importer, const std::vector<std::string>& details, int bank = 341,
           int item = 1) {
    importa_cnab400(importer, bank, details, item);
  }
};

TEST_F(ItauLayoutTest, Jan00ReadsTheDetail) {
  run(ImportaRetornoCobrancaItauVersaoJan00, {detail()});
  ASSERT_EQ(rows().record_count(), 1);
  // The column takes the document number at 117-126, trimmed. The keys at 38-62 are used to find
  // the account and the title, checked by the next lines.
  EXPECT_EQ(at(0, "SEU_NUMERO"), "NF-201");
  EXPECT_EQ(at(0, "NOSSO_NUMERO"), "00000123");
  EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "201");
  EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), "3");
  EXPECT_EQ(at(0, "DATA_MOVIMENTO"), "15/03/2024");
  EXPECT_EQ(at(0, "DATA_OPERACAO"), "15/03/2024");
  EXPECT_EQ(at(0, "DATA_CREDITO"), "18/03/2024");
  EXPECT_EQ(at(0, "VALOR_DESPESA"), "2,5");
  EXPECT_EQ(at(0, "VALOR_PAGO"), "102,5");  // the expenses are added
  EXPECT_EQ(at(0, "LINHA"), "2");
  EXPECT_EQ(at(0, "EXECUTA_MOV_BANCARIO"), "1");
}

TEST_F(ItauLayoutTest, DiscountOfALineWithoutTitle) {
  // Zero keys and a nosso número that no title has leave the line without a title, so the 100
  // cents at 241-253 stand as read.
  run(ImportaRetornoCobrancaItauVersaoJan00,
      {detail({{38, "0000000000000000000000000"}, {63, "99999999"}})});
  ASSERT_EQ(rows().record_count(), 1);
  EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "0");
  EXPECT_EQ(at(0, "VALOR_DESCONTO"), "1");
}

// Expenses are added to the amount paid only when they are above zero: 100 + 2.50 gives 102.5,
// while -2.50 leaves 100. A zero or blank credit date stays empty and is not replaced by the
// occurrence date.
TEST_F(ItauLayoutTest, AmountsAndDates) {
  struct Case {
    Fields changes;
    const char* paid;
    const char* credit;
    const char* operation;
  } cases[] = {
      {{{176, "0000000000000"}}, "100", "18/03/2024", "15/03/2024"},  // no expenses
      {{{176, "-000000000250"}}, "100", "18/03/2024", "15/03/2024"},  // none to add
      {{{296, "000000"}}, "102,5", "", "15/03/2024"},
      {{{296, "      "}, {111, "000000"}}, "102,5", "", ""},
  };
  for (const auto& c : cases) {
    // Clears the rows of the case before, so that the checks can see only what this import wrote.
    emptied(rows());
    run(ImportaRetornoCobrancaItauVersaoJan00, {detail(c.changes)});
    ASSERT_EQ(rows().record_count(), 1);
    EXPECT_EQ(at(0, "VALOR_PAGO"), c.paid);
    EXPECT_EQ(at(0, "DATA_CREDITO"), c.credit);
    EXPECT_EQ(at(0, "DATA_OPERACAO"), c.operation);
  }
}

// The occurrence chooses the table and the codes are then looked up two characters at a time,
// their texts in the order of the codes. Codes the table does not have add nothing, not even a
// separator: "0301" under occurrence 03 gives the text of 03 alone.
TEST_F(ItauLayoutTest, MotiveTablesByOccurrence) {
  struct Case {
    const char* occurrence;
    const char* codes;
    const char* text;
  } cases[] = {
      {"16", "21      ", "TÍTULO NÃO REGISTRADO NO SISTEMA"},
      {"16", "0621    ", "NOSSO NÚMERO IGUAL A ZEROS , TÍTULO NÃO REGISTRADO NO SISTEMA"},
      {"16", "26      ", "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
      {"03", "0301    ", "NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
      {"17", "04      ", "SIGLA DO ESTADO INVÁLIDA"},
      {"03", "04      ", "SIGLA DO ESTADO INVÁLIDA"},
      {"06", "0304    ", ""},                                  // no table for the occurrence
      {"16", "  2104  ", "TÍTULO NÃO REGISTRADO NO SISTEMA"},  // 04 is not in table C
  };
  for (const auto& c : cases) {
    emptied(rows());
    run(ImportaRetornoCobrancaItauVersaoJan00, {detail({{109, c.occurrence}, {378, c.codes}})});
    ASSERT_EQ(rows().record_count(), 1) << c.codes;
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), c.text) << c.occurrence << " " << c.codes;
  }
}

// The error-log row depends on the whole motive text, not on the presence of code 21: "0621"
// yields the same text with another in front of it and writes no log row. It also depends on the
// importer, as UBS Pactual reads the same text and logs nothing.
TEST_F(ItauLayoutTest, ErrorLogRowForAnInstructionOnAnUnregisteredTitle) {
  const char* const kNotRegistered = "TÍTULO NÃO REGISTRADO NO SISTEMA";
  const std::string message =
      "Instrução Rejeitada! Verifique se ela foi registrada no Banco e em caso afirmativo, "
      "corrija antes de Processar! ";
  struct Case {
    Importer importer;
    int bank;
    const char* codes;
    int log_rows;
    const char* motive;
  } cases[] = {
      {ImportaRetornoCobrancaItauVersaoJan00, 341, "21      ", 1, kNotRegistered},
      {ImportaRetornoCobrancaItauNovoCNAB400, 341, "21      ", 1, kNotRegistered},
      {ImportaRetornoCobrancaC6Bank, 336, "21              ", 1, kNotRegistered},
      // led by another text
      {ImportaRetornoCobrancaItauVersaoJan00, 341, "0621    ", 0,
       "NOSSO NÚMERO IGUAL A ZEROS , TÍTULO NÃO REGISTRADO NO SISTEMA"},
      {ImportaRetornoCobrancaVoiter, 653, "21      ", 0, ""},  // Voiter writes none
      // UBS Pactual reads the same text and writes none either
      {ImportaRetornoCobrancaUbsPactual, 208, "21      ", 0, kNotRegistered},
  };
  for (const auto& c : cases) {
    emptied(rows());
    // The error log is a data set apart from the return rows and has to be emptied as well, or the
    // counts would add up over the cases.
    emptied(form->erros);
    // The sequence is 7 although the detail is the second line of the file, which shows that the
    // log takes its line number from 395-400 and not from the place in the file.
    run(c.importer, {detail({{109, "16"}, {378, c.codes}, {395, "000007"}})}, c.bank);
    ASSERT_EQ(rows().record_count(), 1) << c.bank << " " << c.codes;
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), c.motive) << c.bank << " " << c.codes;
    ASSERT_EQ(form->erros.record_count(), c.log_rows) << c.bank << " " << c.codes;
    // Without a log row there is no current record whose fields could be checked.
    if (c.log_rows == 0) continue;
    form->erros.first();
    EXPECT_EQ(form->erros.field("LINHA").as_string(), "7");
    EXPECT_EQ(form->erros.field("MENSAGEM").as_string(), message);
    EXPECT_FALSE(form->erros.field("ID_LOG_RETORNO_ERRO").is_null());
  }
}

TEST_F(ItauLayoutTest, AnErrorLogRowThatFailsIsCancelledAndTheReturnRowStays) {
  // The import's log row is gone: the error-log row fails after its number is
  // taken.
  prepara(write("CB150301.RET", kHeader + "\r\n" + detail({{109, "16"}, {378, "21      "}}) +
                                    "\r\n" + detail({{395, "000003"}}) + "\r\n"),
          341);
  // Stands between prepara and importa because the log row must be gone when the import reaches
  // the first detail, but the form has to be prepared with it. The first detail then asks for an
  // error-log row that cannot be written.
  emptied(form->log);
  importa(ImportaRetornoCobrancaItauVersaoJan00);
  // Both lines stay: the failed log row takes back neither its own return row nor the one that
  // follows.
  EXPECT_EQ(rows().record_count(), 2);
  EXPECT_EQ(form->erros.record_count(), 0);
  // Browse shows that the half-made record was cancelled; a data set left in insert or edit mode
  // would carry it into the next operation.
  EXPECT_EQ(form->erros.state(), db::ClientDataSet::State::Browse);
  // The line was imported: it is told under a heading of its own.
  ASSERT_FALSE(driver.shown().empty());
  const std::string told = driver.shown().back().text;
  // Only the beginning is compared, since the reason for the failure follows the line number.
  EXPECT_TRUE(
      told.starts_with("Linhas do arquivo de retorno importadas cujo registro de erro não "
                       "pôde ser gravado:\rLinha 2: "))
      << told;
  // A line that was imported must not also be told as one that was not, in any message shown.
  for (const auto& shown : driver.shown())
    EXPECT_EQ(shown.text.find("não foram importadas"), std::string::npos) << shown.text;
}

TEST_F(ItauLayoutTest, ALostConnectionTakesBackTheErrorLogRowsWithTheReturnRows) {
  // Lines 2 to 4 post their return rows and error-log rows; the session ends
  // when line 5 is reached.
  std::string bytes = kHeader + "\r\n";
  for (int line = 2; line <= 6; ++line)
    bytes +=
        detail({{109, "16"}, {378, "21      "}, {395, "00000" + std::to_string(line)}}) + "\r\n";
  // Taken before the import starts, while the session still answers; the callback needs it to end
  // that same session.
  const int pid = backend_pid();
  prepara(write("CB150301.RET", bytes), 341);
  form->progresso.on_change = [&](const ui::ProgressBar& p) {
    if (p.position() == 5) end_session(pid);
  };
  // A try block instead of EXPECT_THROW, because the text of the error is checked too. ADD_FAILURE
  // is reached only if the import returns as if nothing had happened.
  try {
    importa(ImportaRetornoCobrancaItauVersaoJan00);
    ADD_FAILURE() << "the import went on without its connection";
  } catch (const db::Error& e) {
    // Compared up to the opening bracket; what follows is the detail of the lost connection, which
    // is not fixed.
    EXPECT_TRUE(std::string(e.what()).starts_with(
        "A conexão com o banco de dados foi perdida na linha 5 do arquivo de retorno; a "
        "importação foi interrompida e nenhuma linha foi importada. ("))
        << e.what();
  }
  EXPECT_EQ(rows().record_count(), 0);
  EXPECT_EQ(form->erros.record_count(), 0);
  // No visible rows is not enough: a change still pending in the data set could be sent later, so
  // the change count must be zero as well.
  EXPECT_EQ(form->erros.change_count(), 0);
  EXPECT_TRUE(driver.shown().empty());  // the error is the one message
}

TEST_F(ItauLayoutTest, TheHeaderMustCarryTheBankTheManualFixes) {
  // Itaú and HSBC fix their code at 77-79; Kobold's files carry no fixed code.
  struct Case {
    Importer importer;
    int header_bank;
    int rows;
  } cases[] = {
      {ImportaRetornoCobrancaItauVersaoJan00, 237, 0},
      {ImportaRetornoCobrancaItauNovoCNAB400, 237, 0},
      {ImportaRetornoCobrancaHSBC, 341, 0},
      {ImportaRetornoCobrancaKobold, 237, 1},
  };
  for (const auto& c : cases) {
    // Kept as a lambda so that the same call can be made under EXPECT_THROW or plainly, as the
    // case asks.
    const auto import = [&] {
      // The header is passed as a line of its own, which lets its bank differ from the 341 the
      // import is prepared for. HSBC shows that the importer's own code counts: a header of 341
      // agrees with the prepared bank and is still refused.
      importa_linhas(c.importer, {retorno_testing::cnab400_header(c.header_bank), detail()}, 341);
    };
    if (c.rows == 0)
      EXPECT_THROW(import(), ui::Abort) << c.header_bank;  // refused with a message
    else
      import();
    // Checked after a refusal too: the header is judged before any detail becomes a row.
    EXPECT_EQ(rows().record_count(), c.rows) << c.header_bank;
  }
}

// Item 2 is read by Jan00 and C6 but not by the Novo CNAB 400 importer or Voiter, and item 3 is
// not read by Jan00. The line is the same throughout, so the item alone decides.
TEST_F(ItauLayoutTest, LayoutItemsReadByEachImporter) {
  struct Case {
    Importer importer;
    int bank;
    int item;
    int rows;
  } cases[] = {
      {ImportaRetornoCobrancaItauVersaoJan00, 341, 2, 1}, {ImportaRetornoCobrancaC6Bank, 336, 2, 1},
      {ImportaRetornoCobrancaItauNovoCNAB400, 341, 2, 0}, {ImportaRetornoCobrancaVoiter, 653, 2, 0},
      {ImportaRetornoCobrancaItauVersaoJan00, 341, 3, 0},
  };
  for (const auto& c : cases) {
    emptied(rows());
    run(c.importer, {detail()}, c.bank, c.item);
    EXPECT_EQ(rows().record_count(), c.rows) << c.bank << " item " << c.item;
  }
}

TEST_F(ItauLayoutTest, C6ReadsElevenCharactersAndEightCodes) {
  // Seven codes and two blanks fill the sixteen characters at 378-393, just short of the sequence
  // at 395. The eleven digits at 63 run past the eight that Itaú reads.
  const std::string line = detail({{63, "12345678901"}, {109, "03"}, {378, "01020304050607  "}});
  run(ImportaRetornoCobrancaC6Bank, {line}, 336);
  ASSERT_EQ(rows().record_count(), 1);
  EXPECT_EQ(at(0, "NOSSO_NUMERO"), "12345678901");
  EXPECT_EQ(at(0, "MOTIVO_REJEICAO"),
            "NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO, SIGLA DO ESTADO "
            "INVÁLIDA, PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO, VALOR DO "
            "TÍTULO MAIOR QUE 10.000.000,00");
  // The same line read as Itaú: the nosso número ends at 70, giving "12345678", and the codes end
  // at 385, leaving 01 to 04. Only 03 and 04 have texts, so the two further texts of C6 come from
  // the codes after 385.
  run(ImportaRetornoCobrancaItauVersaoJan00, {line});
  ASSERT_EQ(rows().record_count(), 1);
  EXPECT_EQ(at(0, "NOSSO_NUMERO"), "12345678");
  EXPECT_EQ(at(0, "MOTIVO_REJEICAO"),
            "NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO, SIGLA DO ESTADO "
            "INVÁLIDA");
}

// Code 55 has a text only under occurrence 03; under 16 and 17 the same code leaves the motive
// empty.
TEST_F(ItauLayoutTest, VoiterExplainsRejectedEntriesOnly) {
  struct Case {
    const char* occurrence;
    const char* text;
  } cases[] = {{"03", "CEP irregular"}, {"16", ""}, {"17", ""}};
  for (const auto& c : cases) {
    emptied(rows());
    run(ImportaRetornoCobrancaVoiter, {detail({{109, c.occurrence}, {378, "55      "}})}, 653);
    ASSERT_EQ(rows().record_count(), 1);
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), c.text) << c.occurrence;
  }
}

// A line without seu número keys finds its account by the other ways: Itaú by
// the account number at 24-28 (the default line's "01234"), HSBC by the one at
// 25-35 ("12345"); the others by the company identification alone, at their
// own positions: Unibanco 18-28 ("05010001234"; an account number read would
// find account 64 first), Pine 18-37, UBS Pactual 18-29, Kobold 23-30
// ("0012345").
TEST_F(ItauLayoutTest, AccountsFoundWithoutTheSeuNumero) {
  // The stored numbers have no leading zeros while the fields do, as '1234' against "01234", so
  // the match has to disregard them. Account 64 is a decoy: its number 12345 is what a read of
  // 25-35 would give for Unibanco, whose right answer is account 63 by company identification.
  sql(R"sql(
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)
VALUES (61, 341, '0341', '0'), (62, 399, '0399', '0'), (63, 409, '0409', '0'),
  (67, 208, '0208', '0');
INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia,
  codigo_empresa, numero_conta, digito, ativa, identificacao_empresa_cobranca)
VALUES (61, 61, 5, '1234', '1', 'S', NULL), (62, 62, 5, '12345', '1', 'S', NULL),
       (63, 63, 5, '40900', '1', 'S', '05010001234'), (64, 63, 5, '12345', '1', 'S', NULL),
       (65, 61, 5, '34100', '1', 'S', '12345'), (66, 60, 5, '64301', '1', 'S', '643001'),
       (67, 67, 5, '20800', '1', 'S', '208001');
)sql");
  struct Case {
    Importer importer;
    int bank;
    // Pine's twenty characters fill 18-37 exactly. For UBS Pactual the X's begin at 30, so reading
    // past 29 would spoil the identification and account 67 would not be found.
    Fields changes;
    const char* account;
  } cases[] = {
      {ImportaRetornoCobrancaItauVersaoJan00, 341, {}, "61"},
      {ImportaRetornoCobrancaHSBC, 399, {}, "62"},
      {ImportaRetornoCobrancaUnibanco, 409, {}, "63"},
      {ImportaRetornoCobrancaPine, 643, {{18, "00000000000000643001"}}, "66"},
      {ImportaRetornoCobrancaUbsPactual, 208, {{18, "000000208001XXXXXXXX"}}, "67"},
      {ImportaRetornoCobrancaKobold, 341, {}, "65"},
  };
  for (const auto& c : cases) {
    emptied(rows());
    // Zero keys and a nosso número of nines, long enough for Pine's fourteen positions, rule out
    // finding the account by key or by title.
    Fields f{{38, "0000000000000000000000000"}, {63, "99999999999999"}};
    // Appended after the common fields, so that a case's own value wins where both set the same
    // position.
    f.insert(f.end(), c.changes.begin(), c.changes.end());
    run(c.importer, {detail(f)}, c.bank);
    ASSERT_EQ(rows().record_count(), 1) << c.bank;
    EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), c.account) << c.bank;
  }
}

// Pine: company identification at 18-37, nosso número at 63-76, expenses at
// 189-201, codes at 302-351, credit date at 386-391.
TEST_F(ItauLayoutTest, PineCreditDateAndMotives) {
  // Also fills the places Pine must not read: 9.99 at 176 and 01/01/2001 at 296. Expenses of 3 and
  // a credit on 20/03/2024 can therefore come only from 189 and 386. The blanks after "0206"
  // complete the fifty characters of the codes field.
  const auto pine = [](const Fields& more) {
    Fields f{{63, "00000000000123"},
             {176, "0000000000999"},
             {189, "0000000000300"},
             {296, "010101"},
             {302, "0206" + std::string(46, ' ')},
             {386, "200324"}};
    f.insert(f.end(), more.begin(), more.end());
    return detail(f);
  };
  // Three lines for three rules: the plain one, one whose account key is changed to 60, the
  // caucionada account, and one whose second code, 32, has no text. The last change rewrites just
  // four characters, and the blanks after them stay.
  run(ImportaRetornoCobrancaPine, {pine({}), pine({{38, "0000000060"}}), pine({{302, "0232"}})},
      643);
  ASSERT_EQ(rows().record_count(), 3);
  EXPECT_EQ(at(0, "NOSSO_NUMERO"), "00000000000123");
  EXPECT_EQ(at(0, "VALOR_DESPESA"), "3");
  EXPECT_EQ(at(0, "VALOR_PAGO"), "100");
  // Empty although the default line has 100 cents at 241-253.
  EXPECT_EQ(at(0, "VALOR_DESCONTO"), "");
  EXPECT_EQ(at(0, "DATA_OPERACAO"), "");
  EXPECT_EQ(at(0, "DATA_CREDITO"), "20/03/2024");
  EXPECT_EQ(at(1, "DATA_CREDITO"), "15/03/2024");  // caucionada: the occurrence date
  EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), "ENTRADA CONFIRMADA, LIQUIDAÇÃO NORMAL");
  EXPECT_EQ(at(2, "MOTIVO_REJEICAO"), "ENTRADA CONFIRMADA");
}

// kBankSql has no instrucao_banco row for bank 208, so the settlement flag for 06 and 08 does not
// rest on one there; 17 shows that the flag is not set for every occurrence.
TEST_F(ItauLayoutTest, UbsPactualSettlesOnItsOwnOccurrences) {
  struct Case {
    const char* occurrence;
    const char* settles;
  } cases[] = {{"06", "1"}, {"08", "1"}, {"17", ""}};
  for (const auto& c : cases) {
    emptied(rows());
    run(ImportaRetornoCobrancaUbsPactual, {detail({{109, c.occurrence}})}, 208);
    ASSERT_EQ(rows().record_count(), 1);
    EXPECT_EQ(at(0, "EXECUTA_MOV_BANCARIO"), c.settles) << c.occurrence;
    EXPECT_EQ(at(0, "VALOR_PAGO"), "100");  // without the expenses
    EXPECT_EQ(at(0, "DATA_CREDITO"), "18/03/2024");
  }
}

// Kobold: seu número at 31-55, nosso número at 63-72, document number at
// 139-148, discounts at 227-239 and 240-252, paid at 253-265, credit date at
// 279-284, one code of four digits at 302-305.
TEST_F(ItauLayoutTest, KoboldRecord) {
  // Occurrences 06, 10 and 66 settle and 09 does not. The texts are compared with their leading
  // tab or blank, which belongs to the table and is not trimmed. A code must fill its four digits:
  // "60  " is not taken for "0060".
  struct Case {
    const char* occurrence;
    const char* code;
    const char* text;
    const char* settles;
  } cases[] = {
      {"06", "0060", "\tMovimento para título não cadastrado", "1"},
      {"10", "0002", "Código do registro de detalhe inválido", "1"},
      {"66", "0039", " \tPedido de protesto não permitido para o título", "1"},
      {"09", "60  ", "", ""},
      {"09", "0000", "", ""},
  };
  for (const auto& c : cases) {
    emptied(rows());
    // Built from an empty record and not from detail(), whose fields at 38, 117, 241 and 254 would
    // run into Kobold's own positions.
    run(ImportaRetornoCobrancaKobold, {record({{1, "1"},
                                               {31, "0000000003000000000000201"},
                                               {63, "0000000123"},
                                               {109, c.occurrence},
                                               {111, "150324"},
                                               {139, "NF-201    "},
                                               {176, "0000000000250"},
                                               {227, "0000000000150"},
                                               {240, "0000000000050"},
                                               {253, "0000000010000"},
                                               {279, "180324"},
                                               {302, c.code},
                                               {395, "000002"}})});
    ASSERT_EQ(rows().record_count(), 1);
    EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "201");  // keys at 31-40 and 41-55
    EXPECT_EQ(at(0, "SEU_NUMERO"), "NF-201");
    // The record carries 2.50 at 176-188, but Kobold is expected to show zero expenses.
    EXPECT_EQ(at(0, "VALOR_DESPESA"), "0");
    EXPECT_EQ(at(0, "VALOR_PAGO"), "100");
    EXPECT_EQ(at(0, "DATA_CREDITO"), "18/03/2024");
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), c.text) << c.code;
    EXPECT_EQ(at(0, "EXECUTA_MOV_BANCARIO"), c.settles) << c.occurrence;
  }
}

TEST_F(ItauLayoutTest, KoboldSumsItsDiscounts) {
  // No title: the discounts stand as read.
  run(ImportaRetornoCobrancaKobold,
      {record({{1, "1"}, {109, "06"}, {227, "0000000000150"}, {240, "0000000000050"}})});
  ASSERT_EQ(rows().record_count(), 1);
  // 1.50 at 227-239 and 0.50 at 240-252 make 2.
  EXPECT_EQ(at(0, "VALOR_DESCONTO"), "2");
}

// HSBC: account number at 25-35, seu número kept whole, nosso número at
// 63-73, one code at 302-303; Unibanco: company at 18-28, nosso número at
// 63-72, more expenses at 189-201, codes at 380-385.
TEST_F(ItauLayoutTest, HsbcAndUnibanco) {
  // The blanks at 378 leave 302-303 as the only place a motive can come from.
  const std::string hsbc = detail({{63, "00000000123"}, {302, "16"}, {378, "        "}});
  run(ImportaRetornoCobrancaHSBC, {hsbc, detail({{109, "03"}, {302, "16"}, {111, "000000"}})}, 399);
  ASSERT_EQ(rows().record_count(), 2);
  EXPECT_EQ(at(0, "SEU_NUMERO"), "0000000003000000000000201");
  EXPECT_EQ(at(0, "NOSSO_NUMERO"), "00000000123");
  // The date of the occurrence, not the 18/03/2024 the line has at 296; so the second line, with
  // its occurrence date zeroed, has no credit date either.
  EXPECT_EQ(at(0, "DATA_CREDITO"), "15/03/2024");
  EXPECT_EQ(at(0, "VALOR_PAGO"), "100");
  EXPECT_EQ(at(0, "VALOR_DESCONTO"), "");
  EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), "Outras irregularidades.");
  EXPECT_EQ(at(1, "MOTIVO_REJEICAO"), "");  // only a settlement is explained
  EXPECT_EQ(at(1, "DATA_CREDITO"), "");
  EXPECT_EQ(at(1, "DATA_MOVIMENTO"), "");

  emptied(rows());
  // Expenses come in two parts here, 1.00 at 176 and 0.50 at 189, shown as 1.5. In the second line
  // code 01 has no text, so the text of 05 stands alone without a separator.
  run(ImportaRetornoCobrancaUnibanco,
      {detail({{176, "0000000000100"}, {189, "0000000000050"}, {380, "0560  "}}),
       detail({{380, "0501  "}})},
      409);
  ASSERT_EQ(rows().record_count(), 2);
  EXPECT_EQ(at(0, "NOSSO_NUMERO"), "00000123");
  EXPECT_EQ(at(0, "VALOR_DESPESA"), "1,5");
  EXPECT_EQ(at(0, "CODIGO_EMPRESA_BANCO"), "");
  EXPECT_EQ(at(0, "MOTIVO_REJEICAO"),
            "Tipo de transação / código do movimento inválido, Movimento pata título não "
            "cadastrado");
  EXPECT_EQ(at(1, "MOTIVO_REJEICAO"), "Tipo de transação / código do movimento inválido");
}

}  // namespace
