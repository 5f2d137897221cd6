/*
 * Writes small remittance files with the Bradesco layout and compares the resulting records,
 * character by character, with the expected text. The tests start from one complete row, override
 * the columns under study, hand the rows to a harness and cut the returned bytes into records.
 * Positions are 1-based and inclusive when read through the harness, but zero-based where `substr`
 * or an index is used directly. A refused layout shows up as empty output plus a collected
 * message, while bad data shows up as an exception. The final two tests extend the layout with
 * more records before writing.
 */
#include "writers/bradesco.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/abort.h"
#include "shared/errors.h"
#include "writers/writer_harness.h"

using testing_support::blanks;
using testing_support::RowValues;
using testing_support::with;
using testing_support::WriterHarness;

namespace {

// Passed to the harnesses of this file as their list of number columns. The const reference works
// whether the helper returns a reference or a value, because a temporary bound here lives as long
// as the name.
const std::vector<std::string>& kNumbers = testing_support::remessa_number_columns();

// Accents, lower case and punctuation are deliberate: the expected records hold the folded,
// upper-cased forms. SEQUENCIAL_LINHA 000002 and TOTAL_LINHAS 000003 describe a file with exactly
// one detail, so a test that adds more rows and checks line numbers has to set its own numbers or
// switch the layout to counter numbering.
RowValues base_row() {
  return {
      {"CODIGO_EMPRESA_BANCO", "4567"},
      {"NOME_EMPRESA", "Indústria Ação Ltda"},
      {"DATA_REMESSA", "171226"},
      {"NUMERO_REMESSA", "15"},
      {"CARTEIRA_IMPRESSAO", "09"},
      {"PREFIXO_AGENCIA", "1234"},
      {"CONTA_CORRENTE", "0012345"},
      {"DIGITO_CONTA_CORRENTE", "6"},
      {"SEU_NUMERO", "0000000001000000000000042"},
      {"PORCENTAGEM_MULTA_CHAR", "0200"},
      {"NOSSO_NUMERO", "1234567"},
      {"IMPRIME_BOLETO", "1"},
      {"CODIGO_INSTRUCAO_COBRANCA", "1"},
      {"NUMERO_TITULO", "nf-123/1"},
      {"DATA_VENCIMENTO", "150127"},
      {"VALOR", "0000000150000"},
      {"ESPECIE_BOLETO", "DM"},
      {"ACEITE_COBRANCA", "N"},
      {"DATA_EMISSAO", "171226"},
      {"INSTRUCAO_1", "6"},
      {"INSTRUCAO_2", std::nullopt},
      {"VALOR_MORA_DIARIA", "0000000000050"},
      {"DATA_DESCONTO", "000000"},
      {"VALOR_DESCONTO", "0000000000100"},
      {"VALOR_ABATIMENTO", "0000000000050"},
      {"TIPO_COBRANCA", "0"},
      {"POSSUE_APENAS_INST_ABATIMENTO", "0"},
      {"TIPO_INSCRICAO_CLIENTE", "02"},
      {"CPF_CNPJ_CLIENTE", "12345678000199"},
      {"RAZAO_SOCIAL_CLIENTE", "José da Conceição D'Ávila"},
      {"ENDERECO_CLIENTE_FORMATADO", "Rua São João 100"},
      {"CIDADE_CLIENTE", "São Paulo"},
      {"UF_CLIENTE", "sp"},
      {"CEP_CLIENTE", "01310100"},
      {"IMPRIME_SACADOR_AVALISTA", "0"},
      {"SACADOR_AVALISTA", "Fundo Ômega"},
      {"SEQUENCIAL_LINHA", "000002"},
      {"TOTAL_LINHAS", "000003"},
      {"LAYOUT_REMESSA", "1"},
      {"CHAVE_ACESSO_NFE", std::nullopt},
      {"NOTA_SAIDA", std::nullopt},
      {"CPF_CNPJ_AVALISTA", "11222333000181"},
  };
}

// The detail of the base row with one field changed at its positions.
std::string detail_of(const RowValues& row, int item = 1) {
  // Takes the middle one of three records, which is the detail when a single row gives header,
  // detail and trailer.
  WriterHarness h(kNumbers);
  h.add(row);
  const auto recs = WriterHarness::records(h.write(writers::bradesco::layout(), item));
  // Another count comes back as text such as "<2 records>", so the failed comparison shows what
  // was written instead of indexing a missing element.
  return recs.size() == 3 ? recs[1] : "<" + std::to_string(recs.size()) + " records>";
}

}  // namespace

