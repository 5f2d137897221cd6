/*
 * Builds the description of one bank's return file that the import engine works from: a single
 * detail record, recognised by a "1" in its first column, with its columns, conversions and target
 * slots.
 */
#include "importers/votorantim.h"

#include "importers/record_edits.h"
#include "importers/votorantim_motivos.h"

namespace importers::votorantim {

const Layout& layout() {
  static const Layout& l = []() -> const Layout& {
    DetailRecord d;
    d.line = {{{1, 1}, "1"}};
    // Each entry starts with a first column and a length, so {101, 2} is columns 101-102. The
    // amount at 189 is added to the one at 176 under VALOR_DESPESA, and columns 111-116 are read
    // twice, as a field and as the slot d.credit uses.
    d.fields = {
        {{63, 10}, Rule::T, {to("NOSSO_NUMERO"), to(Slot::NossoNumero)}},
        {{101, 2}, Rule::N, {to("CODIGO_OCORRENCIA")}},
        {{111, 6}, Rule::D, {to("DATA_MOVIMENTO")}},
        {{111, 6}, Rule::T, {to(Slot::OccurrenceDate)}},
        {{176, 13}, Rule::V, {to("VALOR_DESPESA")}},
        {{189, 13}, Rule::V, {add_to("VALOR_DESPESA")}},
        {{254, 13}, Rule::V, {to("VALOR_PAGO")}},
        {{296, 6}, Rule::T, {to(Slot::CreditDate)}},
        {{367, 8}, Rule::T, {to(Slot::MotiveField)}},
        {{395, 6}, Rule::N, {to("LINHA")}},
    };
    read_seu_numero_with_keys(d);
    d.credit = CreditDate{{date_from(Slot::CreditDate)}, {date_from(Slot::OccurrenceDate)}};
    d.motives = Motives{two_then_four_character_codes, &votorantim_motivos()};
    d.settlement = Settlement{};
    return cnab400_only(655, "Votorantim", "o Votorantim", {d});
  }();
  return l;
}

}  // namespace importers::votorantim
