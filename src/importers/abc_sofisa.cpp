/*
 * Derives its layouts by editing copies of the third Fibra detail: abc_detail makes the common
 * base and sofisa_of edits that further. Each public function keeps its layout in a local static,
 * so it is put together once.
 */
#include "importers/abc_sofisa.h"

#include "importers/abc_brasil_motivos.h"
#include "importers/fibra.h"
#include "importers/record_edits.h"

namespace importers::abc_sofisa {
namespace {

DetailRecord abc_detail() {
  DetailRecord d = fibra::detail_v3();
  // The inherited targets go first, so that the field at 95-107 below is what fills both the
  // column and the search slot.
  drop_columns(d, {"NOSSO_NUMERO"});
  drop_slots(d, {Slot::NossoNumero});
  d.fields.push_back({{63, 8}, Rule::T, {to("NOSSO_NUMERO_CORRESPONDENTE")}});
  d.fields.push_back({{95, 13}, Rule::T, {to("NOSSO_NUMERO"), to(Slot::NossoNumero)}});
  d.fields.push_back({{267, 13}, Rule::V, {to("VALOR_ENCARGOS")}});
  // Only the table is replaced, so the Fibra detail must already carry its motives.
  d.motives->table = &abc_brasil_motivos();
  return d;
}

// Sofisa: records "1", "7" and "8" read alike; the company identification
// kept as its number; no charges; CODIGO_EMPRESA_BANCO untouched.
const Layout& sofisa_of(Pos correspondent) {
  DetailRecord d = abc_detail();
  drop_columns(d, {"CODIGO_EMPRESA_BANCO", "VALOR_ENCARGOS", "IDENTIFICACAO_EMPRESA"});
  d.fields.push_back({{18, 20}, Rule::NT, {to("IDENTIFICACAO_EMPRESA")}});
  // Both Sofisa versions start this number at 63: length 8 reads 63-70, length 11 reads 63-73.
  for (auto& f : d.fields)
    for (const auto& t : f.targets)
      if (t.column == "NOSSO_NUMERO_CORRESPONDENTE") f.at = correspondent;
  d.motives->table = &sofisa_motivos();
  return cnab400_only(637, "Sofisa", "o Sofisa", for_record_types(d, {"1", "7", "8"}));
}

}  // namespace

const Layout& abc_brasil() {
  static const Layout& l = cnab400_only(246, "Abc Brasil", "o Abc Brasil", {abc_detail()});
  return l;
}

const Layout& sofisa() {
  static const Layout& l = sofisa_of({63, 8});
  return l;
}

const Layout& sofisa_v2() {
  static const Layout& l = sofisa_of({63, 11});
  return l;
}

}  // namespace importers::abc_sofisa
