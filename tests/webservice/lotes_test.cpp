// The three batches against a fake of the service: what travels (addresses,
// headers, bodies) and what each answer leaves in the database, on disk and
// in the boxes shown.
#include "webservice/lotes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/db/client_dataset.h"
#include "platform/ui/abort.h"
#include "remittance/plug_boleto_lotes.h"
#include "webservice/cliente_http.h"
#include "webservice/mensagens.h"
#include "webservice/plugboleto_fixture.h"
#include "webservice/resultado_lote.h"

namespace {

using testing_support::RespostaRoteirizada;
using namespace std::chrono_literals;

// Answers the query that a remittance makes before its post.
const char* const kConsulta = R"({"_dados":[{"situacao":"SALVO","idintegracao":"A1"}]})";
// "TESTE" in base64: the file's content.
const char* const kSucessoGerada =
    R"({"_dados":{"_sucesso":[{"arquivo":"CB0101.REM","remessa":"VEVTVEU=","situacao":"GERADA",)"
    R"("mensagem":"Remessa gerada"}],"_falha":[{"idintegracao":"B2","_erro":"CEP inválido"}]}})";

// Binary mode keeps CR LF as it is on disk, so the tests can compare line ends. A file that cannot
// be opened reads as an empty string.
std::string LeArquivo(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Shared helpers for tests that work on remittance 9410 of company 9. The fake service, the
// scripted person, the data folder and the SQL helpers come from the base fixture.
class Lotes : public testing_support::PlugBoletoTest {
 protected:
  // The argument is pasted into the SELECT, so an expression works as well as a column:
  // "data_envio = current_date" comes back as the text "True". A NULL is compared as an empty
  // string in these tests.
  std::string remessa(const char* coluna) {
    return valor(std::string("SELECT ") + coluna +
                 " FROM tarvo_fin.remessa WHERE sequencial_remessa = 9410");
  }
  int falhas() { return contagem("SELECT count(*) FROM tarvo_fin.erros_remessa_plugboleto"); }
  // The blank in "B 2" is there on purpose: it shows how the address and the JSON body each escape
  // it.
  void remessa_manual(std::vector<std::string> ids = {"A1", "B 2"}) {
    webservice::GeraRemessaLotePlugBoleto(ids, 9410, 9, false);
  }
};

// Follows one manual batch through to its end: the query, the post, the saved file, the remittance
// row, the remembered folder and the failure rows.
TEST_F(Lotes, ManualRemittanceSendsEveryIdAndRecordsTheSavedFile) {
  // Answers are used up in the order queued: this one goes to the GET, the next to the POST.
  fake.responde(200, kConsulta);
  fake.responde(200, kSucessoGerada);
  const auto salvo = pasta / "saida" / "CB0101.REM";
  std::filesystem::create_directories(salvo.parent_path());
  pessoa->then_file(salvo.string());
  remessa_manual();

  const auto r = fake.requisicoes();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].metodo, "GET");
  // The comma between ids stays as it is and the blank becomes %20, so "B 2" reads "B%202".
  EXPECT_EQ(r[0].alvo, "/api/v1/boletos?IdIntegracao=A1,B%202");
  EXPECT_EQ(r[1].metodo, "POST");
  EXPECT_EQ(r[1].alvo, "/api/v1/remessas/lote");
  EXPECT_EQ(r[1].corpo, R"(["A1","B\u00202"])");  // the blank travels escaped
  EXPECT_EQ(r[1].valores("Content-Type"), std::vector<std::string>{"application/json"});
  for (const auto& req : r) {
    // Names are compared with their exact case and collected in arrival order, so a header that is
    // missing, repeated, renamed or out of order fails the comparison below.
    std::vector<std::string> credenciais;
    for (const auto& [nome, v] : req.cabecalhos)
      if (nome == "cnpj-sh" || nome == "token-sh" || nome == "cnpj-cedente")
        credenciais.push_back(nome + "=" + v);
    EXPECT_EQ(credenciais,
              (std::vector<std::string>{"cnpj-sh=11222333000181",
                                        std::string("token-sh=") + testing_support::kTokenSentinela,
                                        "cnpj-cedente=44555666000172"}));
  }
  // "VEVTVEU=" decodes to "TESTE". The file gets a CR LF after it; the row, checked below, holds
  // the text without one.
  EXPECT_EQ(LeArquivo(salvo), "TESTE\r\n");
  EXPECT_EQ(remessa("situacao"), "G");
  EXPECT_EQ(remessa("arquivo"), "TESTE");
  EXPECT_EQ(remessa("mensagem"), "Remessa gerada");
  EXPECT_EQ(remessa("nome_arquivo"), salvo.string());
  EXPECT_EQ(remessa("usuario <> ''"), "True");
  EXPECT_EQ(remessa("data_envio = current_date"), "True");
  // The folder of the file just saved is remembered in the company's parameters.
  EXPECT_EQ(valor("SELECT diretorio_remessa FROM tarvo_fin.parametros WHERE codigo_empresa = 9"),
            salvo.parent_path().string());
  // Failures of a result with successes are recorded too.
  EXPECT_EQ(valor("SELECT erro FROM tarvo_fin.erros_remessa_plugboleto"), "B2CEP inválido");
  // The save dialog opens once and proposes the name the service gave.
  ASSERT_EQ(pessoa->files_shown().size(), 1u);
  EXPECT_EQ(pessoa->files_shown()[0].file_name, "CB0101.REM");
}

