#include "writers/form_job.h"

#include <set>

#include "platform/text/utf8.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "writers/host_statements.h"
#include "writers/lookup_fields.h"

namespace writers {
namespace {

class FormServices final : public Services {
 public:
  FormServices(TF_ArquivoRemessaDetalhe& form, db::Query& rows) : form_(form), rows_(rows) {}
  void show_error(const std::string& message) override { form_.ExibeMensagem(message, erro); }
  void show_warning(const std::string& message) override { form_.ExibeMensagem(message, alerta); }

  // The form's statements a writer may read: the parameters of the rows' own
  // statement; the address of a person or company
  // (run again with its parameter), the bank and account settings and the
  // company's parameters (open already; their current row); the host's
  // statements of host_statements.h (the message template, the configuration).
  std::optional<LookupRow> lookup(std::string_view statement, const LookupParams& params) override {
    // The parameters the data statement was opened with (CODIGO_BANCO ...), by
    // the names asked for.
    if (statement == kStatementParameters) {
      LookupRow row;
      for (const auto& [name, unused] : params)
        row.emplace(text::upper_ascii(name), rows_.param(name).as_string());
      return row;
    }
    db::Query* q = statement == "Q_BradescoRegistro7" ? &form_.Q_BradescoRegistro7
                   : statement == "Q_Banco"           ? &form_.Q_Banco
                   : statement == "Q_Parametros"      ? &form_.Q_Parametros
                                                      : nullptr;
    if (!q && is_host_statement(statement))
      return run_host_statement(rows_.connection(), statement, params);
    if (!q) return Services::lookup(statement, params);
    if (!params.empty()) {
      q->close();
      for (const auto& [name, value] : params) q->param(name) = value;
      q->open();
    }
    if (!q->active() || q->eof()) return std::nullopt;
    LookupRow row;
    for (int c = 0; c < static_cast<int>(q->columns().size()); ++c)
      row.emplace(q->columns()[static_cast<std::size_t>(c)].name, q->field(c).as_string());
    return row;
  }

 private:
  TF_ArquivoRemessaDetalhe& form_;
  db::Query& rows_;
};

// The rows as the writer reads them, each row's title noted: the titles the
// generation marks are exactly those of the rows the file was written from.
class TitlesRead final : public DataSource {
 public:
  TitlesRead(DataSource& rows, std::set<long long>& titles)
      : rows_(rows), titles_(titles), column_(rows.find("SEQUENCIAL_TITULO_RECEBER")) {}
  void first() override {
    rows_.first();
    note();
  }
  void next() override {
    rows_.next();
    note();
  }
  bool eof() const override { return rows_.eof(); }
  int find(std::string_view name) const override { return rows_.find(name); }
  std::string text(int column) const override { return rows_.text(column); }
  std::string_view view(int column, std::string& buffer) const override {
    return rows_.view(column, buffer);
  }
  const std::string_view* values() const override { return rows_.values(); }
  bool is_null(int column) const override { return rows_.is_null(column); }
  bool is_text(int column) const override { return rows_.is_text(column); }
  double stored_number(int column) const override { return rows_.stored_number(column); }

 private:
  // The row's title key: the digits of its column (a statement may prefix it),
  // when they make a key (at most 18 of them).
  void note() {
    if (column_ < 0 || rows_.eof()) return;
    std::string buffer;
    long long key = 0;
    int digits = 0;
    for (const char c : rows_.view(column_, buffer))
      if (c >= '0' && c <= '9' && ++digits <= 18) key = key * 10 + (c - '0');
    if (digits > 0 && digits <= 18) titles_.insert(key);
  }
  DataSource& rows_;
  std::set<long long>& titles_;
  int column_;
};

db::Query& statement_of(const Layout& layout, TF_ArquivoRemessaDetalhe& form) {
  switch (layout.statement) {
    case Statement::ArquivoItau:
      return form.Q_ArquivoItau;
    case Statement::ArquivoReal:
      return form.Q_ArquivoReal;
    default:
      return form.qryRemessaCNAB400;
  }
}

}  // namespace

void write_from_form(const Layout& layout, TF_ArquivoRemessaDetalhe& form) {
  write_from_form(layout, form, write_file);
}

namespace {
thread_local JobsTaken::Take* taken = nullptr;
}

JobsTaken::JobsTaken(Take take) : take_(std::move(take)), previous_(taken) {
  taken = &take_;
}
JobsTaken::~JobsTaken() {
  taken = previous_;
}

void write_from_form(const Layout& layout, TF_ArquivoRemessaDetalhe& form, const WriteJob& write) {
  if (taken) return (*taken)(layout, write);
  db::Query& statement = statement_of(layout, form);
  QuerySource query_rows(statement);
  form.TitulosDoArquivo.clear();
  TitlesRead rows(query_rows, form.TitulosDoArquivo);
  FormServices services(form, statement);
  Job job;
  job.path = form.nome_arquivo;
  job.item = form.rgLayout->item_index();
  job.rows = &rows;
  job.services = &services;
  write(layout, job);
}

}  // namespace writers
