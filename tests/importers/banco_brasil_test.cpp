// The Banco do Brasil importers on lines built at their positions. The bank's
// return (bb-cbr643-retorno: header "02RETORNO" with "001BANCODOBRASIL" at
// 77-94; detail "7" with the nosso número at 64-80, the collection type at
// 81-82, the motive at 87-88, the occurrence at 109-110 and its date at
// 111-116, the credit date at 176-181, paid at 254-266, sequence at 395-400)
// and the system's own positions for the rest (seu número 39-63, account
// number 23-30, expenses 189-201). FIDCS EXODUS reads records "1".
#include <gtest/gtest.h>

#include "importers/importer_routines.h"
#include "importers/retorno_fixture.h"

namespace {

using retorno_testing::record;
using Fields = std::vector<std::pair<int, std::string>>;

// Bank 1: account 20 (number 0009999) and account 21, caucionada, which
// credits 20; title 501 of account 20. Occurrence 06 settles.
const char* const kBankSql = R"sql(
INSERT INTO tarvo_fin.banco (codigo_banco, nome) VALUES (1, 'Banco do Brasil') ON CONFLICT DO NOTHING;
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)
VALUES (12, 1, '0001', '9');
INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia,
  codigo_empresa, numero_conta, digito, ativa, cobranca_caucionada, seq_conta_credito)
VALUES (20, 12, 5, '0009999', '1', 'S', 0, NULL), (21, 12, 5, '0008888', '2', 'S', 1, 20);
INSERT INTO tarvo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,
  numero_titulo, sequencial_especie_titulo, id_especie_cobranca, codigo_banco,
  sequencial_conta_corrente, numero_titulo_banco, data_emissao, data_vencimento, valor)
VALUES (501, 5, 1, 'NF-501', 1, 1, 1, 20, '12345670000000501', '2024-02-10', '2024-03-10', 10);
INSERT INTO tarvo_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao,
  liquida_titulo)
VALUES (1, 2, 6, 1);
)sql";

// The date is a parameter because the importer can fall back on it for the credit date;
// CaucionadaCreditDate passes a blank one to rule that out.
std::string header(const std::string& date = "200324") {
  return record({{1, "02RETORNO"}, {77, "001BANCODOBRASIL"}, {95, date}, {395, "000001"}});
}

// A Banco do Brasil detail of title 501: account key 20, occurrence 06 on
// 15/03/2024, credit date 18/03/2024, expenses 2.50, paid 100.00.
std::string detail7(const Fields& changes = {}) {
  // The 25 characters at 39 hold two keys: ten digits for the account ("0000000020" is 20), then
  // fifteen for the title (501). Amounts have two implied decimals, so "0000000000250" is 2.50.
  // The occurrence and credit dates differ, so a column filled from the wrong one shows.
  std::string line = record({{1, "7"},
                             {23, "00009999"},
                             {39, "0000000020000000000000501"},
                             {64, "12345670000000501"},
                             {81, "1"},
                             {82, "2"},
                             {87, "09"},
                             {109, "06"},
                             {111, "150324"},
                             {176, "180324"},
                             {189, "0000000000250"},
                             {254, "0000000010000"},
                             {395, "000002"}});
  // Changes go over the finished line, so a test names only the positions it varies: {39,
  // "0000000021"} covers the account key at 39-48 and leaves title key 501 at 49-63.
  return retorno_testing::changed(line, changes);
}

class BancoBrasilTest : public retorno_testing::RetornoTest {
 protected:
  // GoogleTest builds a new fixture object for each test and calls SetUp after the constructor, so
  // more_sql is already filled when SetUp starts.
  BancoBrasilTest() { more_sql = kBankSql; }
  void run(void (*importer)(TF_ArquivoRetornoDetalhe**), const std::vector<std::string>& lines,
           int item = 1) {
    // The bank is fixed at 1, the one kBankSql fills. The item picks the layout, and 1 is the one
    // these importers read.
    importa_linhas(importer, lines, 1, item);
  }
};

TEST_F(BancoBrasilTest, ReadsRecordsOfType7) {
  // The second detail differs from the first in its first character alone, so only the record type
  // can exclude it.
  run(ImportaRetornoCobrancaBrasil, {header(), detail7(), detail7({{1, "1"}})});
  ASSERT_EQ(rows().record_count(), 1);  // the record "1" is skipped
  EXPECT_EQ(at(0, "SEU_NUMERO"), "0000000020000000000000501");
  EXPECT_EQ(at(0, "NOSSO_NUMERO"), "12345670000000501");
  // The key at 49-63 and the nosso número both belong to title 501, so this value does not tell
  // which of them found it.
  EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "501");
  EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), "20");
  EXPECT_EQ(at(0, "TIPO_COBRANCA1"), "1");
  EXPECT_EQ(at(0, "TIPO_COBRANCA2"), "2");
  // The occurrence loses its leading zero, while the nosso número keeps its text as it stands in
  // the line.
  EXPECT_EQ(at(0, "CODIGO_OCORRENCIA"), "6");
  EXPECT_EQ(at(0, "DATA_MOVIMENTO"), "15/03/2024");
  EXPECT_EQ(at(0, "DATA_OPERACAO"), "15/03/2024");
  EXPECT_EQ(at(0, "DATA_CREDITO"), "18/03/2024");
  // 250 hundredths become "2,5": a decimal comma and no trailing zero. In the same way 10000
  // becomes "100".
  EXPECT_EQ(at(0, "VALOR_DESPESA"), "2,5");
  EXPECT_EQ(at(0, "VALOR_PAGO"), "100");
  EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), "Liquidação em Cartório");
  EXPECT_EQ(at(0, "EXECUTA_MOV_BANCARIO"), "1");
  EXPECT_EQ(at(0, "LINHA"), "2");
}