// A title without an id travels as an empty one: the service's answer for it
// is what gets recorded.
TEST_F(Lotes, ATitleWithoutIdTravelsAndItsAnswerIsRecorded) {
  fake.responde(200, kConsulta);
  fake.responde(200, R"({"_dados":{"_sucesso":[],"_falha":[{"idintegracao":"",)"
                     R"("_erro":"IdIntegracao obrigatorio"}]}})");
  // The text gives two ids, "A1" and an empty one: the blank line counts, while the line end that
  // closes the text adds nothing. Hence the trailing comma in the address below.
  webservice::GeraRemessaLotePlugBoleto(webservice::SeparaIds("A1\r\n\r\n"), 9410, 9, false);
  const auto r = fake.requisicoes();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].alvo, "/api/v1/boletos?IdIntegracao=A1,");
  EXPECT_EQ(r[1].corpo, R"(["A1",""])");
  // A failure row is the id followed by the error, so an empty id leaves the error alone.
  EXPECT_EQ(valor("SELECT erro FROM tarvo_fin.erros_remessa_plugboleto"),
            "IdIntegracao obrigatorio");
}

// An empty credential still travels as its header, with an empty value; a
// value holding a line break is refused before anything is sent.
TEST_F(Lotes, CredentialHeadersWithEmptyOrBrokenValues) {
  webservice::ConfiguracaoPlugBoleto c;
  c.TokenSH = testing_support::kTokenSentinela;
  c.CnpjSH = "11222333000181";
  c.CnpjCedente = "";
  fake.responde(200, "{}");
  webservice::ClienteHttp(c).Get(fake.base() + "/api/v1/boletos");
  const auto r = fake.requisicoes();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].valores("cnpj-sh"), std::vector<std::string>{"11222333000181"});
  // One empty string means the header was sent without a value; had it been left out, the vector
  // would be empty.
  EXPECT_EQ(r[0].valores("cnpj-cedente"), std::vector<std::string>{""});

  // Sent as it is, this value would end its own line and put a second header, x-outro, into the
  // request.
  c.CnpjCedente = "44555666000172\r\nx-outro: 1";
  try {
    webservice::ClienteHttp(c).Get(fake.base() + "/api/v1/boletos");
    ADD_FAILURE() << "no exception";
  } catch (const webservice::EHttpConexao& e) {
    // The message must not repeat the refused value.
    EXPECT_EQ(std::string(e.what()).find("44555666000172"), std::string::npos) << e.what();
  }
  // The count still stands at the one request made above, so the second never reached the service.
  EXPECT_EQ(fake.requisicoes().size(), 1u);
}

// Production needs the exact text "1": an empty setting and "01" both lead to the test address.
TEST_F(Lotes, ProductionAddressOnlyWhenTheEnvironmentIsOne) {
  struct Caso {
    const char* ambiente;
    bool producao;
  };
  for (const Caso c : {Caso{"1", true}, Caso{"0", false}, Caso{"", false}, Caso{"01", false}}) {
    testing_support::EnvGuard a(webservice::kAmbiente.data(), c.ambiente);
    // The address that should not be chosen points to port 1, so a wrong choice shows up as a
    // different URL in the comparisons below.
    testing_support::EnvGuard p(webservice::kUrlProducao.data(),
                                c.producao ? fake.base().c_str() : "http://127.0.0.1:1");
    testing_support::EnvGuard h(webservice::kUrlHomologacao.data(),
                                c.producao ? "http://127.0.0.1:1" : fake.base().c_str());
    EXPECT_EQ(webservice::UrlRemessaLote(), fake.base() + "/api/v1/remessas/lote") << c.ambiente;
    // This address ends in a slash because the protocol is appended to it.
    EXPECT_EQ(webservice::UrlConsultaBaixaLote(), fake.base() + "/api/v1/boletos/baixa/lote/");
  }
}