TEST(BradescoWriter, WritesHeaderDetailAndTrailerAtTheirPositions) {
  WriterHarness h(kNumbers);
  h.add(base_row());
  const std::string bytes = h.write(writers::bradesco::layout());
  const auto recs = WriterHarness::records(bytes);
  ASSERT_EQ(recs.size(), 3u);
  // Splitting into records would hide a missing line end, so the raw bytes are asked for the CR LF
  // after the trailer too.
  ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

  // The pieces add up to 400: 26 for the opening, 20 for the zero-filled company code, 19 + 11 for
  // the name, 11 + 7 for the bank, 6 for the date, 8 blanks, 2 + 7 for "MX" and the file number,
  // 277 blanks and 6 for the line number.
  const std::string header =
      "01REMESSA01COBRANCA       00000000000000004567"
      "INDUSTRIA ACAO LTDA" +
      blanks(11) + "237BRADESCO" + blanks(7) + "171226" + blanks(8) + "MX" + "0000015" +
      blanks(277) + "000001";
  EXPECT_EQ(recs[0], header);

  const std::string& d = recs[1];
  ASSERT_EQ(d.size(), 400u);
  // The ranges follow one another from 1 to 400 without a gap, so a field that shifts or grows
  // fails here. Keep that when changing an entry. As an example, 21-37 is "0", wallet 009, agency
  // 01234, account 0012345 and digit 6, which makes 17 characters.
  struct Pos {
    std::size_t from, to;
    std::string expected;
  } positions[] = {
      {1, 20, "10000000000000000000"},
      {21, 37, "00090123400123456"},
      {38, 62, "0000000001000000000000042"},
      {63, 65, "000"},
      {66, 70, "20200"},
      {71, 82, "1234567     "},
      {83, 92, "0000000000"},
      {93, 94, "2N"},
      {95, 108, blanks(11) + "2" + blanks(2)},
      {109, 110, "01"},
      {111, 120, "NF-123/1  "},
      {121, 126, "150127"},
      {127, 139, "0000000150000"},
      {140, 147, "00000000"},
      {148, 150, "01N"},
      {151, 156, "171226"},
      {157, 160, "0600"},
      {161, 173, "0000000000050"},
      {174, 179, "000000"},
      {180, 192, "0000000000100"},
      {193, 205, "0000000000000"},
      {206, 218, "0000000000050"},
      {219, 234, "0212345678000199"},
      {235, 274, "JOSE DA CONCEICAO D AVILA" + blanks(15)},
      {275, 299, "RUA SAO JOAO 100" + blanks(9)},
      {300, 312, "SAO PAULO" + blanks(4)},
      {313, 314, "SP"},
      {315, 326, blanks(12)},
      {327, 334, "01310100"},
      {335, 394, blanks(60)},
      {395, 400, "000002"},
  };
  // The start position is printed on failure, which identifies the entry of the table.
  for (const auto& p : positions)
    EXPECT_EQ(WriterHarness::at(d, p.from, p.to), p.expected) << p.from;

  EXPECT_EQ(recs[2], "9" + blanks(393) + "000003");
}

// A refusal is not an exception: the call returns, the message lands in the services and the old
// contents are gone. Item 0 has a message of its own; 3 and -1 share the general one.
TEST(BradescoWriter, RefusesOtherLayoutsLeavingAnEmptyFile) {
  struct Case {
    int item;
    const char* message;
  } cases[] = {
      {0, "Layout \"CNAB240\" não disponível para o Banco Bradesco."},
      {3, "Layout não disponível para o Banco Bradesco."},
      {-1, "Layout não disponível para o Banco Bradesco."},
  };
  for (const auto& c : cases) {
    WriterHarness h(kNumbers);
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the writer runs.
    std::ofstream(h.path) << "an older file";
    h.add(base_row());
    EXPECT_EQ(h.write(writers::bradesco::layout(), c.item), "") << c.item;
    // Checked apart from the empty contents, because the file has to be left in place with nothing
    // in it.
    EXPECT_TRUE(std::filesystem::exists(h.path));
    EXPECT_EQ(h.services.errors, std::vector<std::string>{c.message});
  }
}

