#include "importers/bank_cnab400.h"

#include <optional>

#include "importers/daycoval_motivos.h"
#include "importers/industrial_motivos.h"
#include "importers/indusval_motivos.h"
#include "importers/record_edits.h"
#include "importers/safra_motivos.h"

namespace importers::bank_cnab400 {
namespace {

// Where a bank's detail carries what each bank of this file reads at a place
// of its own.
struct Places {
  Pos company_id = {18, 20};             // the company identification for the account search
  Pos nosso_numero;                      // NOSSO_NUMERO, by which the title is searched
  std::optional<Pos> credit_date = {};   // none: the credit date is the occurrence date
  std::optional<Pos> motive_field = {};  // none: no motive is read
};

// The detail the banks of this file share: the company identification, the
// whole seu número at 38-62 with the account key at 38-47 and the title key at
// 48-62, the nosso número, the occurrence at 109-110 and its date at 111-116,
// expenses at 176-188, the amount paid at 254-266, the credit date, the motive
// field and the sequence at 395-400; settled by the bank's instruction table.
DetailRecord detail(const Places& at, Motives motives) {
  DetailRecord d;
  d.line = {{{1, 1}, "1"}};
  d.fields = {
      // pos len  rule     target
      {at.company_id, Rule::T, {to(Slot::CompanyId)}},
      {{38, 25}, Rule::T, {to("SEU_NUMERO")}},
      {{38, 10}, Rule::N, {to(Slot::AccountKey)}},
      {{48, 15}, Rule::N, {to(Slot::TitleKey)}},
      {at.nosso_numero, Rule::T, {to("NOSSO_NUMERO"), to(Slot::NossoNumero)}},
      {{109, 2}, Rule::N, {to("CODIGO_OCORRENCIA")}},
      {{111, 6}, Rule::D, {to("DATA_MOVIMENTO")}},
      {{111, 6}, Rule::T, {to(Slot::OccurrenceDate)}},
      {{176, 13}, Rule::V, {to("VALOR_DESPESA")}},
      {{254, 13}, Rule::V, {to("VALOR_PAGO")}},
  };
  if (at.credit_date) d.fields.push_back({*at.credit_date, Rule::T, {to(Slot::CreditDate)}});
  if (at.motive_field) d.fields.push_back({*at.motive_field, Rule::T, {to(Slot::MotiveField)}});
  d.fields.push_back({{395, 6}, Rule::N, {to("LINHA")}});
  d.credit = at.credit_date ? CreditDate{} : CreditDate{{date_from(Slot::OccurrenceDate)}};
  d.motives = std::move(motives);
  d.settlement = Settlement{};
  return d;
}

void expenses_added_from_189(DetailRecord& d) {
  d.fields.push_back({{189, 13}, Rule::V, {add_to("VALOR_DESPESA")}});
}

void operation_date(DetailRecord& d) {
  d.fields.push_back({{111, 6}, Rule::D, {to("DATA_OPERACAO")}});
}

Identity banco(int code, const std::string& name) {
  return bank_identity(code, "Banco " + name, "o Banco " + name);
}

// Safra's detail: one motive code of three characters at 105-107, other
// charges at 189-201 added to the expenses.
DetailRecord safra_detail() {
  DetailRecord d = detail({.company_id = {18, 14},
                           .nosso_numero = {63, 8},
                           .credit_date = Pos{296, 6},
                           .motive_field = Pos{105, 3}},
                          Motives{one_code, &safra_motivos()});
  d.cleared = {"CODIGO_EMPRESA_BANCO"};
  expenses_added_from_189(d);
  return d;
}

// Daycoval's detail with the nosso número at `nosso_numero`: the credit date
// is the occurrence date, four motive codes at 378-385, the company code all
// 20 digits of 18-37.
DetailRecord daycoval_detail(Pos nosso_numero) {
  DetailRecord d = detail({.nosso_numero = nosso_numero, .motive_field = Pos{378, 8}},
                          Motives{two_character_codes, &daycoval_motivos()});
  d.fields.push_back({{18, 20}, Rule::NT, {to("CODIGO_EMPRESA_BANCO")}});
  return d;
}

}  // namespace

// Industrial do Brasil: a second nosso número at 63-72 tried when the first
// finds no title, and kept as NOSSO_NUMERO then; one motive code at 87-88.
const Layout& industrial_brasil() {
  static const Layout& l = [] {
    DetailRecord d =
        detail({.nosso_numero = {127, 8}, .credit_date = Pos{386, 6}, .motive_field = Pos{87, 2}},
               Motives{two_character_codes, &industrial_motivos()});
    d.fields.push_back({{63, 10}, Rule::T, {to(Slot::NossoNumeroAlone)}});
    d.title_second_way = true;
    d.second_way_column = "NOSSO_NUMERO";
    return std::cref(cnab400_layout({banco(604, "Industrial do Brasil"), {1}, d}));
  }();
  return l;
}

const Layout& banestes() {
  // The motive field would be the occurrence code itself: no motive is read.
  static const Layout& l = cnab400_layout(
      {banco(21, "Banestes"), {1}, detail({.nosso_numero = {127, 8}}, no_motives())});
  return l;
}

const Layout& rendimento() {
  static const Layout& l = [] {
    // Four motive codes at 378-385; the account number at 31-36.
    DetailRecord d =
        detail({.nosso_numero = {95, 13}, .credit_date = Pos{386, 6}, .motive_field = Pos{378, 8}},
               Motives{two_character_codes, &rendimento_motivos()});
    d.cleared = {"CODIGO_EMPRESA_BANCO"};
    d.fields.push_back({{31, 6}, Rule::N, {to(Slot::AccountNumber)}});
    expenses_added_from_189(d);
    Identity id = banco(633, "Rendimento");
    id.layout_refusal = layout_refusal("o Rendimento");
    return std::cref(cnab400_layout({id, {1}, d}));
  }();
  return l;
}

const Layout& paulista() {
  static const Layout& l = [] {
    // From occurrence 50 on, the occurrence code is the motive's own code.
    DetailRecord d = detail({.company_id = {18, 14},
                             .nosso_numero = {59, 11},
                             .credit_date = Pos{296, 6},
                             .motive_field = Pos{109, 2}},
                            Motives{two_character_codes, &paulista_motivos()});
    // The seu número is 38-58: the account key at 38-45, the title key at 46-58.
    drop_columns(d, {"SEU_NUMERO"});
    d.fields.push_back({{38, 21}, Rule::T, {to("SEU_NUMERO")}});
    move_slot(d, Slot::AccountKey, {38, 8});
    move_slot(d, Slot::TitleKey, {46, 13});
    operation_date(d);
    return std::cref(cnab400_layout({banco(611, "Paulista"), {1}, d}));
  }();
  return l;
}

// The Safra manual fixes the bank's code in the header.
const Layout& safra() {
  static const Layout& l =
      cnab400_layout({bank_identity(422, "Banco Safra", "o Safra"), {1}, safra_detail(), {422}});
  return l;
}

const Layout& safra_v1() {
  static const Layout& l = [] {
    DetailRecord d = safra_detail();
    operation_date(d);
    return std::cref(cnab400_layout({bank_identity(422, "Banco Safra", "o Safra"), {1}, d, {422}}));
  }();
  return l;
}

const Layout& daycoval() {
  static const Layout& l = cnab400_layout({banco(707, "Daycoval"), {1}, daycoval_detail({63, 8})});
  return l;
}

// The nosso número at 95-107, the correspondent's at 63-70.
const Layout& daycoval_102018() {
  static const Layout& l = [] {
    DetailRecord d = daycoval_detail({95, 13});
    d.fields.push_back({{63, 8}, Rule::T, {to("NOSSO_NUMERO_CORRESPONDENTE")}});
    operation_date(d);
    return std::cref(cnab400_layout({banco(707, "Daycoval"), {1}, d}));
  }();
  return l;
}

// Indusval: the company identification also kept, the credit date at 315-320,
// one motive code at 334-335.
const Layout& indusval() {
  static const Layout& l = [] {
    DetailRecord d =
        detail({.nosso_numero = {63, 20}, .credit_date = Pos{315, 6}, .motive_field = Pos{334, 2}},
               Motives{two_character_codes, &indusval_motivos()});
    d.cleared = {"CODIGO_EMPRESA_BANCO"};
    d.fields.push_back({{18, 20}, Rule::T, {to("IDENTIFICACAO_EMPRESA")}});
    return std::cref(cnab400_layout({bank_identity(653, "Indusval", "o Indusval"), {1}, d}));
  }();
  return l;
}

}  // namespace importers::bank_cnab400