// Each answer shape of a manual remittance batch: what survives in the
// database, and the error raised.
TEST_F(Lotes, AnswerShapesOfAManualRemittance) {
  // `situacao` and `falhas` are what the remittance row and the failure table must hold after the
  // batch, whether or not it raised.
  struct Caso {
    const char* nome;
    std::vector<RespostaRoteirizada> respostas;
    const char* erro;  // part of the exception text; nullptr: no exception
    const char* situacao;
    int falhas;
  };
  // The "_falha missing" case has a complete success element and still expects an untouched row:
  // both lists have to be present before anything is recorded. Cases with a single answer expect
  // the batch to end at the query, with no post.
  const std::vector<Caso> casos = {
      {"failures only",
       {{200, kConsulta},
        {200, R"({"_dados":{"_sucesso":[],"_falha":[{"idintegracao":"A1","_erro":"x"},)"
              R"({"idintegracao":"B 2","_erro":{"c":1}}]}})"}},
       nullptr,
       "",
       2},
      {"_falha missing",
       {{200, kConsulta},
        {200, R"({"_dados":{"_sucesso":[{"arquivo":"a","remessa":"","situacao":"GERADA",)"
              R"("mensagem":"m"}]}})"}},
       "\"_falha\"",
       "",
       0},
      {"_dados missing", {{200, kConsulta}, {200, R"({"dados":{}})"}}, "\"_dados\"", "", 0},
      {"not JSON", {{200, kConsulta}, {200, "<html>erro</html>"}}, "JSON", "", 0},
      {"query not JSON", {{200, "ok"}}, "JSON", "", 0},
      {"HTTP error on the post", {{200, kConsulta}, {500, "{}"}}, "HTTP 500", "", 0},
      {"HTTP error on the query", {{404, "{}"}}, "HTTP 404", "", 0},
      {"cut answer", {{200, kConsulta}, {200, kSucessoGerada, {}, true}}, "PlugBoleto", "", 0},
      // Nested 400,000 levels deep: refused before it is read, never a crash.
      {"answer too deep",
       {{200, kConsulta}, {200, std::string(400000, '[') + std::string(400000, ']')}},
       "aninhada em mais de 64 níveis",
       "",
       0},
      // Longer than the setting allows (1 MB below): the transfer stops.
      {"answer too large",
       {{200, kConsulta}, {200, "\"" + std::string(3 * 1024 * 1024, 'x') + "\""}},
       "passou de 1 MB",
       "",
       0},
      {"lower-case state, dialog cancelled",
       {{200, kConsulta},
        {200, R"({"_dados":{"_sucesso":[{"arquivo":"R.REM","remessa":"QUI=","situacao":"gerada",)"
              R"("mensagem":"ok"}],"_falha":[]}})"}},
       nullptr,
       "E",
       0},
      // Last: the fake is busy until its delay is over.
      {"slow answer",
       {{200, kConsulta}, {200, kSucessoGerada, 3000ms, false}},
       "PlugBoleto",
       "",
       0},
  };
  // One megabyte, for all the cases. The deep answer has 800,000 bytes and stays below it, so it
  // is refused for its depth; the one of 3 MB goes over.
  testing_support::EnvGuard limite(webservice::kRespostaMaxima.data(), "1");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The cases share one database, so each starts from a row without state and an empty failure
    // table.
    roda(
        "DELETE FROM tarvo_fin.erros_remessa_plugboleto;"
        "UPDATE tarvo_fin.remessa SET situacao = NULL, nome_arquivo = NULL");
    for (const auto& r : c.respostas) fake.responde(r);
    // Queued for each case, though many fail before a dialog opens; the unused ones go away with
    // the driver replaced at the end of the loop.
    pessoa->then_file(std::nullopt);
    // The fake's log and its count run on across the cases, so what came before is the base for
    // the wait below.
    const std::size_t antes = fake.requisicoes().size();
    if (c.erro) {
      try {
        remessa_manual();
        ADD_FAILURE() << "no exception";
      } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(c.erro), std::string::npos) << e.what();
      }
    } else {
      remessa_manual();
    }
    // The client may give up while the fake is still busy, as with the slow answer. Waiting lets
    // the fake finish first; its 3000 ms fit in the default wait of five seconds.
    ASSERT_TRUE(fake.espera(antes + c.respostas.size()));
    EXPECT_EQ(remessa("situacao"), c.situacao);
    EXPECT_EQ(falhas(), c.falhas);
    if (std::string(c.situacao) == "E") {  // cancelled dialog: the service's name, no folder
      EXPECT_EQ(remessa("nome_arquivo"), "R.REM");
      // "QUI=" decodes to "AB": the returned file is kept in the row although nobody saved it to
      // disk.
      EXPECT_EQ(remessa("arquivo"), "AB");
      // A cancelled dialog leaves the remembered folder as it was.
      EXPECT_EQ(valor("SELECT diretorio_remessa FROM tarvo_fin.parametros"), "/antes");
    }
    // The old driver is destroyed before the new one is built, so the two never exist at the same
    // time. Assigning directly would overlap them.
    pessoa.reset();
    pessoa = std::make_unique<ui::ScriptedDriver>();
  }
}

