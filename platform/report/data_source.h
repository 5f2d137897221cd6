// The rows a report walks: a small forward interface over a query, a client
// dataset or a table held in memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace db {
class Query;
class ClientDataSet;
}  // namespace db

namespace report {

class DataSource {
 public:
  virtual ~DataSource();
  virtual void first() = 0;
  virtual void next() = 0;
  // Past the last row. As with a dataset, the last row stays readable at the
  // end, so a page footer or summary printed then still sees its values.
  virtual bool eof() const = 0;
  // The current row's value of a field as display text; empty when there are
  // no rows. An unknown field throws std::out_of_range.
  virtual std::string text(std::string_view field) const = 0;
  // The value as a number, 0 when it is empty or no number; by default read
  // from text() with the process's decimal separator.
  virtual double number(std::string_view field) const;
};

// An open query. With fetch_batch set the query cannot keep its last row at
// the end, and fields read empty there.
class QuerySource : public DataSource {
 public:
  explicit QuerySource(db::Query& q) : q_(&q) {}
  void first() override;
  void next() override;
  bool eof() const override;
  std::string text(std::string_view field) const override;
  double number(std::string_view field) const override;

 private:
  bool on_row() const;
  db::Query* q_;
  bool eof_ = true;
};

// An active client dataset; walking it moves its current row.
class DataSetSource : public DataSource {
 public:
  explicit DataSetSource(db::ClientDataSet& ds) : ds_(&ds) {}
  void first() override;
  void next() override;
  bool eof() const override;
  std::string text(std::string_view field) const override;
  double number(std::string_view field) const override;

 private:
  db::ClientDataSet* ds_;
};

// Rows of texts under named columns (names matched without regard to case).
class Table : public DataSource {
 public:
  explicit Table(std::vector<std::string> columns);
  // A row with fewer values than columns is padded with empty texts.
  void add_row(std::vector<std::string> values);
  int row_count() const { return static_cast<int>(rows_.size()); }

  void first() override {
    row_ = 0;
    eof_ = rows_.empty();
  }
  void next() override {
    if (row_ + 1 < rows_.size())
      ++row_;
    else
      eof_ = true;
  }
  bool eof() const override { return eof_; }
  std::string text(std::string_view field) const override;

 private:
  std::size_t column(std::string_view name) const;
  std::vector<std::string> columns_;
  std::vector<std::vector<std::string>> rows_;
  std::size_t row_ = 0;
  bool eof_ = true;
};

}  // namespace report
