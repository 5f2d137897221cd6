// The importers of Industrial do Brasil, Banestes, Rendimento, Paulista,
// Safra, Daycoval and Indusval, on lines built at the positions of each
// bank's CNAB 400 return detail: record type "1" at 1, company identification
// at 18-37, seu número at 38-62 (account key 38-47, title key 48-62), the
// occurrence at 109-110 and its date at 111-116, expenses at 176-188 (and
// 189-201), amount paid at 254-266, sequence at 395-400; the nosso número,
// credit date and motive codes where each bank puts them. The Safra positions
// are those of Banco Safra's "Cobrança Registrada" CNAB 400 return (header
// "422" at 77-79; company 18-31, rejection code 105-107, other expenses
// 189-201, credit date 296-301), where it agrees: its nosso número runs to 71,
// and the importer reads 63-70.
#include <gtest/gtest.h>

#include "importers/importer_routines.h"
#include "importers/retorno_fixture.h"
#include "platform/ui/abort.h"

namespace {

using retorno_testing::record;
using Fields = std::vector<std::pair<int, std::string>>;
using Importer = void (*)(TF_ArquivoRetornoDetalhe**);

// Bank 604 has titles 801 (bank number "12345678") and 802 ("0000055555");
// bank 611 has account 81 with title 811; account 82 of bank 633 is number
// "633001"; accounts 83 of bank 422 and 84 of bank 604 are known by the
// company identifications "422001" and "604001".
const char* const kBankSql = R"sql(
INSERT INTO tarvo_fin.banco (codigo_banco, nome) VALUES (604, 'Industrial'), (21, 'Banestes'),
  (633, 'Rendimento'), (611, 'Paulista'), (422, 'Safra'), (707, 'Daycoval'), (653, 'Indusval')
ON CONFLICT DO NOTHING;
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)
VALUES (80, 604, '0604', '0');
INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia,
  codigo_empresa, numero_conta, digito, ativa, cobranca_caucionada)
VALUES (80, 80, 5, '60400', '1', 'S', 0);
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)
VALUES (81, 611, '0611', '0'), (82, 633, '0633', '0'), (83, 422, '0422', '0');
INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia,
  codigo_empresa, numero_conta, digito, ativa, identificacao_empresa_cobranca)
VALUES (81, 81, 5, '61100', '1', 'S', NULL), (82, 82, 5, '633001', '1', 'S', NULL),
       (83, 83, 5, '42200', '1', 'S', '422001'), (84, 80, 5, '60401', '1', 'S', '604001');
INSERT INTO tarvo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,
  numero_titulo, sequencial_especie_titulo, id_especie_cobranca, codigo_banco,
  sequencial_conta_corrente, numero_titulo_banco, data_emissao, data_vencimento, valor)
VALUES (801, 5, 1, 'NF-801', 1, 1, 604, 80, '12345678', '2024-02-10', '2024-03-10', 10),
       (802, 5, 1, 'NF-802', 1, 1, 604, 80, '0000055555', '2024-02-10', '2024-03-10', 10),
       (811, 5, 1, 'NF-811', 1, 1, 611, 81, '7777', '2024-02-10', '2024-03-10', 10);
)sql";

// No seu número keys; occurrence 06 on 15/03/2024, expenses 2.50 and 0.50,
// paid 100.00, dates 18/03/2024 at 296-301 and 20/03/2024 at 315-320 and at
// 386-391, sequence 2.
std::string detail(const Fields& changes = {}) {
  // The defaults are told apart by value, so a result shows which position was read: a date of
  // 15/03 comes from 111, 18/03 from 296 and 20/03 from 315 or 386, which share it. Expenses of
  // "2,5" are the first amount alone and "3" is both added. Keep them distinct when changing them,
  // or the cases that pass no changes prove less. The changes are applied last and can replace a
  // default or fill a blank position.
  return retorno_testing::changed(record({{1, "1"},
                                          {18, "EMPRESA 5"},
                                          {38, "DOC-1"},
                                          {109, "06"},
                                          {111, "150324"},
                                          {176, "0000000000250"},
                                          {189, "0000000000050"},
                                          {254, "0000000010000"},
                                          {296, "180324"},
                                          {315, "200324"},
                                          {386, "200324"},
                                          {395, "000002"}}),
                                  changes);
}