// An error given as text is appended to the id, "A1" and "x" making "A1x". One given as an object
// is appended as its JSON text.
TEST_F(Lotes, FailureRowsJoinIdAndErrorText) {
  fake.responde(200, kConsulta);
  fake.responde(200, R"({"_dados":{"_sucesso":[],"_falha":[{"idintegracao":"A1","_erro":"x"},)"
                     R"({"idintegracao":"B 2","_erro":{"c":1}}]}})");
  remessa_manual();
  EXPECT_EQ(valor("SELECT string_agg(erro, '|' ORDER BY id_erros_remessa_plugboleto) FROM "
                  "tarvo_fin.erros_remessa_plugboleto WHERE sequencial_remessa = 9410"),
            "A1x|B 2{\"c\":1}");
  // Failures alone leave the state of the remittance unset.
  EXPECT_EQ(remessa("situacao"), "");
}

// No transaction: an element that lacks a member ends the batch, and what the
// elements before it recorded stays.
TEST_F(Lotes, AnElementWithoutAMemberKeepsWhatCameBefore) {
  fake.responde(200, kConsulta);
  // The first element is complete; the second lacks "mensagem", which is the member the exception
  // has to name.
  fake.responde(
      200, R"({"_dados":{"_sucesso":[{"arquivo":"R1.REM","remessa":"QUI=","situacao":"FALHA",)"
           R"("mensagem":"primeira"},{"arquivo":"R2.REM","remessa":"QUI=","situacao":"GERADA"}],)"
           R"("_falha":[{"idintegracao":"A1","_erro":"x"}]}})");
  pessoa->then_file(std::nullopt);
  try {
    remessa_manual();
    ADD_FAILURE() << "no exception";
  } catch (const webservice::EMensagemPlugBoleto& e) {
    EXPECT_NE(std::string(e.what()).find("\"mensagem\""), std::string::npos) << e.what();
  }
  // State and name come from the first element, recorded before the second was found to be
  // incomplete.
  EXPECT_EQ(remessa("situacao"), "F");
  EXPECT_EQ(remessa("mensagem"), "primeira");
  EXPECT_EQ(remessa("nome_arquivo"), "R1.REM");
  // The failure list is handled after the successes, so the batch ended before reaching it.
  EXPECT_EQ(falhas(), 0);

  // A failure element without "_erro": the one before it is recorded.
  fake.responde(200, kConsulta);
  fake.responde(200, R"({"_dados":{"_sucesso":[],"_falha":[{"idintegracao":"A1","_erro":"x"},)"
                     R"({"idintegracao":"B2"}]}})");
  EXPECT_THROW(remessa_manual(), webservice::EMensagemPlugBoleto);
  // The first half recorded no failure, so "A1x" is the whole table and the query needs no order.
  EXPECT_EQ(valor("SELECT string_agg(erro, '|') FROM tarvo_fin.erros_remessa_plugboleto"), "A1x");
}

