// The Bradesco-style writers of other banks and funds: the fields they all share
// with the reference map, then each writer's own differences, record order,
// numbering and refusals. Expected texts are worked out by hand from the record
// maps and the row below.
#include "writers/bradesco_family.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/abort.h"
#include "shared/errors.h"
#include "writers/notation_extra.h"
#include "writers/writer_harness.h"

using testing_support::blanks;
using testing_support::RowValues;
using testing_support::with;
using testing_support::WriterHarness;
namespace family = writers::bradesco_family;

namespace {

// One column list serves the harness of each FamilyRun, so all the writers here are tested under
// the same declarations of numeric columns.
const std::vector<std::string>& kNumbers = testing_support::remessa_number_columns();

// One title of a company whose account prints an avalista; the drawee's street
// is longer than the reference map's 25 positions.
RowValues title_row() {
  // Each call builds a fresh map, so a test can change columns without touching another.
  // std::nullopt stands for a null column, which is not the same as an empty text. The amounts are
  // picked so that sums show in the output: discount 5000 plus abatement 2500 is 7500, and the
  // value 100000 less both is 92500. Changing one of them breaks expected texts in several tables
  // below.
  return {
      {"CODIGO_EMPRESA_BANCO", "4567"},
      {"IDENTIFICACAO_EMPRESA_COBRANCA", "ABC123"},
      {"NOME_EMPRESA", "Fundação Ártico Ltda"},
      {"DATA_REMESSA", "171226"},
      {"NUMERO_REMESSA", "15"},
      {"DESC_BANCO", "237BANCO BRADESCO"},
      {"DESC_BANCO_CORRESPONDENTE", std::nullopt},
      {"NOME_BANCO_REMESSA", "BANCO BOCOM BBM"},
      {"INSCRICAO_EMPRESA", "12345678000195"},
      {"CARTEIRA_IMPRESSAO", "09"},
      {"CARTEIRA_REMESSA", "9"},
      {"PREFIXO_AGENCIA", "1234"},
      {"CONTA_CORRENTE", "0012345"},
      {"DIGITO_CONTA_CORRENTE", "6"},
      {"SEU_NUMERO", "0000000012000000000004567"},
      {"PORCENTAGEM_MULTA_CHAR", "0200"},
      {"PORCENTAGEM_MULTA", "2"},
      {"VALOR_MULTA", "2000"},
      {"NOSSO_NUMERO", "1234567"},
      {"NOSSO_NUMERO_BRADESCO", "000000010017"},
      {"IMPRIME_BOLETO", "1"},
      {"CODIGO_INSTRUCAO_COBRANCA", "1"},
      {"NUMERO_TITULO", "nf-123/1"},
      {"DATA_VENCIMENTO", "150127"},
      {"VALOR", "0000000100000"},
      {"CODIGO_BANCO", "107"},
      {"ESPECIE_BOLETO", "DM"},
      {"ACEITE_COBRANCA", "S"},
      {"DATA_EMISSAO", "171226"},
      {"INSTRUCAO_1", "6"},
      {"INSTRUCAO_2", std::nullopt},
      {"VALOR_MORA_DIARIA", "0000000000050"},
      {"DATA_DESCONTO", "100127"},
      {"VALOR_DESCONTO", "0000000005000"},
      {"VALOR_ABATIMENTO", "0000000002500"},
      {"TIPO_COBRANCA", "0"},
      {"POSSUE_APENAS_INST_ABATIMENTO", "0"},
      {"TIPO_INSCRICAO_CLIENTE", "02"},
      {"CPF_CNPJ_CLIENTE", "12345678000199"},
      {"RAZAO_SOCIAL_CLIENTE", "José da Conceição"},
      {"ENDERECO_CLIENTE_FORMATADO", "Rua São João 100"},
      {"ENDERECO_CLIENTE", "Rua São João, 100 - Bloco B apto 1203"},
      {"BAIRRO_CLIENTE", "Jardim Esplanada"},
      {"CIDADE_CLIENTE", "São José dos Campos"},
      {"UF_CLIENTE", "sp"},
      {"CEP_CLIENTE", "12245000"},
      {"FONE_CLIENTE", "(12) 3941-2200"},
      {"IMPRIME_SACADOR_AVALISTA", "1"},
      {"SACADOR_AVALISTA", "Fundo Ômega"},
      {"SACADOR_AVALISTA_PREENCHIDO", "Fundo Ômega"},
      {"CPF_CNPJ_AVALISTA", "11222333000181"},
      {"INSCRICAO_EMPRESA_SACADOR", "11222333000181"},
      {"NOTA_FISCAL", "1001"},
      {"NOTA_SAIDA", std::nullopt},
      {"VALOR_TOTAL_NOTA_FORMATADO", std::nullopt},
      {"DATA_EMISSAO_NOTA", std::nullopt},
      {"CHAVE_ACESSO_NFE", std::nullopt},
      {"LAYOUT_REMESSA", "1"},
      {"DIAS_PROTESTO", "5"},
      {"MOEDA", "9"},
      {"SEQUENCIAL_LINHA", "000002"},
      {"TOTAL_LINHAS", "000003"},
  };
}

// 44 digits. The length matters: the invoice records below add up to 400 positions only with a key
// this long, as in 1 + 80 + 44 + 269 + 6.
const std::string kKey = "35261212345678000199550010000001231000001234";
// The avalista's address as the entity register gives it (75 characters).
const std::string kAddress = "AVENIDA RIO BRANCO, 156, CENTRO" + blanks(14) + "20040002" +
                             "RIO DE JANEIRO" + blanks(6) + "RJ";
// The drawee's street as one field, and the avalista block, for the base row.
const std::string kStreet40 = "RUA SAO JOAO, 100 - BLOCO B APTO 1203" + blanks(3);
// Fills 335-394 exactly: the 14 digits of the registration padded to 15, two blanks, then the name
// in 43 positions, 15 + 2 + 43 = 60. Accents are folded and letters raised, so "Fundo Ômega"
// becomes "FUNDO OMEGA".
const std::string kAvalista = "011222333000181" + blanks(2) + "FUNDO OMEGA" + blanks(32);

// The name only labels failure messages. The layout is held as a function and is not asked for
// until a file is written.
struct Writer {
  const char* name;
  const writers::Layout& (*layout)();
};

// These objects live as long as the program, which matters because FamilyRun and the case tables
// keep references to them. They must stay above kDetailWriters, which copies them during
// initialization in the order of declaration.
const Writer kAthena{"athena", family::athena}, kSifra{"sifra_bradesco", family::sifra_bradesco},
    kSulInvest{"sulinvest", family::sulinvest}, kBocom{"bocombradesco", family::bocom_bradesco},
    kBocomBBM{"bocombbm", family::bocom_bbm}, kBocom107{"bocombbm107", family::bocom_bbm107},
    kSacador{"bradesco_sacador", family::bradesco_sacador},
    kSacador7{"bradesco_sacador_registro7", family::bradesco_sacador_registro7},
    kValeCred{"vale_cred", family::vale_cred},
    kSifraOpiniao{"sifra_opiniao", family::sifra_opiniao},
    kFactoring{"bradesco_factoring", family::bradesco_factoring},
    kGenerica{"bradesco_generica", family::bradesco_generica}, kQI{"qi_quata", family::qi_quata},
    kQI2{"qi_quata_v2", family::qi_quata_v2}, kFinaxis{"finaxis", family::finaxis},
    kUY3{"uy3", family::uy3}, kOuribank{"ouribank", family::ouribank}, kBMP{"BMP", family::bmp};

// The writers that keep the reference detail's shape (all but Bocom BBM 107).
const Writer kDetailWriters[] = {kAthena,   kSifra,    kSulInvest, kBocom,        kBocomBBM,
                                 kSacador,  kSacador7, kValeCred,  kSifraOpiniao, kFactoring,
                                 kGenerica, kQI,       kQI2,       kFinaxis,      kUY3,
                                 kOuribank, kBMP};

// Couples one writer with its own harness, so rows, known addresses, errors and the output path
// belong to a single run. The setup methods return the object itself and can be chained; they must
// come before write() or records(), which produce the file from what has been gathered so far.
class FamilyRun {
 public:
  // Keeps a reference, not a copy: the Writer passed in has to outlive the run.
  explicit FamilyRun(const Writer& w) : writer_(w), h_(kNumbers) {}
  // Registers kAddress under 11222333000181, the avalista's registration in title_row(). A run
  // that skips this call has an avalista with no known address, and the Bocom, registro 7, QI and
  // Finaxis writers then leave out record "7".
  FamilyRun& address_known() {
    h_.services.addresses["11222333000181"] = kAddress;
    return *this;
  }
  // Adds one title. Titles are written in the order they are added, and the first one matters
  // beyond its detail, since the header takes values from the rows too.
  FamilyRun& add(RowValues row) {
    h_.add(std::move(row));
    return *this;
  }
  // Passes the row to the harness without adding a title. Used for empty remittances, which must
  // give a header and a trailer and nothing else.
  FamilyRun& declare(const RowValues& row) {
    h_.declare(row);
    return *this;
  }
  // Item 1 is the choice the writers accept in these tests; 0 is answered with the CNAB240
  // refusal, and the values 2, 3 and -1 with the general one.
  std::string write(int item = 1) { return h_.write(writer_.layout(), item); }
  std::vector<std::string> records(int item = 1) { return WriterHarness::records(write(item)); }
  WriterHarness& harness() { return h_; }

