#include "importers/itau_layout.h"

#include "importers/cruzeiro_trend.h"
#include "importers/detail_fields.h"
#include "importers/error_log.h"
#include "importers/hsbc_motivos.h"
#include "importers/itau_motivos.h"
#include "importers/record_edits.h"

namespace importers::itau_layout {
namespace {

const char* const kNotRegistered = "TÍTULO NÃO REGISTRADO NO SISTEMA";

// The Itaú detail: seu número as account and title keys at 38-62, the
// company's document number at 117, the amount paid with the expenses added.
DetailRecord detail() {
  DetailRecord d;
  d.line = {{{1, 1}, "1"}};
  d.fields = {
      // pos len  rule     target
      {{18, 12}, Rule::T, {to(Slot::CompanyId)}},
      {{24, 5}, Rule::N, {to(Slot::AccountNumber)}},
      {{38, 10}, Rule::N, {to(Slot::AccountKey)}},
      {{48, 15}, Rule::N, {to(Slot::TitleKey)}},
      {{63, 8}, Rule::T, {to("NOSSO_NUMERO"), to(Slot::NossoNumero)}},
      {{109, 2}, Rule::N, {to("CODIGO_OCORRENCIA")}},
      {{111, 6}, Rule::D, {to("DATA_MOVIMENTO"), to("DATA_OPERACAO")}},
      {{111, 6}, Rule::T, {to(Slot::OccurrenceDate)}},
      {{117, 10}, Rule::T, {to("SEU_NUMERO")}},
      {{241, 13}, Rule::V, {to("VALOR_DESCONTO")}},
      {{176, 13}, Rule::V, {to("VALOR_DESPESA")}},
      {{254, 13}, Rule::V, {to("VALOR_PAGO")}},
      {{296, 6}, Rule::T, {to(Slot::CreditDate)}},
      {{378, 8}, Rule::T, {to(Slot::MotiveField)}},  // four codes
      {{395, 6}, Rule::N, {to("LINHA")}},
  };
  d.credit = CreditDate{};
  d.motives = Motives{two_character_codes, &itau_motivos()};
  d.settlement = Settlement{};
  d.after_fields = paid_with_expenses;
  return d;
}

// An instruction the bank rejected because it has no such title (occurrence
// 16, motive text led by that code's text) goes to the error log.
DetailRecord logging_rejections(DetailRecord d) {
  d.after_post = error_log_row(
      [](db::ClientDataSet& row) {
        return row.field("CODIGO_OCORRENCIA").as_string() == "16" &&
               row.field("MOTIVO_REJEICAO").as_string().starts_with(kNotRegistered);
      },
      "Instrução Rejeitada! Verifique se ela foi registrada no Banco e em caso afirmativo, "
      "corrija antes de Processar! ");
  return d;
}

// The amount paid alone, without the expenses.
DetailRecord paid_alone(DetailRecord d) {
  d.after_fields = {};
  return d;
}

// The Pine shape: the amount paid alone, no operation date, discount or
// account number; the credit date of the line, or the occurrence date for a
// caucionada account.
DetailRecord pine_shape() {
  DetailRecord d = paid_alone(detail());
  drop_columns(d, {"DATA_OPERACAO", "VALOR_DESCONTO"});
  drop_slots(d, {Slot::AccountNumber});
  d.credit = CreditDate{{date_from(Slot::CreditDate)}, {date_from(Slot::OccurrenceDate)}};
  return d;
}

Settlement on_occurrences(std::vector<int> codes) {
  return {false, std::move(codes)};
}

// The HSBC detail: the whole seu número kept, the occurrence date as credit
// date, one motive code at 302.
DetailRecord hsbc_detail() {
  DetailRecord d = paid_alone(detail());
  drop_columns(d, {"DATA_OPERACAO", "VALOR_DESCONTO", "SEU_NUMERO"});
  drop_slots(d, {Slot::CompanyId, Slot::CreditDate});
  d.fields.push_back({{38, 25}, Rule::T, {to("SEU_NUMERO")}});
  move_slot(d, Slot::AccountNumber, {25, 11});
  move_slot(d, Slot::NossoNumero, {63, 11});
  move_slot(d, Slot::MotiveField, {302, 2});
  // The account is not looked up by a company identification of the file.
  d.before_searches = [](const Import&, Line& line) { line.set_slot(Slot::CompanyId, "0"); };
  d.credit = CreditDate{{date_from(Slot::OccurrenceDate)}};
  d.motives->table = &hsbc_motivos();
  return d;
}

// Kobold's detail, on TrendBank's layout: the company at 23-30, the keys,
// nosso número and occurrence where TrendBank reads them, the amounts at
// 227-265 with the two discounts added, one motive code at 302-305.
DetailRecord kobold_detail() {
  DetailRecord d;
  d.line = {{{1, 1}, "1"}};
  d.fields = cruzeiro_trend::on_trend_layout({
      // pos len  rule     target
      {{23, 8}, Rule::T, {to(Slot::CompanyId)}},
      {{139, 10}, Rule::T, {to("SEU_NUMERO")}},
      {{279, 6}, Rule::T, {to(Slot::CreditDate)}},
      {{302, 4}, Rule::T, {to(Slot::MotiveField)}},
      {{395, 6}, Rule::N, {to("LINHA")}},
      // Read after the sequence: a line cut short is reported at the first
      // numeric field, in this order, that it does not reach.
      {{227, 13}, Rule::V, {to("VALOR_DESCONTO")}},
      {{240, 13}, Rule::V, {add_to("VALOR_DESCONTO")}},
      {{253, 13}, Rule::V, {to("VALOR_PAGO")}},
  });
  // No expenses are charged.
  d.after_fields = [](Import& im, Line&) { im.form.cdsRetorno().field("VALOR_DESPESA") = 0; };
  d.credit = CreditDate{};
  d.motives = Motives{one_code, &kobold_motivos()};
  d.settlement = on_occurrences({6, 10, 66});
  return d;
}

}  // namespace

// The Itaú manual fixes the bank's code in the header.
const Layout& jan00() {
  static const Layout& l = cnab400_layout(
      {bank_identity(341, "Banco Itaú", "o Itaú"), {1, 2}, logging_rejections(detail()), {341}});
  return l;
}

const Layout& novo_cnab400() {
  static const Layout& l = cnab400_layout(
      {bank_identity(341, "Banco Itaú", "o Itaú"), {1}, logging_rejections(detail()), {341}});
  return l;
}

const Layout& c6bank() {
  static const Layout& l = [] {
    DetailRecord d = logging_rejections(detail());
    move_slot(d, Slot::NossoNumero, {63, 11});
    move_slot(d, Slot::MotiveField, {378, 16});  // eight codes
    return std::cref(cnab400_layout({bank_identity(336, "Banco C6 Bank", "o C6Bank"), {1, 2}, d}));
  }();
  return l;
}

const Layout& voiter() {
  static const Layout& l = [] {
    DetailRecord d = detail();
    d.motives->table = &voiter_motivos();
    return std::cref(cnab400_layout({bank_identity(653, "Banco Voiter", "o Voiter"), {1}, d}));
  }();
  return l;
}

const Layout& pine() {
  static const Layout& l = [] {
    DetailRecord d = pine_shape();
    drop_columns(d, {"VALOR_DESPESA"});
    move_slot(d, Slot::CompanyId, {18, 20});
    move_slot(d, Slot::NossoNumero, {63, 14});
    move_slot(d, Slot::MotiveField, {302, 50});  // twenty-five codes
    move_slot(d, Slot::CreditDate, {386, 6});
    d.fields.push_back({{189, 13}, Rule::V, {to("VALOR_DESPESA")}});
    d.motives->table = &pine_motivos();
    return std::cref(cnab400_layout({bank_identity(643, "Banco Pine S/A", "o Pine S/A"), {1}, d}));
  }();
  return l;
}

const Layout& ubs_pactual() {
  static const Layout& l = [] {
    DetailRecord d = pine_shape();
    d.settlement = on_occurrences({6, 8});
    return std::cref(
        cnab400_layout({bank_identity(208, "Banco Ubs Pactual", "o Ubs Pactual"), {1}, d}));
  }();
  return l;
}

const Layout& kobold() {
  static const Layout& l = [] {
    Identity id = bank_identity(341, "", "o Kobold");
    id.name_refusal =
        "Nome do arquivo fora do padrão para o Banco Itaú .\rVerifique os prefixos e extensões "
        "de retorno, cadastrados no Banco ou na Conta.";
    return std::cref(cnab400_layout({id, {1}, kobold_detail()}));
  }();
  return l;
}

const Layout& hsbc() {
  static const Layout& l =
      cnab400_layout({bank_identity(399, "Banco HSBC", "o HSBC"), {1}, hsbc_detail(), {399}});
  return l;
}

const Layout& unibanco() {
  static const Layout& l = [] {
    DetailRecord d = hsbc_detail();
    d.cleared = {"CODIGO_EMPRESA_BANCO"};
    d.before_searches = {};
    drop_slots(d, {Slot::AccountNumber});
    move_slot(d, Slot::CompanyId, {18, 11});
    move_slot(d, Slot::NossoNumero, {63, 10});
    move_slot(d, Slot::MotiveField, {380, 6});  // three codes
    d.fields.push_back({{189, 13}, Rule::V, {add_to("VALOR_DESPESA")}});
    d.motives->table = &unibanco_motivos();
    return std::cref(cnab400_layout({bank_identity(409, "Banco Unibanco", "o Unibanco"), {1}, d}));
  }();
  return l;
}

}  // namespace importers::itau_layout