class BankCnab400Test : public retorno_testing::RetornoTest {
 protected:
  // Set here so that the rows of all the banks are in more_sql before SetUp runs; each test then
  // picks its bank through the argument of run().
  BankCnab400Test() { more_sql = kBankSql; }
  // Imports the header and one detail; the row's columns are read with at(0, ...).
  void run(Importer importer, int bank, const Fields& changes) {
    // One detail in must give one row out, since the tests read their columns from row 0. The
    // layout item is left at its default; OnlyTheCnab400ItemIsRead passes another.
    importa_cnab400(importer, bank, {detail(changes)});
    ASSERT_EQ(rows().record_count(), 1);
  }
};

// The number at 127 is tried first and the one at 63 only when the first finds no title. 12345678
// finds 801, so 0000055555 is not used although it would find 802; 99999999 finds nothing, so the
// second number takes its place in the row, even when it finds no title either and the title stays
// "0".
TEST_F(BankCnab400Test, IndustrialTriesTheSecondNossoNumero) {
  struct Case {
    const char* first;
    const char* second;
    const char* nosso_numero;
    const char* title;
  } cases[] = {
      {"12345678", "0000055555", "12345678", "801"},
      {"99999999", "0000055555", "0000055555", "802"},
      {"99999999", "0000077777", "0000077777", "0"},  // kept though it finds none
  };
  for (const auto& c : cases) {
    // The seu número remains "DOC-1", which holds no title key, so the title found depends on
    // these two numbers alone.
    run(ImportaRetornoCobrancaIndustrialBrasil, 604, {{127, c.first}, {63, c.second}});
    EXPECT_EQ(at(0, "NOSSO_NUMERO"), c.nosso_numero) << c.first;
    EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), c.title) << c.first;
    EXPECT_EQ(at(0, "SEU_NUMERO"), "DOC-1");
    // This bank's credit date is not the 18/03/2024 at 296, where Paulista and Safra have theirs.
    EXPECT_EQ(at(0, "DATA_CREDITO"), "20/03/2024");
    // The first expense alone: the 0.50 at 189 is not added, as it is for Rendimento and Safra.
    EXPECT_EQ(at(0, "VALOR_DESPESA"), "2,5");
    EXPECT_EQ(at(0, "DATA_OPERACAO"), "");
  }
}