// The text depends on the occurrence as well as on the code: 09 is a settlement at the notary
// under 06, an invalid due date under 03 and nothing under 04. A code its group does not know (66
// under 03) or a blank one gives an empty text, and the row is still imported.
TEST_F(BancoBrasilTest, MotiveTablesByOccurrenceGroup) {
  struct Case {
    const char* occurrence;
    const char* motive;
    const char* expected;
  } cases[] = {
      {"06", "09", "Liquidação em Cartório"},
      {"15", "01", "Liquidação Normal"},
      {"03", "09", "Data de vencimento invalida"},
      {"03", "66", ""},
      {"04", "09", ""},
      {"02", "00", "Por meio Magnético/Teletransmissao"},
      {"20", "90", "Automática"},
      {"10", "00", "Solicitada pelo Cliente"},
      {"72", "52", "Reembolso de titulo Vendor ou Descontado"},
      {"03", "  ", ""},
  };
  for (const auto& c : cases) {
    run(ImportaRetornoCobrancaBrasil, {header(), detail7({{109, c.occurrence}, {87, c.motive}})});
    ASSERT_EQ(rows().record_count(), 1);
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), c.expected) << c.occurrence << "/" << c.motive;
  }
}

// The credit date of a caucionada account comes from the first of three dates that is filled: the
// occurrence's, the header's, the detail's own at 176-181. Case one gives 15/03 although the line
// has 18/03; with occurrence date 000000 the header gives 20/03; with a blank header too, 18/03 is
// left.
TEST_F(BancoBrasilTest, CaucionadaCreditDate) {
  // Account key 21: caucionada, credits account 20.
  struct Case {
    const char* header_date;
    const char* occurred;
    const char* expected;
  } cases[] = {
      {"200324", "150324", "15/03/2024"},
      {"200324", "000000", "20/03/2024"},
      {"      ", "000000", "18/03/2024"},
  };
  for (const auto& c : cases) {
    // The line still has the number of account 20 at 23-30, so finding 21 as the original account
    // shows that the key goes before the number.
    run(ImportaRetornoCobrancaBrasil,
        {header(c.header_date), detail7({{39, "0000000021"}, {111, c.occurred}})});
    ASSERT_EQ(rows().record_count(), 1);
    EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_ORIGINAL"), "21");
    EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), "20");
    EXPECT_EQ(at(0, "DATA_CREDITO"), c.expected) << c.occurred << "/" << c.header_date;
  }
}

TEST_F(BancoBrasilTest, FidcsExodusReadsRecords1AtItsPositions) {
  // Seu número 38-62, nosso número 63-77, account number 18-28.
  const auto line = [](const char* occurrence) {
    // The account key at 38-47 is all zeros, so account 20 cannot come from it; 9999 at 18-28 is
    // that account's number. Nor is 777 the bank number of title 501, which is named by the key at
    // 48-62.
    return record({{1, "1"},
                   {18, "00000009999"},
                   {38, "0000000000000000000000501"},
                   {63, "000000000000777"},
                   {87, "09"},
                   {109, occurrence},
                   {111, "150324"},
                   {176, "180324"},
                   {254, "0000000010000"},
                   {395, "000003"}});
  };
  struct Case {
    const char* occurrence;
    const char* settles;
  } cases[] = {{"06", "1"}, {"07", ""}, {"84", "1"}, {"88", ""}};
  for (const auto& c : cases) {
    // Here detail7() is the record to skip, the reverse of ReadsRecordsOfType7.
    run(ImportaRetornoCobrancaFIDCSEXODUS, {header(), line(c.occurrence), detail7()});
    ASSERT_EQ(rows().record_count(), 1);
    // An occurrence that does not settle leaves the column empty, not "0".
    EXPECT_EQ(at(0, "EXECUTA_MOV_BANCARIO"), c.settles) << c.occurrence;
    EXPECT_EQ(at(0, "NOSSO_NUMERO"), "000000000000777");
    EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "501");
    EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), "20");
    // Empty although the line has an occurrence date at 111; the motive below is empty too,
    // although 09 under 06 has a text in the Banco do Brasil importer.
    EXPECT_EQ(at(0, "DATA_OPERACAO"), "");
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), "");
    // LINHA is the sequence at 395-400, not the place in the file: this detail is the second line
    // but carries 000003.
    EXPECT_EQ(at(0, "LINHA"), "3");
  }
}

// The lines are ones that item 1 would import, so the item alone stops them. Item 0 says that
// CNAB240 is not available; 2 and 3 end without a word.
TEST_F(BancoBrasilTest, LayoutItems) {
  struct Case {
    void (*importer)(TF_ArquivoRetornoDetalhe**);
    int item;
    // Null means that no message is expected.
    const char* message;
  } cases[] = {
      {ImportaRetornoCobrancaBrasil, 0,
       "Layout \"CNAB240\" não disponível para o Banco do Brasil."},
      {ImportaRetornoCobrancaFIDCSEXODUS, 0,
       "Layout \"CNAB240\" não disponível para a Factoring FIDCS EXODUS."},
      {ImportaRetornoCobrancaBrasil, 2, nullptr},
      {ImportaRetornoCobrancaFIDCSEXODUS, 3, nullptr},
  };
  for (const auto& c : cases) {
    // A new driver for each case, so that shown() counts this case's messages alone.
    ui::ScriptedDriver shown;
    run(c.importer, {header(), detail7()}, c.item);
    EXPECT_EQ(rows().record_count(), 0);
    // Fatal on a mismatch, so the index 0 below is reached only when there is a message.
    ASSERT_EQ(shown.shown().size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(shown.shown()[0].text, c.message);
    }
  }
}

}  // namespace
