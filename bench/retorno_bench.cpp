// Return import: the Bradesco importer over a file of 100,000 detail lines whose
// titles exist in a throwaway database (cloned from the template, titles made
// with generate_series).
//
//   eval "$(scripts/pg env)"; bench_retorno_bench [lines] [--profile]
//
// The loaded rows are analysed, as the host database's statistics would be.
// Prints lines per second of the whole import and the peak memory, beside the
// peak before the import, so that what the import adds can be set against the
// rows it keeps for the host; and a floor measured in the same run: the titles
// of the file read by a plain COPY of their base columns, with the ratio to it;
// and the processor time the import takes in this program (the rest of its time
// is spent waiting for the server).
// --profile: the time spent in each statement the import sends.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/bench_floor.h"
#include "face/module.h"
#include "host/forms/arquivo_retorno_detalhe.cpp"  // the host's form, as the tests use it
#include "importers/bradesco.h"
#include "platform/db/connection.h"
#include "platform/ui/driver.h"
#include "shared/global_library.h"
#include "shared/settings.h"

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) {
    std::fprintf(stderr, "%s is not set: eval \"$(scripts/pg env)\" first\n", name);
    std::exit(2);
  }
  return v;
}

const char* const kData = R"sql(
INSERT INTO tarvo_fis.empresa (codigo_empresa, razao_social) VALUES (5, 'EMPRESA BENCH');
INSERT INTO tarvo_fin.banco (codigo_banco, nome, prefixo_retorno, extensao_retorno)
VALUES (237, 'Banco Bradesco', 'CB', 'RET');
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)
VALUES (10, 237, '1234', '5');
INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia,
  codigo_empresa, numero_conta, digito, ativa, codigo_empresa_banco)
VALUES (1, 10, 5, '0012345', '6', 'S', '4567890');
INSERT INTO tarvo_fin.carteira (codigo_carteira, carteira_impressao, imprime_boleto)
VALUES (9, '09', 1);
INSERT INTO tarvo_fin.especie_cobranca (id_especie_cobranca, descricao, codigo_carteira)
VALUES (1, 'SIMPLES', 9);
INSERT INTO tarvo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie) VALUES (1, 'DM');
INSERT INTO tarvo_fin.cliente (codigo_cliente, razao_social) VALUES (1, 'CLIENTE');
INSERT INTO tarvo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa)
VALUES (2, 'LIQUIDAÇÃO', 0), (4, 'ENTRADA CONFIRMADA', 0);
INSERT INTO tarvo_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao,
  liquida_titulo) VALUES (237, 2, 6, 1), (237, 4, 2, 0);
INSERT INTO tarvo_fin.parametros (codigo_empresa, tipo_desconto_cobranca) VALUES (5, 'V');
INSERT INTO tarvo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,
  numero_titulo, sequencial_especie_titulo, id_especie_cobranca, codigo_banco,
  sequencial_conta_corrente, numero_titulo_banco, data_emissao, data_vencimento, valor)
SELECT i, 5, 1, 'NF-' || i, 1, 1, 237, 1, lpad(i::text, 11, '0'), '2024-02-10', '2024-03-10',
       100 + i % 1000
  FROM generate_series(1, %LINES%) i;
)sql";

// Detail line i: title i liquidated (or, one line in ten, its entry confirmed).
std::string detail(long i) {
  std::string line(400, ' ');
  auto put = [&](int pos, const std::string& text) { line.replace(pos - 1, text.size(), text); };
  char buf[32];
  put(1, "1");
  put(21, "00090123400123456");
  std::snprintf(buf, sizeof buf, "0000000001%015ld", i);
  put(38, buf);
  std::snprintf(buf, sizeof buf, "%011ld", i);
  put(71, buf);
  put(109, i % 10 ? "06" : "02");
  put(111, "150324");
  put(176, "0000000000250");
  put(189, "0000000000000");
  std::snprintf(buf, sizeof buf, "%013ld", (100 + i % 1000) * 100);
  put(254, buf);
  put(296, "180324");
  put(319, "00");
  std::snprintf(buf, sizeof buf, "%06ld", (i + 1) % 1000000);
  put(395, buf);
  return line;
}

void run_statements(db::Connection& c, const std::string& text) {
  std::size_t at = 0;
  for (std::size_t end; (end = text.find(";\n", at)) != std::string::npos; at = end + 2)
    c.run_plain(text.substr(at, end - at));
}

}  // namespace

