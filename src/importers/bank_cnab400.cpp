#include "importers/bank_cnab400.h"

#include "importers/daycoval_motivos.h"
#include "importers/industrial_motivos.h"
#include "importers/indusval_motivos.h"
#include "importers/record_edits.h"
#include "importers/safra_motivos.h"

namespace importers::bank_cnab400 {
namespace {

// The Industrial do Brasil detail: the whole seu número kept, a second nosso
// número tried when the first finds no title, one motive code at 87.
DetailRecord detail() {
  DetailRecord d;
  d.line = {{{1, 1}, "1"}};
  d.fields = {
      // pos len  rule     target
      {{18, 20}, Rule::T, {to(Slot::CompanyId)}},
      {{38, 25}, Rule::T, {to("SEU_NUMERO")}},
      {{38, 10}, Rule::N, {to(Slot::AccountKey)}},
      {{48, 15}, Rule::N, {to(Slot::TitleKey)}},
      {{127, 8}, Rule::T, {to("NOSSO_NUMERO"), to(Slot::NossoNumero)}},
      {{63, 10}, Rule::T, {to(Slot::NossoNumeroAlone)}},
      {{109, 2}, Rule::N, {to("CODIGO_OCORRENCIA")}},
      {{111, 6}, Rule::D, {to("DATA_MOVIMENTO")}},
      {{111, 6}, Rule::T, {to(Slot::OccurrenceDate)}},
      {{176, 13}, Rule::V, {to("VALOR_DESPESA")}},
      {{254, 13}, Rule::V, {to("VALOR_PAGO")}},
      {{386, 6}, Rule::T, {to(Slot::CreditDate)}},
      {{87, 2}, Rule::T, {to(Slot::MotiveField)}},
      {{395, 6}, Rule::N, {to("LINHA")}},
  };
  d.title_second_way = true;
  d.second_way_column = "NOSSO_NUMERO";
  d.credit = CreditDate{};
  d.motives = Motives{two_character_codes, &industrial_motivos()};
  d.settlement = Settlement{};
  return d;
}

// The detail with one nosso número only, read at `at`.
DetailRecord one_nosso_numero(Pos at) {
  DetailRecord d = detail();
  d.title_second_way = false;
  d.second_way_column.clear();
  drop_slots(d, {Slot::NossoNumeroAlone});
  move_slot(d, Slot::NossoNumero, at);
  return d;
}

// The credit date is the occurrence date.
void credit_on_occurrence_date(DetailRecord& d) {
  drop_slots(d, {Slot::CreditDate});
  d.credit = CreditDate{{date_from(Slot::OccurrenceDate)}};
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

DetailRecord safra_detail() {
  DetailRecord d = one_nosso_numero({63, 8});
  d.cleared = {"CODIGO_EMPRESA_BANCO"};
  move_slot(d, Slot::CompanyId, {18, 14});
  move_slot(d, Slot::CreditDate, {296, 6});
  move_slot(d, Slot::MotiveField, {105, 3});  // one code of three characters
  expenses_added_from_189(d);
  d.motives = Motives{one_code, &safra_motivos()};
  return d;
}

DetailRecord daycoval_detail() {
  DetailRecord d = one_nosso_numero({63, 8});
  d.fields.push_back({{18, 20}, Rule::NT, {to("CODIGO_EMPRESA_BANCO")}});  // all 20 digits
  credit_on_occurrence_date(d);
  move_slot(d, Slot::MotiveField, {378, 8});  // four codes
  d.motives->table = &daycoval_motivos();
  return d;
}

}  // namespace

const Layout& industrial_brasil() {
  static const Layout& l = cnab400_layout({banco(604, "Industrial do Brasil"), {1}, detail()});
  return l;
}

const Layout& banestes() {
  static const Layout& l = [] {
    DetailRecord d = one_nosso_numero({127, 8});
    credit_on_occurrence_date(d);
    // The motive field would be the occurrence code itself: no motive is read.
    drop_slots(d, {Slot::MotiveField});
    d.motives = no_motives();
    return std::cref(cnab400_layout({banco(21, "Banestes"), {1}, d}));
  }();
  return l;
}

const Layout& rendimento() {
  static const Layout& l = [] {
    DetailRecord d = one_nosso_numero({95, 13});
    d.cleared = {"CODIGO_EMPRESA_BANCO"};
    d.fields.push_back({{31, 6}, Rule::N, {to(Slot::AccountNumber)}});
    expenses_added_from_189(d);
    move_slot(d, Slot::MotiveField, {378, 8});  // four codes
    d.motives->table = &rendimento_motivos();
    Identity id = banco(633, "Rendimento");
    id.layout_refusal = layout_refusal("o Rendimento");
    return std::cref(cnab400_layout({id, {1}, d}));
  }();
  return l;
}

const Layout& paulista() {
  static const Layout& l = [] {
    DetailRecord d = one_nosso_numero({59, 11});
    drop_columns(d, {"SEU_NUMERO"});
    d.fields.push_back({{38, 21}, Rule::T, {to("SEU_NUMERO")}});
    move_slot(d, Slot::CompanyId, {18, 14});
    move_slot(d, Slot::AccountKey, {38, 8});
    move_slot(d, Slot::TitleKey, {46, 13});
    move_slot(d, Slot::CreditDate, {296, 6});
    // From occurrence 50 on, the occurrence code is the motive's own code.
    move_slot(d, Slot::MotiveField, {109, 2});
    operation_date(d);
    d.motives->table = &paulista_motivos();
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
  static const Layout& l = cnab400_layout({banco(707, "Daycoval"), {1}, daycoval_detail()});
  return l;
}

const Layout& daycoval_102018() {
  static const Layout& l = [] {
    DetailRecord d = daycoval_detail();
    drop_columns(d, {"NOSSO_NUMERO"});
    d.fields.push_back({{63, 8}, Rule::T, {to("NOSSO_NUMERO_CORRESPONDENTE")}});
    d.fields.push_back({{95, 13}, Rule::T, {to("NOSSO_NUMERO")}});
    move_slot(d, Slot::NossoNumero, {95, 13});
    operation_date(d);
    return std::cref(cnab400_layout({banco(707, "Daycoval"), {1}, d}));
  }();
  return l;
}

const Layout& indusval() {
  static const Layout& l = [] {
    DetailRecord d = one_nosso_numero({63, 20});
    d.cleared = {"CODIGO_EMPRESA_BANCO"};
    d.fields.push_back({{18, 20}, Rule::T, {to("IDENTIFICACAO_EMPRESA")}});
    move_slot(d, Slot::CreditDate, {315, 6});
    move_slot(d, Slot::MotiveField, {334, 2});
    d.motives->table = &indusval_motivos();
    return std::cref(cnab400_layout({bank_identity(653, "Indusval", "o Indusval"), {1}, d}));
  }();
  return l;
}

}  // namespace importers::bank_cnab400