 private:
  const Writer& writer_;
  WriterHarness h_;
};

// The detail of a one-title file.
std::string detail_of(const Writer& w, const RowValues& row) {
  // The temporary run lives to the end of this statement and records() returns its own vector, so
  // nothing dangles.
  const auto recs = FamilyRun(w).add(row).records();
  // A one-title file has at least header, detail and trailer. With fewer, the record count is
  // returned as text, so index 1 is not read from a short file and a failed comparison shows what
  // went wrong.
  return recs.size() >= 3 ? recs[1] : "<" + std::to_string(recs.size()) + " records>";
}

// Positions count from 1 and both ends are included, as in the record maps: 8 to 19 is 12
// characters.
struct Pos {
  std::size_t from, to;
  std::string expected;
};

}  // namespace

// What every writer of the family writes as the reference map does.
TEST(BradescoFamily, SharedFieldsAreTheReferenceMaps) {
  // The remittance number 15 is padded to seven digits after "MX". The last range holds 277 blanks
  // and the six-digit record number, 283 positions in all, which also pins the end of the header
  // at 400.
  const Pos header[] = {
      {1, 26, "01REMESSA01COBRANCA       "},
      {101, 117, blanks(8) + "MX" + "0000015"},
      {118, 400, blanks(277) + "000001"},
  };
  // Only the positions on which these writers agree are listed. Position 7, for one, is left out:
  // BMP has a blank there. In 151-173 the date is followed by the two instructions, "6" padded to
  // "06" and the null one written as "00", then by the daily interest.
  const Pos detail[] = {
      {1, 6, "100000"},
      {8, 19, std::string(12, '0')},
      {83, 92, std::string(10, '0')},
      {109, 126, "01NF-123/1  150127"},
      {140, 147, std::string(8, '0')},
      {151, 173,
       "1712260600"
       "0000000000050"},
      {193, 205, std::string(13, '0')},
      {219, 274,
       "0212345678000199"
       "JOSE DA CONCEICAO" +
           blanks(23)},
      {327, 334, "12245000"},
      {395, 400, "000002"},
  };
  for (const Writer& w : kDetailWriters) {
    const auto recs = FamilyRun(w).add(title_row()).records();
    // A fatal check, because the lines below index three records. It ends the whole test, so the
    // writers after the failing one are not looked at.
    ASSERT_EQ(recs.size(), 3u) << w.name;
    for (const auto& p : header)
      EXPECT_EQ(WriterHarness::at(recs[0], p.from, p.to), p.expected) << w.name << " " << p.from;
    EXPECT_EQ(recs[1].size(), 400u) << w.name;
    for (const auto& p : detail)
      EXPECT_EQ(WriterHarness::at(recs[1], p.from, p.to), p.expected) << w.name << " " << p.from;
    // 1 + 393 + 6 = 400. The trailer is the third record, and the row's TOTAL_LINHAS also says
    // 000003, so this line alone does not tell which of the two was used; the tests with
    // additional records do.
    EXPECT_EQ(recs[2], "9" + blanks(393) + "000003") << w.name;
  }
}

