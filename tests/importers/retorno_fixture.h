// A connected module, the host's return-import form and a small host database:
// company 5 with Bradesco accounts, titles and instruction translations.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/forms/arquivo_retorno_detalhe.h"
#include "importers/bradesco.h"
#include "platform/db/query.h"
#include "platform/ui/driver.h"
#include "support/module_fixture.h"
#include "support/sql_script.h"

namespace retorno_testing {

// Bank 237 with the return prefix "CB" and extension "RET"; bank 341 too.
// Accounts of bank 237 (agency 10, "1234-5"):
//   1  number 0012345-6, code at the bank 4567890, active
//   2  number 0077777-1, caucionada, credits account 1
//   4  number 0055555-0, inactive
// Account 3 is of bank 341 (number 0012345-6 too).
// Titles of company 5, species 1 (portfolio 9, the company prints the boleto):
//   101 bank 237, account 1, bank number 00000000123, value 100, due 10/03/2024
//   102 bank 237, account 1, bank number 00000000456, value 200, due 10/04/2024
//   103 bank 237, account 1, bank number 00000000789, value 300, due 10/04/2024
//   201 bank 341, account 3, bank number 00000000123, value 50
// Bradesco occurrences 02, 03, 06 translate to host instructions 4, 3, 2;
// only 06 settles the title.
inline const char* const kBaseSql = R"sql(
INSERT INTO tarvo_fis.empresa (codigo_empresa, razao_social) VALUES (5, 'EMPRESA TESTE LTDA');
INSERT INTO tarvo_fin.banco (codigo_banco, nome, prefixo_retorno, extensao_retorno)
VALUES (237, 'Banco Bradesco', 'CB', 'RET'), (341, 'Banco Itaú', 'IT', 'RET');
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)
VALUES (10, 237, '1234', '5'), (11, 341, '0501', NULL);
INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia,
  codigo_empresa, numero_conta, digito, ativa, codigo_empresa_banco, cobranca_caucionada,
  seq_conta_credito)
VALUES (1, 10, 5, '0012345', '6', 'S', '4567890', 0, NULL),
       (2, 10, 5, '0077777', '1', 'S', NULL, 1, 1),
       (3, 11, 5, '0012345', '6', 'S', NULL, 0, NULL),
       (4, 10, 5, '0055555', '0', 'N', NULL, 0, NULL);
INSERT INTO tarvo_fin.carteira (codigo_carteira, descricao, carteira_impressao, imprime_boleto)
VALUES (9, 'SIMPLES', '09', 1);
INSERT INTO tarvo_fin.especie_cobranca (id_especie_cobranca, descricao, codigo_carteira)
VALUES (1, 'COBRANCA SIMPLES', 9);
INSERT INTO tarvo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie) VALUES (1, 'DM');
INSERT INTO tarvo_fin.cliente (codigo_cliente, razao_social) VALUES (1, 'CLIENTE UM');
INSERT INTO tarvo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,
  numero_titulo, sequencial_especie_titulo, id_especie_cobranca, codigo_banco,
  sequencial_conta_corrente, numero_titulo_banco, data_emissao, data_vencimento, valor)
VALUES (101, 5, 1, 'NF-101', 1, 1, 237, 1, '00000000123', '2024-02-10', '2024-03-10', 100),
       (102, 5, 1, 'NF-102', 1, 1, 237, 1, '00000000456', '2024-02-10', '2024-04-10', 200),
       (103, 5, 1, 'NF-103', 1, 1, 237, 1, '00000000789', '2024-02-10', '2024-04-10', 300),
       (201, 5, 1, 'NF-201', 1, 1, 341, 3, '00000000123', '2024-02-10', '2024-03-10', 50);
INSERT INTO tarvo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa)
VALUES (1, 'ENTRADA DE TÍTULO', 1), (2, 'LIQUIDAÇÃO', 0), (3, 'ENTRADA REJEITADA', 0),
       (4, 'ENTRADA CONFIRMADA', 0);
INSERT INTO tarvo_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao,
  liquida_titulo)
VALUES (237, 1, 1, 0), (237, 2, 6, 1), (237, 3, 3, 0), (237, 4, 2, 0);
INSERT INTO tarvo_fin.historico_bancario (codigo_historico, descricao, codigo_especie_movimento)
VALUES (30, 'RECEBIMENTO DE TÍTULOS', 'CR');
INSERT INTO tarvo_fin.parametros (codigo_empresa, tipo_desconto_cobranca, codigo_tipo_baixa,
  codigo_historico, conta_acrescimo1, conta_desconto1)
VALUES (5, 'V', 7, 30, 3101, 4101);
)sql";

// The line with some fields written over (1-based positions).
inline std::string changed(std::string line,
                           const std::vector<std::pair<int, std::string>>& fields) {
  for (const auto& [pos, text] : fields) line.replace(pos - 1, text.size(), text);
  return line;
}

