// A property of every remittance writer: whatever the rows (long, short,
// empty, NULL, lower-case, accented, outside Windows-1252, negative and very
// large amounts, many rows or none), a run either writes a file whose every
// record has its layout's length, ends with CR LF and is numbered in order with
// the trailer's counts right, or refuses the layout item with one message and
// an empty file, or stops with one message and leaves no file at all.
//
// Each writer runs through its export, its maps taken from the detail form's
// job (JobsTaken) and run on seeded random rows. TARVO_PROPERTY_RUNS sets the
// runs per writer (4 when unset) and TARVO_PROPERTY_SEED the first seed (1); a
// failure names writer and seed, which TARVO_PROPERTY_RUNS=1 with that seed
// replays alone. TARVO_PROPERTY_KEEP names a folder that receives, per writer
// and seed, the file written or the message of the stop, so two builds can be
// compared byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "face/export_table.h"
#include "fuzz/seeded.h"
#include "platform/db/connection.h"
#include "platform/ui/abort.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "writers/form_job.h"

namespace {

using seeded::below;
using seeded::Random;
using seeded::setting;
namespace fs = std::filesystem;

// The columns the statement delivers as numbers.
const std::set<std::string>& number_columns() {
  static const std::set<std::string> names = {"NUMERO_REMESSA",
                                              "IMPRIME_BOLETO",
                                              "LAYOUT_REMESSA",
                                              "TIPO_COBRANCA",
                                              "MOEDA",
                                              "VALOR_MULTA",
                                              "DIAS_PROTESTO",
                                              "PORCENTAGEM_MULTA",
                                              "QTD_TITULOS",
                                              "VALOR_TOTAL_TITULOS",
                                              "POSSUE_APENAS_INST_ABATIMENTO",
                                              "IMPRIME_SACADOR_AVALISTA",
                                              "CODIGO_INSTRUCAO_COBRANCA"};
  return names;
}

// Columns that hold digits in a sound row.
bool digits_column(const std::string& name) {
  static const char* const starts[] = {"VALOR",
                                       "DATA",
                                       "NUMERO",
                                       "CODIGO",
                                       "CPF",
                                       "CNPJ",
                                       "CEP",
                                       "INSCRICAO",
                                       "PREFIXO",
                                       "DIGITO",
                                       "CONTA",
                                       "CARTEIRA",
                                       "INSTRUCAO",
                                       "QTD",
                                       "TOTAL",
                                       "SEQUENCIAL",
                                       "PORCENTAGEM",
                                       "DIAS",
                                       "TIPO_INSCRICAO",
                                       "NOSSO",
                                       "AGENCIA",
                                       "MOEDA",
                                       "LAYOUT",
                                       "IMPRIME",
                                       "QTDE",
                                       "ESPECIE",
                                       "VARIACAO"};
  for (const char* s : starts)
    if (name.rfind(s, 0) == 0) return true;
  return false;
}

std::string digits(Random& r, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('0' + below(r, 10));
  return s;
}

// Letters of several kinds: plain, lower-case, accented, outside Windows-1252.
std::string letters(Random& r, std::size_t n) {
  static const char* const pieces[] = {"A", "b", "Z",  " ", "ç", "Ã", "é", "º", "'",
                                       "-", "€", "中", "😀", "ß", "/", "9", "\t"};
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += pieces[below(r, std::size(pieces))];
  return s;
}

// A value a sound row holds (short digits or short text), or one that is not.
std::optional<std::string> value_for(Random& r, const std::string& column, bool wild) {
  const bool digit = digits_column(column);
  switch (below(r, wild ? 10 : 14)) {
    case 0:
      return std::nullopt;
    case 1:
      return std::string();
    case 2:
      return "-" + digits(r, 1 + below(r, 6)) + "," + digits(r, 2);
    case 3:
      return digits(r, 14 + below(r, 20));
    case 4:
      return letters(r, 30 + below(r, 60));
    case 5:
      return " " + digits(r, 1 + below(r, 6));
    default:
      if (!digit) return letters(r, below(r, wild ? 40 : 10));
      static const std::size_t sound[] = {1, 1, 2, 2, 4, 6, 7, 8};  // codes, dates, agreements
      return digits(r, wild ? 1 + below(r, 20) : sound[below(r, std::size(sound))]);
  }
}

// Services that answer no statement and keep what is shown.
class Answers final : public writers::Services {
 public:
  void show_error(const std::string& message) override { errors.push_back(message); }
  void show_warning(const std::string& message) override { warnings.push_back(message); }
  std::optional<writers::LookupRow> lookup(std::string_view,
                                           const writers::LookupParams&) override {
    return std::nullopt;
  }
  std::vector<std::string> errors, warnings;
};

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string six(std::size_t n) {
  std::string s = std::to_string(n);
  return std::string(s.size() < 6 ? 6 - s.size() : 0, '0') + s;
}

// The records of a written file, checked against the layout family's rules.
void expect_sound_file(const std::string& bytes, const std::string& where) {
  std::vector<std::string> records;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      // Only a tail of blanks goes without a line end (a layout that ends so).
      const std::string tail = bytes.substr(start);
      EXPECT_EQ(tail.find_first_not_of(' '), std::string::npos) << where << ": unended " << tail;
      break;
    }
    records.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  ASSERT_GE(records.size(), 2u) << where;
  if (records.front().size() == 240) {  // CNAB 240
    std::size_t batch = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
      const std::string& rec = records[i];
      ASSERT_EQ(rec.size(), 240u) << where << " record " << i + 1;
      const char type = rec[7];
      if (type == '1') batch = 0;
      ++batch;
      // Detail segments numbered in their batch (9-13); the batch trailer
      // counts its records (18-23), the file trailer all of them (24-29).
      if (type == '3') {
        EXPECT_EQ(rec.substr(8, 5), six(batch - 1).substr(1)) << where;
      } else if (type == '5') {
        EXPECT_EQ(rec.substr(17, 6), six(batch)) << where;
      } else if (type == '9') {
        EXPECT_EQ(rec.substr(23, 6), six(records.size())) << where;
      }
    }
    EXPECT_EQ(records.front()[7], '0') << where;
    EXPECT_EQ(records.back()[7], '9') << where;
    return;
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string& rec = records[i];
    EXPECT_TRUE(rec.size() == 400 || rec.size() == 444)
        << where << " record " << i + 1 << " of " << rec.size();
    // Numbered in order: the number ends at 400 (five or six digits), or at
    // the end of a record of 444.
    const std::string number = six(i + 1).substr(1);
    if (rec.size() >= 400 && rec.substr(395, 5) != number) {
      EXPECT_EQ(rec.substr(rec.size() - 5), number) << where << " record " << i + 1;
    }
  }
  EXPECT_EQ(records.front()[0], '0') << where;
  EXPECT_EQ(records.back()[0], '9') << where;
}

