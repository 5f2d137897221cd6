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
  std::filesystem::remove(file);
  return 0;
}