// Each writer's own fields, for the same title: the record, positions and text.
TEST(BradescoFamily, EachWritersDifferences) {
  // The street cut to 25, the city to 13 and the state to 2, then 12 blanks: 25 + 13 + 2 + 12 =
  // 52, the width of 275-326.
  const std::string street_3 =
      "RUA SAO JOAO, 100 - BLOCO"
      "SAO JOSE DOS "
      "SP" +
      blanks(12);
  // The same title goes through all the writers, so a differing text comes from the writer and not
  // from the data. For example, 180-218 is discount, zeros and abatement in SulInvest, but in
  // Sifra Opiniao the two are added in the first field: 5000 + 2500 = 7500. Bocom's account field
  // 21-37 reads "0", "009", "01234", "0012345" and "6".
  const struct Case {
    const Writer& w;
    int record;  // 0 header, 1 detail
    std::size_t from, to;
    std::string expected;
  } cases[] = {
      {kAthena, 0, 77, 94, "000ATHENABANCO" + blanks(4)},
      {kAthena, 1, 21, 37, std::string(17, '0')},
      {kAthena, 1, 71, 82, "000000010017"},
      {kAthena, 1, 275, 326, kStreet40 + blanks(12)},
      {kAthena, 1, 335, 394, kAvalista},

      {kSifra, 0, 77, 94, "237BRADESCO" + blanks(7)},
      {kSifra, 1, 71, 82, "000000010017"},
      {kSifra, 1, 93, 108, "2N" + blanks(11) + "2  "},  // no invoice: blanks at 95-104
      {kSifra, 1, 275, 314, "RUA SAO JOAO, 100 - BLOCO  SAO JOSE D SP"},
      {kSifra, 1, 335, 394, "FUNDO OMEGA" + blanks(49)},

      {kSulInvest, 1, 180, 218, "0000000005000" + std::string(13, '0') + "0000000002500"},
      {kSulInvest, 1, 275, 314, kStreet40},
      {kSulInvest, 1, 335, 394, "(12) 3941-2200" + blanks(46)},

      {kBocom, 0, 27, 46, std::string(14, '0') + "ABC123"},
      {kBocom, 0, 47, 100,
       "FUNDACAO ARTICO LTDA" + blanks(10) + "237BRADESCO" + blanks(7) + "171226"},
      {kBocom, 1, 21, 37, "00090123400123456"},
      {kBocom, 1, 38, 82,
       "0000000012000000000004567"
       "237"
       "20200"
       "000001234567"},
      {kBocom, 1, 93, 108, "2N" + blanks(12) + "01"},
      {kBocom, 1, 148, 150, "01A"},
      {kBocom, 1, 275, 314, kStreet40},
      {kBocom, 1, 335, 394, kAvalista},
      {kBocomBBM, 0, 77, 94, "033SANTANDER" + blanks(6)},
      {kBocomBBM, 1, 63, 65, "033"},

      {kSacador, 1, 275, 326, kStreet40 + blanks(12)},
      {kSacador, 1, 335, 394, kAvalista},
      {kSacador7, 1, 335, 394, kAvalista},

      {kValeCred, 1, 63, 65, "237"},
      {kValeCred, 1, 127, 139, "0000000100000"},
      {kValeCred, 1, 150, 150, "N"},
      {kValeCred, 1, 174, 218,
       "100127"
       "0000000005000" +
           std::string(13, '0') + "0000000002500"},
      {kValeCred, 1, 275, 314, kStreet40},
      {kValeCred, 1, 335, 394, "FUNDO OMEGA" + blanks(49)},

      {kSifraOpiniao, 1, 21, 82,
       std::string(17, '0') + "(12) 3941-2200" + blanks(11) + "000" + "00000" + "1234567     "},
      {kSifraOpiniao, 1, 93, 108, "0 1001" + blanks(10)},
      {kSifraOpiniao, 1, 148, 150, "01N"},
      {kSifraOpiniao, 1, 180, 218, "0000000007500" + std::string(26, '0')},
      {kSifraOpiniao, 1, 275, 326, kStreet40 + blanks(12)},
      {kSifraOpiniao, 1, 335, 394,
       "SAO JOSE DOS CA"
       "SP"
       "0000000012000000000004567" +
           blanks(18)},

      {kFactoring, 1, 180, 218, "0000000005000" + std::string(13, '0') + "0000000002500"},
      {kFactoring, 1, 275, 314, kStreet40},
      {kFactoring, 1, 335, 394, "FUNDO OMEGA" + blanks(49)},

      {kGenerica, 0, 77, 94, "237BANCO BRADESCO "},
      {kGenerica, 1, 275, 314, kStreet40},
      {kGenerica, 1, 335, 394, kAvalista},

      {kQI, 0, 27, 46, "ABC123" + blanks(14)},
      {kQI, 0, 77, 94, "329QI SCD" + blanks(9)},
      {kQI, 1, 21, 37, "00090123400123456"},
      {kQI, 1, 94, 108, "N" + blanks(11) + "2  "},
      {kQI, 1, 275, 314, kStreet40},
      {kQI, 1, 335, 394, kAvalista},
      {kQI2, 0, 27, 46, "ABC123" + blanks(14)},
      {kQI2, 1, 93, 109, "2" + blanks(15) + "0"},

      {kFinaxis, 0, 77, 94, "094FINAXIS" + blanks(8)},
      {kFinaxis, 1, 275, 326, kStreet40 + blanks(12)},
      {kFinaxis, 1, 335, 394, kAvalista},
      {kUY3, 0, 77, 94, "457UY3" + blanks(12)},
      {kUY3, 1, 275, 326, street_3},
      {kUY3, 1, 335, 394, kAvalista},

      {kOuribank, 0, 77, 94, "712Banco Ouribank "},
      {kOuribank, 1, 71, 82, "000000010017"},
      {kOuribank, 1, 275, 326,
       kStreet40.substr(0, 38) + "SAO JOSE DOS"
                                 "SP"},
      {kOuribank, 1, 335, 394, "11222333000181 FUNDO OMEGA" + blanks(34)},

      {kBMP, 0, 77, 94, "274BMP Money Plus "},
      {kBMP, 1, 1, 20, "100000 000000000000 "},
      {kBMP, 1, 38, 62, "000000000004567" + blanks(10)},
      {kBMP, 1, 71, 82, "000001234567"},
      {kBMP, 1, 93, 108, "2N" + blanks(11) + "0  "},
      {kBMP, 1, 148, 150, "02N"},
      {kBMP, 1, 275, 314, kStreet40},
      {kBMP, 1, 335, 394, kAvalista},
  };
  for (const auto& c : cases) {
    // A new run for each case, so no case depends on those before it.
    const auto recs = FamilyRun(c.w).add(title_row()).records();
    ASSERT_EQ(recs.size(), 3u) << c.w.name;
    EXPECT_EQ(WriterHarness::at(recs[c.record], c.from, c.to), c.expected)
        << c.w.name << " record " << c.record << " at " << c.from << "-" << c.to;
  }
}

