// Runs a layout on rows held in memory and reads back the file it wrote.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "writers/record_map.h"

namespace testing_support {

using RowValues = std::map<std::string, std::optional<std::string>>;

// The row with some columns changed.
inline RowValues with(
    RowValues row,
    std::initializer_list<std::pair<std::string, std::optional<std::string>>> changes) {
  for (const auto& [k, v] : changes) row[k] = v;
  return row;
}

// The remittance row's columns that the statement delivers as numbers.
inline const std::vector<std::string>& remessa_number_columns() {
  static const std::vector<std::string> names = {"NUMERO_REMESSA",
                                                 "IMPRIME_BOLETO",
                                                 "LAYOUT_REMESSA",
                                                 "TIPO_COBRANCA",
                                                 "POSSUE_APENAS_INST_ABATIMENTO",
                                                 "IMPRIME_SACADOR_AVALISTA",
                                                 "CODIGO_INSTRUCAO_COBRANCA"};
  return names;
}

inline std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

class FakeServices : public writers::Services {
 public:
  void show_error(const std::string& message) override { errors.push_back(message); }
  // Rows by "statement|parameter values"; the address statement also answers
  // from `addresses` (the whole address text as its ENDERECO, by CPF/CNPJ).
  std::optional<writers::LookupRow> lookup(std::string_view statement,
                                           const writers::LookupParams& params) override {
    std::string key(statement);
    for (const auto& [name, value] : params) key += "|" + value;
    looked_up.push_back(key);
    if (const auto it = rows.find(key); it != rows.end()) return it->second;
    if (statement == "Q_BradescoRegistro7" && params.size() == 1) {
      asked.push_back(params[0].second);
      if (const auto a = addresses.find(params[0].second); a != addresses.end())
        return writers::LookupRow{{"ENDERECO", a->second}};
    }
    return std::nullopt;
  }
  std::vector<std::string> errors, asked, looked_up;
  std::map<std::string, std::string> addresses;
  std::map<std::string, writers::LookupRow> rows;
};

class WriterHarness {
 public:
  // Columns read as numbers (all others are texts).
  explicit WriterHarness(std::vector<std::string> number_columns = {})
      : numbers_(std::move(number_columns)) {
    path = std::filesystem::temp_directory_path() /
           ("remessa_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++) + ".txt");
  }
  ~WriterHarness() { std::filesystem::remove(path); }

  void add(RowValues row) { rows_.push_back(std::move(row)); }
  // The columns of a row, without adding the row (a statement with no rows still has columns).
  void declare(const RowValues& row) {
    for (const auto& [name, value] : row) declared_.push_back(name);
  }

  // Writes the file and returns its bytes; `how` runs the job (write_file by default).
  using WriteJob = std::function<void(const writers::Layout&, const writers::Job&)>;
  std::string write(const writers::Layout& layout, int item = 1,
                    const WriteJob& how = writers::write_file) {
    std::vector<writers::MemorySource::Column> columns;
    std::vector<std::string> names = declared_;
    for (const auto& r : rows_)
      for (const auto& [name, value] : r)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    for (const auto& n : names)
      columns.push_back({n, std::find(numbers_.begin(), numbers_.end(), n) == numbers_.end()});
    source_ = std::make_unique<writers::MemorySource>(columns);
    for (const auto& r : rows_) {
      std::vector<std::optional<std::string>> values;
      for (const auto& n : names) values.push_back(r.count(n) ? r.at(n) : std::nullopt);
      source_->add(std::move(values));
    }
    writers::Job job;
    job.path = path;
    job.item = item;
    job.rows = source_.get();
    job.services = &services;
    how(layout, job);
    return read();
  }

  std::string read() const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // The file cut into records at CR LF; fails the test on a bare LF or a missing final CR LF.
  static std::vector<std::string> records(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < bytes.size()) {
      const auto end = bytes.find("\r\n", start);
      if (end == std::string::npos) {
        out.push_back("<no CR LF>" + bytes.substr(start));
        break;
      }
      out.push_back(bytes.substr(start, end - start));
      start = end + 2;
    }
    return out;
  }

  // Positions as the record maps give them: 1-based, inclusive.
  static std::string at(const std::string& record, std::size_t from, std::size_t to) {
    return from - 1 < record.size() ? record.substr(from - 1, to - from + 1) : std::string();
  }

  FakeServices services;
  std::filesystem::path path;

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::vector<std::string> numbers_, declared_;
  std::vector<RowValues> rows_;
  std::unique_ptr<writers::MemorySource> source_;
};

}  // namespace testing_support
