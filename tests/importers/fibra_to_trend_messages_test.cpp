// The refusals of the importers of Fibra to TrendBank name their bank: the
// file name that does not fit the account's prefixes, and the CNAB 240 item
// none of them reads (items 2 and 3 are refused in silence).
#include <gtest/gtest.h>

#include "importers/importer_routines.h"
#include "importers/retorno_fixture.h"
#include "platform/ui/abort.h"

namespace {

using retorno_testing::record;
using Importer = void (*)(TF_ArquivoRetornoDetalhe**);

// Adds no data of its own: each refusal comes before any title or account of the importer's own
// bank would be needed.
class FibraToTrendMessagesTest : public retorno_testing::RetornoTest {};

TEST_F(FibraToTrendMessagesTest, RefusalsNameTheBank) {
  // Common end of the file-name refusals. It starts with the full stop, so the names in the table
  // carry none, and it breaks the line with a bare \r.
  const std::string tail = ".\rVerifique os prefixos e extensões de retorno, cadastrados no Banco.";
  struct Case {
    Importer importer;
    std::string name;    // "Nome do arquivo fora do padrão para ..."
    // Holds its own closing full stop, since the message of Banco Nordeste ends without one.
    std::string layout;  // 'Layout "CNAB240" não disponível para ...'
  } cases[] = {
      {ImportaRetornoCobrancaFibra, "o Banco Fibra", "o Fibra."},
      {ImportaRetornoCobrancaFibraV3, "o Banco Fibra", "o Fibra."},
      {ImportaRetornoCobrancaFibraV4, "o Banco Fibra", "o Fibra."},
      {ImportaRetornoCobrancaAbcBrasil, "o Banco Abc Brasil", "o Abc Brasil."},
      {ImportaRetornoCobrancaSofisa, "o Banco Sofisa", "o Sofisa."},
      {ImportaRetornoCobrancaSofisaV2, "o Banco Sofisa", "o Sofisa."},
      {ImportaRetornoCobrancaCreditPartners, "o Banco Bradesco", "o Bradesco."},
      {ImportaRetornoCobrancaSantander, "o Banco Santander", "o Santander."},
      {ImportaRetornoCobrancaBanespa, "o Banco Santander Banespa", "o Santander Banespa."},
      {ImportaRetornoCobrancaCorrespondenteAutBank, "este Banco", "este banco."},
      {ImportaRetornoCobrancaCitiBank, "o Banco CitiBank", "o CitiBank."},
      {ImportaRetornoCobrancaProsper, "o Banco Prosper", "o Prosper."},
      {ImportaRetornoCobrancaBic, "o Banco BIC", "o Bic."},
      {ImportaRetornoCobrancaVotorantim, "o Banco Votorantim", "o Votorantim."},
      {ImportaRetornoCobrancaRural, "o Banco Rural", "o Rural."},
      {ImportaRetornoCobrancaBancoNordeste, "o Banco Nordeste", "o Banco Nordeste"},
      {ImportaRetornoCobrancaCruzeiroDoSul, "o Banco Cruzeiro do Sul", "o Banco Cruzeiro do Sul."},
      {ImportaRetornoCobrancaTrendBank, "a Factoring TrendBank", "a Factoring TrendBank."},
  };
  // The detail is filled in, with an occurrence, a date and a sequence, so the lack of rows comes
  // from the layout item and not from an empty file.
  const std::string file = record({{1, "02RETORNO"}}) + "\r\n" +
                           record({{1, "1"}, {109, "02150324"}, {395, "000002"}}) + "\r\n";
  for (const auto& c : cases) {
    {
      // A driver for this block alone: the count of one message would otherwise take in those of
      // other imports.
      ui::ScriptedDriver shown;
      importa_linhas(c.importer, {file}, 237, 0);
      EXPECT_EQ(rows().record_count(), 0) << c.name;
      ASSERT_EQ(shown.shown().size(), 1u) << c.name;
      EXPECT_EQ(shown.shown()[0].text, "Layout \"CNAB240\" não disponível para " + c.layout);
    }
    // These items end without a row and without a message, and the call is expected to return
    // normally.
    for (int item : {2, 3}) {
      ui::ScriptedDriver shown;
      importa_linhas(c.importer, {file}, 237, item);
      EXPECT_EQ(rows().record_count(), 0) << c.name;
      EXPECT_EQ(shown.shown().size(), 0u) << c.name;
    }
  }
  // Turned on only after the layout refusals, so that the name check has no part in them.
  sql("UPDATE tarvo_fin.conta_corrente SET valida_prefixo_ext_retorno = 1 WHERE "
      "sequencial_conta_corrente = 1");
  for (const auto& c : cases) {
    ui::ScriptedDriver shown;
    // The path does not exist, yet the expected message is about the name: the name is judged
    // before the file is opened. This refusal throws ui::Abort, unlike the layout refusals above,
    // which simply return.
    prepara("/nao/existe/RETORNO.TXT", 237, 1);
    EXPECT_THROW(importa(c.importer), ui::Abort) << c.name;
    ASSERT_EQ(shown.shown().size(), 1u) << c.name;
    EXPECT_EQ(shown.shown()[0].text, "Nome do arquivo fora do padrão para " + c.name + tail);
  }
}

}  // namespace
