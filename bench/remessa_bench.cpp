// Remittance writing: the Bradesco writer over 100,000 rows.
//
//   bench_remessa_bench [rows]
//
// 1. The engine alone: rows synthesised in memory from a few template rows
//    (nothing accumulates), written to a file.
// 2. The whole path (statement + writer): a remittance of that many approved
//    instructions made in a throwaway database with generate_series, read through
//    the remittance statement in batches and written by the Bradesco writer.
//    Runs when the throwaway database is up (eval "$(scripts/pg env)").
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "boundary/export_table.h"
#include "boundary/global_library.h"
#include "boundary/module.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "support/sql_script.h"
#include "support/test_db.h"
#include "writers/bradesco.h"
#include "writers/data_source.h"

namespace {

long peak_rss_kib() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Rows made on the fly from templates: the same columns as the remittance statement
// gives the Bradesco writer, a running line number, nothing kept per row.
class SyntheticRows final : public writers::DataSource {
 public:
  explicit SyntheticRows(long count) : count_(count) {
    names_ = {"CODIGO_EMPRESA_BANCO",
              "NOME_EMPRESA",
              "DATA_REMESSA",
              "NUMERO_REMESSA",
              "CARTEIRA_IMPRESSAO",
              "PREFIXO_AGENCIA",
              "CONTA_CORRENTE",
              "DIGITO_CONTA_CORRENTE",
              "SEU_NUMERO",
              "PORCENTAGEM_MULTA_CHAR",
              "NOSSO_NUMERO",
              "IMPRIME_BOLETO",
              "CODIGO_INSTRUCAO_COBRANCA",
              "NUMERO_TITULO",
              "DATA_VENCIMENTO",
              "VALOR",
              "ESPECIE_BOLETO",
              "ACEITE_COBRANCA",
              "DATA_EMISSAO",
              "INSTRUCAO_1",
              "INSTRUCAO_2",
              "VALOR_MORA_DIARIA",
              "DATA_DESCONTO",
              "VALOR_DESCONTO",
              "VALOR_ABATIMENTO",
              "TIPO_COBRANCA",
              "POSSUE_APENAS_INST_ABATIMENTO",
              "TIPO_INSCRICAO_CLIENTE",
              "CPF_CNPJ_CLIENTE",
              "RAZAO_SOCIAL_CLIENTE",
              "ENDERECO_CLIENTE_FORMATADO",
              "CIDADE_CLIENTE",
              "UF_CLIENTE",
              "CEP_CLIENTE",
              "IMPRIME_SACADOR_AVALISTA",
              "SACADOR_AVALISTA",
              "SEQUENCIAL_LINHA",
              "TOTAL_LINHAS",
              "LAYOUT_REMESSA",
              "CHAVE_ACESSO_NFE"};
    templates_ = {
        {"4567",
         "Indústria Ação Ltda",
         "171226",
         "15",
         "09",
         "1234",
         "0012345",
         "6",
         "0000000001000000000000042",
         "0200",
         "09000000042P",
         "1",
         "1",
         "NF-123/1",
         "150127",
         "0000000150000",
         "DM",
         "N",
         "171226",
         "06",
         "00",
         "0000000000050",
         "000000",
         "0000000000100",
         "0000000000050",
         "0",
         "0",
         "02",
         "12345678000199",
         "José da Conceição D'Ávila",
         "Rua São João 100",
         "São Paulo",
         "SP",
         "01310100",
         "0",
         "",
         "",
         "",
         "1",
         ""},
        {"4567",
         "Indústria Ação Ltda",
         "171226",
         "15",
         "09",
         "1234",
         "0012345",
         "6",
         "0000000001000000000000043",
         "0000",
         "0",
         "0",
         "2",
         "NF-124",
         "200127",
         "0000000009990",
         "NP",
         "S",
         "171226",
         "00",
         "00",
         "0000000000000",
         "100127",
         "0000000000500",
         "0000000000000",
         "2",
         "0",
         "01",
         "12345678909",
         "Maria Antônia Gonçalves",
         "Av. Brasil 1500",
         "Rio de Janeiro",
         "RJ",
         "20040002",
         "1",
         "Fundo Ômega",
         "",
         "",
         "2",
         "35261212345678000199550010000001231000001234"},
    };
    total_ = std::to_string(count + 2);
    total_.insert(0, 6 - total_.size(), '0');
  }
  void first() override { pos_ = 0; }
  void next() override { ++pos_; }
  bool eof() const override { return pos_ >= count_; }
  int find(std::string_view name) const override {
    for (std::size_t i = 0; i < names_.size(); ++i)
      if (names_[i] == name) return static_cast<int>(i);
    return -1;
  }
  std::string text(int c) const override {
    if (eof()) return {};
    const std::string& n = names_[c];
    if (n == "SEQUENCIAL_LINHA") {
      std::string s = std::to_string(pos_ + 2);
      return s.insert(0, 6 - s.size(), '0');
    }
    if (n == "TOTAL_LINHAS") return total_;
    return templates_[pos_ % templates_.size()][c];
  }
  bool is_null(int c) const override { return text(c).empty(); }
  bool is_text(int c) const override {
    const std::string& n = names_[c];
    return !(n == "IMPRIME_BOLETO" || n == "TIPO_COBRANCA" || n == "LAYOUT_REMESSA" ||
             n == "IMPRIME_SACADOR_AVALISTA" || n == "POSSUE_APENAS_INST_ABATIMENTO");
  }
  double stored_number(int c) const override { return std::atof(text(c).c_str()); }