TEST(BradescoWriter, AnEmptyRemittanceWritesHeaderAndTrailerNumbered1And2) {
  WriterHarness h(kNumbers);
  // Unlike `add`, this gives the harness the columns of the row without a row to write, so the
  // result has no detail.
  h.declare(base_row());
  const auto recs = WriterHarness::records(h.write(writers::bradesco::layout()));
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].substr(0, 26), "01REMESSA01COBRANCA       ");
  // With no row there is no company code to read, and the 20 positions are filled with zeros
  // rather than blanks.
  EXPECT_EQ(WriterHarness::at(recs[0], 27, 46), std::string(20, '0'));
  EXPECT_EQ(recs[0].size(), 400u);
  // The number is 2 although TOTAL_LINHAS in the declared row says 000003: its values do not reach
  // the file.
  EXPECT_EQ(recs[1], "9" + blanks(393) + "000002");
}

// Three rows separate the two conditions. LAYOUT_REMESSA 2 with a key gives 444 characters, 2
// without a key gives 444 with zeros in place of the key, and 1 with a key stays at 400 and leaves
// the key out.
TEST(BradescoWriter, The444VariantIsChosenRowByRow) {
  WriterHarness h(kNumbers);
  const std::string key = "35261212345678000199550010000001231000001234";
  h.add(with(base_row(), {{"LAYOUT_REMESSA", "2"}, {"CHAVE_ACESSO_NFE", key}}));
  h.add(with(base_row(), {{"LAYOUT_REMESSA", "2"}, {"SEQUENCIAL_LINHA", "000003"}}));
  h.add(with(base_row(),
             {{"LAYOUT_REMESSA", "1"}, {"CHAVE_ACESSO_NFE", key}, {"SEQUENCIAL_LINHA", "000004"}}));
  // Items 1 and 2 must give the same records, since the length follows the row and not the item.
  for (int item : {1, 2}) {
    const auto recs = WriterHarness::records(h.write(writers::bradesco::layout(), item));
    ASSERT_EQ(recs.size(), 5u);
    EXPECT_EQ(recs[0].size(), 400u);
    EXPECT_EQ(recs[1].size(), 444u);
    // Offset 394 is position 395, so the line number stays where the 400 variant has it and the 44
    // digits come after it.
    EXPECT_EQ(recs[1].substr(394), "000002" + key);
    EXPECT_EQ(recs[2].substr(394), "000003" + std::string(44, '0'));
    EXPECT_EQ(recs[3].size(), 400u);
    EXPECT_EQ(recs[4].size(), 400u);
  }
}

TEST(BradescoWriter, CutFieldsKeepTheirWidthAndUncutOnesMustFit) {
  // N 13 keeps the first 13 of 14 digits.
  EXPECT_EQ(WriterHarness::at(detail_of(with(base_row(), {{"VALOR", "12345678901234"}})), 127, 139),
            "1234567890123");
  // Z 44 takes a key with a leading zero too many as its 44 digits...
  const std::string key(44, '7');
  const std::string d =
      detail_of(with(base_row(), {{"LAYOUT_REMESSA", "2"}, {"CHAVE_ACESSO_NFE", "0" + key}}));
  // The input had 45 characters; the width shows that the extra zero was dropped instead of
  // pushing the record to 445.
  EXPECT_EQ(d.size(), 444u);
  EXPECT_EQ(d.substr(400), key);
  // ...and stops the file for 45 digits.
  WriterHarness h(kNumbers);
  h.add(with(base_row(), {{"LAYOUT_REMESSA", "2"}, {"CHAVE_ACESSO_NFE", "7" + key}}));
  EXPECT_THROW(h.write(writers::bradesco::layout()), ui::Abort);
  EXPECT_FALSE(std::filesystem::exists(h.path));
  // The message quotes the title as the row holds it, nf-123/1, not in the upper case used in the
  // record.
  EXPECT_EQ(h.services.errors,
            std::vector<std::string>{"O valor \"7" + key +
                                     "\" de CHAVE_ACESSO_NFE não cabe nas posições 401-444 do "
                                     "registro 1 do título nf-123/1. O arquivo não foi gerado."});
}

