/*
 * Runs the import of a bank's return file from a layout's data. run_import checks the file name,
 * the chosen layout and the header, then reads the lines in blocks and passes each to read_line,
 * which finds its record and has read_detail fill a row of the form's dataset. Import carries the
 * state shared between lines: values kept from headers, the ordinal, the keys of the last title
 * row and the failures. A failing line is noted and the import goes on; an exception that leaves
 * the reading loop takes back the rows added so far.
 */
#include "importers/engine.h"

#include <algorithm>
#include <optional>

#include "importers/detail_fields.h"
#include "importers/line_checks.h"
#include "importers/lines_ahead.h"
#include "importers/lookup_memo.h"
#include "importers/retorno_rotinas.h"
#include "importers/return_file.h"
#include "platform/ui/abort.h"
#include "shared/global_library.h"
#include "shared/text_routines.h"

namespace importers {
namespace {

void set_column(db::ClientDataSet& row, const Target& t, Rule rule, const std::string& text) {
  db::DataField f = row.field(t.column);
  const db::Value v = value_of(rule, text);
  if (t.kind == Target::Kind::Add)
    f = ArredondaValor(2, (f.is_null() ? 0 : f.as_double()) + v.as_double());
  else
    f = v;
}

// A `when` that fails rules the settlement out before the occurrence is looked at. Otherwise
// either the fixed list decides or, with by_instruction, the instruction lookup for the settlement
// bank.
bool settles(Import& im, const Settlement& s, int occurrence) {
  if (s.when && !s.when(im)) return false;
  if (!s.by_instruction) {
    for (int o : s.occurrences)
      if (o == occurrence) return true;
    return false;
  }
  return InstrucaoLiquidaTitulo(im.form, occurrence, im.identity.settlement_bank) > 0;
}

// Tells whether a candidate date gives way to the next one. Under Zeros, "000000" is passed over
// but an empty text is not, so that a blank date can still reach kept_when_blank.
bool passed_over(const DateFrom& d, const std::string& text) {
  switch (d.unless) {
    case DateFrom::Unless::Never:
      return false;
    case DateFrom::Unless::Zeros:
      return !text.empty() && text.find_first_not_of('0') == std::string::npos;
    case DateFrom::Unless::NoDate:
      return value_of(d.rule, text).is_null();
  }
  return false;
}

// Takes the first candidate that is not passed over. If all are, the text and rule of the last one
// stay in use. It reads line.keys.caucionada, so it has to run after the account search.
void credit_date(Import& im, Line& line, const CreditDate& c) {
  const auto& candidates =
      line.keys.caucionada == 1 && !c.when_caucionada.empty() ? c.when_caucionada : c.normal;
  std::string text;
  Rule rule = Rule::D;
  for (const DateFrom& d : candidates) {
    text = d.kept.empty() ? line.slot(d.slot) : im.kept_value(d.kept);
    rule = d.rule;
    if (!passed_over(d, text)) break;
  }
  // The kept value is read by the rule of the candidate the loop stopped at, so both must be
  // written in the same date format.
  if (text.empty() && !c.kept_when_blank.empty()) text = im.kept_value(c.kept_when_blank);
  im.form.cdsRetorno().field("DATA_CREDITO") = value_of(rule, text);
}

// An empty list means every occurrence. With {6, 7, 8}, occurrence 2 does not apply and
// read_detail clears DATA_CREDITO.
bool credit_date_applies(const CreditDate& c, int occurrence) {
  return c.occurrences.empty() ||
         std::find(c.occurrences.begin(), c.occurrences.end(), occurrence) != c.occurrences.end();
}

// One matching test is enough here, unlike matches(), where all must hold.
bool reads_motives(const Motives& m, std::string_view line) {
  return m.only_on.empty() || std::any_of(m.only_on.begin(), m.only_on.end(),
                                          [&](const Test& t) { return t.matches(line); });
}

std::string reason_of(const std::exception& e) {
  if (dynamic_cast<const ui::Abort*>(&e)) return "leitura da linha interrompida";
  return e.what();
}

// Fills the current row, which the caller has already put in append or edit mode and posts
// afterwards. The steps build on each other: fields fill the slots, the slots feed the title
// search, the title goes into the account search, and the completion needs the keys of both.
void read_detail(Import& im, const DetailRecord& rec, Line& line) {
  TF_ArquivoRetornoDetalhe& form = im.form;
  db::ClientDataSet& row = form.cdsRetorno();
  const double bank = im.identity.lookup_bank;

  // Clearing comes before the fields, since a field may write the same column again.
  for (const auto& c : rec.cleared) row.field(c).clear();
  for_each_target(im, rec, line, [&](const Field& f, const Target& t, const std::string& text) {
    set_column(row, t, f.rule, text);
  });
  if (rec.line_is_ordinal) row.field("LINHA") = im.ordinal;
  // This hook sees the slots and columns filled but no search made yet, so what it changes still
  // affects the searches and the occurrence read below.
  if (rec.before_searches) rec.before_searches(im, line);

  if (rec.title != TitleSearch::None) {
    const double account = line.slot_number(Slot::TitleAccount);
    if (rec.title == TitleSearch::ByNossoNumero)
      line.keys.title = LocalizaTituloRetorno(form, line.slot(Slot::NossoNumero), bank,
                                              line.slot_number(Slot::TitleKey), account);
    else
      line.keys.title = LocalizaTituloIdentificador(form, line.slot_number(Slot::TitleId), bank);
    // The second way passes a title key of 0, leaving the nosso número to find the title. If it
    // fails too, 0 is what the row stores.
    if (line.keys.title == 0 && rec.title_second_way) {
      if (!rec.second_way_column.empty())
        row.field(rec.second_way_column) = line.slot(Slot::NossoNumeroAlone);
      line.keys.title =
          LocalizaTituloRetorno(form, line.slot(Slot::NossoNumeroAlone), bank, 0, account);
    }
    row.field("SEQUENCIAL_TITULO_RECEBER") = line.keys.title;
  }
  if (rec.account_search) {
    RowKeys& k = line.keys;
    // The account key starts as the number read from the line; the row gets the values held after
    // the search.
    k.account = line.slot_number(Slot::AccountKey);
    LocalizaContaRetorno(form, line.slot(Slot::CompanyId), k.account,
                         im.identity.account_bank.value_or(im.identity.lookup_bank),
                         line.slot_number(Slot::AccountNumber), k.title, k.found_account,
                         k.caucionada, line.slot_number(Slot::Portfolio));
    row.field("SEQUENCIAL_CONTA_CORRENTE") = k.account;
    row.field("SEQUENCIAL_CONTA_ORIGINAL") = k.found_account;
  }
  // Taken from the row and not from the line, so a change made by before_searches counts.
  const int occurrence = static_cast<int>(row.field("CODIGO_OCORRENCIA").as_int());
  if (rec.credit) {
    if (credit_date_applies(*rec.credit, occurrence))
      credit_date(im, line, *rec.credit);
    else
      row.field("DATA_CREDITO").clear();
  }
  // A line that only_on leaves out gets an empty text, not the motive of an earlier record.
  if (rec.motives)
    row.field("MOTIVO_REJEICAO") = reads_motives(*rec.motives, line.bytes())
                                       ? motive_text(*rec.motives->table, rec.motives->split,
                                                     occurrence, line.slot(Slot::MotiveField))
                                       : std::string();
  if (rec.after_fields) rec.after_fields(im, line);

  CompletaLinhaRetorno(form, line.completion_title(), line.keys.account, line.keys.found_account,
                       rec.completion);
  row.field("EXECUTA_RET_INSTRUCAO") = 1;
  // The occurrence is read again because after_fields or the completion may have changed the row.
  if (rec.settlement &&
      settles(im, *rec.settlement, static_cast<int>(row.field("CODIGO_OCORRENCIA").as_int())))
    row.field("EXECUTA_MOV_BANCARIO") = 1;
}

// When several lines match the same name, the last one read wins.
void keep_values(Import& im, const std::vector<HeaderValue>& values, std::string_view bytes) {
  for (const auto& h : values)
    if (matches(h.line, bytes)) im.kept[h.name] = cut(bytes, h.at);
}

// Reads one line; a line that fails is reported, unless the connection is lost.
void read_line(Import& im, const RecordMap& map, std::string_view bytes, bool clipped, int number) {
  db::ClientDataSet& row = im.form.cdsRetorno();
  const DetailRecord* rec = nullptr;
  try {
    // A UTF-8 byte-order mark belongs only in front of the file (where it is
    // skipped): on a line of its own it damages it.
    if (bytes.starts_with(ReturnFile::kByteOrderMark)) {
      im.failed.emplace_back(number, "linha danificada: marca de ordem de bytes UTF-8 no início");
      return;
    }
    // Done before the record is looked for, since a header line is usually no detail and would
    // return below with its values unread.
    keep_values(im, map.header_values, bytes);
    rec = detail_of(map, bytes);
    if (!rec) return;
    // Counted before the damage check, so a damaged title line uses up its ordinal: with the
    // second of three damaged, the others get 1 and 3.
    if (rec->action == DetailRecord::Action::AppendRow) ++im.ordinal;
    if (auto damage = damage_of(*rec, map.record_length, bytes, clipped)) {
      // Without this reset, the records that follow a damaged title would be written into the row
      // of the title before it.
      if (rec->action == DetailRecord::Action::AppendRow) im.last_row.reset();
      im.failed.emplace_back(number, std::move(*damage));
      return;
    }

    // The line's answers may have been worked out ahead: a session the server
    // has ended is noticed here all the same.
    if (Global_Library->DBXConnection.ended_by_server())
      throw db::Error("o servidor encerrou a sessão com o banco de dados", "08006");

    Line line(bytes, number);
    if (rec->action == DetailRecord::Action::AppendRow) {
      // last_row stays empty until the new row is posted, so a title that fails half-way leaves
      // nothing for its follow-up records to change.
      im.last_row.reset();
      row.append();
    } else {
      // A record whose title record left no row changes nothing.
      if (!im.last_row || row.is_empty()) return;
      // A follow-up record starts with the title and account keys found for its title and edits
      // that title's row, the last one.
      line.keys = *im.last_row;
      row.last();
      row.edit();
    }
    read_detail(im, *rec, line);
    row.post();
    if (rec->action == DetailRecord::Action::AppendRow) im.last_row = line.keys;

    if (rec->after_post) {
      // The row is already posted here, so a failure of this hook keeps it and goes to the
      // separate unlogged list. Only a lost connection goes on to the outer handler.
      try {
        rec->after_post(im, line);
      } catch (const std::exception& e) {
        if (connection_lost(e)) throw;
        im.unlogged.emplace_back(number, reason_of(e));
      }
    }
  } catch (const std::exception& e) {
    // Drops the unposted append or edit before anything else, so the next line does not start on a
    // half-filled row.
    row.cancel();
    if (connection_lost(e)) throw;
    im.failed.emplace_back(number, reason_of(e));
  }
}

// Takes back the rows posted after the first `kept` ones.
void remove_rows_after(db::ClientDataSet& rows, int kept) {
  // Deletes from the end, so rows that were there before the import are not touched.
  while (rows.record_count() > kept) {
    rows.last();
    rows.delete_row();
  }
}

// Shows a refusal of the file and ends the import without a row.
[[noreturn]] void refuse(Import& im, const std::string& message) {
  ExibeMensagemRetorno(im.form, message, alerta);
  ui::abort_silently();
}

const RecordMap* map_of(const Layout& layout, int item) {
  for (const auto& [i, map] : layout.items)
    if (i == item) return map;
  return nullptr;
}

}  // namespace

// An empty set of tests matches every line.
bool matches(const Tests& tests, std::string_view line) {
  for (const Test& t : tests)
    if (!t.matches(line)) return false;
  return true;
}

// SQLSTATE class 08 stands for connection errors. Any other exception also counts as a loss when
// the connection is found closed, whatever its type.
bool connection_lost(const std::exception& e) {
  const auto* error = dynamic_cast<const db::Error*>(&e);
  return (error && error->sqlstate().starts_with("08")) ||
         !Global_Library->DBXConnection.connected();
}

// Uses find and not operator[], which would insert an empty entry and could not be called on a
// const object.
std::string Import::kept_value(const std::string& name) const {
  const auto it = kept.find(name);
  return it == kept.end() ? std::string() : it->second;
}

const std::string& Line::slot(Slot s) const {
  // Static, because the function returns a reference that must outlive the call when the slot is
  // unset.
  static const std::string none;
  const auto it = slots_.find(s);
  return it == slots_.end() ? none : it->second;
}

namespace {

// A heading and the first lines under it, each with its reason.
std::string lines_report(const char* heading,
                         const std::vector<std::pair<int, std::string>>& lines) {
  // Longer lists are cut: of 23 lines, 20 are shown and the last line says "e mais 3".
  constexpr std::size_t kShown = 20;
  if (lines.empty()) return {};
  std::string text = heading;
  for (std::size_t i = 0; i < lines.size() && i < kShown; ++i)
    text += "\rLinha " + std::to_string(lines[i].first) + ": " + lines[i].second;
  if (lines.size() > kShown)
    text += "\r... e mais " + std::to_string(lines.size() - kShown) + " linha(s).";
  return text;
}

// The connection was lost at line `number` (0: before any).
[[noreturn]] void lost_connection(const std::exception& e, int number) {
  const auto* error = dynamic_cast<const db::Error*>(&e);
  // Keeps the first line of the error; with no line break, find returns npos and substr takes the
  // whole text.
  const std::string cause = std::string(e.what()).substr(0, std::string(e.what()).find('\n'));
  const std::string where =
      number > 0 ? " na linha " + std::to_string(number) + " do arquivo de retorno" : "";
  throw db::Error("A conexão com o banco de dados foi perdida" + where +
                      "; a importação foi interrompida e nenhuma linha foi importada. (" + cause +
                      ")",
                  error ? error->sqlstate() : "08003");
}
}  // namespace

std::string failed_lines_report(const std::vector<std::pair<int, std::string>>& failed) {
  return lines_report("Linhas do arquivo de retorno que não foram importadas:", failed);
}

std::string unlogged_lines_report(const std::vector<std::pair<int, std::string>>& unlogged) {
  return lines_report(
      "Linhas do arquivo de retorno importadas cujo registro de erro não pôde ser gravado:",
      unlogged);
}

void run_import(const Layout& layout, TF_ArquivoRetornoDetalhe** form_variable) {
  // Both the variable and the form it points to must be set, since everything below works through
  // the reference.
  if (!form_variable || !*form_variable)
    throw std::invalid_argument("importação de retorno sem o formulário de retorno");
  TF_ArquivoRetornoDetalhe& form = **form_variable;
  LookupMemo::Scope memo;
  Import im(form, layout.identity_from_form ? layout.identity_from_form(form) : layout.identity,
            form.NomeArquivoRetorno());

  // 1. The file's name must fit the bank's or the account's settings.
  if (!ValidaNomeArquivoRetorno(form, im.path, im.identity.name_check_bank)) {
    ExibeMensagemRetorno(form, im.identity.name_refusal, alerta);
    ui::abort_silently();
  }

  // 2 to 4. Only a regular file is read. Lines counted for the progress bar;
  // the file stays open to the end.
  std::optional<ReturnFile> opened;
  // Held in an optional so that only the opening is guarded, while the file outlives the try
  // block.
  try {
    opened.emplace(im.path);
  } catch (const ENaoArquivoComum& e) {
    refuse(im, e.what());
  }
  ReturnFile& file = *opened;
  ui::ProgressBar& progress = form.ProgressaoImportacao();
  const int lines = file.count();
  progress.set_position(0);
  progress.set_max(lines);

  // 5. The layout chosen on the form.
  const int item = form.rgLayout().item_index();
  const RecordMap* map = map_of(layout, item);
  // A choice without a record map ends the import with no exception; a message appears only for
  // item 0, and only if the bank has a text for it.
  if (!map) {
    if (item == 0 && !im.identity.layout_refusal.empty())
      ExibeMensagemRetorno(form, im.identity.layout_refusal, alerta);
    return;
  }

  // The first line must be the header of the layout's return file.
  std::string_view bytes;
  // An empty file skips the header check and the reading loop and adds no rows from lines.
  const bool any = file.next(bytes);
  if (any)
    if (auto refusal = header_refusal(*map, bytes, im.path)) refuse(im, *refusal);

  db::ClientDataSet& rows = form.cdsRetorno();
  db::ClientDataSet& errors = form.cdsErros();
  // Counted before anything can add a row, as these numbers mark what the handler below must leave
  // in place.
  const int rows_before = rows.record_count(), errors_before = errors.record_count();
  // Stays 0 until the first line is read, in which case the lost-connection message names no line.
  int number = 0;
  try {
    // Parameters that would refuse the lines of a company: said once.
    if (ParametrosSemInstrucaoAbatimento(form, im.identity.lookup_bank))
      ExibeMensagemRetorno(form, kMensagemSemInstrucaoAbatimento, alerta);
    if (!map->first_pass.empty()) {
      // The same open file, read from its start and back to its second line:
      // a file put in its place meanwhile is never mixed in.
      file.rewind();
      // The whole file is scanned, so a value from its end is known before the first detail is
      // read.
      for (std::string_view line; file.next(line);) keep_values(im, map->first_pass, line);
      file.rewind();
      if (any) file.next(bytes);
    }
    // A false answer ends the import here, with no row read and no report.
    if (map->before_reading && !map->before_reading(im)) return;

    // 6 to 16. Line by line; a failing or damaged line leaves no row and is
    // reported.
    std::vector<AheadLine> block;
    int read = 0;
    for (bool more = any; more;) {
      block.clear();
      // Each line is copied with its clipped flag before file.next moves on. `read` counts lines
      // gathered and may be a block ahead of `number`, the line being handled.
      for (; more && block.size() < kBlockLines; more = file.next(bytes))
        block.push_back({std::string(bytes), file.clipped(), ++read});
      work_out_ahead(im, *map, block, number);
      for (const auto& line : block) {
        progress.step_by(1);
        // Set before the line is read, so that a connection lost during it is reported with this
        // line.
        number = line.number;
        read_line(im, *map, line.bytes, line.clipped, line.number);
      }
    }
  } catch (...) {
    // Nothing of a half-read file is left for the host to process: neither its
    // return rows nor the error-log rows posted with them.
    remove_rows_after(rows, rows_before);
    remove_rows_after(errors, errors_before);
    // Rethrown inside the handler to learn its type: a lost connection gets the message with the
    // line number, anything else leaves unchanged.
    try {
      throw;
    } catch (const std::exception& e) {
      if (!connection_lost(e)) throw;
      lost_connection(e, number);
    }
  }

  // Reached only when the reading ran to its end, so these lists go with rows that were kept.
  if (!im.failed.empty()) ExibeMensagemRetorno(form, failed_lines_report(im.failed), alerta);
  if (!im.unlogged.empty()) ExibeMensagemRetorno(form, unlogged_lines_report(im.unlogged), alerta);
}

}  // namespace importers