// A record of 400 bytes built field by field at the positions of the bank's
// layout (1-based), blanks elsewhere.
inline std::string record(std::initializer_list<std::pair<int, std::string>> fields) {
  std::string line(400, ' ');
  for (const auto& [pos, text] : fields) line.replace(pos - 1, text.size(), text);
  return line;
}
// A CNAB 400 return header: "02RETORNO" at 1-9, the bank's code at 77-79.
// The bytes of a file of these lines, each ended by `end`.
inline std::string joined(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string bytes;
  for (const auto& l : lines) bytes += l + end;
  return bytes;
}

inline std::string cnab400_header(int banco) {
  return record({{1, "02RETORNO"}, {77, std::to_string(1000 + banco % 1000).substr(1)}});
}
// The Bradesco return header: "02RETORNO" at 1-9, the bank's code at 77-79.
inline std::string header_line(const std::string& bank = "237") {
  return record({{1, "02RETORNO01COBRANCA"}, {77, bank}, {395, "000001"}});
}

class RetornoTest : public testing_support::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    connect("5");
    sql(kBaseSql);
    if (more_sql) sql(more_sql);
    form = std::make_unique<host::ArquivoRetornoDetalhe>(connection());
  }
  void TearDown() override {
    form.reset();
    for (const auto& d : files) std::filesystem::remove_all(d);
    ModuleTest::TearDown();
  }
  void sql(const std::string& text) {
    for (const auto& statement : testing_support::split_script(text))
      connection().run_plain(statement);
  }

  // The form filled as the host fills it, for a file of the fixtures folder.
  void prepara(const std::string& arquivo, int banco = 237, double conta = 0, int item = 1) {
    form->prepara(arquivo, banco, conta, item);
  }
  // Runs an importer (the Bradesco one unless named) on the form.
  void importa(void (*importer)(TF_ArquivoRetornoDetalhe**) = ImportaRetornoCobrancaBradesco) {
    TF_ArquivoRetornoDetalhe* variable = form.get();
    importer(&variable);
  }
  // Imports a file of these lines (each ended by CR LF) with the importer, the
  // form set for the bank and the layout item.
  void importa_linhas(void (*importer)(TF_ArquivoRetornoDetalhe**),
                      const std::vector<std::string>& lines, int banco = 237, int item = 1,
                      double conta = 0) {
    prepara(write("CB150301.RET", joined(lines)), banco, conta, item);
    importa(importer);
  }
  // Imports these lines after a CNAB 400 return header of the bank
  // ("02RETORNO", the bank's code at 77-79), the form set for the bank.
  void importa_cnab400(void (*importer)(TF_ArquivoRetornoDetalhe**), int banco,
                       const std::vector<std::string>& lines, int item = 1) {
    std::vector<std::string> all{cnab400_header(banco)};
    all.insert(all.end(), lines.begin(), lines.end());
    importa_linhas(importer, all, banco, item);
  }
  // The statements the action sends on the module's connection.
  std::vector<std::string> sent_by(const std::function<void()>& action) {
    std::vector<std::string> sent;
    connection().trace = [&](std::string_view s) { sent.emplace_back(s); };
    action();
    connection().trace = nullptr;
    return sent;
  }
  static std::string fixture(const std::string& name) {
    return std::string(TARVO_SOURCE_DIR) + "/tests/fixtures/retorno/" + name;
  }
  // A file of the test's own, removed at the end.
  std::string write(const std::string& name, const std::string& bytes) {
    const auto path = folder() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  // The test's own folder, removed at the end.
  std::filesystem::path folder() {
    const auto dir = std::filesystem::temp_directory_path() / ("retorno_" + database.name());
    if (files.empty()) {
      std::filesystem::create_directories(dir);
      files.push_back(dir);
    }
    return dir;
  }
  // The server process of the module's session.
  int backend_pid() {
    db::Query q(connection());
    q.sql = {"SELECT pg_backend_pid()"};
    q.open();
    return static_cast<int>(q.field(0).as_int());
  }
  // Ends a session of the test's database as a stopping server would, from a
  // session of its own; returns when that session is gone.
  void end_session(int pid) {
    db::Connection login;
    database.connect(login);
    login.run_plain("SELECT pg_terminate_backend(" + std::to_string(pid) + ", 10000)");
  }
  db::ClientDataSet& rows() { return form->retorno; }
  // Takes every row of the data set away (the rows of an earlier case).
  static void emptied(db::ClientDataSet& ds) {
    while (ds.record_count() > 0) {
      ds.last();
      ds.delete_row();
    }
  }
  // The value of a column on row n (0-based), as text: "" for null.
  std::string at(int n, const char* column) {
    rows().move_to(n);
    return rows().field(column).as_string();
  }

  // Rows a test adds to the base data, run after it (set by a constructor).
  const char* more_sql = nullptr;
  ui::ScriptedDriver driver;
  std::unique_ptr<host::ArquivoRetornoDetalhe> form;
  std::vector<std::filesystem::path> files;
};

}  // namespace retorno_testing
