/*
 * Builds three return layouts, each once on its first call, by editing a detail record taken from
 * Fibra instead of listing all the fields again. Santander and Banespa start from bank_33_detail()
 * and differ in two fields and in the settlement. The Autbank layout starts from
 * fibra::detail_v3() and learns its bank from the form.
 */
#include "importers/santander.h"

#include <vector>

#include "importers/abc_brasil_motivos.h"
#include "importers/fibra.h"
#include "importers/record_edits.h"

namespace importers::santander {
namespace {

// The bank's code in the return header (77-79): Santander's 033 or 353.
const std::vector<int> kHeaderBanks{33, 353};

// Banespa's and Santander's: expenses with 189-201 added, no motives.
DetailRecord bank_33_detail() {
  DetailRecord d = fibra::detail();
  move_slot(d, Slot::CompanyId, {18, 20});
  d.fields.push_back({{189, 13}, Rule::V, {add_to("VALOR_DESPESA")}});
  d.motives = no_motives();
  return d;
}

}  // namespace

const Layout& santander() {
  static const Layout& l = []() -> const Layout& {
    DetailRecord d = bank_33_detail();
    // These eight bytes, 22-29, lie inside the company field at 18-37, so they are read twice:
    // there as text, here as the account number.
    d.fields.push_back({{22, 8}, Rule::N, {to(Slot::AccountNumber)}});
    d.fields.push_back({{111, 6}, Rule::D, {to("DATA_OPERACAO")}});
    return cnab400_layout(
        {bank_identity(33, "Banco Santander", "o Santander"), {1}, d, kHeaderBanks});
  }();
  return l;
}

const Layout& banespa() {
  static const Layout& l = []() -> const Layout& {
    DetailRecord d = bank_33_detail();
    // Replaces the settlement that came with fibra::detail(), which santander() leaves as it is.
    d.settlement = Settlement{false, {6, 7, 8, 15}};
    return cnab400_layout({bank_identity(33, "Banco Santander Banespa", "o Santander Banespa"),
                           {1},
                           d,
                           kHeaderBanks});
  }();
  return l;
}

const Layout& correspondente_autbank() {
  static const Layout& l = []() -> const Layout& {
    DetailRecord d = fibra::detail_v3();
    drop_columns(d, {"CARTEIRA_BANCO", "DATA_OPERACAO"});
    drop_slots(d, {Slot::Portfolio});
    d.fields.push_back({{267, 13}, Rule::V, {to("VALOR_ENCARGOS")}});
    // Only the table of texts changes; the way detail_v3() reads the codes stays. The arrow needs
    // motives to be set there already.
    d.motives->table = &abc_brasil_motivos();
    d.settlement = Settlement{false, {6, 8}};
    auto* map = new RecordMap{cnab400_header(), 400, {}, {d}};
    return *new Layout{{},
                       [](TF_ArquivoRetornoDetalhe& form) {
                         // Asked of the form on each call, because this one static layout serves
                         // whichever bank the form names.
                         const int bank = static_cast<int>(form.CodigoBancoRetorno());
                         return Identity{
                             bank, bank, bank,
                             "Nome do arquivo fora do padrão para este Banco.\rVerifique "
                             "os prefixos e extensões de retorno, cadastrados no Banco.",
                             layout_refusal("este banco")};
                       },
                       {{1, map}}};
  }();
  return l;
}

}  // namespace importers::santander