// A dot, a zero with or without blanks around it, and null all count as no number and give twelve
// zeros. Other values are upper-cased, left-aligned and filled with blanks, and a 13-character one
// loses its last character.
TEST(BradescoWriter, NossoNumeroRules) {
  struct Case {
    std::optional<std::string> value;
    const char* expected;
  } cases[] = {
      {".", "000000000000"},
      {"0", "000000000000"},
      {std::nullopt, "000000000000"},
      {" 0 ", "000000000000"},
      {"1234567", "1234567     "},
      {"ab12", "AB12        "},
      {"1234567890123", "123456789012"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WriterHarness::at(detail_of(with(base_row(), {{"NOSSO_NUMERO", c.value}})), 71, 82),
              c.expected)
        << c.value.value_or("NULL");
}

// Changes one column at a time. The fine shows how a code depends on its value: 0200 is preceded
// by 2, while 0000 is preceded by 0, so the five positions become all zeros.
TEST(BradescoWriter, CodeTables) {
  struct Case {
    const char *column, *value;
    std::size_t from, to;
    const char* expected;
  } cases[] = {
      {"ESPECIE_BOLETO", "DM", 148, 149, "01"},
      {"ESPECIE_BOLETO", "NP", 148, 149, "02"},
      {"ESPECIE_BOLETO", "DS", 148, 149, "99"},
      {"ACEITE_COBRANCA", "S", 150, 150, "A"},
      {"ACEITE_COBRANCA", "N", 150, 150, "N"},
      {"IMPRIME_BOLETO", "0", 93, 93, "1"},
      {"PORCENTAGEM_MULTA_CHAR", "0000", 66, 70, "00000"},
      {"PORCENTAGEM_MULTA_CHAR", "0200", 66, 70, "20200"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WriterHarness::at(detail_of(with(base_row(), {{c.column, c.value}})), c.from, c.to),
              c.expected)
        << c.column << "=" << c.value;
}

// With kind 2 and no abatement-only flag the two amounts are added, 100 + 50 = 150, and the
// abatement field is zeroed so that it is not granted twice. Either another kind or the flag set
// to 1 keeps them apart.
TEST(BradescoWriter, DiscountedCollectionCarriesTheAbatementInTheDiscount) {
  struct Case {
    const char *tipo, *apenas, *discount, *abatement;
  } cases[] = {
      {"2", "0", "0000000000150", "0000000000000"},
      {"0", "0", "0000000000100", "0000000000050"},
      {"2", "1", "0000000000100", "0000000000050"},
  };
  for (const auto& c : cases) {
    const std::string d = detail_of(
        with(base_row(), {{"TIPO_COBRANCA", c.tipo}, {"POSSUE_APENAS_INST_ABATIMENTO", c.apenas}}));
    EXPECT_EQ(WriterHarness::at(d, 180, 192), c.discount) << c.tipo << c.apenas;
    EXPECT_EQ(WriterHarness::at(d, 193, 205), std::string(13, '0'));
    EXPECT_EQ(WriterHarness::at(d, 206, 218), c.abatement) << c.tipo << c.apenas;
  }
}

TEST(BradescoWriter, UpperCaseThenFoldAndTheCodePage) {
  const std::string d = detail_of(with(base_row(), {{"RAZAO_SOCIAL_CLIENTE", "ÉÃÇ são"},
                                                    {"IMPRIME_SACADOR_AVALISTA", "1"},
                                                    {"NUMERO_TITULO", "Ł1"}}));
  EXPECT_EQ(WriterHarness::at(d, 235, 274), "EAC SAO" + blanks(33));
  // The base row has the same name with the flag at 0, which leaves these positions blank.
  EXPECT_EQ(WriterHarness::at(d, 335, 394), "FUNDO OMEGA" + blanks(49));
  EXPECT_EQ(WriterHarness::at(d, 111, 120), "?1" + blanks(8));  // not folded: outside the code page
}

TEST(BradescoWriter, AConversionErrorLeavesNoPartialFile) {
  WriterHarness h(kNumbers);
  std::ofstream(h.path) << "an older file";
  // "2%" cannot be converted to a number, so the failure comes from the data and not from the
  // choice of layout.
  h.add(with(base_row(), {{"PORCENTAGEM_MULTA_CHAR", "2%"}}));
  EXPECT_THROW(h.write(writers::bradesco::layout()), EConvertError);
  EXPECT_EQ(h.read(), "an older file");  // what stood there before stays
  // Looks through the whole directory for names containing the target name plus ".tmp", because
  // the exact name of a leftover is not fixed here.
  for (const auto& e : std::filesystem::directory_iterator(h.path.parent_path()))
    EXPECT_EQ(e.path().filename().string().find(h.path.filename().string() + ".tmp"),
              std::string::npos);
}

TEST(BradescoFamily, Records7And4FollowTheDetailNumberedByCounter) {
  writers::Layout layout = writers::bradesco::layout();
  // Records 7 and 4 add lines that SEQUENCIAL_LINHA in the rows does not count, so the numbers
  // have to come from a counter over the lines written.
  layout.numbering = writers::Numbering::Counter;
  for (auto& once : writers::bradesco::sacador_once()) layout.once.push_back(once);
  // The order of these two calls is the order in the file: 7 before 4 after a detail.
  layout.per_row.push_back(writers::bradesco::record7());
  layout.per_row.push_back(writers::bradesco::record4());

  const std::string address =
      "RUA DAS FLORES, 10, CENTRO" + blanks(19) + "01310100" + "SAO PAULO" + blanks(11) + "SP";
  ASSERT_EQ(address.size(), 75u);
  const std::string key = "35261212345678000199550010000001231000001234";
  WriterHarness h(kNumbers);
  h.services.addresses["11222333000181"] = address;
  h.add(with(base_row(), {{"NOTA_SAIDA", "123"}, {"CHAVE_ACESSO_NFE", key}}));
  // This row names another avalista with no address on hand, yet it still gets a record 7, because
  // the address is looked up once, from the first row.
  h.add(with(base_row(), {{"NOSSO_NUMERO", "7654321"}, {"CPF_CNPJ_AVALISTA", "99999999000199"}}));
  h.add(with(base_row(),
             {{"NOTA_SAIDA", "124"}, {"CHAVE_ACESSO_NFE", key}, {"LAYOUT_REMESSA", "2"}}));
  const auto recs = WriterHarness::records(h.write(layout));
  EXPECT_EQ(h.services.asked, std::vector<std::string>{"11222333000181"});  // the first row's, once

  ASSERT_EQ(recs.size(), 9u);
  std::string types;
  for (const auto& r : recs) types += r[0];
  // Row by row: 1, 7 and 4 for the first, 1 and 7 for the second, which has no key, and 1 and 7
  // for the third, whose 444 detail carries the key itself.
  EXPECT_EQ(types, "017417179");
  // Nine records keep i + 1 to one digit, which is what the fixed "00000" prefix relies on.
  for (std::size_t i = 1; i < recs.size(); ++i)
    EXPECT_EQ(WriterHarness::at(recs[i], 395, 400), "00000" + std::to_string(i + 1)) << i;

  const std::string& r7 = recs[2];
  EXPECT_EQ(r7.size(), 400u);
  EXPECT_EQ(WriterHarness::at(r7, 2, 76), address);
  EXPECT_EQ(WriterHarness::at(r7, 77, 366), blanks(290));
  // The same wallet, agency, account and digit as positions 21-37 of the detail, less its leading
  // zero.
  EXPECT_EQ(WriterHarness::at(r7, 367, 382), "0090123400123456");
  EXPECT_EQ(WriterHarness::at(r7, 383, 394), WriterHarness::at(recs[1], 71, 82));
  EXPECT_EQ(WriterHarness::at(recs[5], 367, 382), "0090123400123456");
  EXPECT_EQ(WriterHarness::at(recs[5], 383, 394), "7654321     ");

  const std::string& r4 = recs[3];
  EXPECT_EQ(r4, "4" + key + "0101" + blanks(345) + "000004");
  EXPECT_EQ(recs[6].size(), 444u);  // 444 variant: the key in the detail, no record 4

  WriterHarness none(kNumbers);
  none.add(base_row());
  const auto plain = WriterHarness::records(none.write(layout));
  EXPECT_EQ(plain.size(), 3u);  // no entity for the avalista: no record 7 in the file
}

// Each title goes with its own wallet, agency and account, in the detail and in
// its record "7".
TEST(BradescoFamily, TheWalletBlockIsEachRowsOwn) {
  writers::Layout layout = writers::bradesco::layout();
  for (auto& once : writers::bradesco::sacador_once()) layout.once.push_back(once);
  layout.per_row.push_back(writers::bradesco::record7());
  WriterHarness h(kNumbers);
  // The contents do not matter here, but without an address record 7 would not be written.
  h.services.addresses["11222333000181"] = std::string(75, 'X');
  h.add(base_row());
  h.add(with(base_row(), {{"CARTEIRA_IMPRESSAO", "19"},
                          {"PREFIXO_AGENCIA", "3456"},
                          {"CONTA_CORRENTE", "98765"},
                          {"DIGITO_CONTA_CORRENTE", "4"}}));
  const auto recs = WriterHarness::records(h.write(layout));
  ASSERT_EQ(recs.size(), 6u);
  EXPECT_EQ(WriterHarness::at(recs[1], 21, 37), "00090123400123456");
  EXPECT_EQ(WriterHarness::at(recs[2], 367, 382), "0090123400123456");
  // The shorter values show the filling: 19 becomes 019, 3456 becomes 03456 and 98765 becomes
  // 0098765, followed by digit 4.
  EXPECT_EQ(WriterHarness::at(recs[3], 21, 37), "00190345600987654");
  EXPECT_EQ(WriterHarness::at(recs[4], 367, 382), "0190345600987654");
}
