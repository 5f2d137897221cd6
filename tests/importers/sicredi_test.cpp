// The Sicredi importers on lines built at the bank's positions
// (sicredi-cnab400: header "02RETORNO" with 748 at 77-79; detail "1" with the
// nosso número at 48-62, the occurrence at 109-110 and its date at 111-116,
// the seu número at 117-126, expenses at 176-188, discount at 241-253, paid at
// 254-266, motives at 319-328, the credit date as yyyymmdd at 329-336 and the
// sequence at 395-400; trailer "9" with the beneficiary's account at 6-10).
// The second version reads the credit date as ddmmyy at 296-301.
#include <gtest/gtest.h>

#include "importers/importer_routines.h"
#include "importers/retorno_fixture.h"

namespace {

using retorno_testing::record;
using Fields = std::vector<std::pair<int, std::string>>;

// Bank 748: accounts 40 (number 12345) and 41 (number 54321); title 701 of
// account 40 (key 701), title 702 of account 40 whose bank number is
// "11223344", title 703 of account 41 with the same bank number.
const char* const kBankSql = R"sql(
INSERT INTO tarvo_fin.banco (codigo_banco, nome) VALUES (748, 'Sicredi') ON CONFLICT DO NOTHING;
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)
VALUES (14, 748, '0748', '0');
INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia,
  codigo_empresa, numero_conta, digito, ativa, cobranca_caucionada)
VALUES (40, 14, 5, '12345', '1', 'S', 0), (41, 14, 5, '54321', '2', 'S', 0);
INSERT INTO tarvo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,
  numero_titulo, sequencial_especie_titulo, id_especie_cobranca, codigo_banco,
  sequencial_conta_corrente, numero_titulo_banco, data_emissao, data_vencimento, valor)
VALUES (701, 5, 1, 'NF-701', 1, 1, 748, 40, '240000701', '2024-02-10', '2024-03-10', 10),
       (702, 5, 1, 'NF-702', 1, 1, 748, 40, '11223344', '2024-02-10', '2024-03-10', 10),
       (703, 5, 1, 'NF-703', 1, 1, 748, 41, '11223344', '2024-02-10', '2024-03-10', 10);
)sql";

const std::string kHeader = retorno_testing::cnab400_header(748);
std::string trailer(const std::string& account) {
  return record({{1, "92748"}, {6, account}});
}

// Title 701: occurrence 06 on 15/03/2024, expenses 2.50, discount 1.00, paid
// 100.00, credit date 2024-01-31 (and 31/01/24 at 296-301).
std::string detail(const Fields& changes = {}) {
  std::string line = record({{1, "1"},
                             {48, "240000701      "},
                             {109, "06"},
                             {111, "150324"},
                             {117, "0000000701"},
                             {176, "0000000000250"},
                             {241, "0000000000100"},
                             {254, "0000000010000"},
                             {296, "310124"},
                             {319, "00"},
                             {329, "20240131"},
                             {395, "000002"}});
  return retorno_testing::changed(line, changes);
}

class SicrediTest : public retorno_testing::RetornoTest {
 protected:
  SicrediTest() { more_sql = kBankSql; }
  // Imports the lines with account `chosen` picked on the form.
  void run(void (*importer)(TF_ArquivoRetornoDetalhe**), const std::vector<std::string>& lines,
           double chosen = 40) {
    importa_linhas(importer, lines, 748, 1, chosen);
  }
};

TEST_F(SicrediTest, ReadsTheDetail) {
  run(ImportaRetornoCobrancaSicredi, {kHeader, detail(), trailer("12345")});
  ASSERT_EQ(rows().record_count(), 1);
  EXPECT_EQ(at(0, "SEU_NUMERO"), "0000000701");
  EXPECT_EQ(at(0, "NOSSO_NUMERO"), "240000701");
  EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "701");
  EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), "40");
  EXPECT_EQ(at(0, "DATA_MOVIMENTO"), "15/03/2024");
  EXPECT_EQ(at(0, "DATA_OPERACAO"), "");
  EXPECT_EQ(at(0, "VALOR_DESPESA"), "2,5");
  EXPECT_EQ(at(0, "VALOR_DESCONTO"), "1");
  EXPECT_EQ(at(0, "VALOR_PAGO"), "102,5");  // paid with the expenses
  EXPECT_EQ(at(0, "DATA_CREDITO"), "31/01/2024");
  EXPECT_EQ(at(0, "LINHA"), "2");
}

