// The invoice XML e-mail of a remittance over the sample data: the refusals in
// their order, the archive queued with one entry per invoice (or empty), the
// bad XML, and the private temporary folder left empty.
#include "remittance/xml_notas_remessa.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/db/query.h"
#include "platform/ui/driver.h"
#include "support/sample_module_fixture.h"
#include "support/sql_script.h"

namespace {

namespace fs = std::filesystem;

// These keys repeat the chave_acesso literals of rows 8601 and 8602 in kNotas, so both places must
// change together. The tests build the expected entry names from them.
const std::string kChave1 = "35250512345678000199550010000005011000005010";
const std::string kChave2 = "35250512345678000199550010000005021000005020";

// Remittance 2 of the sample: titles 6 and 7 on invoice 501 (authorised),
// title 8 on invoice 502 (denied, contingency issue), title 9 on invoice 503
// (denied, normal issue: left out) and on a cancelled one (left out).
const char* const kNotas = R"sql(
INSERT INTO tarvo.processo_notificacao (id_processo_notificacao, descricao, remetente_default)
VALUES (8601, 'REMESSA', 'cobranca@empresa.com.br');
INSERT INTO tarvo.auto_texto (id_auto_texto, assunto, mensagem, id_processo_notificacao)
VALUES (8601, 'Notas da conta <CONTA_REMESSA>', 'Segue <LISTA_ANEXO> de <DATA_REMESSA>', 8601);
UPDATE tarvo_fin.conta_corrente SET email_notificacao = 'banco@exemplo.com.br',
  id_auto_texto = 8601, gerar_remessa_xml_nfe = 1 WHERE sequencial_conta_corrente = 2;
INSERT INTO tarvo_nfe.nota_fiscal
  (id_nota_fiscal, situacao, forma_emissao, numero_documento, serie, chave_acesso, arquivo_nfe)
VALUES
  (8601, 'A', 1, 501, '1', '35250512345678000199550010000005011000005010',
   '<?xml version="1.0" encoding="UTF-8"?>' || chr(10) || '<nfeProc>São Paulo</nfeProc>'),
  (8602, 'D', 2, 502, '1', '35250512345678000199550010000005021000005020',
   '<?xml version="1.0" encoding="ISO-8859-1"?>' || chr(10) || '<nfeProc>Açaí</nfeProc>'),
  (8603, 'D', 1, 503, '1', '35250512345678000199550010000005031000005030', '<x/>'),
  (8604, 'A', 1, 504, '1', '35250512345678000199550010000005041000005040', '<x/>');
INSERT INTO tarvo_mat.nota_saida
  (sequencial_nota_saida, codigo_empresa, nota_saida, serie, data_emissao, valor_total, situacao,
   id_nota_fiscal)
VALUES (8601, 1, 501, '1', '2025-05-01', 10, 'N', 8601), (8602, 1, 502, '1', '2025-05-01', 10, 'N', 8602),
       (8603, 1, 503, '1', '2025-05-01', 10, 'N', 8603), (8604, 1, 504, '1', '2025-05-01', 10, 'C', 8604);
INSERT INTO tarvo_fin.relacionamento_titulo_receber
  (sequencial_relacionamento, sequencial_titulo_receber, sequencial_nota_saida)
VALUES (8601, 6, 8601), (8602, 7, 8601), (8603, 8, 8602), (8604, 9, 8603), (8605, 9, 8604);
)sql";