TEST_F(Lotes, AutomaticRemittanceWritesTheBodyToTheDataFolder) {
  const auto arquivo = pasta / "CORVELLERemessaAutomatica.txt";
  {
    // Longer than the new content, so a write that failed to truncate the file would leave a tail
    // and break the comparison below.
    std::ofstream velho(arquivo);
    velho << "uma remessa antiga, bem mais longa que a nova";
  }
  fake.responde(200, kConsulta);
  // Not JSON on purpose: an automatic batch has to succeed without parsing the answer to its post.
  fake.responde(200, "isto não é lido");
  webservice::GeraRemessaLotePlugBoleto({"A1", "B2"}, 9410, 9, true);
  // The file holds the body that was posted, closed by CR LF, and the row keeps the same text.
  EXPECT_EQ(LeArquivo(arquivo), "[\"A1\",\"B2\"]\r\n");
  EXPECT_EQ(remessa("situacao"), "E");
  EXPECT_EQ(remessa("arquivo"), "[\"A1\",\"B2\"]\r\n");
  EXPECT_EQ(remessa("mensagem"), "Remessa Encaminhada ao Banco");
  EXPECT_EQ(remessa("nome_arquivo"), "Remessa Automatica 9410");
  ASSERT_EQ(pessoa->shown().size(), 1u);
  EXPECT_EQ(pessoa->shown()[0].text, "Remessa Automática enviada ao PlugBoleto com sucesso!");
  EXPECT_EQ(pessoa->shown()[0].caption, "PlugBoleto Automático");
  EXPECT_EQ(pessoa->shown()[0].icon, ui::Icon::Information);
}

// Once the service accepted the batch, its sending is recorded whatever the
// disk does: a directory where the automatic file goes, or a saved file that
// cannot be written, is told, and the returned file stays in the row.
TEST_F(Lotes, AnAcceptedBatchIsRecordedEvenWhenItsFileCannotBeWritten) {
  const auto automatico = pasta / "CORVELLERemessaAutomatica.txt";
  // A folder that is not empty now stands at the file's path, so the file can be neither opened
  // for writing nor put in its place by a plain remove.
  std::filesystem::create_directories(automatico / "ocupado");
  fake.responde(200, kConsulta);
  fake.responde(200, "isto não é lido");
  webservice::GeraRemessaLotePlugBoleto({"A1", "B2"}, 9410, 9, true);
  EXPECT_EQ(remessa("situacao"), "E");
  EXPECT_EQ(remessa("arquivo"), "[\"A1\",\"B2\"]\r\n");
  EXPECT_EQ(remessa("data_envio = current_date"), "True");
  // The warning about the file comes first, followed by one more message.
  ASSERT_EQ(pessoa->shown().size(), 2u);
  EXPECT_TRUE(pessoa->shown()[0].text.starts_with(
      "A remessa foi enviada ao PlugBoleto e registrada, mas o arquivo \"" + automatico.string() +
      "\" não foi gravado: "))
      << pessoa->shown()[0].text;
  std::filesystem::remove_all(automatico);

  // A manual batch whose chosen file is a folder.
  roda("UPDATE tarvo_fin.remessa SET situacao = NULL, arquivo = NULL, data_envio = NULL");
  const auto salvo = pasta / "saida" / "CB0101.REM";
  std::filesystem::create_directories(salvo / "ocupado");
  fake.responde(200, kConsulta);
  fake.responde(200, kSucessoGerada);
  pessoa->then_file(salvo.string());
  remessa_manual();
  EXPECT_EQ(remessa("situacao"), "G");
  EXPECT_EQ(remessa("arquivo"), "TESTE");
  EXPECT_EQ(remessa("data_envio = current_date"), "True");
  // Messages of the first half are still in the list, so the warning is looked for by its text,
  // which names this file, and not by position.
  bool dito = false;
  for (const auto& p : pessoa->shown())
    dito = dito || p.text.starts_with(
                       "A remessa foi enviada ao PlugBoleto e registrada, mas o "
                       "arquivo \"" +
                       salvo.string() + "\" não foi gravado: ");
  EXPECT_TRUE(dito);
}

// A manual write-off makes three requests: the query, the post that returns a protocol, and a GET
// of the result under that protocol.
TEST_F(Lotes, ManualWriteOffReadsItsResultByProtocol) {
  fake.responde(200, kConsulta);
  // The quotes inside the protocol are dropped before it goes into the address: "P'7'X" is asked
  // for as "P7X".
  fake.responde(200, R"({"_dados":{"protocolo":"P'7'X"}})");
  fake.responde(200, R"({"_dados":{"_sucesso":[],"_falha":[{"idintegracao":"A1","_erro":"e"}]}})");
  webservice::EnviaBaixaLotePlugBoleto({"A1"}, 9410, 9, false);
  const auto r = fake.requisicoes();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1].alvo, "/api/v1/boletos/baixa/lote");
  EXPECT_EQ(r[1].corpo, R"(["A1"])");
  EXPECT_EQ(r[2].metodo, "GET");
  EXPECT_EQ(r[2].alvo, "/api/v1/boletos/baixa/lote/P7X");
  EXPECT_EQ(falhas(), 1);
  // Unlike an alteration, a write-off leaves the titles unmarked.
  EXPECT_EQ(valor("SELECT count(*) FROM tarvo_fin.titulo_receber WHERE tipo_remessa = 'PA'"), "0");
}