// Fields that depend on the row: codes, conditions and cut values.
TEST(BradescoFamily, FieldsThatFollowTheRow) {
  // Each case changes some columns of title_row() and looks at one range of the detail. Vale
  // Cred's net value is 100000 - 5000 - 2500 = 92500; with only the abatement instruction the full
  // 100000 is sent. The last BMP case asks for 395-401 but expects six characters: the record must
  // end at 400 even when the row has layout 2 and a key.
  const struct Case {
    const Writer& w;
    std::vector<std::pair<std::string, std::optional<std::string>>> changes;
    std::size_t from, to;
    std::string expected;
  } cases[] = {
      // The Bocom fine follows VALOR_MULTA, whatever the percentage holds.
      {kBocom, {{"VALOR_MULTA", "0"}}, 66, 70, "00000"},
      {kBocom, {{"PORCENTAGEM_MULTA_CHAR", "0000"}}, 66, 70, "20200"},
      {kBocom, {{"ESPECIE_BOLETO", "RC"}}, 148, 149, "05"},
      {kBocom, {{"ESPECIE_BOLETO", "DS"}}, 148, 149, "12"},
      {kBocom, {{"ESPECIE_BOLETO", "XX"}}, 148, 149, "99"},
      {kBocom, {{"NOSSO_NUMERO", "."}}, 71, 82, "000000000000"},
      {kBocom, {{"IMPRIME_SACADOR_AVALISTA", "0"}}, 335, 394, kAvalista},
      {kAthena, {{"NOSSO_NUMERO_BRADESCO", std::nullopt}}, 71, 82, "000000000000"},
      {kSifra, {{"NOTA_SAIDA", "123456789012"}}, 95, 104, "1234567890"},
      {kSifra, {{"NOTA_SAIDA", "1001"}}, 95, 104, "1001" + blanks(6)},
      {kSulInvest, {{"IMPRIME_SACADOR_AVALISTA", "0"}}, 335, 394, blanks(60)},
      {kSulInvest, {{"TIPO_COBRANCA", "2"}}, 180, 218, "0000000007500" + std::string(26, '0')},
      {kFactoring, {{"TIPO_COBRANCA", "2"}}, 180, 218, "0000000007500" + std::string(26, '0')},
      // Vale Cred sends the net value for discounted collection, and no discount.
      {kValeCred, {{"TIPO_COBRANCA", "2"}}, 127, 139, "0000000092500"},
      {kValeCred, {{"TIPO_COBRANCA", "2"}}, 174, 218, std::string(45, '0')},
      {kValeCred,
       {{"TIPO_COBRANCA", "2"}, {"POSSUE_APENAS_INST_ABATIMENTO", "1"}},
       127,
       139,
       "0000000100000"},
      {kSifraOpiniao, {{"TIPO_COBRANCA", "2"}}, 180, 192, "0000000007500"},
      // Amounts read as numbers: a title without discount or abatement reads 0.
      {kSulInvest, {{"VALOR_DESCONTO", ""}}, 180, 192, std::string(13, '0')},
      {kFactoring, {{"VALOR_ABATIMENTO", std::nullopt}}, 206, 218, std::string(13, '0')},
      {kSifraOpiniao, {{"VALOR_ABATIMENTO", ""}}, 180, 192, "0000000005000"},
      {kSifraOpiniao,
       {{"FONE_CLIENTE", "+55 (12) 3941-2200 ramal 1234"}},
       38,
       62,
       "+55 (12) 3941-2200 ramal "},
      {kSifraOpiniao, {{"CIDADE_CLIENTE", "  Jacareí"}}, 335, 349, "  JACAREI" + blanks(6)},
      {kSifraOpiniao, {{"ESPECIE_BOLETO", "NP"}}, 148, 149, "01"},
      {kOuribank, {{"IMPRIME_SACADOR_AVALISTA", "0"}}, 335, 394, blanks(60)},
      {kOuribank,
       {{"INSCRICAO_EMPRESA_SACADOR", "52998224725"}, {"SACADOR_AVALISTA", "Ana Sá"}},
       335,
       394,
       "00052998224725 ANA SA" + blanks(39)},
      {kOuribank, {{"NOTA_SAIDA", "1001"}}, 95, 104, "1001" + blanks(6)},
      {kOuribank, {{"CIDADE_CLIENTE", "Campos do Jordão"}}, 313, 324, "CAMPOS DO JO"},
      {kBMP, {{"ESPECIE_BOLETO", "NP"}}, 148, 149, "12"},
      {kBMP, {{"ESPECIE_BOLETO", "RC"}}, 148, 149, "17"},
      {kBMP, {{"ESPECIE_BOLETO", "DS"}}, 148, 149, "04"},
      {kBMP, {{"ESPECIE_BOLETO", "CH"}}, 148, 149, "99"},
      {kBMP, {{"IMPRIME_BOLETO", "0"}}, 93, 93, "2"},
      {kBMP, {{"NOSSO_NUMERO", "12345678901"}}, 71, 82, "012345678901"},
      {kBMP, {{"LAYOUT_REMESSA", "2"}, {"CHAVE_ACESSO_NFE", kKey}}, 395, 401, "000002"},
  };
  for (const auto& c : cases) {
    RowValues row = title_row();
    // Sets the column whether or not the base row has it. A std::nullopt makes it null, where ""
    // leaves it present but empty.
    for (const auto& [k, v] : c.changes) row[k] = v;
    // The message takes the first change as the label of the case, so the list of changes must not
    // be empty.
    EXPECT_EQ(WriterHarness::at(detail_of(c.w, row), c.from, c.to), c.expected)
        << c.w.name << " " << c.changes.front().first << " at " << c.from;
  }
  // QI Quata's company identification is cut to 20 in the header.
  const auto qi =
      FamilyRun(kQI)
          .add(with(title_row(), {{"IDENTIFICACAO_EMPRESA_COBRANCA", "ABCDEFGHIJKLMNOPQRSTUV"}}))
          .records();
  // The 22 letters lose U and V; the 20 that remain fill the field to its last position.
  EXPECT_EQ(WriterHarness::at(qi[0], 27, 46), "ABCDEFGHIJKLMNOPQRST");
}

