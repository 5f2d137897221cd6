// The differences of one record map over another it starts from: columns and
// slots a record does not fill, fields it reads elsewhere. And the messages
// and identity an importer builds from a bank's name.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "importers/engine.h"

namespace importers {

// The record no longer fills these columns (a field left with no target goes).
void drop_columns(DetailRecord& rec, std::initializer_list<std::string> columns);
// The record no longer sets these slots.
void drop_slots(DetailRecord& rec, std::initializer_list<Slot> slots);
// The field that fills `slot` is read from `at` instead, by its own rule and
// with all its targets (a slot keeps the text as cut, whatever the rule); a
// text field is added when none fills it.
void move_slot(DetailRecord& rec, Slot slot, Pos at);

// The CNAB 400 return header "02RETORNO" at 1-9; with banks, the bank's code
// at 77-79 among them.
FileHeader cnab400_header(std::vector<int> banks = {});

// The layout of a bank that reads only CNAB 400 (item 1) with these detail
// records, the file name checked and the searches made for `bank`; item 0 is
// refused with a message naming `who`.
const Layout& cnab400_only(int bank, const std::string& bank_name, const std::string& who,
                           std::vector<DetailRecord> details);
// The same for an importer whose identity is told in full.
const Layout& cnab400_only(Identity identity, std::vector<DetailRecord> details);
// The same with the record map told in full (kept by the caller for the
// program's life).
const Layout& cnab400_only(Identity identity, const RecordMap& map);

// The record once for each record type (position 1), read alike.
std::vector<DetailRecord> for_record_types(DetailRecord d,
                                           std::initializer_list<const char*> types);

// The record also reads SEU_NUMERO at 38-62, whose first ten digits are the
// account key and the other fifteen the title key.
void read_seu_numero_with_keys(DetailRecord& rec);

// MOTIVO_REJEICAO := empty text: the record reads no motives.
Motives no_motives();

// DATA_CREDITO: the credit date of the line; for a caucionada account the
// occurrence date when it is a date, else the kept value `kept` when that is a
// date, else the credit date still. Every text read by `rule`.
CreditDate caucionada_falls_back(const std::string& kept, Rule rule);

// True when the form's layout item is `item`.
bool layout_item_is(const Import& im, int item);

// "Nome do arquivo fora do padrão para o <who>.\rVerifique ...".
std::string name_refusal(const std::string& who);
// 'Layout "CNAB240" não disponível para <who>.', `who` with its article.
std::string layout_refusal(const std::string& who);

// Who the importer is: the bank's code throughout, the file-name refusal
// naming `name` and the layout refusal naming `layout_name` (with its
// article); no layout refusal when `layout_name` is empty (item 0 is read).
Identity bank_identity(int code, const std::string& name, const std::string& layout_name = {});

// A layout of one CNAB 400 detail record: who the importer is (or, with
// `bank_row`, the form's bank row), the layout items that read it, the banks
// the header may carry at 77-79 (not checked when empty) and the header
// values kept.
struct Cnab400Layout {
  Identity identity = {};  // none with bank_row
  std::vector<int> items;
  DetailRecord detail;
  std::vector<int> header_banks = {};
  std::vector<HeaderValue> header_values = {};
  bool bank_row = false;
};
// The layout, made once and kept for the program's life.
const Layout& cnab400_layout(Cnab400Layout l);

// Who the importer is when the bank is the form's bank row (CODIGO_BANCO,
// NOME): that bank throughout, and the refusals naming it.
Identity identity_of_bank_row(TF_ArquivoRetornoDetalhe& form);

}  // namespace importers
