// The Bradesco importer on hand-written return files.
//
// tests/fixtures/retorno/CB150301.RET (Windows-1252, CR LF), line by line:
//   1 header "02RETORNO01COBRANCA", credit date "180324" at 380-385
//   2 title 101: occurrence 06 on 150324, charges 250 + 10 cents, paid 10000 cents,
//     credit 180324, motive "00"
//   3 title 102: occurrence 02 on 140324, credit date blank, motive "00"
//   4 title 103: occurrence 03 on 140324, credit "000000", motives "0810000000"
//   5 title key 999 and nosso número 00000009999 (no such title): occurrence 06,
//     paid 5000 cents
//   6 title 102 again, cut short after the occurrence date (116 bytes): damaged
//   7 trailer "9"
// Every detail carries the company identification "00090123400123456" at 21-37
// and the seu número "0000000001" + the title key (15 digits) at 38-62.
#include <gtest/gtest.h>

#include <cstdio>

#include "importers/retorno_fixture.h"
#include "platform/ui/abort.h"

using retorno_testing::RetornoTest;

namespace {

using BradescoTest = RetornoTest;
using retorno_testing::header_line;
using retorno_testing::record;

// Line 6 of the fixture, cut after its occurrence date, is reported, not read.
const std::string kCutLineReport =
    "Linhas do arquivo de retorno que não foram importadas:\rLinha 6: linha danificada: termina "
    "no byte 116, antes do fim do campo numérico 176-188";

}  // namespace

TEST_F(BradescoTest, ImportsTheFixtureFile) {
  prepara(fixture("CB150301.RET"));
  std::vector<std::pair<int, int>> progress;
  form->progresso.on_change = [&](const ui::ProgressBar& p) {
    progress.emplace_back(p.position(), p.max());
  };
  importa();

  ASSERT_EQ(rows().record_count(), 4);
  ASSERT_EQ(driver.shown().size(), 1u);
  EXPECT_EQ(driver.shown()[0].text, kCutLineReport);
  // Position reset, maximum set to the line count, then one step per line.
  std::vector<std::pair<int, int>> steps;
  for (int p = 0; p <= 7; ++p) steps.emplace_back(p, 7);
  ASSERT_EQ(progress.size(), 9u);
  EXPECT_EQ(progress[0].first, 0);
  EXPECT_EQ(std::vector(progress.begin() + 1, progress.end()), steps);

  // Columns by row; "" is null.
  const char* const columns[] = {"LINHA",
                                 "SEU_NUMERO",
                                 "NOSSO_NUMERO",
                                 "SEQUENCIAL_TITULO_RECEBER",
                                 "SEQUENCIAL_CONTA_CORRENTE",
                                 "SEQUENCIAL_CONTA_ORIGINAL",
                                 "CARTEIRA_BANCO",
                                 "CODIGO_OCORRENCIA",
                                 "DATA_MOVIMENTO",
                                 "DATA_OPERACAO",
                                 "DATA_CREDITO",
                                 "VALOR_DESPESA",
                                 "VALOR_PAGO",
                                 "MOTIVO_REJEICAO",
                                 "EXECUTA_RET_INSTRUCAO",
                                 "EXECUTA_MOV_BANCARIO",
                                 "DESCRICAO_OCORRENCIA",
                                 "VENCIDO",
                                 "DATA_VENCIMENTO",
                                 "OBS_IMPORTACAO",
                                 "VALOR_BRUTO",
                                 "CODIGO_EMPRESA_BANCO"};
  const std::vector<std::vector<std::string>> expected = {
      {"2",           "0000000001000000000000101",
       "00000000123", "101",
       "1",           "1",
       "9",           "6",
       "15/03/2024",  "15/03/2024",
       "18/03/2024",  "2,6",
       "100",         "",
       "1",           "1",
       "LIQUIDAÇÃO",  "1",
       "10/03/2024",  "",
       "100",         ""},
      {"3",
       "0000000001000000000000102",
       "00000000456",
       "102",
       "1",
       "1",
       "9",
       "2",
       "14/03/2024",
       "14/03/2024",
       "18/03/2024",
       "0",
       "0",
       "Ocorrência aceita",
       "1",
       "",
       "ENTRADA CONFIRMADA",
       "0",
       "10/04/2024",
       "",
       "0",
       ""},
      {"4",
       "0000000001000000000000103",
       "00000000789",
       "103",
       "1",
       "1",
       "9",
       "3",
       "14/03/2024",
       "14/03/2024",
       "",
       "0",
       "0",
       "Nosso número inválido, Carteira inválida",
       "1",
       "",
       "ENTRADA REJEITADA",
       "0",
       "10/04/2024",
       "",
       "0",
       ""},
      {"5",
       "0000000001000000000000999",
       "00000009999",
       "0",
       "1",
       "1",
       "9",
       "6",
       "15/03/2024",
       "15/03/2024",
       "18/03/2024",
       "0",
       "50",
       "",
       "1",
       "1",
       "LIQUIDAÇÃO",
       "1",
       "",
       "Chave Tít(0) não encontrado!",
       "",
       ""},
  };
  for (int r = 0; r < 4; ++r)
    for (std::size_t c = 0; c < std::size(columns); ++c)
      EXPECT_EQ(at(r, columns[c]), expected[r][c]) << "row " << r << " " << columns[c];
  // Cleared, not merely left unset.
  rows().move_to(0);
  EXPECT_TRUE(rows().field("CODIGO_EMPRESA_BANCO").assigned());
  EXPECT_FALSE(rows().field("EXECUTA_MOV_BANCARIO").is_null());
  rows().move_to(1);
  EXPECT_FALSE(rows().field("EXECUTA_MOV_BANCARIO").assigned());
}