TEST_F(SicrediTest, AmountsAndCreditDates) {
  struct Case {
    void (*importer)(TF_ArquivoRetornoDetalhe**);
    Fields changes;
    const char* paid;
    const char* credit;
  } cases[] = {
      {ImportaRetornoCobrancaSicredi, {{176, "0000000000000"}}, "100", "31/01/2024"},
      // Only expenses above zero go with the paid amount.
      {ImportaRetornoCobrancaSicredi, {{176, "-000000000250"}}, "100", "31/01/2024"},
      {ImportaRetornoCobrancaSicredi, {{329, "00000000"}}, "102,5", ""},
      {ImportaRetornoCobrancaSicredi, {{329, "20240230"}}, "102,5", ""},
      {ImportaRetornoCobrancaSicrediV2, {{329, "00000000"}}, "102,5", "31/01/2024"},
      {ImportaRetornoCobrancaSicrediV2, {{296, "000000"}}, "102,5", ""},
  };
  for (const auto& c : cases) {
    run(c.importer, {kHeader, detail(c.changes), trailer("12345")});
    ASSERT_EQ(rows().record_count(), 1);
    EXPECT_EQ(at(0, "VALOR_PAGO"), c.paid);
    EXPECT_EQ(at(0, "DATA_CREDITO"), c.credit);
  }
}

TEST_F(SicrediTest, TitleByTheFullNossoNumeroThenByItsFirstEightWithinTheAccount) {
  struct Case {
    double chosen;
    const char* nosso_numero;
    const char* title;
  } cases[] = {
      {40, "240000701", "701"},   // the title key finds it first
      {40, "1122334455", "702"},  // 48-55 alone, within account 40
      {41, "1122334455", "703"},  // ... or within account 41
  };
  for (const auto& c : cases) {
    ui::ScriptedDriver answers;
    answers.then(ui::ModalResult::Yes);
    run(ImportaRetornoCobrancaSicredi,
        {kHeader, detail({{48, c.nosso_numero}, {117, "NF 0000701"}}),
         trailer(c.chosen == 40 ? "12345" : "54321")},
        c.chosen);
    ASSERT_EQ(rows().record_count(), 1);
    EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), c.title) << c.nosso_numero << " " << c.chosen;
  }
}

TEST_F(SicrediTest, ManyLinesAreSearchedTogetherWithTheSameAnswers) {
  // Titles by key, by the first eight of the nosso número, and none; once and
  // ten times over: the rows repeat, the statements do not.
  const std::vector<std::string> mix = {detail(), detail({{48, "1122334455"}, {117, "NF 0000701"}}),
                                        detail({{48, "99999999"}, {117, "NF 0000999"}})};
  auto import = [&](int copies) {
    std::vector<std::string> lines = {kHeader};
    for (int i = 0; i < copies; ++i) lines.insert(lines.end(), mix.begin(), mix.end());
    lines.push_back(trailer("12345"));
    return sent_by([&] { run(ImportaRetornoCobrancaSicredi, lines); });
  };
  const auto few = import(1);
  ASSERT_EQ(rows().record_count(), 3);
  const std::string titles[] = {"701", "702", "0"};
  const auto many = import(10);
  ASSERT_EQ(rows().record_count(), 30);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(at(i, "SEQUENCIAL_TITULO_RECEBER"), titles[i % 3]) << i;
  EXPECT_EQ(many.size(), few.size());
}

TEST_F(SicrediTest, TheTrailersAccountAndTheChosenOne) {
  const std::string question =
      "Conta Corrente Selecionada na Tela diferente de Conta Corrente do Arquivo que esta: 54321! "
      "Deseja Continuar?";
  struct Case {
    const char* trailer_account;
    std::optional<ui::ModalResult> answer;  // none: no question
    int rows;
  } cases[] = {
      {"12345", std::nullopt, 1},
      {"54321", ui::ModalResult::No, 0},
      {"54321", ui::ModalResult::Yes, 1},
  };
  for (const auto& c : cases) {
    ui::ScriptedDriver answers;
    if (c.answer) answers.then(*c.answer);
    run(ImportaRetornoCobrancaSicredi, {kHeader, detail(), trailer(c.trailer_account)});
    EXPECT_EQ(rows().record_count(), c.rows) << c.trailer_account;
    ASSERT_EQ(answers.shown().size(), c.answer ? 1u : 0u) << c.trailer_account;
    if (c.answer) {
      EXPECT_EQ(answers.shown()[0].text, question);
    }
  }
}

TEST_F(SicrediTest, MotiveTablesByOccurrence) {
  struct Case {
    const char* occurrence;
    const char* codes;
    const char* expected;
  } cases[] = {
      {"28", "0304", "Tarifa de protesto, Tarifa de sustação"},
      {"03", "0304",
       "Código da ocorrência inválido, Código de ocorrência não permitida para a carteira"},
      {"28", "01", ""},
      {"02", "01ZZ", "Código do banco inválido"},
      {"19", "A ", "Aceito"},
      {"19", "AA", ""},
  };
  for (const auto& c : cases) {
    run(ImportaRetornoCobrancaSicredi,
        {kHeader, detail({{109, c.occurrence}, {319, c.codes}}), trailer("12345")});
    ASSERT_EQ(rows().record_count(), 1);
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), c.expected) << c.occurrence << " " << c.codes;
  }
}

}  // namespace