// Each test gets the sample database plus kNotas, and a private folder that TMPDIR points to, so
// files left behind by the code under test show up in pasta_vazia().
class XmlNotasRemessa : public testing_support::SampleModuleTest {
 protected:
  // The base SetUp runs first because connection() and database are used right after it. The
  // folder is created before TMPDIR names it.
  void SetUp() override {
    SampleModuleTest::SetUp();
    for (const std::string& s : testing_support::split_script(kNotas)) connection().run_plain(s);
    temporaria = fs::path(::testing::TempDir()) / ("xml_" + database.name());
    // Leftovers from an earlier run under the same database name would make pasta_vazia() fail, so
    // the folder starts fresh.
    fs::remove_all(temporaria);
    fs::create_directories(temporaria);
    tmpdir.emplace("TMPDIR", temporaria.c_str());
  }
  // Undoes SetUp in reverse: the TMPDIR guard ends before the folder it names is deleted, and the
  // base fixture goes last.
  void TearDown() override {
    tmpdir.reset();
    fs::remove_all(temporaria);
    SampleModuleTest::TearDown();
  }
  // Counts the whole table without a filter, so the checks for 0 also rely on the sample data
  // queueing nothing itself.
  long long fila() { return valor("SELECT count(*) FROM tarvo.notificacao").as_int(); }
  // The entries of the queued archive, by name.
  std::map<std::string, std::string> entradas() {
    // There is no WHERE clause, so this expects a test that has queued exactly one attachment.
    const std::string bytes = valor("SELECT anexo FROM tarvo.notificacao_anexo").as_string();
    const fs::path zip = temporaria / "lido.zip";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before zip_open reads it.
    std::ofstream(zip, std::ios::binary) << bytes;
    std::map<std::string, std::string> saida;
    int erro = 0;
    zip_t* z = zip_open(zip.c_str(), ZIP_RDONLY, &erro);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and an empty map goes back to the caller.
    EXPECT_NE(z, nullptr);
    if (!z) return saida;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
      zip_stat_t st;
      zip_stat_index(z, i, 0, &st);
      // st.size is the uncompressed length, so the buffer holds the whole entry and the comparison
      // covers every byte.
      std::string conteudo(st.size, '\0');
      zip_file_t* f = zip_fopen_index(z, i, 0);
      zip_fread(f, conteudo.data(), st.size);
      zip_fclose(f);
      // Entries sharing a name would collapse into one here, so the size of the map counts
      // distinct names.
      saida[st.name] = conteudo;
    }
    zip_close(z);
    // The copy lies in the same folder that pasta_vazia() inspects, so it has to go before that
    // check.
    fs::remove(zip);
    return saida;
  }
  bool pasta_vazia() { return fs::is_empty(temporaria); }

  fs::path temporaria;
  // Optional so that SetUp can start the guard once the path is known and TearDown can end it at a
  // chosen moment.
  std::optional<testing_support::EnvGuard> tmpdir;
};

TEST_F(XmlNotasRemessa, RefusalsInTheirOrder) {
  // The changes accumulate, so the table lists the checks from last to first. In the third pass
  // sender, text and recipient are all missing, yet only the recipient message may appear; the
  // account flag, cleared last, is checked before them all.
  const struct {
    const char* mudanca;
    const char* mensagem;
  } casos[] = {
      {"UPDATE tarvo.processo_notificacao SET remetente_default = NULL",
       "Não foi informado o e-mail do rementente na tela de Processo de Notificação! Por Favor "
       "Verifique!"},
      {"UPDATE tarvo_fin.conta_corrente SET id_auto_texto = NULL",
       "Não foi informado o Auto Texto no cadastro de conta corrente! Por Favor Verifique!"},
      {"UPDATE tarvo_fin.conta_corrente SET email_notificacao = NULL",
       "Não foi informado o e-mail do destinatário no cadastro de conta corrente! Por Favor "
       "Verifique!"},
      {"UPDATE tarvo_fin.conta_corrente SET gerar_remessa_xml_nfe = NULL",
       "A conta corrente não está parametrizada para enviar e-mail! Verifique no cadastro de "
       "conta corrente, aba Impressão Boleto / Cobrança Eletrônica, sub-aba Remessa! Por Favor "
       "Verifique!"},
  };
  // Each change adds a failure that comes earlier than the ones before it.
  for (const auto& c : casos) {
    roda(c.mudanca);
    // A new driver for each pass keeps shown() to the messages of that pass, so the expected count
    // stays 1.
    ui::ScriptedDriver driver;
    EXPECT_FALSE(EnviaXmlNotasRemessa(nullptr, 2.0));
    ASSERT_EQ(driver.shown().size(), 1u) << c.mudanca;
    EXPECT_EQ(driver.shown()[0].text, c.mensagem);
    EXPECT_EQ(driver.shown()[0].dialog_kind, ui::DialogKind::Error);
  }
  ui::ScriptedDriver driver;
  EXPECT_FALSE(EnviaXmlNotasRemessa(nullptr, 999.0));  // no such remittance: silent
  EXPECT_TRUE(driver.shown().empty());
  // Covers all the calls above: neither the four refusals nor the unknown remittance may queue
  // anything.
  EXPECT_EQ(fila(), 0);
  EXPECT_TRUE(pasta_vazia());
}

