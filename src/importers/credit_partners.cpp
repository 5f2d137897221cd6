/*
 * Describes one return format as data, with no reading code of its own: a 400-character file whose
 * lines starting with "1" are the details. The layout is built once, on the first call of
 * layout(), and the engine walks it for each line, filling columns and slots and then searching
 * with the slots.
 */
#include "importers/credit_partners.h"

#include "importers/credit_partners_motivos.h"
#include "importers/record_edits.h"

namespace importers::credit_partners {

const Layout& layout() {
  static const RecordMap map = [] {
    DetailRecord d;
    d.line = {{{1, 1}, "1"}};
    d.cleared = {"CODIGO_EMPRESA_BANCO"};
    d.fields = {
        {{24, 6}, Rule::N, {to("CODIGO_EMPRESA_BANCO")}},
        {{38, 25}, Rule::T, {to("SEU_NUMERO")}},
        {{63, 17}, Rule::T, {to("NOSSO_NUMERO"), to(Slot::NossoNumeroAlone)}},
        {{109, 2}, Rule::N, {to("CODIGO_OCORRENCIA")}},
        {{111, 6}, Rule::D, {to("DATA_MOVIMENTO")}},
        {{117, 10}, Rule::T, {to("NUMERO_TITULO")}},
        {{147, 6}, Rule::D, {to("DATA_VENCIMENTO")}},
        {{189, 9}, Rule::T, {to("IDENTIFICADOR_TITULO_BANCO"), to(Slot::TitleId)}},
        {{241, 13}, Rule::V, {to("VALOR_DESCONTO")}},
        {{254, 13}, Rule::V, {to("VALOR_PAGO")}},
        {{296, 6}, Rule::T, {to(Slot::CreditDate)}},
        {{378, 8}, Rule::T, {to(Slot::MotiveField)}},
        {{395, 6}, Rule::N, {to("LINHA")}},
    };
    // The number at 189-197 is looked up first; only when that gives 0 does the engine search by
    // the text at 63-79, with a title key of 0.
    d.title = TitleSearch::ByIdentifier;
    d.title_second_way = true;
    d.account_search = false;
    d.credit = CreditDate{};
    d.motives = Motives{two_character_codes, &credit_partners_motivos()};
    d.settlement = Settlement{false, {5, 36, 37, 43, 72}};
    return RecordMap{cnab400_header(), 400, {}, {d}};
  }();
  // The file name is checked for Bradesco; titles are searched for Itaú.
  static const Layout& l = []() -> const Layout& {
    Identity id = bank_identity(237, "Banco Bradesco", "o Bradesco");
    // The title searches use lookup_bank. settlement_bank is not consulted while the settlement
    // goes by its fixed list.
    id.lookup_bank = id.settlement_bank = 341;
    return cnab400_only(id, map);
  }();
  return l;
}

}  // namespace importers::credit_partners
