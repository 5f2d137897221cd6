#include "importers/rural_nordeste.h"

#include "importers/record_edits.h"
#include "importers/rural_motivos.h"

namespace importers::rural_nordeste {
namespace {

// What the two read alike: seu número 38-62 with the account key at 38-47
// and the title key at 48-62, the nosso número from 63, the occurrence and
// its date, expenses, paid, credit date and sequence.
DetailRecord detail(Pos nosso_numero) {
  DetailRecord d;
  d.line = {{{1, 1}, "1"}};
  d.fields = {
      {nosso_numero, Rule::T, {to("NOSSO_NUMERO"), to(Slot::NossoNumero)}},
      {{109, 2}, Rule::N, {to("CODIGO_OCORRENCIA")}},
      {{111, 6}, Rule::D, {to("DATA_MOVIMENTO")}},
      {{176, 13}, Rule::V, {to("VALOR_DESPESA")}},
      {{254, 13}, Rule::V, {to("VALOR_PAGO")}},
      {{296, 6}, Rule::T, {to(Slot::CreditDate)}},
      {{395, 6}, Rule::N, {to("LINHA")}},
  };
  read_seu_numero_with_keys(d);
  d.credit = CreditDate{};
  d.motives = no_motives();
  d.settlement = Settlement{};
  return d;
}

}  // namespace

const Layout& rural() {
  static const Layout& l = []() -> const Layout& {
    DetailRecord d = detail({63, 7});
    d.fields.push_back({{18, 14}, Rule::T, {to(Slot::CompanyId)}});
    d.fields.push_back({{334, 61}, Rule::T, {to(Slot::MotiveField)}});
    d.motives = Motives{flag_positions, &rural_motivos()};
    return cnab400_only(453, "Rural", "o Rural", {d});
  }();
  return l;
}

const Layout& banco_nordeste() {
  static const Layout& l = []() -> const Layout& {
    // The company is searched by the seu número itself.
    DetailRecord d = detail({63, 8});
    d.cleared = {"CODIGO_EMPRESA_BANCO"};
    d.fields.push_back({{38, 25}, Rule::T, {to(Slot::CompanyId)}});
    d.fields.push_back({{24, 7}, Rule::N, {to(Slot::AccountNumber)}});
    d.fields.push_back({{189, 13}, Rule::V, {add_to("VALOR_DESPESA")}});
    // The return header carries the bank's code 004 at 77-79.
    return cnab400_layout({{4, 4, 4, name_refusal("Banco Nordeste"),
                            "Layout \"CNAB240\" não disponível para o Banco Nordeste"},
                           {1},
                           d,
                           {4}});
  }();
  return l;
}

}  // namespace importers::rural_nordeste
