/*
 * Builds return layouts that differ from Bradesco's in a few places, by editing a copy of its
 * detail record: columns are dropped, slots moved, settlement codes or the motive table replaced.
 * The edited record then goes, with an identity or with bank_row, to cnab400_layout(), directly or
 * through on_bradesco_map(). A function-local static in each accessor keeps the result, so the
 * edits run once, on the first call, and later calls give the same layout. Edits have to be
 * finished before that hand-over.
 */
#include "importers/bradesco_layout.h"

#include <memory>

#include "importers/bradesco.h"
#include "importers/bradesco_layout_motivos.h"
#include "importers/factoring_motivos.h"
#include "importers/record_edits.h"

namespace importers::bradesco_layout {
namespace {

using Unless = DateFrom::Unless;

// A member's layout: its detail on the Bradesco record map, whose header's
// credit date is kept.
const Layout& on_bradesco_map(Identity identity, std::vector<int> items, DetailRecord detail) {
  // Only for members whose header date is at Bradesco's own position; the others call
  // cnab400_layout() themselves with header_date_at() or with no kept date.
  return cnab400_layout({.identity = std::move(identity),
                         .items = std::move(items),
                         .detail = std::move(detail),
                         .header_values = {bradesco::header_credit_date()}});
}

// The codes are occurrence numbers, as read into CODIGO_OCORRENCIA; the result takes the place of
// the default Settlement that Bradesco's detail carries.
Settlement on_occurrences(std::vector<int> codes) {
  return {false, std::move(codes)};
}

// The Bradesco detail without the portfolio (CARTEIRA_BANCO stays null).
DetailRecord without_portfolio(std::initializer_list<std::string> also = {}) {
  // detail() gives a new record on each call, so dropping columns here leaves Bradesco's own
  // layout and the other members as they were.
  DetailRecord d = bradesco::detail();
  drop_columns(d, {"CARTEIRA_BANCO"});
  for (const auto& c : also) drop_columns(d, {c});
  return d;
}

DetailRecord with_settlement(DetailRecord d, std::vector<int> codes) {
  d.settlement = on_occurrences(std::move(codes));
  return d;
}

// The credit date is the occurrence date, or the kept header date when blank.
CreditDate occurrence_date_credit() {
  return {{date_from(Slot::OccurrenceDate)}, {}, "data_credito"};
}

// The position varies, but the name stays "data_credito", because that is the name the CreditDate
// of each caller looks up.
HeaderValue header_date_at(Pos at) {
  return {{{{1, 2}, "02"}}, at, "data_credito"};
}

}  // namespace

const Layout& athena() {
  static const Layout& l = on_bradesco_map(bank_identity(237, "Banco Athena", "o Athena"), {1, 2},
                                           with_settlement(without_portfolio(), {6, 15, 17}));
  return l;
}

const Layout& bocombbm() {
  // The lambda gives room for several edits inside one static initializer. Its return type is
  // deduced, which would turn a plain reference into a copy of the Layout; std::cref keeps it
  // referring to the layout already built.
  static const Layout& l = [] {
    DetailRecord d = without_portfolio();
    move_slot(d, Slot::NossoNumero, {71, 12});  // with its check digit
    Identity id = bank_identity(107, "Banco Bocom BBM", "o Bocom BBM");
    // The identity keeps 107 as its bank number while the lookup uses 33, so the two are set
    // separately.
    id.lookup_bank = 33;
    return std::cref(on_bradesco_map(id, {1, 2}, d));
  }();
  return l;
}

const Layout& sulinvest() {
  static const Layout& l =
      on_bradesco_map(bank_identity(237, "Banco Bradesco", "o Bradesco"), {1},
                      with_settlement(without_portfolio({"DATA_OPERACAO"}), {6, 15, 17, 90, 92}));
  return l;
}

const Layout& vale_cred() {
  static const Layout& l =
      on_bradesco_map(bank_identity(237, "Factoring ValeCred", "a ValeCred"), {1},
                      with_settlement(without_portfolio({"DATA_OPERACAO"}), {6, 15, 17}));
  return l;
}

const Layout& qi_quata() {
  static const Layout& l = on_bradesco_map(bank_identity(329, "Banco QI SCD", "o Bradesco"), {1, 2},
                                           without_portfolio());
  return l;
}

const Layout& uy3() {
  static const Layout& l =
      on_bradesco_map(bank_identity(457, "Banco UY3", "o UY3"), {1, 2}, without_portfolio());
  return l;
}

const Layout& finaxis() {
  static const Layout& l = [] {
    DetailRecord d = without_portfolio();
    // Only the table changes; the splitting into two-character codes set by detail() stays. The
    // arrow needs motives to be filled already, which detail() does.
    d.motives->table = &finaxis_motivos();
    return std::cref(on_bradesco_map(bank_identity(94, "Banco Finaxis", "o Finaxis"), {1, 2}, d));
  }();
  return l;
}

const Layout& ouribank() {
  static const Layout& l = on_bradesco_map(bank_identity(712, "Banco Ouribank", "o Ouribank"),
                                           {1, 2}, without_portfolio());
  return l;
}

// Keeps the Bradesco detail whole, CARTEIRA_BANCO included, and gives no identity, setting
// bank_row in its place.
const Layout& generica() {
  static const Layout& l = cnab400_layout({.items = {1, 2},
                                           .detail = bradesco::detail(),
                                           .header_values = {bradesco::header_credit_date()},
                                           .bank_row = true});
  return l;
}

const Layout& sifra_opiniao() {
  static const Layout& l = [] {
    // VALOR_DESPESA is fed by two fields, at 176 and at 189; dropping the column by name covers
    // both, and no replacement is added here.
    DetailRecord d = without_portfolio({"DATA_OPERACAO", "VALOR_DESPESA"});
    // The slot goes because the credit rule set below reads the occurrence date and never this
    // slot.
    drop_slots(d, {Slot::CreditDate});
    move_slot(d, Slot::CompanyId, {18, 11});
    move_slot(d, Slot::NossoNumero, {127, 15});
    d.credit = occurrence_date_credit();
    return std::cref(
        cnab400_layout({.identity = bank_identity(348, "Banco Sifra/Opinião", "o Bradesco"),
                        .items = {1},
                        .detail = d,
                        .header_values = {header_date_at({126, 6})}}));
  }();
  return l;
}

const Layout& red_factoring() {
  static const Layout& l = [] {
    DetailRecord d = with_settlement(without_portfolio({"DATA_OPERACAO"}), {6, 15, 17});
    drop_slots(d, {Slot::CreditDate});
    // Only the line's own source changes: the fallback is still the header date at 380-385, kept
    // by on_bradesco_map().
    d.credit = occurrence_date_credit();
    return std::cref(on_bradesco_map(bank_identity(237, "Banco Bradesco", "o Bradesco"), {1}, d));
  }();
  return l;
}

const Layout& factoring_na() {
  static const Layout& l = [] {
    DetailRecord d =
        with_settlement(without_portfolio({"DATA_OPERACAO", "VALOR_DESPESA"}), {5, 36, 37, 53});
    drop_slots(d, {Slot::CompanyId});
    move_slot(d, Slot::NossoNumero, {63, 17});
    // Puts the column back with the charge at 176-188 alone, so the amount at 189-201 is no longer
    // added: 150 and 25 give 150, not 175. It has to follow the drop, which goes by name and would
    // take this field too.
    d.fields.push_back({{176, 13}, Rule::V, {to("VALOR_DESPESA")}});
    // "000000" at the credit date gives way to the occurrence date.
    d.credit = CreditDate{
        {date_from(Slot::CreditDate, Rule::D, Unless::Zeros), date_from(Slot::OccurrenceDate)},
        {date_from(Slot::OccurrenceDate)},
        "data_credito"};
    d.motives->table = &factoring_motivos();  // Factoring NA's texts are the shared ones
    return std::cref(
        cnab400_layout({.identity = bank_identity(237, "Banco Bradesco", "o Factoring NA"),
                        .items = {1},
                        .detail = d,
                        .header_values = {header_date_at({296, 6})}}));
  }();
  return l;
}

const Layout& bmp() {
  static const Layout& l = [] {
    DetailRecord d = without_portfolio();
    // The seu número is the title key alone; it carries no account key.
    drop_slots(d, {Slot::AccountKey});
    // Widens the key from 48-62 to 38-62, the same characters that SEU_NUMERO takes as text.
    move_slot(d, Slot::TitleKey, {38, 25});
    d.motives->table = &bmp_motivos();
    return std::cref(
        on_bradesco_map(bank_identity(274, "Banco BMP Money Plus", "o BMP Money Plus"), {1, 2}, d));
  }();
  return l;
}

const Layout& bocombbm107() {
  static const Layout& l = [] {
    DetailRecord d = without_portfolio({"VALOR_DESPESA"});
    move_slot(d, Slot::NossoNumero, {63, 11});
    move_slot(d, Slot::MotiveField, {378, 8});  // four codes
    move_slot(d, Slot::CreditDate, {386, 6});
    // Reads 18-37, which overlaps the company id at 21-37; both are taken from the same
    // characters.
    d.fields.push_back({{18, 20}, Rule::T, {to("IDENTIFICACAO_EMPRESA")}});
    d.fields.push_back({{176, 13}, Rule::V, {to("VALOR_DESPESA")}});
    d.fields.push_back({{267, 13}, Rule::V, {to("VALOR_ENCARGOS")}});
    // Replaces Bradesco's rule, which names "data_credito": this layout keeps no header value, so
    // nothing would be stored under that name.
    d.credit = CreditDate{};
    d.motives->table = &bocombbm107_motivos();
    return std::cref(cnab400_layout({.items = {1, 2}, .detail = d, .bank_row = true}));
  }();
  return l;
}

}  // namespace importers::bradesco_layout
