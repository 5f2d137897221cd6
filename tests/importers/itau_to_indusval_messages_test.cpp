// The refusals of the importers of the Itaú layout family and of Industrial do
// Brasil to Indusval: the file name that does not fit the account's prefixes,
// and the CNAB 240 item, each naming the bank as its importer spells it.
#include <gtest/gtest.h>

#include "importers/importer_routines.h"
#include "importers/retorno_fixture.h"
#include "platform/ui/abort.h"

namespace {

using retorno_testing::record;
using Importer = void (*)(TF_ArquivoRetornoDetalhe**);

// Runs each importer against a form prepared for bank 237 and account 1, and compares the complete
// list of messages shown with the single refusal expected. The helper prepares the form, runs the
// importer, swallows the abort and hands the texts back; the test drives it over one table in two
// passes. The first pass provokes the layout refusal, the second the file name refusal, after a
// database update that turns the name check on.
class ItauToIndusvalMessagesTest : public retorno_testing::RetornoTest {
 protected:
  // The texts shown while the importer reads the file at `path` with layout
  // item `item`, for account 1; no row is made.
  std::vector<std::string> shown_by(Importer importer, const std::string& path, int item) {
    // A driver local to the call, so the texts of one importer never mix with those of the next.
    ui::ScriptedDriver shown;
    prepara(path, 237, 1, item);
    // The abort is caught here so that the checks below still run; an importer that returns
    // normally is judged by the same texts.
    try {
      importa(importer);
    } catch (const ui::Abort&) {
    }
    // A non-fatal check: a row made by mistake fails the test, yet the texts are still collected
    // and compared.
    EXPECT_EQ(rows().record_count(), 0);
    std::vector<std::string> texts;
    for (const auto& m : shown.shown()) texts.push_back(m.text);
    return texts;
  }
};

TEST_F(ItauToIndusvalMessagesTest, RefusalsNameTheBank) {
  const std::string check = "\rVerifique os prefixos e extensões de retorno, cadastrados no Banco.";
  // The two texts are kept apart because an importer may spell the bank differently in each: "C6
  // Bank" in one and "C6Bank" in the other, or "Itaú" and "Kobold".
  struct Case {
    Importer importer;
    std::string name_refusal;
    std::string layout_refusal;
  } cases[] = {
      {ImportaRetornoCobrancaItauVersaoJan00, "Nome do arquivo fora do padrão para o Banco Itaú.",
       "Layout \"CNAB240\" não disponível para o Itaú."},
      {ImportaRetornoCobrancaItauNovoCNAB400, "Nome do arquivo fora do padrão para o Banco Itaú.",
       "Layout \"CNAB240\" não disponível para o Itaú."},
      {ImportaRetornoCobrancaC6Bank, "Nome do arquivo fora do padrão para o Banco C6 Bank.",
       "Layout \"CNAB240\" não disponível para o C6Bank."},
      {ImportaRetornoCobrancaVoiter, "Nome do arquivo fora do padrão para o Banco Voiter.",
       "Layout \"CNAB240\" não disponível para o Voiter."},
      {ImportaRetornoCobrancaHSBC, "Nome do arquivo fora do padrão para o Banco HSBC.",
       "Layout \"CNAB240\" não disponível para o HSBC."},
      {ImportaRetornoCobrancaUnibanco, "Nome do arquivo fora do padrão para o Banco Unibanco.",
       "Layout \"CNAB240\" não disponível para o Unibanco."},
      {ImportaRetornoCobrancaPine, "Nome do arquivo fora do padrão para o Banco Pine S/A.",
       "Layout \"CNAB240\" não disponível para o Pine S/A."},
      {ImportaRetornoCobrancaUbsPactual, "Nome do arquivo fora do padrão para o Banco Ubs Pactual.",
       "Layout \"CNAB240\" não disponível para o Ubs Pactual."},
      {ImportaRetornoCobrancaKobold,
       "Nome do arquivo fora do padrão para o Banco Itaú .\rVerifique os prefixos e extensões de "
       "retorno, cadastrados no Banco ou na Conta.",
       "Layout \"CNAB240\" não disponível para o Kobold."},
      {ImportaRetornoCobrancaIndustrialBrasil,
       "Nome do arquivo fora do padrão para o Banco Industrial do Brasil.",
       "Layout \"CNAB240\" não disponível para o Banco Industrial do Brasil."},
      {ImportaRetornoCobrancaBanestes, "Nome do arquivo fora do padrão para o Banco Banestes.",
       "Layout \"CNAB240\" não disponível para o Banco Banestes."},
      {ImportaRetornoCobrancaRendimento, "Nome do arquivo fora do padrão para o Banco Rendimento.",
       "Layout \"CNAB240\" não disponível para o Rendimento."},
      {ImportaRetornoCobrancaPaulista, "Nome do arquivo fora do padrão para o Banco Paulista.",
       "Layout \"CNAB240\" não disponível para o Banco Paulista."},
      {ImportaRetornoCobrancaSafra, "Nome do arquivo fora do padrão para o Banco Safra.",
       "Layout \"CNAB240\" não disponível para o Safra."},
      {ImportaRetornoCobrancaSafrav1, "Nome do arquivo fora do padrão para o Banco Safra.",
       "Layout \"CNAB240\" não disponível para o Safra."},
      {ImportaRetornoCobrancaDaycoval, "Nome do arquivo fora do padrão para o Banco Daycoval.",
       "Layout \"CNAB240\" não disponível para o Banco Daycoval."},
      {ImportaRetornoCobrancaDaycovalv102018,
       "Nome do arquivo fora do padrão para o Banco Daycoval.",
       "Layout \"CNAB240\" não disponível para o Banco Daycoval."},
      {ImportaRetornoCobrancaIndusval, "Nome do arquivo fora do padrão para o Indusval.",
       "Layout \"CNAB240\" não disponível para o Indusval."},
  };
  // A header and one detail record, 400 bytes each plus CR LF. The name begins with CB and ends in
  // RET, as bank 237 is set up, so it gives no cause for a name refusal.
  const std::string file =
      write("CB150301.RET", record({{1, "02RETORNO"}}) + "\r\n" +
                                record({{1, "1"}, {109, "06150324"}, {395, "000002"}}) + "\r\n");
  // Item 0 is what selects the CNAB 240 refusal. Comparing whole vectors also fails on a second
  // message or on none.
  for (const auto& c : cases)
    EXPECT_EQ(shown_by(c.importer, file, 0), std::vector<std::string>{c.layout_refusal});
  // Account 1 must ask for the check, or a name outside the prefixes would be accepted. It has no
  // prefix of its own, so the bank's CB and RET apply.
  sql("UPDATE tarvo_fin.conta_corrente SET valida_prefixo_ext_retorno = 1 WHERE "
      "sequencial_conta_corrente = 1");
  for (const auto& c : cases) {
    // A text that already holds a carriage return is complete and taken as it stands, as Kobold's,
    // whose ending adds "ou na Conta"; the others get the shared ending.
    const std::string expected =
        c.name_refusal.find('\r') == std::string::npos ? c.name_refusal + check : c.name_refusal;
    // The path does not exist, so the name has to be refused before a missing file can raise any
    // message. Item 1 keeps the layout refusal out of this pass.
    EXPECT_EQ(shown_by(c.importer, "/nao/existe/RETORNO.TXT", 1),
              std::vector<std::string>{expected});
  }
}

}  // namespace