 private:
  long count_, pos_ = 0;
  std::vector<std::string> names_;
  std::vector<std::vector<std::string>> templates_;
  std::string total_;
};

class QuietServices final : public writers::Services {
 public:
  void show_error(const std::string& m) override { std::fprintf(stderr, "%s\n", m.c_str()); }
  std::string sacador_address(const std::string&) override { return {}; }
};

void report(const char* what, long rows, double seconds, long rss_before,
            const std::filesystem::path& file) {
  std::printf(
      "%-28s %8ld rows  %7.3f s  %10.0f rows/s  file %9ld bytes  peak RSS %6ld KiB (+%ld)\n", what,
      rows, seconds, rows / seconds, static_cast<long>(std::filesystem::file_size(file)),
      peak_rss_kib(), peak_rss_kib() - rss_before);
}

// Remittance 1 of the sample data grows by `rows` titles, each with one approved entry.
const char* const kGrow = R"sql(
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor, multa,
   mora_diaria, situacao_aprovacao)
SELECT 1000 + i, 1, 1, 101 + i % 4, 'B' || i || '-1', 1, 1, 237, 1, lpad(i::text, 11, '0'),
       DATE '2025-05-12', DATE '2025-06-11', DATE '2025-06-11', 100 + i % 5000, 2, 0.033, 'A'
  FROM generate_series(1, :rows) i)sql";
const char* const kGrowInstructions = R"sql(
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, situacao_aprovacao)
SELECT 1000 + i, 1000 + i, 1, 1, TIMESTAMP '2025-05-12 14:02:00', 'TARVO', 'A'
  FROM generate_series(1, :rows) i)sql";

// The whole path: a database with the sample data grown to `rows` instructions,
// the remittance statement read in batches, the Bradesco writer through its entry point.
void whole_path(long rows, const std::filesystem::path& file) {
  if (!std::getenv("PGHOST") || !std::getenv("TARVO_DB_USER")) {
    std::printf("whole path: skipped (no throwaway database; eval \"$(scripts/pg env)\")\n");
    return;
  }
  testing_support::TestDatabase database;
  boundary::Load();
  boundary::DBSyncXE(0, 0, database.connection_text("1").c_str());
  db::Connection& c = Global_Library->DBXConnection;
  testing_support::load_script(c, "host/sample/sample.sql");
  for (const char* sql : {kGrow, kGrowInstructions}) {
    db::Query q(c);
    q.sql = {sql};
    q.param("rows") = static_cast<std::int64_t>(rows);
    q.execute();
  }

  auto* form = new TF_ArquivoRemessaDetalhe(nullptr, c);
  std::unique_ptr<TF_ArquivoRemessaDetalhe> owner(form);
  const long before = peak_rss_kib();
  const auto t0 = std::chrono::steady_clock::now();
  form->qryRemessaCNAB400.fetch_batch = 1000;
  form->qryRemessaCNAB400.param("CODIGO_BANCO") = 237.0;
  form->qryRemessaCNAB400.param("SEQUENCIAL_REMESSA") = 1.0;
  form->qryRemessaCNAB400.open();
  const auto t1 = std::chrono::steady_clock::now();
  form->nome_arquivo = file.string();
  form->rgLayout->ItemIndex = 1;
  FindEntryPoint("ex_gera_remessa_cobranca_bradesco", EntryKind::Writer)->routine(&form);
  const auto t2 = std::chrono::steady_clock::now();
  const double open_s = std::chrono::duration<double>(t1 - t0).count();
  const double total_s = std::chrono::duration<double>(t2 - t0).count();
  std::printf("  (statement opened in %.3f s: the server computes every row before the first)\n",
              open_s);
  report("statement + writer", rows + 5, total_s, before, file);
  owner.reset();
  boundary::LibExit();
}

}  // namespace

int main(int argc, char** argv) {
  const long rows = argc > 1 ? std::atol(argv[1]) : 100'000;
  const auto file = std::filesystem::temp_directory_path() / "bench_remessa_bradesco.txt";
  QuietServices services;

  for (long n : {rows / 10, rows}) {
    SyntheticRows source(n);
    writers::Job job;
    job.path = file;
    job.item = 1;
    job.rows = &source;
    job.services = &services;
    const long before = peak_rss_kib();
    const auto t0 = std::chrono::steady_clock::now();
    writers::write_file(writers::bradesco::layout(), job);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    report("engine alone (Bradesco)", n, s, before, file);
  }
  whole_path(rows, file);
  std::filesystem::remove(file);
  return 0;
}