// Where the codes stand differs by bank: Industrial has one pair at 87, Indusval one at 334,
// Rendimento and Daycoval several pairs from 378, and for Paulista the occurrence itself selects
// the text. "0304" is read as 03 and 04 and their texts are joined with a comma; in "03XX04" the
// unknown XX is passed over and 04 still counts. Codes may have letters, as DM does. An occurrence
// without a table, such as 06 for Industrial, Rendimento and Daycoval, gives an empty text
// whatever the code.
TEST_F(BankCnab400Test, MotiveTablesByOccurrence) {
  struct Case {
    Importer importer;
    int bank;
    // The occurrence goes first in each list, because the failure message prints the first change.
    Fields changes;
    const char* text;
  } cases[] = {
      {ImportaRetornoCobrancaIndustrialBrasil,
       604,
       {{109, "03"}, {87, "03"}},
       "CEP inválido - Não temos cobrador - Cobrador não Localizado"},
      {ImportaRetornoCobrancaIndustrialBrasil,
       604,
       {{109, "15"}, {87, "05"}},
       "Solicitação de baixa para título já baixado ou liquidado"},
      {ImportaRetornoCobrancaIndustrialBrasil, 604, {{109, "06"}, {87, "03"}}, ""},
      {ImportaRetornoCobrancaIndustrialBrasil, 604, {{109, "03"}, {87, "3 "}}, ""},
      // Banestes: the occurrence code is no motive code.
      {ImportaRetornoCobrancaBanestes, 21, {{109, "03"}, {87, "04"}}, ""},
      {ImportaRetornoCobrancaRendimento,
       633,
       {{109, "03"}, {378, "0304    "}},
       "CEP inválido - Não temos cobrador - Cobrador não Localizado, Sigla do Estado inválida"},
      {ImportaRetornoCobrancaRendimento,
       633,
       {{109, "03"}, {378, "42DM    "}},
       "Título já existente em nossos registros. Nosso número não aceito, Cliente sem Código "
       "de Flash cadastrado no cobrador"},
      {ImportaRetornoCobrancaRendimento, 633, {{109, "06"}, {378, "0304    "}}, ""},
      {ImportaRetornoCobrancaPaulista, 611, {{109, "55"}}, "Moeda não Cadastrada"},
      {ImportaRetornoCobrancaPaulista, 611, {{109, "04"}}, ""},
      {ImportaRetornoCobrancaPaulista, 611, {{109, "51"}}, ""},
      {ImportaRetornoCobrancaPaulista, 611, {{109, "03"}}, ""},  // left empty
      {ImportaRetornoCobrancaDaycoval,
       707,
       {{109, "03"}, {378, "03XX04  "}},
       "CEP inválido - não temos cobrador - Cobrador não Localizado, Sigla de estado inválida"},
      {ImportaRetornoCobrancaDaycoval,
       707,
       {{109, "15"}, {378, "05      "}},
       "Solicitação de baixa para título já baixado ou liquidado"},
      {ImportaRetornoCobrancaDaycoval,
       707,
       {{109, "16"}, {378, "99      "}},
       "Ocorrência desconhecida na remessa"},
      {ImportaRetornoCobrancaDaycoval, 707, {{109, "06"}, {378, "03      "}}, ""},
      {ImportaRetornoCobrancaIndusval, 653, {{109, "02"}, {334, "51"}}, "Ocorrencia Aceita"},
      {ImportaRetornoCobrancaIndusval, 653, {{109, "02"}, {334, "50"}}, ""},
  };
  for (const auto& c : cases) {
    run(c.importer, c.bank, c.changes);
    // Only the bank and the occurrence are printed, so cases that share both, such as Rendimento's
    // two under 03, are told apart by the expected text.
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), c.text) << c.bank << " " << c.changes.front().second;
  }
}

// The header says 341 while the import is for bank 422. The Safra importer must stop on that with
// ui::Abort, leave no row behind and show the user a message; the same header does not stop
// Daycoval.
TEST_F(BankCnab400Test, SafraHeaderCarriesItsCode) {
  EXPECT_THROW(importa_linhas(ImportaRetornoCobrancaSafrav1,
                              {retorno_testing::cnab400_header(341), detail()}, 422),
               ui::Abort);
  // The detail line is a valid one, so a row here would mean that lines were taken in before the
  // header was checked.
  EXPECT_EQ(rows().record_count(), 0);
  // Only the presence of a message is checked, not its wording.
  ASSERT_FALSE(driver.shown().empty());
  // Daycoval's return is not checked for a code.
  importa_linhas(ImportaRetornoCobrancaDaycoval, {retorno_testing::cnab400_header(341), detail()},
                 707);
  EXPECT_EQ(rows().record_count(), 1);
}

// A text needs three digits that the table knows. Different codes may share one text, as 021 and
// 023 do. Zeros, blanks, a code outside the table (100), a letter (A01) or a code cut short ("12
// ") give an empty text, and the row is imported all the same.
TEST_F(BankCnab400Test, SafraThreeCharacterCodes) {
  struct Case {
    const char* code;
    const char* text;
  } cases[] = {
      {"007", "CEP NÃO CORRESPONDE UF"},
      {"023", "INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
      {"021", "INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
      {"000", ""},
      {"   ", ""},
      {"100", ""},
      {"A01", ""},
      {"12 ", ""},
  };
  for (const auto& c : cases) {
    // The code fills 105-107 and so ends just before the occurrence at 109. The occurrence stays
    // 02 in each case, so only the code changes the result.
    run(ImportaRetornoCobrancaSafra, 422, {{105, c.code}, {109, "02"}, {63, "00000123"}});
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), c.text) << c.code;
  }
}

