// An in-memory dataset: typed fields, rows edited through one edit buffer, a
// current row, and fields found by name without regard to case. Values are
// converted to the field's type when they are set, as a data-aware field does.
//
// Every change since the rows were read is kept in a change log (new rows,
// modified rows with their original values, deleted rows) until a source
// applies it (apply_updates), it is cancelled, or it is merged away. Rows can be
// hidden by a filter and shown in the order of one or more fields.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/reconcile.h"
#include "platform/db/value.h"

namespace db {

// How a source writes a field back (see Provider).
enum ProviderFlag : unsigned {
  InUpdate = 1,  // written by inserts and updates
  InWhere = 2,   // compared with its original value to find the row
  InKey = 4,     // part of the row's key: always compared to find the row
  Hidden = 8,    // carried for finding the row, not meant to be shown
};
using ProviderFlags = unsigned;

struct FieldDef {
  std::string name;  // as declared; matched without regard to case
  Kind kind;         // String, Bytes, a number kind, Boolean or Date
  int size = 0;      // width of a String field; 0 for no limit
  ProviderFlags flags = InUpdate;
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

  // The value before the row's pending change (unassigned for a new row); the
  // value the change writes (unassigned when it leaves the field as it was); the
  // value the source held when it refused the change (unassigned when it held
  // the original value, or nothing was refused).
  Value old_value() const;
  Value new_value() const;
  Value cur_value() const;

  ProviderFlags flags() const;
  void set_flags(ProviderFlags flags);  // allowed in any state

 private:
  ClientDataSet* ds_;
  int index_;
};

// Where an open dataset reads its rows from and sends its changes to.
class RowSource {
 public:
  virtual ~RowSource();
  // Adds the fields the dataset lacks (the dataset is closed).
  virtual void define(ClientDataSet& ds) = 0;
  // Loads the rows with load_row (the dataset is open and empty).
  virtual void read(ClientDataSet& ds) = 0;
  // Applies the dataset's change log; returns the number of refused rows.
  virtual int apply(ClientDataSet& ds, int max_errors) = 0;
};

// One key of an index order.
struct SortField {
  std::string name;
  bool descending = false;
  bool ignore_case = false;
};

struct LocateOptions {
  bool ignore_case = false;  // letters (ASCII and Latin-1) compare without regard to case
  bool partial = false;      // a text field matches when it starts with the value
};

class ClientDataSet {
 public:
  enum class State { Inactive, Browse, Edit, Insert };
  enum class RowStatus { Unchanged, Modified, Inserted, Deleted };

  explicit ClientDataSet(std::string name = {});
  ~ClientDataSet();
  ClientDataSet(const ClientDataSet&) = delete;
  ClientDataSet& operator=(const ClientDataSet&) = delete;

  const std::string& name() const { return name_; }

  // Field definitions, only while the dataset is closed.
  void add_field(std::string name, Kind kind, int size = 0);
  const std::vector<FieldDef>& field_defs() const { return defs_; }
  int field_count() const { return static_cast<int>(defs_.size()); }

  // Drops every field definition (closes first).
  void clear_fields();

  // Opens the dataset empty, in browse state, and runs after_open.
  void create_dataset();
  // Opens through the row source, or empty without one, and runs after_open.
  void open();
  // Drops every row, the change log and the edit buffer.
  void close();
  // Reads the rows again from the source and stays on the row with the same key
  // (fields flagged InKey) or the same number. Refused while changes are pending.
  void refresh();

  // The source that open, refresh and apply_updates go through; not owned.
  void set_source(RowSource* source) { source_ = source; }
  RowSource* source() const { return source_; }
  // Posts a pending edit, then applies the change log through the source.
  // max_errors: -1 applies every row it can, 0 stops at the first refusal and
  // undoes the rest; n undoes everything after more than n refusals. Returns the
  // number of refused rows (each went to on_reconcile_error).
  int apply_updates(int max_errors);
  // Called for each row the source refused; without one a refused row is skipped.
  ReconcileHandler on_reconcile_error;
  bool active() const { return state_ != State::Inactive; }
  State state() const { return state_; }