TEST_F(BradescoTest, FieldsAreReadAtTheBanksBytePositions) {
  // Byte 5 is "Ç" (0xC7 in Windows-1252, two bytes in UTF-8): nothing after
  // it moves.
  const std::string line = record({
      {1, "1"},
      {5, "\xC7"},
      {21, "00090123400123456"},          // 21-37 identification: portfolio 09 at 23-24
      {38, "0000000002000000000000101"},  // 38-62 seu número: account 2, title 101
      {71, "00000000123"},                // 71-81 nosso número
      {109, "17"},                        // 109-110 occurrence
      {111, "290224"},                    // 111-116 occurrence date
      {176, "0000000000125"},             // 176-188 charges
      {189, "0000000000075"},             // 189-201 other charges
      {254, "0000000012345"},             // 254-266 paid
      {296, "010324"},                    // 296-301 credit date (not read: caucionada)
      {395, "000042"},                    // 395-400 sequence
  });
  prepara(write("CB290201.RET", header_line() + "\r\n" + line + "\r\n"));
  importa();
  ASSERT_EQ(rows().record_count(), 1);
  EXPECT_EQ(at(0, "LINHA"), "42");
  EXPECT_EQ(at(0, "SEU_NUMERO"), "0000000002000000000000101");
  EXPECT_EQ(at(0, "NOSSO_NUMERO"), "00000000123");
  EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "101");
  EXPECT_EQ(at(0, "CARTEIRA_BANCO"), "9");
  EXPECT_EQ(at(0, "CODIGO_OCORRENCIA"), "17");
  EXPECT_EQ(at(0, "DATA_MOVIMENTO"), "29/02/2024");
  EXPECT_EQ(at(0, "VALOR_DESPESA"), "2");
  EXPECT_EQ(at(0, "VALOR_PAGO"), "123,45");
  // Account 2 is caucionada and credits account 1: the credit date is the
  // occurrence date.
  EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), "1");
  EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_ORIGINAL"), "2");
  EXPECT_EQ(at(0, "DATA_CREDITO"), "29/02/2024");
  EXPECT_EQ(at(0, "OBS_IMPORTACAO"),
            "Chave Tít(101) - Código Instrução (17) Não Cadastrado para esse Banco. Por favor "
            "Verifique no cadasro de Instrução Cobrança, Grade Instrução Banco !");
}

