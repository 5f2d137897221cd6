// Every importer, named on the host program's command line with the arguments
// that host/sample/retornos/importadores.tsv lists for it, imports the sample
// return file of its bank (host/sample/retornos.sql holds its account and
// titles): three rows, each with its title and account found, read as the
// bank's occurrence table in the host says. The entry is confirmed and settles
// nothing, the settlement settles its title (the host books the receipt), and
// the rejection shows its motives as the importer's table of texts has them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "face/export_table.h"
#include "support/command.h"
#include "support/test_db.h"

namespace {

// What one importer must make of its sample file, joined by name to that importer's line in the
// manifest. The three rows are expected in a fixed order: entry, settlement, rejection. A new
// importer needs an entry here, a manifest line and a sample file, with titles of its own, because
// all the imports run against one database.
struct SampleReturn {
  const char* importer;
  // Checked twice when it isn't 0: against the manifest's account column, which becomes --conta,
  // and against the account key in each imported row. With 0, the rows must carry key 0 and the
  // message that no account was found.
  int account;  // every row's account; 0 for an importer that searches none
  // Row n expects title + n, so an entry takes three consecutive keys: 9201 stands for 9201, 9202
  // and 9203, and the next entry starts at 9204.
  int title;    // the entry's title; the settlement's and the rejection's follow
  // These vary by bank, so they can't be constants: the Caixa importers use 1, 21 and 99 where
  // most use 2, 6 and 3, and two importers settle with 5.
  int entry, settlement, rejection;  // their occurrence codes
  // Compared as an exact double, which works because the amounts are whole numbers. The other two
  // rows must show 0 or leave the amount out.
  double paid;                       // the settlement's amount
  const char* refused;               // how the host reads the rejection
  // The whole column as one string, several motives joined by ", " in the order the importer gives
  // them. The comparison is exact, so stray characters count: Kobold's text starts with a tab, and
  // Prosper's is a lone dash.
  const char* motives;          // the rejection's motive texts; "" when the importer reads none
  // One character per row: 'S' expects EXECUTA_MOV_BANCARIO to be 1, anything else expects 0. It
  // is indexed from 0 to 2, so a value needs three characters. Being the last member with a
  // default, it can be left out of an entry, as it is in all but the one with "SSS".
  const char* settles = "-S-";  // which rows settle their title, in the file's order
};

// The reading shared by nearly all rejections, whatever their code: 3, 51 and 99 all give it. Only
// the entries with codes 27 and 53 spell out another text.
constexpr const char* kRefused = "ENTRADA REJEITADA";

// The motive texts are those of each importer's table for the rejection's
// occurrence and codes in the file.
const SampleReturn kReturns[] = {
    {"ex_importa_retorno_cobranca_bradesco", 9101, 9201, 2, 6, 3, 510, kRefused,
     "Data de vencimento inválida, Valor do Título inválido"},
    {"ex_importa_retorno_cobranca_athena", 9102, 9204, 2, 6, 3, 520, kRefused,
     "Espécie do Título inválida, Data de emissão inválida"},
    // Titles and accounts of bank 33, occurrences of bank 107.
    {"ex_importa_retorno_cobranca_bocombbm", 9103, 9207, 2, 6, 3, 530, kRefused,
     "Agência/conta/Digito - |Inválido, Entrada para Título já cadastrado"},
    {"ex_importa_retorno_cobranca_sulinvest", 9104, 9210, 2, 6, 3, 540, kRefused,
     "Nosso número duplicado, Espécie não permitida para a carteira"},
    {"ex_importa_retorno_cobranca_vale_cred", 9105, 9213, 2, 6, 3, 550, kRefused,
     "Vencimento fora do prazo de operação, Agência Cedente não prevista"},
    {"ex_importa_retorno_cobranca_qi_quata", 9106, 9216, 2, 6, 3, 560, kRefused,
     "Código do registro detalhe inválido, Código de ocorrência não numérico"},
    {"ex_importa_retorno_cobranca_uy3", 9107, 9219, 2, 6, 3, 570, kRefused,
     "Código da ocorrência inválida, Código de ocorrência não permitida para a carteira"},
    // A write-off refused: Finaxis's own text for its code 42.
    {"ex_importa_retorno_cobranca_finaxis", 9108, 9222, 2, 6, 27, 580, "BAIXA REJEITADA",
     "Código para baixa/devolução via Telefinaxis inválido, Movimento para Título não "
     "cadastrado"},
    {"ex_importa_retorno_cobranca_ouribank", 9109, 9225, 2, 6, 3, 590, kRefused,
     "Carteira inválida, CEP irregular - Banco Correspondente"},
    {"ex_importa_retorno_cobranca_bradesco_generica", 9110, 9228, 2, 6, 3, 600, kRefused,
     "Valor do Título inválido, Espécie do Título inválida"},
    {"ex_importa_retorno_cobranca_sifra_opiniao", 9111, 9231, 2, 6, 3, 610, kRefused,
     "Espécie não permitida para a carteira, Data de emissão inválida"},
    {"ex_importa_retorno_RedFactoring", 9112, 9234, 2, 6, 3, 620, kRefused,
     "Prazo para protesto inválido, Agência Cedente não prevista"},
    {"ex_importa_retorno_cobranca_factoring_na", 9113, 9237, 2, 5, 3, 630, kRefused,
     "CEP Inválido, CPF ou CNPJ Inválido"},
    {"ex_importa_retorno_cobranca_BMP", 9114, 9240, 2, 6, 3, 640, kRefused,
     "Identificação da emissão do bloqueto inválida, Tipo Pagamento não contratado"},
    {"ex_importa_retorno_cobranca_bocombbm107", 9115, 9243, 2, 6, 3, 650, kRefused,
     "Serviço de cobrança inválido, Chave de Acesso NF inválida"},
    {"ex_importa_retorno_cobranca_cnab240", 9116, 9246, 2, 6, 3, 660, kRefused, ""},
    {"ex_importa_retorno_cobranca_sicoob", 9117, 9249, 2, 6, 3, 670, kRefused, ""},
    {"ex_importa_retorno_cobranca_brasil", 9118, 9252, 2, 6, 3, 680, kRefused,
     "Data de vencimento invalida"},
    // Its fixed list of settling occurrences holds 2 and 3 as well.
    {"ex_importa_retorno_cobranca_fidcs_exodus", 9119, 9255, 2, 6, 3, 690, kRefused, "", "SSS"},
    {"ex_importa_retorno_cobranca_caixa", 9120, 9258, 1, 21, 99, 700, kRefused,
     "CNPJ/CPF do Pagador inválido (dígito não confere)"},
    {"ex_importa_retorno_cobranca_caixav2", 9121, 9261, 1, 21, 99, 710, kRefused,
     "Número do Documento (seu número) inválido"},
    {"ex_importa_retorno_cobranca_sicredi", 9122, 9264, 2, 6, 3, 720, kRefused,
     "Data de vencimento inválida, Beneficiário não cadastrado ou possui CGC/CIC inválido"},
    {"ex_importa_retorno_cobranca_sicredi_v2", 9123, 9267, 2, 6, 3, 730, kRefused,
     "Nosso número inválido, Endereço do pagador não informado"},
    {"ex_importa_retorno_cobranca_itau_jan00", 9124, 9270, 2, 6, 3, 740, kRefused,
     "NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO, SIGLA DO ESTADO INVÁLIDA"},
    {"ex_importa_retorno_cobranca_itau_novoCNAB400", 9125, 9273, 2, 6, 3, 750, kRefused,
     "NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA, CARTEIRA INVÁLIDA"},
    {"ex_importa_retorno_cobranca_c6bank", 9126, 9276, 2, 6, 3, 760, kRefused,
     "VALOR DO TÍTULO MAIOR QUE 10.000.000,00, CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR "
     "FAIXA LIVRE), DAC AGÊNCIA / CONTA CORRENTE INVÁLIDO"},
    {"ex_importa_retorno_cobranca_voiter", 9127, 9279, 2, 6, 3, 770, kRefused,
     "CEP irregular, Nosso número inválido"},
    // HSBC explains a liquidation (occurrence 6) only.
    {"ex_importa_retorno_cobranca_hsbc", 9128, 9282, 2, 6, 3, 780, kRefused, ""},
    {"ex_importa_retorno_cobranca_unibanco", 9129, 9285, 2, 6, 3, 790, kRefused,
     "Nosso número inválido, Data de vencimento inválida"},
    {"ex_importa_retorno_cobranca_pine", 9130, 9288, 2, 6, 3, 800, kRefused,
     "TRANSAÇÃO REJEITADA, OUTROS"},
    {"ex_importa_retorno_cobranca_ubspactual", 9131, 9291, 2, 6, 3, 810, kRefused,
     "IOF MAIOR QUE 5%, VALOR DO DESCONTO MAIOR QUE O VALOR DO TÍTULO"},
    {"ex_importa_retorno_cobranca_kobold", 9132, 9294, 2, 6, 3, 820, kRefused,
     "\tCGC ou CPF inválido *"},
    {"ex_importa_retorno_cobranca_industrial_brasil", 9133, 9297, 2, 6, 3, 830, kRefused,
     "CNPJ ou CPF do sacado inválido (aceito com restrições)"},
    {"ex_importa_retorno_cobranca_banestes", 9134, 9300, 2, 6, 3, 840, kRefused, ""},
    {"ex_importa_retorno_cobranca_rendimento", 9135, 9303, 2, 6, 3, 850, kRefused,
     "Tipo/Número de Inscrição Sacador/Avalista Inválido, Cliente sem Código de Flash "
     "cadastrado no cobrador"},
    // A refused record comes back as its error's code plus 50.
    {"ex_importa_retorno_cobranca_paulista", 9136, 9306, 2, 6, 53, 860,
     "ENTRADA REJEITADA POR CEP IRREGULAR",
     "CEP inválido - Não temos cobrador - Cobrador não Localizado"},
    {"ex_importa_retorno_cobranca_safra", 9137, 9309, 2, 6, 3, 870, kRefused,
     "CEP NÃO CORRESPONDE UF"},
    {"ex_importa_retorno_cobranca_safrav1", 9138, 9312, 2, 6, 3, 880, kRefused,
     "DE VENCIMENTO INVÁLIDA"},
    {"ex_importa_retorno_cobranca_daycoval", 9139, 9315, 2, 6, 3, 890, kRefused,
     "Valor do título é menor ou igual a zero, Tipo de inscrição do sacado inválido (difere de "
     "01 e 02)"},
    {"ex_importa_retorno_cobranca_daycoval_102018", 9140, 9318, 2, 6, 3, 900, kRefused,
     "Valor de desconto informado e data não informada, Data de desconto informada e valor não "
     "informado"},
    {"ex_importa_retorno_cobranca_indusval", 9141, 9321, 2, 6, 3, 910, kRefused,
     "CGC/CPF Sacado Invalido"},
    {"ex_importa_retorno_cobranca_fibra", 9142, 9324, 2, 6, 3, 920, kRefused,
     "CARTEIRA INVÁLIDA, CÓDIGO OCORRÊNCIA INVÁLIDA"},
    {"ex_importa_retorno_cobranca_fibrav3", 9143, 9327, 2, 6, 3, 930, kRefused,
     "Nome do sacado não informado, Logradouro não informado"},
    {"ex_importa_retorno_cobranca_fibrav4", 9144, 9330, 2, 6, 3, 940, kRefused,
     "Registro em duplicidade, Movimento para título não cadastrado no sistema"},
    {"ex_importa_retorno_cobranca_abc_brasil", 9145, 9333, 2, 6, 3, 950, kRefused,
     "CGC ou CPF do sacado inválido (aceito com restrições), Seu número não informado"},
    // Sofisa's text of code 42 ends with a blank.
    {"ex_importa_retorno_cobranca_sofisa", 9146, 9336, 2, 6, 3, 960, kRefused,
     "Título já existente em nossos registros. Nosso número não aceito , Título enviado em "
     "duplicidade nesse movimento"},
    {"ex_importa_retorno_cobranca_sofisa_v2", 9147, 9339, 2, 6, 3, 970, kRefused,
     "Movimento não permitido - Título à vista ou contra apresentação, Título não aceito - "
     "pessoa física"},
    // The title by the factoring company's identifier; no account is searched.
    {"ex_importa_retorno_cobranca_creditpartners", 0, 9342, 2, 5, 3, 980, kRefused,
     "CEP Inválido, Título não Aceito para a Operação"},
    {"ex_importa_retorno_cobranca_santander", 9149, 9345, 2, 6, 3, 990, kRefused, ""},
    {"ex_importa_retorno_cobranca_banespa", 9150, 9348, 2, 6, 3, 1000, kRefused, ""},
    {"ex_importa_retorno_cobranca_correspondente_autbank", 9151, 9351, 2, 6, 3, 1010, kRefused,
     "CEP inválido - Não temos cobrador - Cobrador não Localizado, Sigla do Estado inválida, "
     "Movimento não permitido - Título à vista ou contra apresentação"},
    {"ex_importa_retorno_cobranca_citibank", 9152, 9354, 2, 6, 3, 1020, kRefused,
     "Número bancário inválido (pos.63), Data de vencimento inválida (pos. 121)"},
    {"ex_importa_retorno_cobranca_prosper", 9153, 9357, 2, 6, 3, 1030, kRefused, "-"},
    {"ex_importa_retorno_cobranca_bic", 9154, 9360, 2, 6, 3, 1040, kRefused,
     "Sacado com nome, CNPJ/CPF inválidos"},
    {"ex_importa_retorno_cobranca_votorantim", 9155, 9363, 2, 6, 3, 1050, kRefused,
     "NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO, ESTADO SIGLA DO ESTADO "
     "INVÁLIDA"},
    {"ex_importa_retorno_cobranca_rural", 9156, 9366, 2, 6, 3, 1060, kRefused,
     "FALTA NOME DO SACADO, FALTA ENDEREÇO"},
    {"ex_importa_retorno_cobranca_banconordeste", 9157, 9369, 2, 6, 51, 1070, kRefused, ""},
    {"ex_importa_retorno_cobranca_cruzeirodosul", 9158, 9372, 2, 6, 3, 1080, kRefused, ""},
    {"ex_importa_retorno_cobranca_trend_bank", 9159, 9375, 2, 6, 3, 1090, kRefused,
     "Nosso número duplicado"},
};

// The closing slash matters: file names from the manifest are appended to this directly.
const std::string kFolder = std::string(TARVO_SOURCE_DIR) + "/host/sample/retornos/";

// The manifest's lines after its header, each cut at its tabs.
std::vector<std::vector<std::string>> manifest() {
  // A file that can't be opened raises no error here. The header line then stays empty and the
  // check on it fails, which matters because the import test would otherwise loop over nothing and
  // pass.
  std::ifstream in(kFolder + "importadores.tsv");
  std::vector<std::vector<std::string>> lines;
  std::string line;
  std::getline(in, line);
  // EXPECT and not ASSERT, since GoogleTest's ASSERT macros return without a value and can't be
  // used in a function that returns one. The header also pins the column order that the tests
  // index by number, 0 for the importer up to 4 for the layout.
  EXPECT_EQ(line, "importador\tarquivo\tbanco\tconta\tlayout");
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream cut(line);
    // An empty field between two tabs is kept as "", but one after the last tab is lost: "a\tb\t"
    // gives two fields. A line with nothing in its layout column therefore comes out with four
    // fields, and the count of five in the first test catches it.
    for (std::string f; std::getline(cut, f, '\t');) fields.push_back(f);
    lines.push_back(fields);
  }
  return lines;
}