TEST(RemessaProperty, EveryWriterWritesWholeRecordsOrNothing) {
  db::Connection unconnected;
  TF_ArquivoRemessaDetalhe form(nullptr, unconnected);
  TF_ArquivoRemessaDetalhe* variable = &form;
  const unsigned long runs = setting("TARVO_PROPERTY_RUNS", 4);
  const unsigned long first_seed = setting("TARVO_PROPERTY_SEED", 1);
  const fs::path folder =
      fs::path(::testing::TempDir()) / ("remessa_property_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::size_t writers_seen = 0;
  std::map<std::string, std::size_t> written;
  const char* keep = std::getenv("TARVO_PROPERTY_KEEP");
  if (keep) fs::create_directories(keep);
  const auto kept = [&](const std::string& name, const std::string& bytes) {
    if (keep) std::ofstream(fs::path(keep) / name, std::ios::binary) << bytes;
  };
  for (const EntryPoint& entry : EntryPoints()) {
    if (entry.kind != EntryKind::Writer) continue;
    ++writers_seen;
    const std::string writer(entry.name);
    const bool real = writer == "ex_gera_remessa_cobranca_real";
    for (unsigned long seed = first_seed; seed < first_seed + runs; ++seed) {
      const std::string where = writer + " seed " + std::to_string(seed);
      Random r(seed * 1000003 + std::hash<std::string>{}(writer));
      // The writer's maps run inside its own call, while what it hands over lives.
      bool ran = false;
      const writers::JobsTaken take([&](const writers::Layout& l, const writers::WriteJob& w) {
        ran = true;
        // The rows: every column a map names, sound or wild values, and the
        // line numbers the statement gives.
        const bool wild = below(r, 3) == 0;
        const std::size_t count = below(r, 4) == 0 ? 0 : 1 + below(r, below(r, 5) == 0 ? 60 : 6);
        std::vector<writers::MemorySource::Column> columns;
        // In the order of their names, so the rows of a seed do not hang on
        // the order in which the maps first named their columns.
        std::vector<std::string> names = writers::named_columns();
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
          columns.push_back({name, !number_columns().count(name)});
        writers::MemorySource rows(columns);
        const std::size_t lines = real ? 2 : 1;
        for (std::size_t i = 0; i < count; ++i) {
          std::vector<std::optional<std::string>> row;
          for (const auto& c : columns) {
            std::optional<std::string> v = value_for(r, c.name, wild);
            if (!c.text && v) v = below(r, 4) ? digits(r, 1 + below(r, 3)) : "-" + digits(r, 2);
            if (c.name == "SEQUENCIAL_LINHA") v = six(lines * i + 2);
            if (c.name == "SEQUENCIAL_LINHA2") v = six(lines * i + 3);
            if (c.name == "TOTAL_LINHAS") v = six(lines * count + 2);
            if (c.name == "QUEBRA") v = "\r\n8";
            row.push_back(v);
          }
          rows.add(std::move(row));
        }
        const fs::path path = folder / "remessa.rem";
        for (const auto& e : fs::directory_iterator(folder)) fs::remove(e.path());
        Answers answers;
        writers::Job job;
        job.path = path;
        job.item = static_cast<int>(below(r, 5)) - 1;
        if (below(r, 3)) job.item = 1 + static_cast<int>(below(r, 2));
        job.rows = &rows;
        job.services = &answers;
        const writers::WriterName name(writer);
        bool stopped = false;
        std::string failure;
        try {
          w(l, job);
        } catch (const ui::Abort&) {
          stopped = true;
          EXPECT_EQ(answers.errors.size(), 1u) << where;
        } catch (const std::exception& e) {
          stopped = true;
          failure = e.what();
          EXPECT_TRUE(answers.errors.empty()) << where << ": " << e.what();
        }
        // Nothing is left beside the target, whatever happened.
        std::size_t files = 0;
        for (const auto& e : fs::directory_iterator(folder)) files += e.path() != path;
        EXPECT_EQ(files, 0u) << where;
        if (std::getenv("TARVO_PROPERTY_STATS") && stopped)
          std::cerr << "stopped " << where << ": "
                    << (answers.errors.empty() ? "(exception)" : answers.errors[0]) << "\n";
        const std::string stem = writer + "." + std::to_string(seed);
        if (stopped) {
          kept(stem + ".stop", answers.errors.empty() ? failure : answers.errors[0]);
          EXPECT_FALSE(fs::exists(path)) << where;
          return;
        }
        ASSERT_TRUE(fs::exists(path)) << where;
        const std::string bytes = read(path);
        kept(stem + ".rem", bytes);
        if (!answers.errors.empty()) {  // a refused layout item: one message, the file empty
          kept(stem + ".refused", answers.errors[0]);
          EXPECT_EQ(answers.errors.size(), 1u) << where;
          EXPECT_EQ(bytes, "") << where;
          return;
        }
        ++written[writer];
        expect_sound_file(bytes, where);
      });
      entry.routine(&variable);
      EXPECT_TRUE(ran) << where;
    }
  }
  fs::remove_all(folder);
  EXPECT_EQ(writers_seen, 85u);
  if (std::getenv("TARVO_PROPERTY_STATS"))
    for (const EntryPoint& entry : EntryPoints())
      if (entry.kind == EntryKind::Writer)
        std::cerr << "written " << entry.name << " " << written[std::string(entry.name)] << "\n";
}

}  // namespace