TEST_F(Lotes, ProtocolAnswerWithoutDados) {
  // The inner catch checks the text and rethrows, so that the outer macro can check the type of
  // the same exception.
  EXPECT_THROW(
      {
        try {
          webservice::LeProtocolo(R"({"protocolo":"1"})");
        } catch (const std::exception& e) {
          EXPECT_STREQ(e.what(), "Atenção boleto não processado! Objeto _dados não encontrado");
          throw;
        }
      },
      webservice::EMensagemPlugBoleto);
}

// The send command reaches the batches through the hooks installed at start-up,
// with the ids one per line.
TEST_F(Lotes, HooksCarryTheIdsOfTheSendCommand) {
  // ASSERT and not EXPECT: with a hook missing the test must stop before it calls one.
  ASSERT_TRUE(PlugBoletoLotes::GeraRemessaLotePlugBoleto);
  ASSERT_TRUE(PlugBoletoLotes::EnviaBaixaLotePlugBoleto);
  ASSERT_TRUE(PlugBoletoLotes::EnviaAlteracaoLotePlugBoleto);
  fake.responde(200, kConsulta);
  fake.responde(200, "{}");
  // The two line ends differ, CR LF and LF, and both separate ids. The batch is automatic, so "{}"
  // is enough as the answer to the post.
  PlugBoletoLotes::GeraRemessaLotePlugBoleto("", "A1\r\nB2\n", 9410, 9, true, "");
  const auto r = fake.requisicoes();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].alvo, "/api/v1/boletos?IdIntegracao=A1,B2");
  EXPECT_EQ(r[1].corpo, R"(["A1","B2"])");
}

// Adds the in-memory dataset of instructions that an alteration batch reads its rows from.
class Alteracao : public Lotes {
 protected:
  void SetUp() override {
    Lotes::SetUp();
    // The fields have to be defined before create_dataset, which opens the dataset with them.
    for (auto [nome, tipo] : {std::pair{"ID_INTEGRACAO_PLUGBOLETO", db::Kind::String},
                              std::pair{"COMPLEMENTO", db::Kind::String},
                              std::pair{"SEQUENCIAL_REMESSA", db::Kind::Int64},
                              std::pair{"CODIGO_EMPRESA", db::Kind::Int64},
                              std::pair{"CODIGO_INSTRUCAO_COBRANCA", db::Kind::Int64}})
      instrucoes.add_field(nome, tipo);
    instrucoes.create_dataset();
  }
  // Appends and posts one title's instruction. Remittance and company are fixed, so rows differ in
  // id, complement and instruction code.
  void linha(const char* id, const char* complemento, std::int64_t instrucao) {
    instrucoes.append();
    instrucoes.field("ID_INTEGRACAO_PLUGBOLETO") = id;
    instrucoes.field("COMPLEMENTO") = complemento;
    instrucoes.field("SEQUENCIAL_REMESSA") = std::int64_t{9410};
    instrucoes.field("CODIGO_EMPRESA") = std::int64_t{9};
    instrucoes.field("CODIGO_INSTRUCAO_COBRANCA") = instrucao;
    instrucoes.post();
  }
  // Titles marked 'PA', which the tests here expect once an alteration batch was accepted.
  int marcados() {
    return contagem("SELECT count(*) FROM tarvo_fin.titulo_receber WHERE tipo_remessa = 'PA'");
  }
  db::ClientDataSet instrucoes{"CDS_InstrucaoTitulo"};
};

