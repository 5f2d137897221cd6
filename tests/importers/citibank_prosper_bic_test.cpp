// The Citibank, Prosper and BIC importers on lines built at their positions:
// the company's code at 18-37 (Citibank), 18-29 (Prosper) or 18-27 (BIC);
// seu número 38-62 with the account key at 38-47 and the title key at 48-62;
// nosso número 65-76, 63-74 or 127-134; occurrence 109-110 and its date
// 111-116; expenses 176-188, plus 189-201 for Citibank and BIC; paid 254-266;
// credit date 296-301 (Citibank), 293-298 (BIC) or the occurrence date
// (Prosper, and any caucionada account); motives 302-321, 378-385 or 135-136;
// sequence 395-400.
#include <gtest/gtest.h>

#include "importers/importer_routines.h"
#include "importers/retorno_fixture.h"

namespace {

using retorno_testing::record;
using Fields = std::vector<std::pair<int, std::string>>;
using Importer = void (*)(TF_ArquivoRetornoDetalhe**);

// Banks 745, 638 and 320, each with an account (65, 66, 67; 68 of 745 is
// caucionada) and a title of the bank (841, 842, 843) numbered "000000000841"
// or "00000843". Citibank's and Prosper's occurrence 06 settles.
const char* const kBankSql = R"sql(
INSERT INTO tarvo_fin.banco (codigo_banco, nome)
VALUES (745, 'Citibank'), (638, 'Prosper'), (320, 'BIC') ON CONFLICT DO NOTHING;
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)
VALUES (25, 745, '0001', '0'), (26, 638, '0001', '0'), (27, 320, '0001', '0');
INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia,
  codigo_empresa, numero_conta, digito, ativa, cobranca_caucionada)
VALUES (65, 25, 5, '74500', '1', 'S', 0), (66, 26, 5, '63800', '1', 'S', 0),
       (67, 27, 5, '32000', '1', 'S', 0), (68, 25, 5, '74501', '1', 'S', 1);
INSERT INTO tarvo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,
  numero_titulo, sequencial_especie_titulo, id_especie_cobranca, codigo_banco,
  sequencial_conta_corrente, numero_titulo_banco, data_emissao, data_vencimento, valor)
VALUES (841, 5, 1, 'NF-841', 1, 1, 745, 65, '000000000841', '2024-02-10', '2024-03-10', 100),
       (842, 5, 1, 'NF-842', 1, 1, 638, 66, '000000000841', '2024-02-10', '2024-03-10', 100),
       (843, 5, 1, 'NF-843', 1, 1, 320, 67, '00000843', '2024-02-10', '2024-03-10', 100);
INSERT INTO tarvo_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao,
  liquida_titulo)
VALUES (745, 2, 6, 1), (638, 2, 6, 1);
)sql";

// The fields the members share; the account key is the case's.
std::string detail(const std::string& account, const Fields& changes = {}) {
  std::string line = record({{1, "1"},
                             {18, "00000000000000012345"},
                             {38, "00000000" + account + "000000000000000"},
                             {109, "06"},
                             {111, "150324"},
                             {127, "00000843"},
                             {176, "0000000000250"},
                             {189, "0000000000100"},
                             {254, "0000000010000"},
                             {395, "000002"}});
  return retorno_testing::changed(line, changes);
}

class CitibankProsperBicTest : public retorno_testing::RetornoTest {
 protected:
  CitibankProsperBicTest() { more_sql = kBankSql; }
};

