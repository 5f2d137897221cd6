// The Fibra importers on lines built at their positions (detail "1": company
// at 18-29, 18-37 from the third version; seu número 38-62 with the account
// key at 38-47 and the title key at 48-62; nosso número 63-70, 63-73 in the
// fourth version; portfolio 108 from the third version; occurrence 109-110 and
// its date 111-116; expenses 176-188; paid 254-266; credit date 296-301 and
// motives 302-321 in the first version, motives 378-385 and credit date
// 386-391 from the third; sequence 395-400).
#include <gtest/gtest.h>

#include "importers/importer_routines.h"
#include "importers/retorno_fixture.h"

namespace {

using retorno_testing::record;
using Fields = std::vector<std::pair<int, std::string>>;
using Importer = void (*)(TF_ArquivoRetornoDetalhe**);

// Bank 224: account 60; title 801 (bank number "12345678") and 802
// ("12345678901") of account 60. Occurrence 06 settles.
const char* const kBankSql = R"sql(
INSERT INTO tarvo_fin.banco (codigo_banco, nome) VALUES (224, 'Banco Fibra') ON CONFLICT DO NOTHING;
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)
VALUES (20, 224, '0001', '0');
INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia,
  codigo_empresa, numero_conta, digito, ativa, cobranca_caucionada)
VALUES (60, 20, 5, '22400', '1', 'S', 0);
INSERT INTO tarvo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,
  numero_titulo, sequencial_especie_titulo, id_especie_cobranca, codigo_banco,
  sequencial_conta_corrente, numero_titulo_banco, data_emissao, data_vencimento, valor)
VALUES (801, 5, 1, 'NF-801', 1, 1, 224, 60, '12345678', '2024-02-10', '2024-03-10', 100),
       (802, 5, 1, 'NF-802', 1, 1, 224, 60, '12345678901', '2024-02-10', '2024-03-10', 100);
INSERT INTO tarvo_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao,
  liquida_titulo)
VALUES (224, 2, 6, 1), (224, 3, 3, 0);
)sql";

// Occurrence 06 on 15/03/2024 of account 60, every field of every version
// filled at its own positions.
std::string detail(const Fields& changes = {}) {
  // Overlapping fields hold values that tell the versions apart. The 14 characters at 18 are cut
  // to "EMPRESA00001" by a reader of 18-29 and kept whole by one of 18-37. The 11 digits at 63
  // give "12345678", title 801, when eight are read, and title 802 when all are. The title key at
  // 48-62 is zero, so the title has to be found by its bank number. The credit dates at 296 and
  // 386 differ by a day, and the motives at 302 and 378 hold different codes.
  std::string line = record({{1, "1"},
                             {18, "EMPRESA00001XY"},
                             {38, "0000000060000000000000000"},
                             {63, "12345678901"},
                             {108, "2"},
                             {109, "06"},
                             {111, "150324"},
                             {176, "0000000000250"},
                             {254, "0000000010000"},
                             {296, "180324"},
                             {302, "01"},
                             {378, "04"},
                             {386, "190324"},
                             {395, "000002"}});
  // The changes are laid over the filled line, so a test names just the positions it is about.
  return retorno_testing::changed(line, changes);
}

class FibraTest : public retorno_testing::RetornoTest {
 protected:
  // Set before SetUp runs, so that bank 224, account 60 and both titles are there for the first
  // import.
  FibraTest() { more_sql = kBankSql; }
};

TEST_F(FibraTest, EachVersionReadsItsPositions) {
  struct Case {
    const char* name;
    // The importers share one signature, so the table can hold them as plain function pointers and
    // the same checks serve the three versions.
    Importer importer;
    const char* company;    // 18-29 or 18-37
    const char* nosso;      // 63-70 or 63-73
    const char* title;      // found by that nosso número
    const char* portfolio;  // 108 from V3
    const char* operation;  // DATA_OPERACAO from V3
    const char* credit;     // 296-301 or 386-391
  } cases[] = {
      {"v1", ImportaRetornoCobrancaFibra, "EMPRESA00001", "12345678", "801", "", "", "18/03/2024"},
      {"v3", ImportaRetornoCobrancaFibraV3, "EMPRESA00001XY", "12345678", "801", "2", "15/03/2024",
       "19/03/2024"},
      {"v4", ImportaRetornoCobrancaFibraV4, "EMPRESA00001XY", "12345678901", "802", "2",
       "15/03/2024", "19/03/2024"},
  };
  for (const auto& c : cases) {
    // The trailer "9" follows the detail and must not become a row. The rows are not emptied
    // between the cases, so the count of 1 also shows that the rows of the version before are
    // gone.
    importa_cnab400(c.importer, 224, {detail(), record({{1, "9"}})});
    ASSERT_EQ(rows().record_count(), 1) << c.name;
    EXPECT_EQ(at(0, "IDENTIFICACAO_EMPRESA"), c.company) << c.name;
    EXPECT_EQ(at(0, "CODIGO_EMPRESA_BANCO"), "") << c.name;
    EXPECT_EQ(at(0, "SEU_NUMERO"), "0000000060000000000000000") << c.name;
    EXPECT_EQ(at(0, "NOSSO_NUMERO"), c.nosso) << c.name;
    EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), c.title) << c.name;
    EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), "60") << c.name;
    // Position 108 holds "2" for every version; the first one is expected to leave the field empty
    // because it does not read it.
    EXPECT_EQ(at(0, "CARTEIRA_BANCO"), c.portfolio) << c.name;
    EXPECT_EQ(at(0, "CODIGO_OCORRENCIA"), "6") << c.name;
    EXPECT_EQ(at(0, "DATA_MOVIMENTO"), "15/03/2024") << c.name;
    EXPECT_EQ(at(0, "DATA_OPERACAO"), c.operation) << c.name;
    EXPECT_EQ(at(0, "DATA_CREDITO"), c.credit) << c.name;
    // Amounts are digits with two implied decimals: 0000000000250 is 2.50, shown with a decimal
    // comma and no closing zero. The paid 0000000010000 is 100, and the expenses are not added to
    // it.
    EXPECT_EQ(at(0, "VALOR_DESPESA"), "2,5") << c.name;
    EXPECT_EQ(at(0, "VALOR_PAGO"), "100") << c.name;
    EXPECT_EQ(at(0, "LINHA"), "2") << c.name;
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), "") << c.name;  // occurrence 6 has no table
    EXPECT_EQ(at(0, "EXECUTA_RET_INSTRUCAO"), "1") << c.name;
    // Goes with the instrucao_banco row in kBankSql that gives occurrence 6 of bank 224 a
    // liquida_titulo of 1.
    EXPECT_EQ(at(0, "EXECUTA_MOV_BANCARIO"), "1") << c.name;
  }
}

