/*
 * Builds the two layouts from the common CNAB 400 detail, each giving its own positions and then
 * adding to or replacing parts of the record. Both share one refusal text for the bank's name and
 * differ in the one for the layout.
 */
#include "importers/banco_brasil.h"

#include "importers/banco_brasil_motivos.h"
#include "importers/cnab400_detail.h"
#include "importers/record_edits.h"

namespace importers::banco_brasil {
namespace {

const std::string kNameRefusal = name_refusal("Banco do Brasil");

}  // namespace

const Layout& brasil() {
  static const RecordMap map = [] {
    DetailRecord d = cnab400_detail({"7", {39, 25}, {49, 15}, {64, 17}, {39, 10}, {23, 8}});
    d.fields.push_back({{81, 1}, Rule::N, {to("TIPO_COBRANCA1")}});
    d.fields.push_back({{82, 1}, Rule::N, {to("TIPO_COBRANCA2")}});
    d.fields.push_back({{111, 6}, Rule::D, {to("DATA_OPERACAO")}});
    // The field is two characters long, 87-88, so it holds one motive code at most.
    d.fields.push_back({{87, 2}, Rule::T, {to(Slot::MotiveField)}});
    d.motives = Motives{two_character_codes, &banco_brasil_motivos()};
    d.settlement = Settlement{};
    return RecordMap{cnab400_header({1}), 400, {cnab400_header_date()}, {d}};
  }();
  // The layout keeps the address of the map, which is why the map is static too.
  static const Layout layout{
      {1, 1, 1, kNameRefusal, layout_refusal("o Banco do Brasil")}, {}, {{1, &map}}};
  return layout;
}

const Layout& fidcs_exodus() {
  static const RecordMap map = [] {
    // The ranges overlap: 38-62 is read whole and also as 38-47 and 48-62, one position earlier
    // than in the bank's own return.
    DetailRecord d = cnab400_detail({"1", {38, 25}, {48, 15}, {63, 15}, {38, 10}, {18, 11}});
    d.settlement =
        Settlement{false, {1, 2, 3, 4, 5, 6, 32, 33, 67, 68, 69, 77, 79, 80, 82, 83, 84}};
    return RecordMap{cnab400_header(), 400, {cnab400_header_date()}, {d}};
  }();
  static const Layout layout{
      {1, 1, 1, kNameRefusal, layout_refusal("a Factoring FIDCS EXODUS")}, {}, {{1, &map}}};
  return layout;
}

}  // namespace importers::banco_brasil
