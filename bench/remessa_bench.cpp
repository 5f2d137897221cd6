// Remittance writing: the Bradesco writer over 100,000 rows.
//
//   bench_remessa_bench [rows] [--profile] [--cursor] [--no-settings]
//
// 1. The engine alone: rows synthesised in memory from a few template rows
//    (nothing accumulates), written to a file. Floor: the same bytes written
//    with one write per record.
// 2. The whole path (statement + writer): a remittance of that many approved
//    instructions made in a throwaway database with generate_series and
//    analysed, read through the remittance statement in batches and written by
//    the Bradesco writer through its entry point. Floor: the same rows read by
//    a plain COPY of their base columns. Runs when the throwaway database is up
//    (eval "$(scripts/pg env)").
// Each line gives rows per second, peak memory, the floor and the ratio to it.
// --profile: where the time went (the rows' source against the engine; the
// statement's plan as the server ran it). The statement is read as the generation
// reads it: its rows one at a time from the statement itself, under the server
// settings of the generation. --cursor: read through a cursor instead (which the
// server never runs in parallel). --no-settings: without those settings.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_floor.h"
#include "face/export_table.h"
#include "face/module.h"
#include "platform/db/query.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "remittance/remessa_statements.h"
#include "shared/global_library.h"
#include "shared/settings.h"
#include "support/sql_script.h"
#include "support/test_db.h"
#include "writers/bradesco.h"
#include "writers/data_source.h"

namespace {

using bench::Floor;
using bench::Stopwatch;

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
    const std::string total = six_digits(count + 2);
    for (std::size_t c = 0; c < names_.size(); ++c) {
      const std::string& n = names_[c];
      if (n == "SEQUENCIAL_LINHA") line_ = c;
      if (n == "TOTAL_LINHAS")
        for (auto& row : templates_) row[c] = total;
      texts_.push_back(!(n == "IMPRIME_BOLETO" || n == "TIPO_COBRANCA" || n == "LAYOUT_REMESSA" ||
                         n == "IMPRIME_SACADOR_AVALISTA" || n == "POSSUE_APENAS_INST_ABATIMENTO"));
    }
    for (auto& row : templates_) {
      row[line_].resize(6);  // the line number is written in place: its text never moves
      numbers_.emplace_back();
      for (const std::string& v : row) numbers_.back().push_back(std::atof(v.c_str()));
      values_.emplace_back(row.begin(), row.end());
    }
    move_to(0);
  }
  void first() override { move_to(0); }
  void next() override { move_to(pos_ + 1); }
  bool eof() const override { return pos_ >= count_; }
  int find(std::string_view name) const override {
    for (std::size_t i = 0; i < names_.size(); ++i)
      if (names_[i] == name) return static_cast<int>(i);
    return -1;
  }
  std::string text(int c) const override { return eof() ? std::string() : (*row_)[c]; }
  std::string_view view(int c, std::string&) const override {
    return eof() ? std::string_view() : std::string_view((*row_)[c]);
  }
  const std::string_view* values() const override {
    return eof() ? nullptr : (*row_values_).data();
  }
  bool is_null(int c) const override { return eof() || (*row_)[c].empty(); }
  bool is_text(int c) const override { return texts_[static_cast<std::size_t>(c)]; }
  double stored_number(int c) const override {
    if (static_cast<std::size_t>(c) == line_) return static_cast<double>((pos_ + 2) % kLineNumbers);
    return (*row_numbers_)[c];
  }

 private:
  // Row `pos` is its template with the line number written into it.
  void move_to(long pos) {
    pos_ = pos;
    auto& row = templates_[static_cast<std::size_t>(pos_) % templates_.size()];
    row_ = &row;
    row_numbers_ = &numbers_[static_cast<std::size_t>(pos_) % templates_.size()];
    row_values_ = &values_[static_cast<std::size_t>(pos_) % templates_.size()];
    write_six_digits(pos_ + 2, row[line_].data());
  }
  // A record number has six digits: past 999,999 records they start again from 0.
  static constexpr long kLineNumbers = 1'000'000;
  static void write_six_digits(long n, char* out) {
    n %= kLineNumbers;
    for (int i = 5; i >= 0; --i, n /= 10) out[i] = static_cast<char>('0' + n % 10);
  }
  static std::string six_digits(long n) {
    std::string out(6, '0');
    write_six_digits(n, out.data());
    return out;
  }
  long count_, pos_ = 0;
  std::vector<std::string> names_;
  std::vector<std::vector<std::string>> templates_;
  std::vector<std::vector<double>> numbers_;
  std::vector<std::vector<std::string_view>> values_;  // of each template
  std::vector<char> texts_;
  std::size_t line_ = 0;
  const std::vector<std::string>* row_ = nullptr;
  const std::vector<double>* row_numbers_ = nullptr;
  const std::vector<std::string_view>* row_values_ = nullptr;
};

