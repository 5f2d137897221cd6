/*
 * Describes the CNAB 400 detail records of three banks as data for the import engine. detail()
 * turns the positions in a Member into a record with the shared fields and defaults; citibank(),
 * prosper() and bic() then change what differs and wrap the result in a layout. Each layout is
 * built once, on the first call, and returned by reference afterwards, so adjustments to the
 * record have to come before it is handed to cnab400_only().
 */
#include "importers/citibank_prosper_bic.h"

#include "importers/citibank_bic_motivos.h"
#include "importers/record_edits.h"

namespace importers::citibank_prosper_bic {
namespace {

// What the three read differently.
struct Member {
  // Start column and length, so {18, 20} covers columns 18 to 37.
  Pos company;
  bool company_searched;  // the company's code is also the account search's
  Pos nosso_numero;
  std::optional<Pos> more_expenses;  // added to VALOR_DESPESA
  Pos credit_date;
  Pos motives;
};

DetailRecord detail(const Member& m) {
  DetailRecord d;
  d.line = {{{1, 1}, "1"}};
  d.fields = {
      {m.company, Rule::NT, {to("CODIGO_EMPRESA_BANCO")}},
      {m.nosso_numero, Rule::T, {to("NOSSO_NUMERO"), to(Slot::NossoNumero)}},
      {{109, 2}, Rule::N, {to("CODIGO_OCORRENCIA")}},
      {{111, 6}, Rule::D, {to("DATA_MOVIMENTO")}},
      {{111, 6}, Rule::T, {to(Slot::OccurrenceDate)}},
      {{176, 13}, Rule::V, {to("VALOR_DESPESA")}},
      {{254, 13}, Rule::V, {to("VALOR_PAGO")}},
      {m.credit_date, Rule::T, {to(Slot::CreditDate)}},
      {m.motives, Rule::T, {to(Slot::MotiveField)}},
      {{395, 6}, Rule::N, {to("LINHA")}},
  };
  // Supplies the seu número and the two keys, which the list above leaves out.
  read_seu_numero_with_keys(d);
  // The same columns again, as text for the account search; the reading above goes to the row.
  if (m.company_searched) d.fields.push_back({m.company, Rule::T, {to(Slot::CompanyId)}});
  // Stands after the field that sets VALOR_DESPESA, so the second amount is added to the first:
  // 5.00 at 176 and 1.50 at 189 make 6.50.
  if (m.more_expenses) d.fields.push_back({*m.more_expenses, Rule::V, {add_to("VALOR_DESPESA")}});
  d.credit = CreditDate{{date_from(Slot::CreditDate)}, {date_from(Slot::OccurrenceDate)}};
  d.motives = no_motives();
  d.settlement = Settlement{};
  return d;
}

}  // namespace

const Layout& citibank() {
  static const Layout& l = []() -> const Layout& {
    // A title key of the bank's titles is the title; the search checks it.
    DetailRecord d = detail({{18, 20}, false, {65, 12}, Pos{189, 13}, {296, 6}, {302, 20}});
    // The motive field is 20 columns wide, room for ten codes.
    d.motives = Motives{two_character_codes, &citibank_motivos()};
    return cnab400_only(745, "CitiBank", "o CitiBank", for_record_types(d, {"1", "7", "8"}));
  }();
  return l;
}

const Layout& prosper() {
  static const Layout& l = []() -> const Layout& {
    DetailRecord d = detail({{18, 12}, true, {63, 12}, std::nullopt, {111, 6}, {378, 8}});
    // The credit date is read from 111-116, the same columns as the occurrence date, so the
    // fallback set in detail() could add nothing.
    d.credit = CreditDate{};
    // Each motive code of an occurrence 3 is marked "-", the mark shown once.
    d.after_fields = [](Import& im, Line& line) {
      // Reads CODIGO_OCORRENCIA back from the row, so it depends on the fields having been written
      // first.
      db::ClientDataSet& row = im.form.cdsRetorno();
      const bool marked = row.field("CODIGO_OCORRENCIA").as_int() == 3 &&
                          !two_character_codes(line.slot(Slot::MotiveField)).empty();
      // Written on lines without the mark too, as an empty text.
      row.field("MOTIVO_REJEICAO") = std::string(marked ? "-" : "");
    };
    return cnab400_only(638, "Prosper", "o Prosper", {d});
  }();
  return l;
}

const Layout& bic() {
  static const Layout& l = []() -> const Layout& {
    DetailRecord d = detail({{18, 10}, true, {127, 8}, Pos{189, 13}, {293, 6}, {135, 2}});
    d.motives = Motives{two_character_codes, &bic_motivos()};
    // Replaces the default Settlement that the other two banks keep.
    d.settlement = Settlement{false, {6, 7, 8, 15}};
    return cnab400_only(320, "BIC", "o Bic", for_record_types(d, {"1", "7", "8"}));
  }();
  return l;
}

}  // namespace importers::citibank_prosper_bic