// A text column of a row; "" when the row leaves it out or it is null.
std::string text(const nlohmann::json& row, const char* column) {
  // Missing and null are treated alike, so a test can't tell them apart through this function. A
  // value that is present but isn't a JSON string makes get throw, which fails the test.
  const auto it = row.find(column);
  return it == row.end() || it->is_null() ? "" : it->get<std::string>();
}
// The numeric counterpart: missing or null gives 0. A number written as a JSON string throws
// instead of being converted, so the columns read here must be real JSON numbers.
double number(const nlohmann::json& row, const char* column) {
  const auto it = row.find(column);
  return it == row.end() || it->is_null() ? 0 : it->get<double>();
}

// Keeps three lists in step: the importers in the export table, the manifest's lines and the
// entries of kReturns. Adding an importer to one of them alone fails here, by name.
TEST(SampleReturnsCommand, EveryImporterHasOneSampleReturn) {
  std::set<std::string> importers;
  // The table holds other kinds of entry points too, and only importers have return files. The set
  // folds a name exported more than once into one.
  for (const EntryPoint& e : EntryPoints())
    if (e.kind == EntryKind::Importer) importers.emplace(e.name);
  // Multisets, so that a repeated name counts: an importer listed twice in the manifest would
  // differ from the export table, where a set would hide it.
  std::multiset<std::string> listed, tested;
  for (const auto& fields : manifest()) {
    ASSERT_EQ(fields.size(), 5u);
    listed.insert(fields[0]);
  }
  for (const SampleReturn& s : kReturns) tested.insert(s.importer);
  EXPECT_EQ(listed, std::multiset<std::string>(importers.begin(), importers.end()));
  EXPECT_EQ(tested, listed);
}