int main(int argc, char** argv) {
  const long lines = bench::count_argument(argc, argv, 100'000);
  const bool profile = bench::has_flag(argc, argv, "--profile");
  const std::string user = env("TARVO_DB_USER"), password = env("TARVO_DB_PASSWORD");
  const std::string tmpl =
      std::getenv("TARVO_DB_TEMPLATE") ? std::getenv("TARVO_DB_TEMPLATE") : "tarvo_template";
  const std::string name = "bench_retorno_" + std::to_string(getpid());
  const auto file = std::filesystem::temp_directory_path() / (name + "_CB150301.RET");

  db::Connection admin;
  admin.definition.database = "postgres";
  admin.definition.user_name = user;
  admin.definition.password = password;
  admin.open();
  admin.run_plain("CREATE DATABASE " + name + " TEMPLATE " + tmpl);
  int status = 0;
  try {
    face::Load();
    face::DBSyncXE(0, 0,
                   ("SERVER NAME=" + name + "\r\nUSER NAME=" + user + "\r\nPASSWORD=" + password +
                    "\r\nDEFAULT COMPANY=5\r\n")
                       .c_str());
    db::Connection& c = Global_Library->DBXConnection;
    std::string data = kData;
    data.replace(data.find("%LINES%"), 7, std::to_string(lines));
    run_statements(c, data);
    db::ConnectionDefinition own = c.definition;
    own.database = name;
    bench::analyze(own);

    {
      std::ofstream out(file, std::ios::binary);
      out << "02RETORNO01COBRANCA" << std::string(57, ' ') << "237" << std::string(300, ' ')
          << "180324" << std::string(9, ' ') << "000001\r\n";
      for (long i = 1; i <= lines; ++i) out << detail(i) << "\r\n";
      out << "9" << std::string(393, ' ') << "999999\r\n";
    }

    std::map<std::string, double> spent;
    std::string last_sql;
    auto last_t = std::chrono::steady_clock::now();
    if (profile)
      c.trace = [&](std::string_view sql) {
        const auto now = std::chrono::steady_clock::now();
        if (!last_sql.empty())
          spent[last_sql] += std::chrono::duration<double>(now - last_t).count();
        last_sql = std::string(sql.substr(0, 90));
        last_t = now;
      };
    const long before = bench::peak_rss_kib();
    {
      ui::ScriptedDriver messages;
      host::ArquivoRetornoDetalhe form(c);
      form.prepara(file.string(), 237, 1, 1);
      TF_ArquivoRetornoDetalhe* variable = &form;
      const bench::CpuTime cpu_before = bench::cpu_time();
      const auto start = std::chrono::steady_clock::now();
      ImportaRetornoCobrancaBradesco(&variable);
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      const bench::CpuTime cpu_after = bench::cpu_time();
      const long after = bench::peak_rss_kib();
      const bench::Floor floor = bench::copy_floor(
          own, settings::require(settings::kRolePassword),
          "SELECT T.* FROM tarvo_fin.titulo_receber T WHERE T.sequencial_titulo_receber BETWEEN 1 "
          "AND " +
              std::to_string(lines) + " ORDER BY T.sequencial_titulo_receber");
      std::printf("retorno Bradesco: %ld linhas, %d linhas no retorno, %zu mensagens\n", lines,
                  form.retorno.record_count(), messages.shown().size());
      std::printf(
          "  %.1f s, %.0f linhas/s; piso (COPY das colunas dos títulos) %.3f s, razão %.1f\n",
          seconds, lines / seconds, floor.seconds,
          floor.seconds > 0 ? seconds / floor.seconds : 0.0);
      // What the import costs this process; the rest of its time is the server's.
      std::printf("  processador deste programa: %.2f s (%.2f s no núcleo)\n",
                  cpu_after.user - cpu_before.user + cpu_after.system - cpu_before.system,
                  cpu_after.system - cpu_before.system);
      std::printf(
          "  memória: pico %ld KiB (antes da importação %ld KiB, +%ld KiB, %.0f bytes por "
          "linha guardada)\n",
          after, before, after - before,
          form.retorno.record_count() ? (after - before) * 1024.0 / form.retorno.record_count()
                                      : 0.0);
    }
    for (const auto& [k, v] : spent) std::printf("%8.3f s  %s\n", v, k.c_str());
    face::LibExit();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "erro: %s\n", e.what());
    status = 1;
  }
  std::filesystem::remove(file);
  admin.run_plain("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
  return status;
}
