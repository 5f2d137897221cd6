// Every importer of the CNAB 400 and CNAB 240 families, run by the host
// program by its export name, imports a small file of its layout and prints
// its row.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "importers/retorno_fixture.h"

namespace {

using retorno_testing::record;

// The banks that the cases below name by number, apart from 237 and 341, which are not in this
// list. ON CONFLICT DO NOTHING leaves a bank that is already there as it stands, so the list may
// overlap the rows the fixture puts in.
const char* const kBanksSql = R"sql(
INSERT INTO tarvo_fin.banco (codigo_banco, nome) VALUES
  (1, 'Banco do Brasil'), (33, 'Banco Santander'), (94, 'Finaxis'), (104, 'Caixa'),
  (107, 'Bocom BBM'), (274, 'BMP Money Plus'), (329, 'QI SCD'), (348, 'Sifra'), (457, 'UY3'),
  (712, 'Ouribank'), (748, 'Sicredi'), (756, 'Sicoob'), (336, 'C6 Bank'), (653, 'Voiter'),
  (399, 'HSBC'), (409, 'Unibanco'), (643, 'Pine'), (208, 'UBS Pactual'), (604, 'Industrial'),
  (21, 'Banestes'), (633, 'Rendimento'), (611, 'Paulista'), (422, 'Safra'), (707, 'Daycoval'),
  (224, 'Fibra'), (246, 'ABC Brasil'), (637, 'Sofisa'), (745, 'Citibank'), (638, 'Prosper'),
  (320, 'BIC'), (655, 'Votorantim'), (453, 'Rural'), (4, 'Banco do Nordeste'),
  (229, 'Cruzeiro do Sul')
ON CONFLICT DO NOTHING;
)sql";

// A CNAB 400 return: header "02RETORNO" with the bank's code at 77-79, one
// detail of the record type with occurrence 02 on 15/03/2024 at 109-116 and
// sequence 2 at 395-400, a trailer "9".
std::string cnab400(const std::string& bank, const std::string& record_type) {
  // Positions count from 1 and `bank` must be the three-digit code, zeros included: "094" fills
  // 77-79, while "94" would leave 79 blank. In the detail one string covers two fields, "02" at
  // 109-110 and "150324" at 111-116. The sequence at 395-400 is the last field of the 400
  // characters and runs 1, 2, 3 over the lines.
  return record({{1, "02RETORNO"}, {77, bank}, {395, "000001"}}) + "\r\n" +
         record({{1, record_type}, {109, "02150324"}, {395, "000002"}}) + "\r\n" +
         record({{1, "9"}, {395, "000003"}}) + "\r\n";
}

// A CNAB 240 return: file header ("0" at 8, "2" at 143), a T and a U segment
// of movement 02, the file trailer.
std::string cnab240(const std::string& bank) {
  // Cuts what `record` builds down to the 240 characters of this layout before the line end is
  // added, so the same helper serves both families.
  const auto line = [](std::initializer_list<std::pair<int, std::string>> f) {
    return record(f).substr(0, 240) + "\r\n";
  };
  // The three-digit bank code and the five digits after it are written as one string: "237" +
  // "00000" fills 1-8 and so puts the record type "0" at 8, and "99999" puts the trailer's "9"
  // there. A shorter code would shift the record type. The date stands only in the U segment, at
  // 138-145 with a four-digit year, while the movement "02" stands only in the T segment, so the
  // one expected row needs both lines.
  return line({{1, bank + "00000"}, {143, "2"}}) +
         line({{1, bank}, {8, "3"}, {14, "T"}, {16, "02"}}) +
         line({{1, bank}, {8, "3"}, {14, "U"}, {138, "15032024"}}) + line({{1, bank + "99999"}});
}

// Runs the host program as a child process against the test's own database, so a case passes only
// if the export name is known to the program and the importer behind it works from the command
// line.
class EveryImporterCommandTest : public retorno_testing::RetornoTest {
 protected:
  // Set in the constructor because gtest runs it before SetUp; the statements are then in place
  // when the fixture prepares its database.
  EveryImporterCommandTest() { more_sql = kBanksSql; }
  // The host program's output for the import; its exit status in `status`.
  std::string tarvo(const std::string& args, int& status) {
    // The variable in front of the command holds for this child process alone and points it at the
    // test's database. The shell splits `args` as they stand, so names and paths passed here must
    // hold no blanks or shell signs. Standard error is dropped, which leaves only the printed rows
    // in the output.
    const std::string command = "TARVO_DB_NAME=" + database.name() + " " + TARVO_HOST_PATH +
                                " retorno importar " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    // The pipe is read to its end first: a child with much to print would otherwise block on a
    // full pipe or be cut off. pclose then waits for the child and gives its wait status, not its
    // exit code.
    const int st = pclose(pipe);
    // A child ended by a signal has no exit code and is told as -1, which no case accepts.
    status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
  }
};