// A source that times what is asked of another one: the time spent getting rows
// and their values, set against the whole write.
class TimedRows final : public writers::DataSource {
 public:
  explicit TimedRows(writers::DataSource& rows) : rows_(rows) {}
  mutable double moving = 0, reading = 0;  // seconds in first/next, in the values

  void first() override {
    timed(moving, [&] { rows_.first(); });
  }
  void next() override {
    timed(moving, [&] { rows_.next(); });
  }
  bool eof() const override { return rows_.eof(); }
  int find(std::string_view name) const override { return rows_.find(name); }
  std::string text(int c) const override {
    std::string out;
    timed(reading, [&] { out = rows_.text(c); });
    return out;
  }
  std::string_view view(int c, std::string& buffer) const override {
    std::string_view v;
    timed(reading, [&] { v = rows_.view(c, buffer); });
    return v;
  }
  const std::string_view* values() const override {
    const std::string_view* v = nullptr;
    timed(reading, [&] { v = rows_.values(); });
    return v;
  }
  bool is_null(int c) const override {
    bool v = false;
    timed(reading, [&] { v = rows_.is_null(c); });
    return v;
  }
  bool is_text(int c) const override { return rows_.is_text(c); }
  double stored_number(int c) const override {
    double v = 0;
    timed(reading, [&] { v = rows_.stored_number(c); });
    return v;
  }

 private:
  template <class F>
  static void timed(double& into, F&& f) {
    const Stopwatch clock;
    f();
    into += clock.seconds();
  }
  writers::DataSource& rows_;
};

class QuietServices final : public writers::Services {
 public:
  void show_error(const std::string& m) override { std::fprintf(stderr, "%s\n", m.c_str()); }
};

// Writes the Bradesco layout over `rows`; with `profile`, says where the time went.
double write_bradesco(writers::DataSource& rows, const std::filesystem::path& file, bool profile) {
  QuietServices services;
  TimedRows timed(rows);
  writers::Job job;
  job.path = file;
  job.item = 1;
  job.rows = profile ? static_cast<writers::DataSource*>(&timed) : &rows;
  job.services = &services;
  const bench::CpuTime cpu_before = bench::cpu_time();
  const Stopwatch clock;
  writers::write_file(writers::bradesco::layout(), job);
  const double s = clock.seconds();
  const bench::CpuTime cpu_after = bench::cpu_time();
  if (profile)
    std::printf(
        "  profile: moving between rows %.3f s, reading values %.3f s, "
        "engine (fields, steps, records, file) %.3f s; processor time in the program %.3f s, "
        "in the kernel (the file's writes) %.3f s\n",
        timed.moving, timed.reading, s - timed.moving - timed.reading,
        cpu_after.user - cpu_before.user, cpu_after.system - cpu_before.system);
  return s;
}

void engine_alone(long rows, const std::filesystem::path& file, bool profile) {
  SyntheticRows source(rows);
  const long before = bench::peak_rss_kib();
  const double s = write_bradesco(source, file, profile);
  const long after = bench::peak_rss_kib();
  const Floor floor = bench::write_floor(file);
  bench::report("engine alone (Bradesco)", rows, s, before, after, floor, "one write per record");
}

// Remittance 1 of the sample data grows by `rows` titles, each with one approved entry;
// their keys start past every key of the sample data.
const char* const kGrow = R"sql(
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
   numero_titulo_banco, data_emissao, data_vencimento, data_vencimento_original, valor, multa,
   mora_diaria, situacao_aprovacao)
SELECT 10000000 + i, 1, 1, 101 + i % 4, 'B' || i || '-1', 1, 1, 237, 1, lpad(i::text, 11, '0'),
       DATE '2025-05-12', DATE '2025-06-11', DATE '2025-06-11', 100 + i % 5000, 2, 0.033, 'A'
  FROM generate_series(1, :rows) i)sql";
const char* const kGrowInstructions = R"sql(
INSERT INTO tarvo_fin.instrucao_titulo
  (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
   sequencial_remessa, data, usuario, situacao_aprovacao)
SELECT 10000000 + i, 10000000 + i, 1, 1, TIMESTAMP '2025-05-12 14:02:00', 'TARVO', 'A'
  FROM generate_series(1, :rows) i)sql";

