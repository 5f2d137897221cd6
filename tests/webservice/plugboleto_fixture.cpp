/*
 * Seeds a database, points the web-service settings at a local fake, and undoes this again after
 * each test. SetUp connects before running the seed script, and creates the temporary folder
 * before the settings, because one setting holds its path. Both helpers use the module's
 * connection: roda runs a script statement by statement, and valor reads one value back as text.
 */
#include "webservice/plugboleto_fixture.h"

#include <unistd.h>

#include "platform/db/query.h"
#include "support/sql_script.h"
#include "webservice/configuracao.h"

namespace testing_support {

namespace {

// Company 9 with a manual (9401) and an automatic (9402) web-service account
// of bank 9001, remittance 9410 of the manual one, and titles with ids.
const char* const kFixture = R"sql(
INSERT INTO tarvo_fis.empresa (codigo_empresa, razao_social) VALUES (9, 'EMPRESA NOVE');
INSERT INTO tarvo_fin.parametros (codigo_empresa, diretorio_remessa) VALUES (9, '/antes');
INSERT INTO tarvo_fin.banco (codigo_banco, nome) VALUES (9001, 'BANCO PLUG');
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) VALUES
  (9001, 9001, '9001', 'AGENCIA PLUG');
INSERT INTO tarvo_fin.conta_corrente
  (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta, nome, tipo_remessa,
   numeracao_remessa_anual) VALUES
  (9401, 9001, 9, '9401', 'PLUG MANUAL', 'PM', 0),
  (9402, 9001, 9, '9402', 'PLUG AUTOMATICA', 'PA', 0);
INSERT INTO tarvo_fin.remessa
  (sequencial_remessa, numero_remessa, codigo_banco, codigo_empresa, data, sequencial_conta_corrente)
VALUES (9410, 1, 9001, 9, '2025-03-01 10:00:00', 9401);
INSERT INTO tarvo_fin.cliente (codigo_cliente, razao_social) VALUES (9, 'CLIENTE PLUG');
INSERT INTO tarvo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie) VALUES (9, 'DM');
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, data_emissao, data_vencimento, valor, id_integracao_plugboleto,
   tipo_remessa)
VALUES (9001, 9, 9, 'P1', 9, '2025-01-01', '2025-02-01', 10, 'A1', 'PM'),
       (9002, 9, 9, 'P2', 9, '2025-01-01', '2025-02-01', 20, 'é2', 'PM');
)sql";

}  // namespace

void PlugBoletoTest::SetUp() {
  ModuleTest::SetUp();
  connect("9");
  roda(kFixture);
  // mkdtemp replaces the six X's in place, so the template must be a writable array and not a
  // string literal.
  char modelo[] = "/tmp/plugboleto-XXXXXX";
  pasta = ::mkdtemp(modelo);
  // Only the homologation address leads to the fake. The production one is port 1 of this machine,
  // so a request sent there by mistake never reaches the fake.
  const std::string base = fake.base();
  for (auto [nome, v] : std::initializer_list<std::pair<std::string_view, std::string>>{
           {webservice::kAmbiente, "0"},
           {webservice::kUrlHomologacao, base},
           {webservice::kUrlProducao, "http://127.0.0.1:1"},
           {webservice::kTokenSH, kTokenSentinela},
           {webservice::kCnpjSH, "11222333000181"},
           {webservice::kCnpjCedente, "44555666000172"},
           {webservice::kTimeoutConexao, "2000"},
           {webservice::kTimeoutRequisicao, "1500"},
           {"TARVO_DATA_DIR", pasta.string()}})
    ambiente.push_back(
        std::make_unique<EnvGuard>(nome.data(), v.c_str()));  // NUL-terminated literals
  pessoa = std::make_unique<ui::ScriptedDriver>();
}

void PlugBoletoTest::TearDown() {
  // Undone in reverse order of SetUp: the settings go before the folder that one of them names,
  // and the base class comes last.
  pessoa.reset();
  ambiente.clear();
  std::filesystem::remove_all(pasta);
  ModuleTest::TearDown();
}

std::string PlugBoletoTest::valor(const std::string& sql) {
  db::Query q(connection());
  q.sql = {sql};
  q.open();
  // No row gives "", on which contagem's std::stoi throws, so contagem needs a query that returns
  // a number.
  return q.eof() ? std::string() : q.field(0).as_string();
}

void PlugBoletoTest::roda(const std::string& sql) {
  for (const std::string& s : split_script(sql)) connection().run_plain(s);
}

}  // namespace testing_support