TEST_F(Alteracao, BodiesByOccurrence) {
  // `c1` and `c2` are the complements of the two rows. An empty `corpo` means that the batch must
  // be refused.
  struct Caso {
    int ocorrencia;
    const char* c1;
    const char* c2;
    std::string corpo;  // Windows-1252 bytes
  };
  // Occurrence 0 sends a date, without its time: "01/06/2024 00:00:00" goes as "01/06/2024".
  // Occurrence 1 sends an amount with thousands separator and two decimals: "1234,5" goes as
  // "1.234,50". Occurrence 5 sends the ids alone. The literals are split after \xe9 because a "2"
  // right behind it would be read as another hex digit of the escape.
  const Caso casos[] = {
      {0, "10/05/2024", "01/06/2024 00:00:00",
       "{\"Tipo\":\"0\",\"Boletos\":[{\"IdIntegracao\":\"A1\",\"TituloDataVencimento\":"
       "\"10/05/2024\"},{\"IdIntegracao\":\"\xe9"
       "2\",\"TituloDataVencimento\":\"01/06/2024\"}]}"},
      {1, "1234,5", "0,1",
       "{\"Tipo\":\"1\",\"Boletos\":[{\"IdIntegracao\":\"A1\",\"TituloValor\":\"1.234,50\"},"
       "{\"IdIntegracao\":\"\xe9"
       "2\",\"TituloValor\":\"0,10\"}]}"},
      {2, "5", "", ""},  // an empty complement is no value: nothing is sent
      {5, "", "",
       "{\"Tipo\":\"5\",\"Boletos\":[{\"IdIntegracao\":\"A1\"},{\"IdIntegracao\":\"\xe9"
       "2\"}]}"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ocorrencia);
    // Closing and creating again empties the dataset but keeps its fields.
    instrucoes.close();
    instrucoes.create_dataset();
    linha("A1", c.c1, 10);
    // Written in UTF-8 here and expected in the body as the single byte E9.
    linha("é2", c.c2, 11);
    const std::size_t antes = fake.requisicoes().size();
    if (c.corpo.empty()) {
      // The first row has a value, "5", but one row without it refuses the whole batch, before any
      // request and before any title is marked.
      EXPECT_THROW(webservice::EnviaAlteracaoLotePlugBoleto(instrucoes, c.ocorrencia, true),
                   std::invalid_argument);
      EXPECT_EQ(fake.requisicoes().size(), antes);
      EXPECT_EQ(marcados(), 0);
      continue;
    }
    fake.responde(200, "{}");
    webservice::EnviaAlteracaoLotePlugBoleto(instrucoes, c.ocorrencia, true);
    const auto r = fake.requisicoes();
    // One request: an alteration has no query before it, and the automatic kind does not ask for
    // the result.
    ASSERT_EQ(r.size(), antes + 1);
    EXPECT_EQ(r.back().alvo, "/api/v1/boletos/altera/lote");
    EXPECT_EQ(r.back().corpo, c.corpo);
    EXPECT_EQ(marcados(), 2);
    // Takes the mark off again, so that the next case counts from zero.
    roda("UPDATE tarvo_fin.titulo_receber SET tipo_remessa = 'PM'");
  }
}

TEST_F(Alteracao, ManualAlterationRecordsTheResultOfItsProtocol) {
  linha("A1", "10/05/2024", 10);
  fake.responde(200, R"({"_dados":{"protocolo":"P1"}})");
  fake.responde(200, R"({"_dados":{"_sucesso":[],"_falha":[{"idintegracao":"A1","_erro":"e"}]}})");
  webservice::EnviaAlteracaoLotePlugBoleto(instrucoes, 0, false);
  const auto r = fake.requisicoes();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1].alvo, "/api/v1/boletos/altera/lote/P1");
  EXPECT_EQ(falhas(), 1);
  // The title is marked because the batch was accepted, even though its result reports a failure
  // for it.
  EXPECT_EQ(marcados(), 1);
}

// The batch accepted and its result not read (an error of the service, an
// answer that is no JSON): the sending is recorded with its protocol, once, and
// the person is told that the result could not be read — never that the
// instruction is not registered.
TEST_F(Alteracao, AnAcceptedBatchWhoseResultCannotBeReadIsRecordedOnce) {
  // The two ways a result can be unreadable: an HTTP error, and a success whose body is not JSON.
  for (const auto& resultado :
       {RespostaRoteirizada{500, "{}"}, RespostaRoteirizada{200, "<html>"}}) {
    SCOPED_TRACE(resultado.corpo);
    roda("UPDATE tarvo_fin.remessa SET situacao = NULL, data_envio = NULL, mensagem = NULL");
    // Keeps the dataset at one row, whether or not the pass before left its row there.
    if (instrucoes.is_empty()) linha("A1", "10/05/2024", 10);
    fake.responde(200, R"({"_dados":{"protocolo":"P/7"}})");
    fake.responde(resultado);
    const std::size_t antes = pessoa->shown().size();
    // The person has already been told by a message, so the command ends with Abort.
    EXPECT_THROW(webservice::EnviaAlteracaoLotePlugBoleto(instrucoes, 0, false), ui::Abort);
    EXPECT_EQ(remessa("data_envio = current_date"), "True");
    // The row and the message keep the protocol as received, with its slash; the escaped form
    // belongs to the address alone.
    EXPECT_EQ(remessa("mensagem"), "Lote aceito pelo PlugBoleto, protocolo P/7");
    ASSERT_EQ(pessoa->shown().size(), antes + 1);
    EXPECT_TRUE(pessoa->shown().back().text.starts_with(
        "O PlugBoleto aceitou o lote (protocolo P/7), mas o seu resultado não pôde ser lido: "))
        << pessoa->shown().back().text;
    // The protocol is one segment of the result's address.
    EXPECT_EQ(fake.requisicoes().back().alvo, "/api/v1/boletos/altera/lote/P%2F7");
  }
}