// Each case imports one line and checks one column, so a bank's rules are spread over several
// cases. Paulista has shorter keys than the others: "000000810000000000811" splits into 00000081
// for account 81 and 0000000000811 for title 811, whereas a ten-digit account key would read
// 0000008100. Its seu número therefore ends at 58 and its nosso número begins at 59.
TEST_F(BankCnab400Test, DatesAndAmountsOfEachBank) {
  struct Case {
    Importer importer;
    int bank;
    // An empty list imports detail() as it is. A date changed to 000000 counts as no date and
    // leaves the column empty. An expense that is not a number counts as nothing: with letters at
    // 189 Rendimento gives "2,5" instead of "3".
    Fields changes;
    // The two Daycoval importers differ in what 63 means: the plain one puts it in NOSSO_NUMERO,
    // the v102018 one in NOSSO_NUMERO_CORRESPONDENTE, with the number at 95 as NOSSO_NUMERO.
    const char* column;
    // The value is compared as the row's text: amounts have a decimal comma, CODIGO_EMPRESA_BANCO
    // loses its leading zeros and is "0" when the field is not a number ("EMPRESA 5"), while a
    // nosso número keeps its zeros.
    const char* value;
  } cases[] = {
      {ImportaRetornoCobrancaBanestes, 21, {}, "DATA_CREDITO", "15/03/2024"},
      {ImportaRetornoCobrancaBanestes, 21, {{111, "000000"}}, "DATA_CREDITO", ""},
      {ImportaRetornoCobrancaPaulista, 611, {}, "DATA_OPERACAO", "15/03/2024"},
      {ImportaRetornoCobrancaPaulista, 611, {{111, "000000"}}, "DATA_OPERACAO", ""},
      {ImportaRetornoCobrancaPaulista, 611, {}, "DATA_CREDITO", "18/03/2024"},
      {ImportaRetornoCobrancaPaulista,
       611,
       {{38, "123456789012345678901XXXX"}},
       "SEU_NUMERO",
       "123456789012345678901"},
      {ImportaRetornoCobrancaPaulista, 611, {{59, "00000000123"}}, "NOSSO_NUMERO", "00000000123"},
      // Paulista's keys: account 38-45, title 46-58
      {ImportaRetornoCobrancaPaulista,
       611,
       {{38, "000000810000000000811"}},
       "SEQUENCIAL_TITULO_RECEBER",
       "811"},
      {ImportaRetornoCobrancaPaulista,
       611,
       {{38, "000000810000000000811"}},
       "SEQUENCIAL_CONTA_CORRENTE",
       "81"},
      {ImportaRetornoCobrancaRendimento, 633, {{31, "633001"}}, "SEQUENCIAL_CONTA_CORRENTE", "82"},
      // company identifications: Safra 18-31, Industrial do Brasil 18-37
      {ImportaRetornoCobrancaSafra,
       422,
       {{18, "00000000422001XXXXXX"}},
       "SEQUENCIAL_CONTA_CORRENTE",
       "83"},
      {ImportaRetornoCobrancaIndustrialBrasil,
       604,
       {{18, "00000000000000604001"}},
       "SEQUENCIAL_CONTA_CORRENTE",
       "84"},
      {ImportaRetornoCobrancaRendimento, 633, {}, "VALOR_DESPESA", "3"},
      {ImportaRetornoCobrancaRendimento, 633, {{189, "ABCDEFGHIJKLM"}}, "VALOR_DESPESA", "2,5"},
      {ImportaRetornoCobrancaRendimento,
       633,
       {{95, "0000000012345"}},
       "NOSSO_NUMERO",
       "0000000012345"},
      {ImportaRetornoCobrancaRendimento, 633, {}, "LINHA", "2"},
      {ImportaRetornoCobrancaSafra, 422, {}, "VALOR_DESPESA", "3"},
      {ImportaRetornoCobrancaSafra, 422, {}, "DATA_CREDITO", "18/03/2024"},
      {ImportaRetornoCobrancaSafra, 422, {}, "DATA_OPERACAO", ""},
      {ImportaRetornoCobrancaSafrav1, 422, {}, "DATA_OPERACAO", "15/03/2024"},
      {ImportaRetornoCobrancaSafrav1, 422, {{111, "000000"}}, "DATA_OPERACAO", ""},
      {ImportaRetornoCobrancaDaycoval, 707, {}, "DATA_CREDITO", "15/03/2024"},
      {ImportaRetornoCobrancaDaycoval, 707, {{111, "000000"}}, "DATA_CREDITO", ""},
      {ImportaRetornoCobrancaDaycoval, 707, {}, "DATA_OPERACAO", ""},
      {ImportaRetornoCobrancaDaycoval,
       707,
       {{18, "00000000000000004321"}},
       "CODIGO_EMPRESA_BANCO",
       "4321"},
      // twenty digits, every one kept (no floating-point number holds them)
      {ImportaRetornoCobrancaDaycoval,
       707,
       {{18, "12345678901234567890"}},
       "CODIGO_EMPRESA_BANCO",
       "12345678901234567890"},
      {ImportaRetornoCobrancaDaycoval, 707, {}, "CODIGO_EMPRESA_BANCO", "0"},
      {ImportaRetornoCobrancaDaycoval, 707, {{63, "00000123"}}, "NOSSO_NUMERO", "00000123"},
      {ImportaRetornoCobrancaDaycoval, 707, {{63, "00000123"}}, "NOSSO_NUMERO_CORRESPONDENTE", ""},
      {ImportaRetornoCobrancaDaycovalv102018, 707, {}, "DATA_OPERACAO", "15/03/2024"},
      {ImportaRetornoCobrancaDaycovalv102018,
       707,
       {{63, "00000123"}, {95, "0000000012345"}},
       "NOSSO_NUMERO",
       "0000000012345"},
      {ImportaRetornoCobrancaDaycovalv102018,
       707,
       {{63, "00000123"}, {95, "0000000012345"}},
       "NOSSO_NUMERO_CORRESPONDENTE",
       "00000123"},
      {ImportaRetornoCobrancaIndusval, 653, {}, "IDENTIFICACAO_EMPRESA", "EMPRESA 5"},
      {ImportaRetornoCobrancaIndusval, 653, {}, "DATA_CREDITO", "20/03/2024"},
      {ImportaRetornoCobrancaIndusval,
       653,
       {{63, "00000000000000000123"}},
       "NOSSO_NUMERO",
       "00000000000000000123"},
  };
  for (const auto& c : cases) {
    // Company identifications are matched without their leading zeros: "00000000422001" finds the
    // account stored as 422001. Safra's field ends at 31, so the XXXXXX after it must not spoil
    // the match.
    run(c.importer, c.bank, c.changes);
    EXPECT_EQ(at(0, c.column), c.value) << c.bank << " " << c.column;
  }
}

// The same detail is imported by the other tests under the default item, so item 2 is the only
// reason for it to give no rows.
TEST_F(BankCnab400Test, OnlyTheCnab400ItemIsRead) {
  for (auto [importer, bank] :
       std::vector<std::pair<Importer, int>>{{ImportaRetornoCobrancaIndustrialBrasil, 604},
                                             {ImportaRetornoCobrancaSafra, 422},
                                             {ImportaRetornoCobrancaDaycoval, 707},
                                             {ImportaRetornoCobrancaIndusval, 653}}) {
    // Called directly, since run() takes no item and requires one row.
    importa_cnab400(importer, bank, {detail()}, 2);
    EXPECT_EQ(rows().record_count(), 0) << bank;
  }
}

}  // namespace
