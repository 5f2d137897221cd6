// The Rural and Banco do Nordeste importers on lines built at their positions
// (detail "1": company 18-31 for Rural; Nordeste's account number 24-30;
// seu número 38-62 with the account key at 38-47 and the title key at 48-62;
// nosso número 63-69 (Rural) or 63-70; occurrence 109-110 and its date
// 111-116; expenses 176-188, plus 189-201 for Nordeste; paid 254-266; credit
// date 296-301; Rural's error flags 334-394; sequence 395-400).
#include <gtest/gtest.h>

#include "importers/importer_routines.h"
#include "importers/retorno_fixture.h"
#include "platform/ui/abort.h"

namespace {

using retorno_testing::record;
using Fields = std::vector<std::pair<int, std::string>>;

// Banks 453 and 4: accounts 71 and 72 (numbered 0040004); titles 861 of 453
// ("4530861") and 862 of 4 ("00040862").
const char* const kBankSql = R"sql(
INSERT INTO tarvo_fin.banco (codigo_banco, nome)
VALUES (453, 'Banco Rural'), (4, 'Banco do Nordeste') ON CONFLICT DO NOTHING;
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)
VALUES (29, 453, '0001', '0'), (30, 4, '0001', '0');
INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia,
  codigo_empresa, numero_conta, digito, ativa, cobranca_caucionada)
VALUES (71, 29, 5, '45300', '1', 'S', 0), (72, 30, 5, '004000', '4', 'S', 0);
INSERT INTO tarvo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,
  numero_titulo, sequencial_especie_titulo, id_especie_cobranca, codigo_banco,
  sequencial_conta_corrente, numero_titulo_banco, data_emissao, data_vencimento, valor)
VALUES (861, 5, 1, 'NF-861', 1, 1, 453, 71, '4530861', '2024-02-10', '2024-03-10', 100),
       (862, 5, 1, 'NF-862', 1, 1, 4, 72, '00040862', '2024-02-10', '2024-03-10', 100);
)sql";

std::string detail(const Fields& changes = {}) {
  std::string line = record({{1, "1"},
                             {109, "03"},
                             {111, "150324"},
                             {176, "0000000000250"},
                             {189, "0000000000100"},
                             {254, "0000000010000"},
                             {296, "180324"},
                             {395, "000002"}});
  return retorno_testing::changed(line, changes);
}

// Flags set at these positions of the 61 of Rural's field.
std::string flags(std::initializer_list<int> set) {
  std::string f(61, '0');
  for (int k : set) f[k - 1] = '1';
  return f;
}

class RuralNordesteTest : public retorno_testing::RetornoTest {
 protected:
  RuralNordesteTest() { more_sql = kBankSql; }
};

TEST_F(RuralNordesteTest, EachReadsItsPositions) {
  importa_cnab400(ImportaRetornoCobrancaRural, 453,
                  {detail({{38, "0000000071"}, {63, "45308619"}, {334, flags({29, 30})}})});
  ASSERT_EQ(rows().record_count(), 1);
  EXPECT_EQ(at(0, "NOSSO_NUMERO"), "4530861");
  EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "861");
  EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), "71");
  EXPECT_EQ(at(0, "VALOR_DESPESA"), "2,5");
  EXPECT_EQ(at(0, "DATA_CREDITO"), "18/03/2024");
  EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), "FALTA NOME DO SACADO, FALTA ENDEREÇO");

  // Nordeste: the account by its number at 24-30, the flags never shown, a
  // credit date that is no date left empty.
  importa_cnab400(
      ImportaRetornoCobrancaBancoNordeste, 4,
      {detail({{24, "0040004"}, {63, "00040862"}, {296, "1111  "}, {334, flags({29, 30})}})});
  ASSERT_EQ(rows().record_count(), 1);
  EXPECT_EQ(at(0, "NOSSO_NUMERO"), "00040862");
  EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "862");
  EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), "72");
  EXPECT_EQ(at(0, "VALOR_DESPESA"), "3,5");
  EXPECT_EQ(at(0, "DATA_CREDITO"), "");
  EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), "");
}

TEST_F(RuralNordesteTest, RuralFlagsInTheirOrder) {
  struct Case {
    std::string field;
    const char* motive;
  } cases[] = {
      {flags({}), ""},
      {std::string(61, ' '), ""},
      {flags({24, 25}), "BANCO/AGÊNCIA COBRADOR INEXISTENTE"},
      {flags({21, 20}), "FALTA VENCIMENTO DESCONTO, DATA VENCIMENTO DESCONTO INVÁLIDA"},
  };
  for (const auto& c : cases) {
    importa_cnab400(ImportaRetornoCobrancaRural, 453, {detail({{334, c.field}})});
    ASSERT_EQ(rows().record_count(), 1);
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), c.motive) << c.field;
  }
}

TEST_F(RuralNordesteTest, TheNordesteMessageEndsWithoutAFullStop) {
  ui::ScriptedDriver shown;
  importa_cnab400(ImportaRetornoCobrancaBancoNordeste, 4, {detail()}, 0);
  EXPECT_EQ(rows().record_count(), 0);
  ASSERT_EQ(shown.shown().size(), 1u);
  EXPECT_EQ(shown.shown()[0].text, "Layout \"CNAB240\" não disponível para o Banco Nordeste");
}

TEST_F(RuralNordesteTest, TheNordesteHeaderMustCarryItsCode) {
  // Banco do Nordeste's return header (bnb-cnab400) carries "004" at 77-79;
  // Rural's header is not checked.
  const std::string bradesco_header = record({{1, "02RETORNO01COBRANCA"}, {77, "237"}});
  importa_cnab400(ImportaRetornoCobrancaBancoNordeste, 4, {detail()});
  EXPECT_EQ(rows().record_count(), 1);
  importa_linhas(ImportaRetornoCobrancaRural, {bradesco_header, detail()}, 453);
  EXPECT_EQ(rows().record_count(), 1);

  ui::ScriptedDriver shown;
  EXPECT_THROW(importa_linhas(ImportaRetornoCobrancaBancoNordeste, {bradesco_header, detail()}, 4),
               ui::Abort);
  EXPECT_EQ(rows().record_count(), 0);
  ASSERT_EQ(shown.shown().size(), 1u);
  EXPECT_EQ(shown.shown()[0].text,
            "O arquivo \"CB150301.RET\" é retorno de outro banco: o cabeçalho traz o banco "
            "\"237\" na posição 77, e este importador lê o banco 4. Nada foi importado.");
}

}  // namespace