// The rows of the remittance by their base columns, in the statement's order.
const char* const kBaseColumns = R"sql(
SELECT I.*, T.*, C.*
  FROM tarvo_fin.instrucao_titulo I
  JOIN tarvo_fin.titulo_receber T ON T.sequencial_titulo_receber = I.sequencial_titulo_receber
  JOIN tarvo_fin.cliente C ON C.codigo_cliente = T.codigo_cliente
 WHERE I.sequencial_remessa = 1
 ORDER BY T.sequencial_titulo_receber, I.sequencial_instrucao_receber)sql";

// The statement's plan as the server ran it (without a cursor, under `settings`):
// its sorts, its temporary files, its workers and its time.
void print_plan(db::Connection& c, const std::vector<std::string>& statement,
                const std::vector<std::pair<std::string, std::string>>& settings) {
  db::Query q(c);
  q.sql = statement;
  q.fetch_batch = 1000;
  q.single_rows = true;
  q.settings = settings;
  q.sql.front() = "EXPLAIN (ANALYZE, BUFFERS) " + q.sql.front();
  q.param("CODIGO_BANCO") = 237.0;
  q.param("SEQUENCIAL_REMESSA") = 1.0;
  q.open();
  std::printf("  profile: the statement on the server\n");
  for (; !q.eof(); q.next()) {
    const std::string line = q.field(0).as_string();
    if (line.find("Sort Method") != std::string::npos ||
        line.find("Hash Batches") != std::string::npos ||
        line.find("Workers Launched") != std::string::npos ||
        line.find(" Time:") != std::string::npos || q.record_number() == 0)
      std::printf("    %s\n", line.c_str());
  }
}

// The whole path: a database with the sample data grown to `rows` instructions,
// the remittance statement read in batches, the Bradesco writer through its entry point.
void whole_path(long rows, const std::filesystem::path& file, bool profile, bool cursor,
                bool settings) {
  if (!std::getenv("PGHOST") || !std::getenv("TARVO_DB_USER")) {
    std::printf("whole path: skipped (no throwaway database; eval \"$(scripts/pg env)\")\n");
    return;
  }
  testing_support::TestDatabase database;
  face::Load();
  face::DBSyncXE(0, 0, database.connection_text("1").c_str());
  db::Connection& c = Global_Library->DBXConnection;
  testing_support::load_script(c, "host/sample/sample.sql");
  for (const char* sql : {kGrow, kGrowInstructions}) {
    db::Query q(c);
    q.sql = {sql};
    q.param("rows") = static_cast<std::int64_t>(rows);
    q.execute();
  }
  bench::analyze(database.definition());

  auto* form = new TF_ArquivoRemessaDetalhe(nullptr, c);
  std::unique_ptr<TF_ArquivoRemessaDetalhe> owner(form);
  const long before = bench::peak_rss_kib();
  const Stopwatch clock;
  db::Query& statement = form->qryRemessaCNAB400;
  statement.fetch_batch = 1000;
  statement.single_rows = !cursor;
  if (settings) statement.settings = AjustesDaLeituraDaRemessa();
  statement.param("CODIGO_BANCO") = 237.0;
  statement.param("SEQUENCIAL_REMESSA") = 1.0;
  statement.open();
  const double first_batch = clock.seconds();
  form->nome_arquivo = file.string();
  form->rgLayout->set_item_index(1);
  if (profile) {
    writers::QuerySource source(statement);
    write_bradesco(source, file, true);
  } else {
    FindEntryPoint("ex_gera_remessa_cobranca_bradesco", EntryKind::Writer)->routine(&form);
  }
  const double s = clock.seconds();
  const long after = bench::peak_rss_kib();
  statement.close();
  const Floor floor = bench::copy_floor(database.definition(),
                                        settings::require(settings::kRolePassword), kBaseColumns);
  std::printf("  (first batch of the statement after %.3f s)\n", first_batch);
  bench::report("statement + writer", rows, s, before, after, floor, "COPY of the base columns");
  if (profile) print_plan(c, form->qryRemessaCNAB400.sql, statement.settings);
  owner.reset();
  face::LibExit();
}

}  // namespace

int main(int argc, char** argv) {
  const long rows = bench::count_argument(argc, argv, 100'000);
  const bool profile = bench::has_flag(argc, argv, "--profile");
  const auto file = std::filesystem::temp_directory_path() / "bench_remessa_bradesco.txt";
  for (long n : {rows / 10, rows}) engine_alone(n, file, profile);
  whole_path(rows, file, profile, bench::has_flag(argc, argv, "--cursor"),
             !bench::has_flag(argc, argv, "--no-settings"));
  std::filesystem::remove(file);
  return 0;
}