TEST_F(CitibankProsperBicTest, EachMemberReadsItsPositions) {
  struct Case {
    const char* name;
    Importer importer;
    int bank;
    const char* account;
    const char* company;  // the code as its number
    const char* nosso;
    const char* title;
    const char* expenses;
    const char* credit;
    const char* settles;
    Fields own;  // nosso número and credit date at the member's positions
  } cases[] = {
      {"citibank",
       ImportaRetornoCobrancaCitiBank,
       745,
       "65",
       "12345",
       "000000000841",
       "841",
       "3,5",
       "18/03/2024",
       "1",
       {{65, "000000000841"}, {296, "180324"}}},
      {"prosper",
       ImportaRetornoCobrancaProsper,
       638,
       "66",
       "0",
       "000000000841",
       "842",
       "2,5",
       "15/03/2024",
       "1",
       {{63, "000000000841"}, {296, "180324"}}},
      {"bic",
       ImportaRetornoCobrancaBic,
       320,
       "67",
       "0",
       "00000843",
       "843",
       "3,5",
       "17/03/2024",
       "1",
       {{293, "170324"}}},
  };
  for (const auto& c : cases) {
    importa_cnab400(c.importer, c.bank, {detail(c.account, c.own)});
    ASSERT_EQ(rows().record_count(), 1) << c.name;
    EXPECT_EQ(at(0, "CODIGO_EMPRESA_BANCO"), c.company) << c.name;
    EXPECT_EQ(at(0, "NOSSO_NUMERO"), c.nosso) << c.name;
    EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), c.title) << c.name;
    EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), c.account) << c.name;
    EXPECT_EQ(at(0, "VALOR_DESPESA"), c.expenses) << c.name;
    EXPECT_EQ(at(0, "VALOR_PAGO"), "100") << c.name;
    EXPECT_EQ(at(0, "DATA_CREDITO"), c.credit) << c.name;
    EXPECT_EQ(at(0, "EXECUTA_MOV_BANCARIO"), c.settles) << c.name;
  }
}

TEST_F(CitibankProsperBicTest, TitleKeysOfTheBankAndCaucionadaCredit) {
  // A title key of the bank's own title is the title, whatever the nosso
  // número; a key of another bank's title is not.
  importa_cnab400(
      ImportaRetornoCobrancaCitiBank, 745,
      {detail("65", {{48, "000000000000841"}, {65, "999999999999"}}),
       detail("65", {{48, "000000000000101"}, {65, "999999999999"}}), detail("68", {{1, "7"}})});
  ASSERT_EQ(rows().record_count(), 3);
  EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "841");
  EXPECT_EQ(at(1, "SEQUENCIAL_TITULO_RECEBER"), "0");
  EXPECT_EQ(at(2, "DATA_CREDITO"), "15/03/2024");  // caucionada: the occurrence date
  importa_cnab400(ImportaRetornoCobrancaProsper, 638, {detail("66"), detail("66", {{1, "7"}})});
  EXPECT_EQ(rows().record_count(), 1);
}

TEST_F(CitibankProsperBicTest, Motives) {
  struct Case {
    Importer importer;
    int bank;
    const char* occurrence;
    int at_motives;
    const char* codes;
    const char* motive;
  } cases[] = {
      {ImportaRetornoCobrancaCitiBank, 745, "06", 302, "0201", "Por conta, Por saldo"},
      {ImportaRetornoCobrancaCitiBank, 745, "06", 302, "0801", "Por saldo"},
      {ImportaRetornoCobrancaCitiBank, 745, "17", 302, "09", ""},
      {ImportaRetornoCobrancaProsper, 638, "03", 378, "0102    ", "-"},
      {ImportaRetornoCobrancaProsper, 638, "02", 378, "0102", ""},
      {ImportaRetornoCobrancaBic, 320, "09", 135, "99", "Título rejeitado pelo banco"},
      {ImportaRetornoCobrancaBic, 320, "09", 135, "98", ""},
  };
  for (const auto& c : cases) {
    const char* account = c.bank == 745 ? "65" : c.bank == 638 ? "66" : "67";
    importa_cnab400(c.importer, c.bank,
                    {detail(account, {{109, c.occurrence}, {c.at_motives, c.codes}})});
    ASSERT_EQ(rows().record_count(), 1);
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), c.motive) << c.bank << " " << c.codes;
  }
}

}  // namespace