TEST(SampleReturnsCommand, EachImportsItsEntrySettlementAndRejection) {
  // One database, loaded once, serves every import of the loop. What one importer writes stays for
  // the next, which is why the entries don't share titles.
  testing_support::TestDatabase db;
  testing_support::load_sample(db);
  // The pointers refer to the elements of kReturns, which live as long as the program. A repeated
  // importer would leave only its last entry here; the first test reports such repeats.
  std::map<std::string, const SampleReturn*> expected;
  for (const SampleReturn& s : kReturns) expected[s.importer] = &s;

  for (const auto& f : manifest()) {
    // at() throws for a manifest importer with no entry in kReturns, so it fails the test instead
    // of being skipped.
    const SampleReturn& s = *expected.at(f[0]);
    // The five manifest fields become the command's options, and the database name goes in through
    // the environment. With 2>&1 the error stream lands in the same text, so a stray message
    // reaches the JSON parser below and can't pass unseen.
    const auto run = testing_support::run_command(
        "TARVO_DB_NAME=" + db.name() + " " + TARVO_HOST_PATH + " retorno importar --export " +
        f[0] + " --arquivo " + kFolder + f[1] + " --banco " + f[2] + " --conta " + f[3] +
        " --layout " + f[4] + " --empresa 1 2>&1");
    // A failure here ends the whole loop, so the importers further down the manifest aren't tried
    // in that run. The later EXPECT checks let the loop go on.
    ASSERT_EQ(run.status, 0) << s.importer << "\n" << run.out;
    if (s.account) {
      EXPECT_EQ(f[3], std::to_string(s.account)) << s.importer;
    }
    // Rows only: no error-log row, no message.
    std::vector<nlohmann::json> rows;
    std::stringstream lines(run.out);
    // Each output line must be a JSON document of its own; parse throws on anything else, a blank
    // line included.
    for (std::string line; std::getline(lines, line);) rows.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(rows.size(), 3u) << s.importer << "\n" << run.out;

    // Parallel to read_as below: index n is the row's place in the file, so 0 is the entry, 1 the
    // settlement and 2 the rejection.
    const int codes[] = {s.entry, s.settlement, s.rejection};
    const char* read_as[] = {"ENTRADA CONFIRMADA", "LIQUIDAÇÃO", s.refused};
    for (int n = 0; n < 3; ++n) {
      const nlohmann::json& row = rows[n];
      const std::string where = std::string(s.importer) + " row " + std::to_string(n + 1);
      // This comes before the column checks because text and number read a missing column as "" or
      // 0, which several of them expect. An object of another shape could otherwise satisfy them.
      ASSERT_TRUE(row.contains("LINHA")) << where << "\n" << run.out;
      EXPECT_EQ(number(row, "SEQUENCIAL_TITULO_RECEBER"), s.title + n) << where;
      EXPECT_EQ(number(row, "SEQUENCIAL_CONTA_CORRENTE"), s.account) << where;
      EXPECT_EQ(number(row, "CODIGO_OCORRENCIA"), codes[n]) << where;
      EXPECT_EQ(text(row, "DATA_MOVIMENTO"), "2025-06-10") << where;
      EXPECT_EQ(text(row, "DESCRICAO_OCORRENCIA"), read_as[n]) << where;
      // Independent of the occurrence code: for the entry with "SSS", rows 1 and 3 must be 1 as
      // well, though their VALOR_PAGO is still expected to be 0.
      EXPECT_EQ(number(row, "EXECUTA_MOV_BANCARIO"), s.settles[n] == 'S' ? 1 : 0) << where;
      EXPECT_EQ(number(row, "VALOR_PAGO"), n == 1 ? s.paid : 0) << where;
      // Only the third row may explain itself. For Bradesco, rows 1 and 2 must be empty and row 3
      // must hold both texts of its entry.
      EXPECT_EQ(text(row, "MOTIVO_REJEICAO"), n == 2 ? s.motives : "") << where;
      // An importer that searches no account still writes a remark, built with key 0. For the
      // others the remark must be empty, which also shows that nothing else was reported about the
      // row.
      EXPECT_EQ(text(row, "OBS_IMPORTACAO"),
                s.account ? "" : "Chave Conta Corrente(0) não encontrados!")
          << where;
    }
  }
}

}  // namespace