// Two titles, the first with an invoice on a CNAB 400 account, the second on the
// 444 layout: which records follow each detail, how long each is, and that
// every record carries its line number.
TEST(BradescoFamily, RecordOrderAndNumbering) {
  // The string types holds the first character of each record in file order. "017179" is header,
  // detail with its record "7", the second detail with its own, and trailer. Sifra's "01419" has a
  // record "4" after the first detail only: the second title uses layout 2 and its detail is 444
  // long instead, 44 more than 400, which is the length of the key.
  const struct Case {
    const Writer& w;
    bool address_known;
    std::string types;
    std::vector<std::size_t> sizes;
  } cases[] = {
      {kAthena, true, "0119", {400, 400, 444, 400}},
      {kSifra, true, "01419", {400, 400, 400, 444, 400}},
      {kSulInvest, true, "0119", {400, 400, 400, 400}},
      {kBocom, true, "017179", {400, 400, 400, 444, 400, 400}},
      {kBocom, false, "0119", {400, 400, 444, 400}},
      {kBocomBBM, true, "017179", {400, 400, 400, 444, 400, 400}},
      {kBocom107, true, "014149", {400, 400, 400, 400, 400, 400}},
      {kSacador, true, "0119", {400, 400, 444, 400}},
      {kSacador7, true, "017179", {400, 400, 400, 444, 400, 400}},
      {kSacador7, false, "0119", {400, 400, 444, 400}},
      {kValeCred, true, "0119", {400, 400, 400, 400}},
      {kSifraOpiniao, true, "0119", {400, 400, 400, 400}},
      {kFactoring, true, "0119", {400, 400, 400, 400}},
      {kGenerica, true, "0119", {400, 400, 444, 400}},
      {kQI, true, "017179", {400, 400, 400, 444, 400, 400}},
      {kQI, false, "0119", {400, 400, 444, 400}},
      {kQI2, true, "017179", {400, 400, 400, 444, 400, 400}},
      {kFinaxis, true, "017179", {400, 400, 400, 444, 400, 400}},
      {kFinaxis, false, "0119", {400, 400, 444, 400}},
      {kUY3, true, "017179", {400, 400, 400, 444, 400, 400}},
      {kOuribank, true, "01219", {400, 400, 400, 444, 400}},
      {kBMP, true, "0119", {400, 400, 400, 400}},
  };
  for (const auto& c : cases) {
    FamilyRun run(c.w);
    if (c.address_known) run.address_known();
    // TOTAL_LINHAS says 4, which fits only a file of header, two details and trailer.
    run.add(with(title_row(),
                 {{"NOTA_SAIDA", "1001"}, {"CHAVE_ACESSO_NFE", kKey}, {"TOTAL_LINHAS", "000004"}}));
    // The line number 3 and total 4 given here are right for "0119" files. In a "017179" file this
    // detail is the fourth record and the trailer the sixth, so the checks below fail for a writer
    // that copies the row's numbers there instead of counting the records written.
    run.add(with(title_row(), {{"NOTA_SAIDA", "1002"},
                               {"CHAVE_ACESSO_NFE", kKey},
                               {"LAYOUT_REMESSA", "2"},
                               {"SEQUENCIAL_LINHA", "000003"},
                               {"TOTAL_LINHAS", "000004"}}));
    const auto recs = run.records();
    std::string types;
    std::vector<std::size_t> sizes;
    for (const auto& r : recs) {
      // Types and sizes are collected first and compared whole, so a missing or misplaced record
      // shows in a single message.
      types += r.substr(0, 1);
      sizes.push_back(r.size());
    }
    EXPECT_EQ(types, c.types) << c.w.name << (c.address_known ? "" : " (no avalista address)");
    EXPECT_EQ(sizes, c.sizes) << c.w.name;
    // The number stays at 395-400 in the 444-position details as well, ahead of the 44 further
    // characters. The five fixed zeros suit files of up to nine records; the longest here has six.
    for (std::size_t i = 0; i < recs.size(); ++i)
      EXPECT_EQ(WriterHarness::at(recs[i], 395, 400), "00000" + std::to_string(i + 1))
          << c.w.name << " record " << i + 1;
  }
}

