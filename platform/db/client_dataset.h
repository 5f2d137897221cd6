// An in-memory dataset: typed fields declared up front, rows appended and
// edited through one edit buffer, a current row, and fields found by name
// without regard to case. Values are converted to the field's type when they
// are set, as a data-aware field does.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/value.h"

namespace db {

struct FieldDef {
  std::string name;  // as declared; matched without regard to case
  Kind kind;         // String, a number kind, Boolean or Date
  int size = 0;      // width of a String field; 0 for no limit
};

// A dataset operation that its state does not allow ("Dataset not in edit or
// insert mode", ...).
class DataSetError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
  ~DataSetError() override;
};

class ClientDataSet;

// One field of the dataset's current row (or of the row being edited).
class DataField {
 public:
  DataField(ClientDataSet& ds, int index) : ds_(&ds), index_(index) {}
  const std::string& name() const;
  Kind kind() const;
  int index() const { return index_; }

  // Never set on this row, or set to null. An empty text reads as null.
  bool is_null() const;
  // Set at least once on this row, to null included.
  bool assigned() const;
  Value value() const;
  std::string as_string() const;  // null gives the empty text
  double as_double() const;       // null gives 0
  std::int64_t as_int() const;    // null gives 0
  text::DateTime as_date() const;

  // Converts the value to the field's type; a text that does not convert raises
  // std::invalid_argument and leaves the field as it was. Needs the edit or
  // insert state.
  void set(const Value& v);
  void clear();  // sets null
  DataField& operator=(const Value& v) {
    set(v);
    return *this;
  }

 private:
  ClientDataSet* ds_;
  int index_;
};

class ClientDataSet {
 public:
  enum class State { Inactive, Browse, Edit, Insert };

  explicit ClientDataSet(std::string name = {});
  ~ClientDataSet();
  ClientDataSet(const ClientDataSet&) = delete;
  ClientDataSet& operator=(const ClientDataSet&) = delete;

  const std::string& name() const { return name_; }

  // Field definitions, only while the dataset is closed.
  void add_field(std::string name, Kind kind, int size = 0);
  const std::vector<FieldDef>& field_defs() const { return defs_; }
  int field_count() const { return static_cast<int>(defs_.size()); }

  // Opens the dataset empty, in browse state.
  void create_dataset();
  // Drops every row and the edit buffer.
  void close();
  bool active() const { return state_ != State::Inactive; }
  State state() const { return state_; }

  // A new row at the end, in the edit buffer until post.
  void append();
  // The current row into the edit buffer.
  void edit();
  // Stores the edit buffer (a new row becomes the current row).
  void post();
  // Drops the edit buffer; the current row is as before append or edit.
  void cancel();

  int record_count() const { return rows_; }
  // 0-based; -1 when there is no row.
  int record_number() const { return rows_ == 0 ? -1 : row_; }
  bool is_empty() const { return rows_ == 0; }
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  void first();
  void next();
  void prior();
  void last();
  void move_to(int row);

  DataField field(std::string_view name);
  std::optional<DataField> find_field(std::string_view name);
  DataField field(int index) { return DataField(*this, index); }

  // Called with the dataset in edit or insert state before the buffer is
  // stored, and after; a failure in before_post keeps the edit state.
  std::function<void(ClientDataSet&)> before_post;
  std::function<void(ClientDataSet&)> after_post;

 private:
  friend class DataField;

  // One stored value: 16 bytes, texts kept outside.
  class Cell {
   public:
    Cell() = default;
    ~Cell() { release(); }
    Cell(const Cell& o) { copy(o); }
    Cell(Cell&& o) noexcept;
    Cell& operator=(const Cell& o);
    Cell& operator=(Cell&& o) noexcept;

    Kind kind() const { return kind_; }
    void set_null();
    void set_int(Kind k, std::int64_t v);
    void set_float(Kind k, double v);
    void set_date(const text::DateTime& d);
    void set_text(std::string_view s);
    Value value() const;

   private:
    void release();
    void copy(const Cell& o);
    Kind kind_ = Kind::Empty;
    std::uint32_t size_ = 0;
    union {
      std::int64_t i;
      double f;
      char* s;
    } u_{0};
  };

  void require_active() const;
  Cell& cell(int index);
  const Cell& cell(int index) const;
  void position(int row);

  std::string name_;
  std::vector<FieldDef> defs_;
  std::unordered_map<std::string, int> index_;  // upper-cased name -> field
  std::vector<Cell> cells_;                     // rows_ × field_count, row after row
  std::vector<Cell> buffer_;                    // the row in edit or insert state
  State state_ = State::Inactive;
  int rows_ = 0;
  int row_ = 0;
  bool eof_ = true, bof_ = true;
};

}  // namespace db