TEST_F(BradescoTest, ABadlyNamedFileIsRefusedBeforeItIsRead) {
  sql("UPDATE tarvo_fin.conta_corrente SET valida_prefixo_ext_retorno = 1 WHERE "
      "sequencial_conta_corrente = 1");
  prepara("/nao/existe/RETORNO.TXT", 237, 1);
  EXPECT_THROW(importa(), ui::Abort);  // the file is never opened
  ASSERT_EQ(driver.shown().size(), 1u);
  EXPECT_EQ(driver.shown()[0].caption, ".:: Advertência ::.");
  EXPECT_EQ(driver.shown()[0].icon, ui::Icon::Warning);
  EXPECT_EQ(driver.shown()[0].text,
            "Nome do arquivo fora do padrão para o Banco Bradesco.\rVerifique os prefixos e "
            "extensões de retorno, cadastrados no Banco.");
  EXPECT_EQ(rows().record_count(), 0);
}

TEST_F(BradescoTest, LayoutItems) {
  struct Case {
    int item;
    int rows;
    const char* message;
  } cases[] = {
      {0, 0, "Layout \"CNAB240\" não disponível para o Bradesco."},
      {1, 4, kCutLineReport.c_str()},
      {2, 4, kCutLineReport.c_str()},
      {3, 0, nullptr},
  };
  for (const auto& c : cases) {
    ui::ScriptedDriver shown;
    prepara(fixture("CB150301.RET"), 237, 0, c.item);
    importa();
    EXPECT_EQ(rows().record_count(), c.rows) << c.item;
    ASSERT_EQ(shown.shown().size(), c.message ? 1u : 0u) << c.item;
    if (c.message) {
      EXPECT_EQ(shown.shown()[0].text, c.message);
    }
  }
}

TEST_F(BradescoTest, EmptyAndHeaderOnlyFilesGiveNoRows) {
  for (const std::string& bytes : {std::string(), header_line() + "\r\n9\r\n"}) {
    prepara(write("CB000000.RET", bytes));
    importa();
    EXPECT_EQ(rows().record_count(), 0);
    EXPECT_EQ(form->progresso.max(), bytes.empty() ? 0 : 2);
  }
  EXPECT_THROW((prepara("/nao/existe/CB1.RET"), importa()), std::system_error);
}

TEST_F(BradescoTest, LinesThatCannotBeImportedAreReportedOnceAtTheEnd) {
  // Company 5 asks for an abatement instruction on discounts but names none:
  // every line of a title of company 5 is refused.
  sql("UPDATE tarvo_fin.parametros SET tipo_desconto_cobranca = 'I'");
  prepara(fixture("CB150301.RET"));
  importa();
  ASSERT_EQ(rows().record_count(), 1);  // only the line without a title
  EXPECT_EQ(at(0, "LINHA"), "5");
  ASSERT_EQ(driver.shown().size(), 2u);
  EXPECT_EQ(driver.shown()[0].text,
            "Nos parametros financeiros foi informado que quando houver desconto terá que gerar "
            "uma instrução de abatimento porém a mesma não foi configurada, por favor, informe-a "
            "na aba \"Cobrança, quadro Arquivos Remessa/Retorno, campo Forma de Desconto");
  const std::string reason = "Parâmetros financeiros da empresa sem a instrução de abatimento";
  EXPECT_EQ(driver.shown()[1].text,
            "Linhas do arquivo de retorno que não foram importadas:\rLinha 2: " + reason +
                "\rLinha 3: " + reason + "\rLinha 4: " + reason +
                "\rLinha 6: linha danificada: termina no byte 116, antes do fim do campo "
                "numérico 176-188");
}

TEST_F(BradescoTest, InstructionTablesAreReadAgainByTheNextImport) {
  prepara(fixture("CB150301.RET"));
  importa();
  ASSERT_GT(rows().record_count(), 0);
  const std::string before = at(0, "DESCRICAO_OCORRENCIA");
  sql("UPDATE tarvo_fin.instrucao_cobranca SET descricao = descricao || ' (ALTERADA)'");
  prepara(fixture("CB150301.RET"));
  importa();
  ASSERT_GT(rows().record_count(), 0);
  EXPECT_EQ(at(0, "DESCRICAO_OCORRENCIA"), before + " (ALTERADA)");
}