  // A new row at the end, in the edit buffer until post.
  void append();
  // A new row before the current one, in the edit buffer until post.
  void insert();
  // The current row into the edit buffer.
  void edit();
  // Stores the edit buffer (a new row becomes the current row).
  void post();
  // Drops the edit buffer; the current row is as before append or edit.
  void cancel();
  // Deletes the current row (a new row being inserted is cancelled instead).
  void delete_row();

  // Rows shown: not deleted and not hidden by the filter.
  int record_count() const { return static_cast<int>(view_.size()); }
  // 0-based; -1 when there is no row.
  int record_number() const { return view_.empty() ? -1 : row_; }
  bool is_empty() const { return view_.empty(); }
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  void first();
  void next();
  void prior();
  void last();
  void move_to(int row);

  // Moves to the first row, in the shown order, whose fields hold the values
  // (each value converted to its field's type; null matches null). Stays where
  // it was when there is none.
  bool locate(const std::vector<std::string>& fields, const std::vector<Value>& values,
              LocateOptions options = {});
  bool locate(std::string_view field, const Value& value, LocateOptions options = {}) {
    return locate(std::vector<std::string>{std::string(field)}, std::vector<Value>{value}, options);
  }

  // Shows only the rows the predicate accepts; it reads the candidate row
  // through field(). Rows posted later are checked too.
  void set_filter(std::function<bool(ClientDataSet&)> accept);
  void clear_filter() { set_filter(nullptr); }
  bool filtered() const { return static_cast<bool>(filter_); }
  // Shows the rows sorted by these fields (nulls first; equal rows keep their
  // order); empty: the order in which they were read, appended or inserted.
  void set_order(std::vector<SortField> order);
  const std::vector<SortField>& order() const { return order_; }

  // Change log.
  // Rows with a pending change.
  int change_count() const { return static_cast<int>(log_.size()); }
  // The current row's pending change (Inserted in insert state).
  RowStatus update_status() const;
  // Undoes every pending change: modified rows get their original values back,
  // deleted rows come back, new rows go.
  void cancel_updates();
  // Forgets the pending changes, keeping the rows as they are now.
  void merge_change_log();

  DataField field(std::string_view name);
  std::optional<DataField> find_field(std::string_view name);
  DataField field(int index) { return DataField(*this, index); }

  // Called with the dataset in edit or insert state before the buffer is
  // stored, and after; a failure in before_post keeps the edit state.
  std::function<void(ClientDataSet&)> before_post;
  std::function<void(ClientDataSet&)> after_post;
  // After open, after a new row was started (insert or append), before and after
  // delete_row (a failure in before_delete keeps the row).
  std::function<void(ClientDataSet&)> after_open;
  std::function<void(ClientDataSet&)> after_insert;
  std::function<void(ClientDataSet&)> before_delete;
  std::function<void(ClientDataSet&)> after_delete;

  // For row sources -----------------------------------------------------------
  // A row as read from the source: no hooks, no change log entry. Values are in
  // field order and converted to the fields' types; an unassigned value leaves
  // the field unassigned.
  void load_row(const std::vector<Value>& values);
  // A value converted to the field's type, as set() would store it.
  Value coerce(int field, const Value& v) const;