// Record "7" depends on two other things: the address looked up by the avalista's registration,
// and the detail just written, whose nosso número it repeats.
TEST(BradescoFamily, Record7CarriesTheAvalistaAddressAndTheDetailsNossoNumero) {
  for (const Writer* w : {&kBocom, &kSacador7, &kQI, &kQI2, &kFinaxis, &kUY3}) {
    FamilyRun run(*w);
    run.address_known().add(title_row());
    // The second title has the same avalista but "." as its nosso número, to exercise the shared
    // lookup and the number that comes out as zeros.
    run.add(with(title_row(), {{"NOSSO_NUMERO", "."}}));
    const auto recs = run.records();
    ASSERT_EQ(recs.size(), 6u) << w->name;
    // Two records "7" are written but one question is asked: the address found for the first title
    // serves the second. An address looked up for each title would show here as two entries.
    EXPECT_EQ(run.harness().services.asked, std::vector<std::string>{"11222333000181"});
    // Records 2 and 4 are the "7" ones, so i - 1 is the detail each belongs to.
    for (const std::size_t i : {2u, 4u}) {
      const std::string& r7 = recs[i];
      EXPECT_EQ(r7.size(), 400u);
      EXPECT_EQ(WriterHarness::at(r7, 1, 76), "7" + kAddress) << w->name;
      EXPECT_EQ(WriterHarness::at(r7, 77, 366), blanks(290)) << w->name;
      // The detail's 21-37 without its leading zero: "009", "01234", "0012345" and "6", 16
      // positions.
      EXPECT_EQ(WriterHarness::at(r7, 367, 382), "0090123400123456") << w->name;
      EXPECT_EQ(WriterHarness::at(r7, 383, 394), WriterHarness::at(recs[i - 1], 71, 82)) << w->name;
    }
    // Comparing with the detail alone would pass if both were wrong in the same way, so the text
    // for "." is also fixed here.
    EXPECT_EQ(WriterHarness::at(recs[4], 383, 394), "000000000000") << w->name;
  }
  // Version 2 of QI Quata: no record "7" for an account that prints no avalista.
  FamilyRun run(kQI2);
  // The address is known on purpose: the missing record must come from IMPRIME_SACADOR_AVALISTA
  // and not from a failed lookup. Three records are header, detail and trailer.
  run.address_known().add(with(title_row(), {{"IMPRIME_SACADOR_AVALISTA", "0"}}));
  EXPECT_EQ(run.records().size(), 3u);
}

TEST(BradescoFamily, InvoiceRecords) {
  // Sifra: record "4" with the key, right after its detail.
  FamilyRun sifra(kSifra);
  // The base row has neither invoice nor key, so both are set here to bring out the invoice
  // record.
  sifra.add(with(title_row(), {{"NOTA_SAIDA", "1001"}, {"CHAVE_ACESSO_NFE", kKey}}));
  auto recs = sifra.records();
  ASSERT_EQ(recs.size(), 4u);
  EXPECT_EQ(recs[2], "4" + kKey + "0101" + blanks(345) + "000003");
  // The row still says TOTAL_LINHAS 000003, but the invoice record makes the trailer the fourth,
  // and the number written has to follow the file.
  EXPECT_EQ(recs[3], "9" + blanks(393) + "000004");

  // Ouribank: record "2" with the key at 82-125.
  FamilyRun ouribank(kOuribank);
  ouribank.add(with(title_row(), {{"NOTA_SAIDA", "1001"}, {"CHAVE_ACESSO_NFE", kKey}}));
  recs = ouribank.records();
  ASSERT_EQ(recs.size(), 4u);
  // The 80 blanks after the type put the key at 82; 1 + 80 + 44 + 269 + 6 = 400.
  EXPECT_EQ(recs[2], "2" + blanks(80) + kKey + blanks(269) + "000003");
  EXPECT_EQ(WriterHarness::at(recs[1], 95, 104), "1001" + blanks(6));
}