TEST_F(XmlNotasRemessa, OneEntryPerInvoiceNamedByItsKey) {
  ui::ScriptedDriver driver;
  EXPECT_TRUE(EnviaXmlNotasRemessa(nullptr, 2.0));
  ASSERT_EQ(driver.shown().size(), 1u);
  EXPECT_EQ(driver.shown()[0].text, "Arquivo XML enviado com sucesso.");
  // Checks the placeholders of auto text 8601 as well as the addresses: <CONTA_REMESSA> becomes
  // 0054321, <LISTA_ANEXO> the archive name and <DATA_REMESSA> the date with its time. The last
  // two columns tie the message to remittance 2.
  EXPECT_EQ(valor("SELECT destinatario || ' ' || remetente || ' ' || assunto || ' ' || mensagem "
                  "|| ' ' || tabela || ' ' || chave FROM tarvo.notificacao")
                .as_string(),
            "banco@exemplo.com.br cobranca@empresa.com.br Notas da conta 0054321 Segue XML_2.zip "
            "de 20/05/2025 10:15:00 TARVO_FIN.REMESSA 2");
  EXPECT_EQ(valor("SELECT nome_arquivo FROM tarvo.notificacao_anexo").as_string(), "XML_2.zip");
  const auto e = entradas();
  // Five title links lead to two entries: titles 6 and 7 share invoice 501, title 8 brings 502,
  // and both links of title 9 are left out.
  ASSERT_EQ(e.size(), 2u);
  // Each kept in the encoding it declares, lines ending CR LF.
  EXPECT_EQ(e.at(kChave1 + ".xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<nfeProc>São Paulo</nfeProc>\r\n");
  // In ISO-8859-1 the ç and í are the single bytes E7 and ED. The literal is split after \xE7
  // because the following "a" is a hex digit and would be read as part of the escape.
  EXPECT_EQ(e.at(kChave2 + ".xml"),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<nfeProc>A\xE7"
            "a\xED</nfeProc>\r\n");
  EXPECT_TRUE(pasta_vazia());
}

TEST_F(XmlNotasRemessa, WithoutInvoicesAnEmptyArchiveIsQueued) {
  // The remittance and its titles stay; only their links to invoices go, and the call must still
  // succeed and queue a message.
  roda("DELETE FROM tarvo_fin.relacionamento_titulo_receber");
  ui::ScriptedDriver driver;
  EXPECT_TRUE(EnviaXmlNotasRemessa(nullptr, 2.0));
  const std::string vazio = valor("SELECT anexo FROM tarvo.notificacao_anexo").as_string();
  // A ZIP without entries is just its 22-byte end record: the 4-byte signature, then 18 bytes of
  // counts, sizes, offset and comment length, all zero.
  EXPECT_EQ(vazio, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  EXPECT_TRUE(pasta_vazia());
}

TEST_F(XmlNotasRemessa, ABadInvoiceStopsWithItsMessage) {
  // The text has 32 + 600 = 632 characters, more than the 500 the message keeps, so the expected
  // text ends after 468 of the x's.
  const std::string excecao = "java.lang.NullPointerException: " + std::string(600, 'x');
  roda("UPDATE tarvo_nfe.nota_fiscal SET arquivo_nfe = '" + excecao +
       "' WHERE id_nota_fiscal = 8602");
  {
    ui::ScriptedDriver driver;
    // Unlike the refusals, which return false, a bad invoice shows its message and then throws.
    EXPECT_THROW(EnviaXmlNotasRemessa(nullptr, 2.0), std::runtime_error);
    ASSERT_EQ(driver.shown().size(), 1u);
    EXPECT_EQ(driver.shown()[0].text,
              "Problemas ao exportar XML!\rErro ao recuperar xml da nota: 502, Série: 1. "
              "Verifique se a mesma se encontra mesmo Autorizada e na base de dados do Vexa! "
              "Erro:  " +
                  excecao.substr(0, 500));
  }
  // The XML is now acceptable, so the key alone causes the failure. It names the entry, and this
  // one contains path separators.
  roda(
      "UPDATE tarvo_nfe.nota_fiscal SET arquivo_nfe = '<x/>', chave_acesso = '../../etc/x' "
      "WHERE id_nota_fiscal = 8602");
  {
    ui::ScriptedDriver driver;
    EXPECT_THROW(EnviaXmlNotasRemessa(nullptr, 2.0), std::runtime_error);
    ASSERT_EQ(driver.shown().size(), 1u);
    // rfind with position 0 tests for a prefix, leaving the rest of the message open.
    EXPECT_EQ(driver.shown()[0].text.rfind("Problemas ao exportar XML!\r", 0), 0u);
  }
  // Invoice 501 was good in both runs, yet one bad invoice must keep the whole message out of the
  // queue and leave no partial files.
  EXPECT_EQ(fila(), 0);
  EXPECT_TRUE(pasta_vazia());
}

}  // namespace