// Codes are taken two characters at a time and their texts joined by ", ". A code without a text
// is passed over with no empty place left: "019904" gives the texts of 01 and 04 only. The same
// code can differ by version: 04 under occurrence 17 has a text in the first version and none in
// the third.
TEST_F(FibraTest, MotivesByOccurrenceAndVersion) {
  struct Case {
    Importer importer;
    const char* occurrence;
    const char* codes;  // at 302 (v1) or 378 (v3)
    const char* motive;
  } cases[] = {
      {ImportaRetornoCobrancaFibra, "03", "01", "CARTEIRA INVÁLIDA"},
      {ImportaRetornoCobrancaFibra, "03", "0104", "CARTEIRA INVÁLIDA, CÓDIGO OCORRÊNCIA INVÁLIDA"},
      {ImportaRetornoCobrancaFibra, "03", "019904",
       "CARTEIRA INVÁLIDA, CÓDIGO OCORRÊNCIA INVÁLIDA"},
      {ImportaRetornoCobrancaFibra, "03", " 1", ""},  // trimmed to "1": no entry
      {ImportaRetornoCobrancaFibra, "06", "01", ""},
      {ImportaRetornoCobrancaFibra, "17", "04", "SIGLA DO ESTADO INVÁLIDA"},
      {ImportaRetornoCobrancaFibra, "15", "07",
       "COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA"},
      // The same text twice is shown once.
      {ImportaRetornoCobrancaFibra, "16", "2326",
       "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
      {ImportaRetornoCobrancaFibraV3, "17", "04", ""},
      {ImportaRetornoCobrancaFibraV3, "03", "04", "Sigla do Estado inválida"},
      {ImportaRetornoCobrancaFibraV4, "16", "AE", "Título não possui abatimento "},
      {ImportaRetornoCobrancaFibraV4, "15", "07", ""},
  };
  for (const auto& c : cases) {
    // Picks the field the importer under test reads: 302 for the first version, 378 for the other
    // two.
    const int at_motive = c.importer == ImportaRetornoCobrancaFibra ? 302 : 378;
    // The order of the changes matters. Both motive fields are blanked first, because the default
    // line has "01" at 302 and "04" at 378, and the codes of the case are written last; put before
    // the blanks, they would be wiped out. With the other field blank, a motive can come only from
    // the field the version should read.
    importa_cnab400(c.importer, 224,
                    {detail({{109, c.occurrence},
                             {302, std::string(20, ' ')},
                             {378, std::string(8, ' ')},
                             {at_motive, c.codes}})});
    ASSERT_EQ(rows().record_count(), 1) << c.occurrence << " " << c.codes;
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), c.motive) << c.occurrence << " " << c.codes;
  }
}

TEST_F(FibraTest, ZeroDatesStayEmpty) {
  // The date at 111-116 feeds both DATA_MOVIMENTO and DATA_OPERACAO, so one zeroed field empties
  // two columns; 386-391 feeds the credit date. No date is put in place of an empty one.
  importa_cnab400(ImportaRetornoCobrancaFibraV3, 224, {detail({{111, "000000"}, {386, "000000"}})});
  ASSERT_EQ(rows().record_count(), 1);
  EXPECT_EQ(at(0, "DATA_MOVIMENTO"), "");
  EXPECT_EQ(at(0, "DATA_OPERACAO"), "");
  EXPECT_EQ(at(0, "DATA_CREDITO"), "");
}

// Item 0 is refused with a message, item 2 gives no rows and no message, and item 1 is read. A
// null `message` stands for silence.
TEST_F(FibraTest, OnlyTheCnab400ItemIsRead) {
  struct Case {
    Importer importer;
    int item;
    int rows;
    const char* message;
  } cases[] = {
      {ImportaRetornoCobrancaFibra, 0, 0, "Layout \"CNAB240\" não disponível para o Fibra."},
      {ImportaRetornoCobrancaFibraV3, 2, 0, nullptr},
      {ImportaRetornoCobrancaFibraV4, 1, 1, nullptr},
  };
  for (const auto& c : cases) {
    // Made anew for each case, so that shown() holds the messages of this import alone.
    ui::ScriptedDriver shown;
    // The second line has record type "7", which Fibra does not take as a detail; with item 1 only
    // the "1" line gives a row.
    importa_cnab400(c.importer, 224, {detail(), record({{1, "7"}})}, c.item);
    EXPECT_EQ(rows().record_count(), c.rows) << c.item;
    ASSERT_EQ(shown.shown().size(), c.message ? 1u : 0u) << c.item;
    // Keeps the silent cases from reading a first message that is not there.
    if (c.message) {
      EXPECT_EQ(shown.shown()[0].text, c.message);
    }
  }
}

}  // namespace