TEST_F(Alteracao, RejectedAlterationWarnsWithTheLastRowsInstruction) {
  // Two rows with different codes, so that the text below shows which one is quoted: 11, from the
  // last row, and not 10.
  linha("A1", "10/05/2024", 10);
  linha("é2", "11/05/2024", 11);
  fake.responde(400, "{}");
  EXPECT_THROW(webservice::EnviaAlteracaoLotePlugBoleto(instrucoes, 0, false), ui::Abort);
  ASSERT_EQ(pessoa->shown().size(), 1u);
  EXPECT_EQ(pessoa->shown()[0].text,
            "Não Existe a Instrução 11 Cadastrada para o Banco Selecionado ou Existe Titulo(s) "
            "não transmitidos para o Plug Boleto");
  EXPECT_EQ(pessoa->shown()[0].dialog_kind, ui::DialogKind::Warning);
  // A refused batch marks no title.
  EXPECT_EQ(marcados(), 0);
}

// The token travels in its header and nowhere else: not in what is shown,
// raised, printed, written to disk or stored.
TEST_F(Alteracao, TokenAppearsInNoOutput) {
  // Starts before the first batch, so that output from all the attempts below is collected.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  std::string textos;
  // Whether an attempt raises does not matter here; the text of what it raises is collected with
  // the other output.
  const auto tenta = [&](const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      textos += e.what();
    }
  };
  linha("A1", "10/05/2024", 10);
  // The service echoes the token in its error answers, here and in the next attempt, so quoting an
  // answer's body would leak it.
  fake.responde(400, std::string("{\"eco\":\"") + testing_support::kTokenSentinela + "\"}");
  tenta([&] { webservice::EnviaAlteracaoLotePlugBoleto(instrucoes, 0, false); });
  fake.responde(500, testing_support::kTokenSentinela);
  tenta([&] { remessa_manual(); });
  fake.responde(200, kConsulta);
  fake.responde(200, kSucessoGerada);
  // Saved inside the test's folder, so that the walk over its files further down reads it too.
  pessoa->then_file((pasta / "r.txt").string());
  tenta([&] { remessa_manual(); });
  fake.responde(200, kConsulta);
  fake.responde(200, "{}");
  tenta([&] { webservice::GeraRemessaLotePlugBoleto({"A1"}, 9410, 9, true); });
  {
    // Points the batch to port 1 in place of the fake, to collect the text of a connection error
    // as well.
    testing_support::EnvGuard sem_url(webservice::kUrlHomologacao.data(), "http://127.0.0.1:1");
    tenta([&] { remessa_manual(); });
  }
  textos += testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  for (const auto& p : pessoa->shown()) textos += ui::describe(p);
  for (const auto& f : std::filesystem::recursive_directory_iterator(pasta))
    textos += LeArquivo(f.path());
  // concat_ws skips NULL columns, so an empty column does not turn the whole row into NULL and
  // hide the others.
  textos += valor(
      "SELECT string_agg(concat_ws('|', situacao, arquivo, mensagem, nome_arquivo), "
      "'|') FROM tarvo_fin.remessa");
  textos += valor("SELECT string_agg(erro, '|') FROM tarvo_fin.erros_remessa_plugboleto");
  // One request from the alteration, one from the query that got 500, and two from each of the two
  // full remittances. The last attempt does not reach the fake.
  EXPECT_GE(fake.requisicoes().size(), 6u);
  for (const auto& r : fake.requisicoes())
    EXPECT_EQ(r.valores("token-sh"), std::vector<std::string>{testing_support::kTokenSentinela});
  // Proves that the collection works: without a known text in it, the absence of the token would
  // show nothing.
  EXPECT_NE(textos.find("HTTP 500"), std::string::npos);
  EXPECT_EQ(textos.find(testing_support::kTokenSentinela), std::string::npos) << textos;
}

}  // namespace