TEST_F(EveryImporterCommandTest, EachNameImportsAFileOfItsLayout) {
  // `bank` goes to --banco and `item` to --layout: 0 for the CNAB 240 files, 1 for the CNAB 400
  // ones, and 2 for bradesco_generica. The header's bank usually equals `bank`; sifra_opiniao is
  // the exception, run for bank 348 on a header of 237. The record type differs too: brasil,
  // citibank and sofisa take "7", bic and sofisa_v2 take "8".
  struct Case {
    const char* name;
    int bank;
    int item;
    std::string file;
  } cases[] = {
      {"ex_importa_retorno_cobranca_athena", 237, 1, cnab400("237", "1")},
      {"ex_importa_retorno_cobranca_bocombbm", 107, 1, cnab400("107", "1")},
      {"ex_importa_retorno_cobranca_sulinvest", 237, 1, cnab400("237", "1")},
      {"ex_importa_retorno_cobranca_vale_cred", 237, 1, cnab400("237", "1")},
      {"ex_importa_retorno_cobranca_qi_quata", 329, 1, cnab400("329", "1")},
      {"ex_importa_retorno_cobranca_uy3", 457, 1, cnab400("457", "1")},
      {"ex_importa_retorno_cobranca_finaxis", 94, 1, cnab400("094", "1")},
      {"ex_importa_retorno_cobranca_ouribank", 712, 1, cnab400("712", "1")},
      {"ex_importa_retorno_cobranca_bradesco_generica", 237, 2, cnab400("237", "1")},
      {"ex_importa_retorno_cobranca_sifra_opiniao", 348, 1, cnab400("237", "1")},
      {"ex_importa_retorno_RedFactoring", 237, 1, cnab400("237", "1")},
      {"ex_importa_retorno_cobranca_factoring_na", 237, 1, cnab400("237", "1")},
      {"ex_importa_retorno_cobranca_BMP", 274, 1, cnab400("274", "1")},
      {"ex_importa_retorno_cobranca_bocombbm107", 107, 1, cnab400("107", "1")},
      {"ex_importa_retorno_cobranca_cnab240", 237, 0, cnab240("237")},
      {"ex_importa_retorno_cobranca_sicoob", 756, 0, cnab240("756")},
      {"ex_importa_retorno_cobranca_brasil", 1, 1, cnab400("001", "7")},
      {"ex_importa_retorno_cobranca_fidcs_exodus", 1, 1, cnab400("001", "1")},
      {"ex_importa_retorno_cobranca_caixa", 104, 1, cnab400("104", "1")},
      {"ex_importa_retorno_cobranca_caixav2", 104, 1, cnab400("104", "1")},
      {"ex_importa_retorno_cobranca_sicredi", 748, 1, cnab400("748", "1")},
      {"ex_importa_retorno_cobranca_sicredi_v2", 748, 1, cnab400("748", "1")},
      {"ex_importa_retorno_cobranca_itau_jan00", 341, 1, cnab400("341", "1")},
      {"ex_importa_retorno_cobranca_itau_novoCNAB400", 341, 1, cnab400("341", "1")},
      {"ex_importa_retorno_cobranca_c6bank", 336, 1, cnab400("336", "1")},
      {"ex_importa_retorno_cobranca_voiter", 653, 1, cnab400("653", "1")},
      {"ex_importa_retorno_cobranca_hsbc", 399, 1, cnab400("399", "1")},
      {"ex_importa_retorno_cobranca_unibanco", 409, 1, cnab400("409", "1")},
      {"ex_importa_retorno_cobranca_pine", 643, 1, cnab400("643", "1")},
      {"ex_importa_retorno_cobranca_ubspactual", 208, 1, cnab400("208", "1")},
      {"ex_importa_retorno_cobranca_kobold", 341, 1, cnab400("341", "1")},
      {"ex_importa_retorno_cobranca_industrial_brasil", 604, 1, cnab400("604", "1")},
      {"ex_importa_retorno_cobranca_banestes", 21, 1, cnab400("021", "1")},
      {"ex_importa_retorno_cobranca_rendimento", 633, 1, cnab400("633", "1")},
      {"ex_importa_retorno_cobranca_paulista", 611, 1, cnab400("611", "1")},
      {"ex_importa_retorno_cobranca_safra", 422, 1, cnab400("422", "1")},
      {"ex_importa_retorno_cobranca_safrav1", 422, 1, cnab400("422", "1")},
      {"ex_importa_retorno_cobranca_daycoval", 707, 1, cnab400("707", "1")},
      {"ex_importa_retorno_cobranca_daycoval_102018", 707, 1, cnab400("707", "1")},
      {"ex_importa_retorno_cobranca_indusval", 653, 1, cnab400("653", "1")},
      {"ex_importa_retorno_cobranca_fibra", 224, 1, cnab400("224", "1")},
      {"ex_importa_retorno_cobranca_fibrav3", 224, 1, cnab400("224", "1")},
      {"ex_importa_retorno_cobranca_fibrav4", 224, 1, cnab400("224", "1")},
      {"ex_importa_retorno_cobranca_abc_brasil", 246, 1, cnab400("246", "1")},
      {"ex_importa_retorno_cobranca_sofisa", 637, 1, cnab400("637", "7")},
      {"ex_importa_retorno_cobranca_sofisa_v2", 637, 1, cnab400("637", "8")},
      {"ex_importa_retorno_cobranca_creditpartners", 237, 1, cnab400("237", "1")},
      {"ex_importa_retorno_cobranca_santander", 33, 1, cnab400("033", "1")},
      {"ex_importa_retorno_cobranca_banespa", 33, 1, cnab400("033", "1")},
      {"ex_importa_retorno_cobranca_correspondente_autbank", 633, 1, cnab400("633", "1")},
      {"ex_importa_retorno_cobranca_citibank", 745, 1, cnab400("745", "7")},
      {"ex_importa_retorno_cobranca_prosper", 638, 1, cnab400("638", "1")},
      {"ex_importa_retorno_cobranca_bic", 320, 1, cnab400("320", "8")},
      {"ex_importa_retorno_cobranca_rural", 453, 1, cnab400("453", "1")},
      {"ex_importa_retorno_cobranca_banconordeste", 4, 1, cnab400("004", "1")},
      {"ex_importa_retorno_cobranca_cruzeirodosul", 229, 1, cnab400("229", "1")},
      {"ex_importa_retorno_cobranca_trend_bank", 237, 1, cnab400("237", "1")},
      // Votorantim's occurrence is at 101-102.
      {"ex_importa_retorno_cobranca_votorantim", 655, 1,
       record({{1, "02RETORNO"}, {77, "655"}}) + "\r\n" +
           record({{1, "1"}, {101, "02"}, {111, "150324"}, {395, "000002"}}) + "\r\n"},
  };
  for (const auto& c : cases) {
    // Each case writes its bytes under the same file name, so the name cannot be what makes one
    // case differ from another.
    const std::string file = write("CB150301.RET", c.file);
    int status = -1;
    const std::string out =
        tarvo("--export " + std::string(c.name) + " --arquivo " + file + " --banco " +
                  std::to_string(c.bank) + " --layout " + std::to_string(c.item),
              status);
    // The exit status is only expected, so the output is still looked at when it is wrong. The
    // check after it is an ASSERT: a case that prints no row at the very start of its output ends
    // the whole test, and the cases after it are not run.
    EXPECT_EQ(status, 0) << c.name << "\n" << out;
    // One row: the occurrence, its date and the flag every row carries.
    ASSERT_EQ(out.rfind("{\"LINHA\":", 0), 0u) << c.name << "\n" << out;
    // Matched as one piece of text, so the two keys must be neighbours in this order, the
    // occurrence a number without its leading zero and the date in ISO form.
    EXPECT_NE(out.find("\"CODIGO_OCORRENCIA\":2,\"DATA_MOVIMENTO\":\"2024-03-15\""),
              std::string::npos)
        << c.name << "\n"
        << out;
    // The search starts at 1 to pass over the row that opens the output at 0; finding another
    // opening would mean that the header, the trailer or a second segment became a row too.
    EXPECT_EQ(out.find("{\"LINHA\":", 1), std::string::npos) << c.name << "\n" << out;
  }
}

}  // namespace
