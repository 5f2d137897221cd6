/*
 * Alters detail records in place and wraps them in a header, map and identity to make the layouts
 * of importers. The cnab400_only overloads feed one another, from bank name to identity to
 * finished layout. Layouts point at their maps, so both are allocated for good; each call makes a
 * new layout, and a caller should keep the reference instead of asking again.
 */
#include "importers/record_edits.h"

#include <algorithm>

namespace importers {

namespace {

// Targets go first, then the fields left with none, so a field that fills several things survives
// while one target remains.
template <class Drop>
void drop_targets(DetailRecord& rec, Drop drop) {
  for (auto& f : rec.fields) std::erase_if(f.targets, drop);
  std::erase_if(rec.fields, [](const Field& f) { return f.targets.empty(); });
}

}  // namespace

void drop_columns(DetailRecord& rec, std::initializer_list<std::string> columns) {
  drop_targets(rec, [&](const Target& t) {
    return t.kind != Target::Kind::Slot &&
           std::find(columns.begin(), columns.end(), t.column) != columns.end();
  });
}

void drop_slots(DetailRecord& rec, std::initializer_list<Slot> slots) {
  drop_targets(rec, [&](const Target& t) {
    return t.kind == Target::Kind::Slot &&
           std::find(slots.begin(), slots.end(), t.slot) != slots.end();
  });
}

// Stops at the first field that fills the slot; a second one would keep its position.
void move_slot(DetailRecord& rec, Slot slot, Pos at) {
  for (auto& f : rec.fields)
    for (const auto& t : f.targets)
      if (t.kind == Target::Kind::Slot && t.slot == slot) {
        f.at = at;
        return;
      }
  rec.fields.push_back({at, Rule::T, {to(slot)}});
}

FileHeader cnab400_header(std::vector<int> banks) {
  // Worked out before banks is moved from in the next statement; {77, 3} covers 77-79.
  const Pos bank = banks.empty() ? Pos{0, 0} : Pos{77, 3};
  return {{{{1, 9}, "02RETORNO"}}, bank, std::move(banks)};
}

const Layout& cnab400_only(Identity identity, const RecordMap& map) {
  return *new Layout{std::move(identity), {}, {{1, &map}}};
}

const Layout& cnab400_only(Identity identity, std::vector<DetailRecord> details) {
  return cnab400_only(std::move(identity),
                      *new RecordMap{cnab400_header(), 400, {}, std::move(details)});
}

const Layout& cnab400_only(int bank, const std::string& bank_name, const std::string& who,
                           std::vector<DetailRecord> details) {
  return cnab400_only(bank_identity(bank, "Banco " + bank_name, who), std::move(details));
}

std::vector<DetailRecord> for_record_types(DetailRecord d,
                                           std::initializer_list<const char*> types) {
  std::vector<DetailRecord> details;
  for (const char* type : types) {
    // Replaces whatever line test the record carried, so types "1" and "7" give two copies that
    // differ only in this test.
    d.line = {{{1, 1}, type}};
    details.push_back(d);
  }
  return details;
}

void read_seu_numero_with_keys(DetailRecord& rec) {
  rec.fields.push_back({{38, 25}, Rule::T, {to("SEU_NUMERO")}});
  rec.fields.push_back({{38, 10}, Rule::N, {to(Slot::AccountKey)}});
  rec.fields.push_back({{48, 15}, Rule::N, {to(Slot::TitleKey)}});
}

Motives no_motives() {
  // Static because the result holds the table's address.
  static const MotiveTable none{};
  return {two_character_codes, &none};
}

CreditDate caucionada_falls_back(const std::string& kept, Rule rule) {
  using Unless = DateFrom::Unless;
  // The middle list is in order of preference: the two NoDate steps give way when their text is no
  // date, and the last, without a condition, closes the list.
  return {{date_from(Slot::CreditDate, rule)},
          {date_from(Slot::OccurrenceDate, rule, Unless::NoDate),
           date_kept(kept, rule, Unless::NoDate), date_from(Slot::CreditDate, rule)},
          {}};
}

bool layout_item_is(const Import& im, int item) {
  return im.form.rgLayout().item_index() == item;
}

std::string name_refusal(const std::string& who) {
  return "Nome do arquivo fora do padrão para o " + who +
         ".\rVerifique os prefixos e extensões de retorno, cadastrados no Banco.";
}

std::string layout_refusal(const std::string& who) {
  return "Layout \"CNAB240\" não disponível para " + who + ".";
}

Identity identity_of_bank_row(TF_ArquivoRetornoDetalhe& form) {
  db::Query& bank = form.qryBanco();
  const int code = static_cast<int>(bank.field("CODIGO_BANCO").as_int());
  const std::string name = bank.field("NOME").as_string();
  // The article is added for the layout message only, as the file-name message already has its own
  // "o".
  return bank_identity(code, name, "o " + name);
}

Identity bank_identity(int code, const std::string& name, const std::string& layout_name) {
  return {code, code, code, name_refusal(name),
          layout_name.empty() ? std::string() : layout_refusal(layout_name)};
}

const Layout& cnab400_layout(Cnab400Layout l) {
  auto* map = new RecordMap{cnab400_header(std::move(l.header_banks)),
                            400,
                            std::move(l.header_values),
                            {std::move(l.detail)}};
  auto* layout = new Layout{std::move(l.identity), {}, {}};
  // Stores the function, not its result, so the bank row is not read here.
  if (l.bank_row) layout->identity_from_form = identity_of_bank_row;
  // Each item points at the same map, so the items read the file alike.
  for (int item : l.items) layout->items.emplace_back(item, map);
  return *layout;
}

}  // namespace importers
