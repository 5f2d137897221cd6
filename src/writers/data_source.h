// The rows a writer walks: the remittance statement of the detail form, or rows
// held in memory. Columns are found by name (the first of a repeated name) and
// read as text, as a number or as a null test.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Query;
}

namespace writers {

class DataSource {
 public:
  virtual ~DataSource();
  virtual void first() = 0;
  virtual void next() = 0;
  virtual bool eof() const = 0;
  // Position of the column of that name (without regard to case), -1 when none.
  virtual int find(std::string_view name) const = 0;
  virtual std::string text(int column) const = 0;  // NULL gives the empty text
  // What text() gives, without a copy where the source holds the text itself;
  // else formed in `buffer`. Valid until the row moves or the buffer changes.
  virtual std::string_view view(int column, std::string& buffer) const;
  // The current row's values in column order, as view() gives them, where the
  // source holds them all: one call per row instead of one per column. Valid
  // until the row moves; nullptr when the source reads column by column (and
  // past the last row).
  virtual const std::string_view* values() const;
  virtual bool is_null(int column) const = 0;
  // A text column is converted from its text when read as a number; a number
  // column reads NULL as 0.
  virtual bool is_text(int column) const = 0;
  virtual double stored_number(int column) const = 0;
};

// An open query of the host's database.
class QuerySource final : public DataSource {
 public:
  explicit QuerySource(db::Query& q) : q_(q) {}
  void first() override;
  void next() override;
  bool eof() const override;
  int find(std::string_view name) const override;
  std::string text(int column) const override;
  std::string_view view(int column, std::string& buffer) const override;
  bool is_null(int column) const override;
  bool is_text(int column) const override;
  double stored_number(int column) const override;

 private:
  db::Query& q_;
};

// Rows held in memory, for tests and benchmarks.
class MemorySource final : public DataSource {
 public:
  struct Column {
    std::string name;
    bool text = true;
  };
  explicit MemorySource(std::vector<Column> columns) : columns_(std::move(columns)) {}
  // Values in column order; nullopt is NULL.
  void add(std::vector<std::optional<std::string>> row) { rows_.push_back(std::move(row)); }
  std::size_t size() const { return rows_.size(); }

  void first() override { pos_ = 0; }
  void next() override {
    if (pos_ < rows_.size()) ++pos_;
  }
  bool eof() const override { return pos_ >= rows_.size(); }
  int find(std::string_view name) const override;
  std::string text(int column) const override;
  std::string_view view(int column, std::string& buffer) const override;
  const std::string_view* values() const override;
  bool is_null(int column) const override;
  bool is_text(int column) const override { return columns_.at(column).text; }
  double stored_number(int column) const override;

 private:
  std::vector<Column> columns_;
  std::vector<std::vector<std::optional<std::string>>> rows_;
  std::size_t pos_ = 0;
  mutable std::vector<std::string_view> values_;  // the current row's, when asked
};

}  // namespace writers