// This writer has its own detail map and is not in kDetailWriters, so the shared checks do not
// reach it. Here its records are compared in full or nearly so, with one title that has an invoice
// and one that has none.
TEST(BradescoFamily, BocomBBM107WritesItsOwnMap) {
  const std::string key = "35250512345678000195550010000010011102030406";
  FamilyRun run(kBocom107);
  run.add(with(title_row(), {{"NOTA_SAIDA", "1001"},
                             {"VALOR_TOTAL_NOTA_FORMATADO", "300000"},
                             {"DATA_EMISSAO_NOTA", "12052025"},
                             {"CHAVE_ACESSO_NFE", key}}));
  // The correspondent bank is set on the second title only. The header below still shows "237BANCO
  // BRADESCO", because it is built from the first title.
  run.add(with(title_row(), {{"VALOR_MULTA", "0"},
                             {"IMPRIME_BOLETO", "0"},
                             {"CODIGO_BANCO", "33"},
                             {"DESC_BANCO_CORRESPONDENTE", "107BOCOM BBM"}}));
  const auto recs = run.records();
  ASSERT_EQ(recs.size(), 6u);
  const std::string& h = recs[0];
  EXPECT_EQ(WriterHarness::at(h, 1, 46),
            "01REMESSA01COBRANCA       " + std::string(14, '0') + "ABC123");
  EXPECT_EQ(WriterHarness::at(h, 47, 117), "FUNDACAO ARTICO LTDA" + blanks(10) +
                                               "237BANCO BRADESCO " + "171226" + blanks(8) +
                                               "MX0000015");

  // The ranges follow on from one another from 1 to 400, so no position goes unchecked. The
  // literals are split at field borders: in 104-110, for instance, "01", two blanks, "4" and "01".
  // When a field moves, the sums of the widths must still match the ranges.
  const Pos detail[] = {
      {1, 37,
       "102"
       "12345678000195" +
           std::string(14, '0') + "ABC123"},
      {38, 62, "0000000012000000000004567"},
      {63, 74, std::string(12, '0')},
      {75, 89,
       "000001234567"
       "009"},
      {90, 103,
       "2"
       "0000000000200"},
      {104, 110,
       "01" + blanks(2) +
           "4"
           "01"},
      {111, 139,
       "NF-123/1  "
       "150127"
       "0000000100000"},
      {140, 150,
       "107"
       "00000"
       "01"
       "A"},
      {151, 179,
       "171226" + blanks(4) +
           "0000000000050"
           "100127"},
      {180, 218, "0000000005000" + std::string(13, '0') + "0000000002500"},
      {219, 274,
       "02"
       "12345678000199"
       "JOSE DA CONCEICAO" +
           blanks(13) + blanks(10)},
      {275, 314, "RUA SAO JOAO, 100 - BLOCO B APTO 1203" + blanks(3)},
      {315, 334,
       "JARDIM ESPLA"
       "12245000"},
      {335, 351,
       "SAO JOSE DOS CA"
       "SP"},
      {352, 394,
       "FUNDO OMEGA" + blanks(19) + blanks(10) +
           "05"
           "9"},
      {395, 400, "000002"},
  };
  for (const auto& p : detail)
    EXPECT_EQ(WriterHarness::at(recs[1], p.from, p.to), p.expected) << p.from;
  // Invoice number in 15 positions, total in 13, date in 8 and key in 44 make 80, followed by 160
  // zeros, 153 blanks and the record number: 1 + 80 + 160 + 153 + 6 = 400.
  EXPECT_EQ(recs[2],
            "4"
            "000000000001001"
            "0000000300000"
            "12052025" +
                key + std::string(160, '0') + blanks(153) + "000003");

  // The second title: no fine, bank prints the boleto, a two-digit bank code.
  EXPECT_EQ(WriterHarness::at(recs[3], 90, 108),
            "0" + std::string(13, '0') + "01" + blanks(2) + "3");
  // The code "33" is padded on the left to three digits.
  EXPECT_EQ(WriterHarness::at(recs[3], 140, 142), "033");
  // A title without an invoice still gets its record "4". The 80 zeros stand where number, total,
  // date and key would be.
  EXPECT_EQ(recs[4], "4" + std::string(80, '0') + std::string(160, '0') + blanks(153) + "000005");
  EXPECT_EQ(recs[5], "9" + blanks(393) + "000006");

  // The correspondent's name, when there is one, stands in the header.
  FamilyRun corresp(kBocom107);
  // The same name as on the second title above, now on the first, where the header does pick it
  // up.
  corresp.add(with(title_row(), {{"DESC_BANCO_CORRESPONDENTE", "107BOCOM BBM"}}));
  EXPECT_EQ(WriterHarness::at(corresp.records()[0], 77, 94), "107BOCOM BBM" + blanks(6));
}

