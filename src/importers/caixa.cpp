#include "importers/caixa.h"

#include "importers/caixa_motivos.h"
#include "importers/record_edits.h"

namespace importers::caixa {
namespace {

const char* const kHeaderAccount = "conta_cabecalho";

// What the two versions read differently.
struct Version {
  Pos header_account;  // the beneficiary code in the header "0"
  Pos company_id;
  bool operation_date;  // DATA_OPERACAO := DATA_MOVIMENTO
};

RecordMap record_map(const Version& v) {
  DetailRecord d;
  d.line = {{{1, 1}, "1"}};
  d.fields = {
      {{117, 10}, Rule::T, {to("SEU_NUMERO")}},  // document number
      {{117, 10}, Rule::N, {to(Slot::TitleKey)}},
      {{57, 17}, Rule::T, {to("NOSSO_NUMERO"), to(Slot::NossoNumero)}},
      {v.company_id, Rule::T, {to(Slot::CompanyId)}},
      {{109, 2}, Rule::N, {to("CODIGO_OCORRENCIA")}},
      {{111, 6}, Rule::D, {to("DATA_MOVIMENTO")}},
      {{176, 13}, Rule::V, {to("VALOR_DESPESA")}},
      {{241, 13}, Rule::V, {to("VALOR_DESCONTO")}},
      {{254, 13}, Rule::V, {to("VALOR_PAGO")}},
      {{294, 6}, Rule::T, {to(Slot::CreditDate)}},
      {{80, 3}, Rule::T, {to(Slot::MotiveField)}},
      {{395, 6}, Rule::N, {to("LINHA")}},
  };
  if (v.operation_date) d.fields.push_back({{111, 6}, Rule::D, {to("DATA_OPERACAO")}});
  // The account is found by the header's number, never by a key.
  d.before_searches = [](const Import& im, Line& line) {
    line.set_slot(Slot::AccountNumber, im.kept_value(kHeaderAccount));
  };
  d.credit = CreditDate{};
  d.motives = Motives{last_two_of_three, &caixa_motivos()};
  d.settlement = Settlement{};
  RecordMap map{cnab400_header({104}), 400, {}, {d}};
  map.first_pass = {{{{{1, 1}, "0"}}, v.header_account, kHeaderAccount}};
  return map;
}

Identity identity() {
  return bank_identity(104, "Banco Caixa", "o banco Caixa");
}

}  // namespace

const Layout& v1() {
  // The header's 6-10 lie inside "RETORNO": the beneficiary code is read at
  // 31-36, as the second version reads it.
  static const RecordMap map = record_map({{31, 6}, {22, 6}, false});
  static const Layout& layout = cnab400_only(identity(), map);
  return layout;
}

const Layout& v2() {
  static const RecordMap map = record_map({{31, 7}, {21, 7}, true});
  static const Layout& layout = cnab400_only(identity(), map);
  return layout;
}

}  // namespace importers::caixa