  // Rows with a pending change, by a row id that stays valid until the change
  // log is merged or cancelled, in the order they were first changed.
  const std::vector<int>& changed_rows() const { return log_; }
  RowStatus row_status(int id) const;
  Value row_value(int id, int field) const;
  // Unassigned for a new row.
  Value row_original(int id, int field) const;
  // The source's refusal: what it holds now where that differs from the original
  // values (from the wanted ones for a new row). `values` is in field order;
  // unassigned where the source has no such column.
  void set_row_conflict(int id, const std::vector<Value>& values, bool found);
  Value row_conflict(int id, int field) const;
  bool row_found(int id) const;  // true when no refusal was recorded
  // The change reached the source: the row is unchanged now (a deleted row goes).
  void accept_row(int id);
  // The change is dropped: the row is as it was read.
  void revert_row(int id);
  // The change stays; the row's value, or its original value, becomes this.
  void set_row_value(int id, int field, const Value& v);
  void set_row_original(int id, int field, const Value& v);
  // The row as the source holds it now, unchanged; or gone from the dataset.
  void reset_row(int id, const std::vector<Value>& values);
  void forget_row(int id);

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
    void set_text(std::string_view s, Kind k = Kind::String);
    Value value() const;
    bool operator==(const Cell& o) const;
    // Nulls first; texts by their bytes, or by their letters without regard to case.
    int compare(const Cell& o, bool ignore_case = false) const;
    bool is_null() const { return kind_ == Kind::Empty || kind_ == Kind::Null; }
    std::string_view text() const;  // String, Bytes and Decimal (its digits, "12.5")

   private:
    bool on_heap() const {
      return kind_ == Kind::String || kind_ == Kind::Bytes || kind_ == Kind::Decimal;
    }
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

  // Stored rows are numbered by id in the order they were stored; the shown
  // rows (view_) are the ids not deleted, accepted by the filter, in index order.
  enum class Status : std::uint8_t { Unchanged, Modified, Inserted, Deleted, Dropped };
  struct Conflict {
    bool found = true;
    std::vector<Cell> cells;  // Empty: no conflict on that field
  };

  void require_active() const;
  void require_browse_row(const char* what);
  Cell& cell(int index);
  const Cell& cell(int index) const;
  Cell* row_cells(int id) { return cells_.data() + static_cast<std::size_t>(id) * defs_.size(); }
  const Cell* row_cells(int id) const {
    return cells_.data() + static_cast<std::size_t>(id) * defs_.size();
  }
  void convert(Cell& c, int field, const Value& v) const;
  void position(int row);
  void open_empty();
  void resolve_order();
  int current_id() const { return view_.empty() ? -1 : view_[row_]; }
  bool accepts(int id);
  bool row_before(int a, int b) const;
  int place(int id, int hint);  // view position for a visible row, -1 when hidden
  void rebuild_view(int keep_id);
  void compact(int& keep);  // drops the rows gone for good; keep follows its row
  void undo(int id);
  void log_change(int id, Status status);
  void unlog(int id);
  const std::vector<Cell>* originals(int id) const;
  void check_id(int id) const;

  // Field positions by name, looked up by the name as given: no copy for the
  // upper-case names callers mostly give.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

  std::string name_;
  std::vector<FieldDef> defs_;
  NameIndex index_;  // upper-cased name -> field
  // Names looked up before, by where the caller keeps them: code that sets a
  // row's fields by literal names finds each without hashing it again.
  struct NameSeen {
    const char* at = nullptr;
    const NameIndex::value_type* entry = nullptr;
  };
  std::array<NameSeen, 256> names_seen_{};
  std::vector<Cell> cells_;     // stored rows × field_count, row after row
  std::vector<Status> status_;  // per stored row
  std::vector<int> natural_;    // stored ids in append/insert order
  std::vector<int> view_;       // the shown rows
  std::vector<int> log_;        // ids with a pending change
  std::unordered_map<int, std::vector<Cell>> originals_;  // of modified and deleted rows
  std::unordered_map<int, Conflict> conflicts_;
  std::vector<Cell> buffer_;  // the row in edit or insert state
  int insert_at_ = 0;         // view position of the row being inserted
  int probe_ = -1;            // the row a filter is looking at
  std::function<bool(ClientDataSet&)> filter_;
  std::vector<SortField> order_;
  std::vector<int> order_fields_;
  RowSource* source_ = nullptr;
  State state_ = State::Inactive;
  int row_ = 0;
  bool eof_ = true, bof_ = true;
};

}  // namespace db