TEST(BradescoFamily, RefusedLayoutsLeaveAnEmptyFile) {
  // Item 0 is refused with this text and the other refused items with the next one; the name of
  // the bank completes both.
  const std::string cnab240 = "Layout \"CNAB240\" não disponível para o ";
  const std::string other = "Layout não disponível para o ";
  // Messages are compared whole, so the spelling and capitals of each bank's name count, and they
  // can differ between the two refusals of one writer. For the generic writer the name is the
  // row's NOME_BANCO_REMESSA, "BANCO BOCOM BBM".
  const struct Case {
    const Writer& w;
    int item;
    std::string message;
  } cases[] = {
      {kAthena, 0, cnab240 + "Banco Athena."},
      {kAthena, 3, other + "Banco Athena."},
      {kSifra, 0, cnab240 + "Banco Bradesco."},
      {kSulInvest, 2, other + "Banco Bradesco."},
      {kBocom, 0, cnab240 + "Banco Bocom BBM."},
      {kBocomBBM, 3, other + "Banco Bocom BBM."},
      {kBocom107, 0, cnab240 + "BANCO BOCOM BBM."},
      {kBocom107, 3, other + "BANCO BOCOM BBM."},
      {kSacador, 0, cnab240 + "Banco Bradesco."},
      {kSacador7, -1, other + "Banco Bradesco."},
      {kValeCred, 0, "Layout \"CNAB240\" não disponível para a factoring Vale Cred."},
      {kValeCred, 2, "Layout não disponível para a Factoring Vale Cred."},
      {kSifraOpiniao, 0, cnab240 + "Banco Sifra - Opiniao."},
      {kSifraOpiniao, 2, other + "Banco Bradesco."},
      {kFactoring, 2, other + "Banco Bradesco."},
      {kGenerica, 0, cnab240 + "BANCO BOCOM BBM."},
      {kGenerica, 3, other + "BANCO BOCOM BBM."},
      {kQI, 0, cnab240 + "Banco QI SCD."},
      {kQI2, 3, other + "Banco QI SCD."},
      {kFinaxis, 0, cnab240 + "Banco Finaxis."},
      {kUY3, 3, other + "Banco UY3."},
      {kOuribank, 0, cnab240 + "Banco Ouribank."},
      {kOuribank, 3, other + "Banco OuriBank."},
      {kBMP, 0, cnab240 + "Banco BMP Money Plus."},
      {kBMP, 3, other + "Banco BMP Money Plus."},
  };
  for (const auto& c : cases) {
    FamilyRun run(c.w);
    // With an address on hand and a title that prints an avalista, a lookup would be recorded if
    // the writer got that far. The empty list checked below shows that the refusal comes first.
    run.address_known().add(title_row());
    // The temporary stream is closed at the end of this statement, so the old text is on disk
    // before the writer runs. A refusal is expected to replace it with an empty file.
    std::ofstream(run.harness().path) << "an older file";
    EXPECT_EQ(run.write(c.item), "") << c.w.name << " " << c.item;
    EXPECT_EQ(run.harness().services.errors, std::vector<std::string>{c.message});
    EXPECT_TRUE(run.harness().services.asked.empty()) << c.w.name;  // nothing looked up
  }
  // An empty remittance has no bank to name.
  FamilyRun empty(kGenerica);
  // The declared row does hold a bank name, but with no title added there is no row to read it
  // from: the name is empty and the message ends in a bare full stop.
  empty.declare(title_row());
  EXPECT_EQ(empty.write(0), "");
  EXPECT_EQ(empty.harness().services.errors, std::vector<std::string>{cnab240 + "."});
}

TEST(BradescoFamily, AnEmptyRemittanceIsHeaderAndTrailer) {
  for (const Writer& w : kDetailWriters) {
    FamilyRun run(w);
    // The address is known and the row declared, so what keeps the details and records "7" away is
    // only the absence of titles. The trailer is number 2 although the declared TOTAL_LINHAS says
    // 3.
    run.address_known().declare(title_row());
    const auto recs = run.records();
    ASSERT_EQ(recs.size(), 2u) << w.name;
    EXPECT_EQ(recs[1], "9" + blanks(393) + "000002") << w.name;
  }
}

// A discount that is not a number stops the file.
TEST(BradescoFamily, AnAmountThatIsNotANumberStopsTheFile) {
  // These three convert the discount to a number before writing it. Null or empty reads as 0, as
  // the cases above show, but a text like "12,50x" must raise instead of being taken as 12,50 or
  // 0.
  for (const Writer* w : {&kSulInvest, &kFactoring, &kSifraOpiniao}) {
    FamilyRun run(*w);
    run.add(with(title_row(), {{"VALOR_DESCONTO", "12,50x"}}));
    EXPECT_THROW(run.write(), EConvertError) << w->name;
  }
}

// A discount and abatement above the value leave nothing to collect: the file
// stops, naming the title, and what stood under the name stays.
TEST(BradescoFamily, ValeCredRefusesANegativeNetValue) {
  FamilyRun run(kValeCred);
  // Unlike a refused layout, which empties the file, a stop in the middle of the titles must leave
  // this text in place.
  std::ofstream(run.harness().path) << "an older file";
  // A valid title goes first, so the failure comes when there is already something to write.
  // Output sent straight to the final name would have destroyed the old file by then.
  run.add(title_row());
  // 100000 - 99000 - 2500 = -1500. Neither deduction exceeds the value by itself; only the two
  // together do. TIPO_COBRANCA "2" is needed, since the net value is not sent for the base row's
  // "0".
  run.add(with(title_row(), {{"TIPO_COBRANCA", "2"}, {"VALOR_DESCONTO", "0000000099000"}}));
  EXPECT_THROW(run.write(), ui::Abort);
  EXPECT_EQ(run.harness().read(), "an older file");
  // Fatal, because the next check reads the first error. The number is searched for as the row
  // holds it, in small letters, and not in the capitals of the record.
  ASSERT_EQ(run.harness().services.errors.size(), 1u);
  EXPECT_NE(run.harness().services.errors[0].find("nf-123/1"), std::string::npos)
      << run.harness().services.errors[0];
}
