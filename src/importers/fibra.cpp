/*
 * Builds the record maps of three layout versions by editing copies: the third starts from the
 * first version's detail, the fourth from the third's. A change to the first detail therefore
 * reaches the later ones unless they override that field.
 */
#include "importers/fibra.h"

#include "importers/fibra_motivos.h"
#include "importers/record_edits.h"

namespace importers::fibra {

DetailRecord detail() {
  DetailRecord d;
  d.line = {{{1, 1}, "1"}};
  d.fields = {
      {{18, 0}, Rule::T, {to("CODIGO_EMPRESA_BANCO")}},  // the empty text
      {{18, 12}, Rule::T, {to("IDENTIFICACAO_EMPRESA"), to(Slot::CompanyId)}},
      {{63, 8}, Rule::T, {to("NOSSO_NUMERO"), to(Slot::NossoNumero)}},
      {{109, 2}, Rule::N, {to("CODIGO_OCORRENCIA")}},
      {{111, 6}, Rule::D, {to("DATA_MOVIMENTO")}},
      {{176, 13}, Rule::V, {to("VALOR_DESPESA")}},
      {{254, 13}, Rule::V, {to("VALOR_PAGO")}},
      {{296, 6}, Rule::T, {to(Slot::CreditDate)}},
      {{302, 20}, Rule::T, {to(Slot::MotiveField)}},
      {{395, 6}, Rule::N, {to("LINHA")}},
  };
  read_seu_numero_with_keys(d);
  // The default rule has one candidate, the CreditDate slot read as ddmmyy, so a version may move
  // the slot and keep the rule.
  d.credit = CreditDate{};
  d.motives = Motives{two_character_codes, &fibra_motivos()};
  d.settlement = Settlement{};
  return d;
}

DetailRecord detail_v3() {
  DetailRecord d = detail();
  move_slot(d, Slot::CompanyId, {18, 20});
  d.fields.push_back({{108, 1}, Rule::N, {to("CARTEIRA_BANCO"), to(Slot::Portfolio)}});
  d.fields.push_back({{111, 6}, Rule::D, {to("DATA_OPERACAO")}});
  move_slot(d, Slot::CreditDate, {386, 6});
  move_slot(d, Slot::MotiveField, {378, 8});
  // Only the table changes; the two-character splitter stays, so the 8-byte field holds up to four
  // codes where the first version's 20 bytes held ten. The motives must already be set by
  // detail().
  d.motives->table = &fibra_v3_motivos();
  return d;
}

const Layout& v1() {
  static const Layout& l = cnab400_only(224, "Fibra", "o Fibra", {detail()});
  return l;
}

const Layout& v3() {
  static const Layout& l = cnab400_only(224, "Fibra", "o Fibra", {detail_v3()});
  return l;
}

const Layout& v4() {
  static const Layout& l = []() -> const Layout& {
    DetailRecord d = detail_v3();
    // Three more bytes than the third version: 63-73 instead of 63-70.
    move_slot(d, Slot::NossoNumero, {63, 11});
    return cnab400_only(224, "Fibra", "o Fibra", {std::move(d)});
  }();
  return l;
}

}  // namespace importers::fibra
