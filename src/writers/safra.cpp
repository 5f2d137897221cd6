/*
 * Builds four versions of one map from a common detail and writes the caller's form through the
 * chosen one. The versions copy that detail and replace its instructions, charge, discount and
 * abatement fields; the small predicates at the top decide, row by row, which values go in.
 * Versions 2 and 3 add a record "6" after the detail, and the same predicate that lets it be
 * written also clears the abatement in the detail, so an amount isn't stated twice. The remittance
 * number closes header, detail and trailer at 392-394 and must be the same field in all three.
 */
#include "writers/safra.h"

#include "shared/text_routines.h"
#include "writers/cnab400_detail.h"
#include "writers/form_job.h"
#include "writers/number_fields.h"
#include "writers/writer_routines.h"

namespace writers::safra {
namespace {

using cnab400::line_number;

const Col kMora{"VALOR_MORA_DIARIA_S_FORMATO"}, kMultaDiaria{"VALOR_MULTA_DIARIA"},
    kProtesto{"DIAS_PROTESTO"}, kInstrucao{"CODIGO_INSTRUCAO_COBRANCA"},
    kAbatimento{"VALOR_ABATIMENTO"}, kDesconto{"VALOR_DESCONTO"}, kMulta{"PORCENTAGEM_MULTA"},
    kTipoCobranca{"TIPO_COBRANCA"};

// Any value other than zero counts as protested, negative ones included.
bool protested(Run& r) {
  return r.integer(kProtesto) != 0;
}
// Looks at the daily interest alone; a daily fine without interest doesn't count, even where
// daily_charge adds that fine to the amount.
bool with_interest(Run& r) {
  return r.number(kMora) > 0;
}
bool instruction_1(Run& r) {
  return r.number(kInstrucao) == 1;
}
// The abatement travels in record "6" (instruction 1 with an abatement).
bool abatement_record(Run& r) {
  return r.number(kAbatimento) > 0 && instruction_1(r);
}
// What the detail carries as abatement: nothing when record "6" carries it.
double detail_abatement(Run& r) {
  // With instruction 1 and an abatement of 500 this gives 0 and record "6" states the 500; with
  // another instruction the 500 stays in the detail.
  return abatement_record(r) ? 0 : r.number(kAbatimento);
}

// A number written as its whole digits, zeros in front up to n.
Field whole(std::function<double(Run&)> value, int n) {
  // The value isn't scaled, so a column read this way must already hold the digits to print.
  // daily_charge, by contrast, converts reais to cents.
  return computed([value = std::move(value)](Run& r) { return digit_pattern(value(r), 1); }) | Z(n);
}
Field whole(const Col& column, int n) {
  return whole([column](Run& r) { return r.number(column); }, n);
}

// The daily charge in cents, from the sum of the columns (reais), rounded to
// the cent first or not.
Field daily_charge(bool with_fine, bool rounded) {
  // Interest of 1.50 and a fine of 0.25 make 1.75, written as 175 cents with zeros in front up to
  // 13 digits. Rounding comes after the sum, not on each column.
  return computed([with_fine, rounded](Run& r) {
           double v = r.number(kMora) + (with_fine ? r.number(kMultaDiaria) : 0);
           return cents_digits(rounded ? ArredondaValor(2, v) : v);
         }) |
         Z(13);
}

// 157-158: "08" without interest, "01" with it.
Field interest_instruction() {
  return choose(with_interest, lit("01"), lit("08"));
}
Field protest_instruction() {
  return choose(protested, lit("10"), lit("00"));
}

// Version 3's two instructions (157-160), by wallet kind, interest, fine and protest.
std::string v3_instructions(Run& r) {
  // Other instructions end here, so the cases below hold for instruction 1.
  if (!instruction_1(r)) return "0000";
  const bool interest = with_interest(r), fine = r.number(kMulta) > 0, protest = protested(r);
  // For a kind other than 0 the pairs are independent, interest then fine, and protest plays no
  // part: interest with a fine gives "0116", a fine alone "0016".
  if (r.integer(kTipoCobranca) != 0)
    return std::string(interest ? "01" : "00") + (fine ? "16" : "00");
  // For kind 0 there is room for two codes out of three possible ones. Without interest a fine
  // isn't stated; with interest, fine and protest together, "1610" leaves the interest code out.
  if (!interest) return protest ? "0810" : "0800";
  if (fine) return protest ? "1610" : "0116";
  return protest ? "0110" : "0100";
}

// Version 3's 206-218: the fine's date, rate in hundredths (4) and "000" when a
// fine goes with instruction 1 and the detail carries no abatement.
Field v3_abatement() {
  // The fine's form is 6 + 4 + 3 = 13 columns, as wide as the amount it replaces. An abatement
  // moved to record "6" counts as 0 here, so such a row can carry its fine in the detail and its
  // abatement in the next record. A rate of 2.5 is written as 250 hundredths.
  return choose(
      [](Run& r) { return detail_abatement(r) == 0 && r.number(kMulta) > 0 && instruction_1(r); },
      join({col("DATA_MULTA") | Z(6),
            computed([](Run& r) { return cents_digits(r.number(kMulta)); }) | N(4), lit("000")}),
      whole(detail_abatement, 13));
}

Field remittance_number(bool cut) {
  return cut ? col("NUMERO_REMESSA") | first(3) | Z(3) : col("NUMERO_REMESSA") | Z(3);
}

// 26 + 14 + 6 + 30 + 14 + 4 + 6 + 291 + 3 + 6 = 400, with the remittance number at 392-394.
Record header(const Field& remittance) {
  return {{cnab400::header_opening(), col("IDENTIFICACAO_EMPRESA_COBRANCA") | Z(14), blanks(6),
           cnab400::name_text("NOME_EMPRESA", 30), lit("422BANCO SAFRA"), blanks(4),
           col("DATA_REMESSA") | Z(6), blanks(291), remittance, lit("000001")}};
}

// Count at 369-376, total in cents at 377-391, then the remittance number in the same columns as
// in the header.
Record trailer(const Field& remittance) {
  return {{lit("9"), blanks(367), col("QTD_TITULOS") | Z(8),
           number_pattern("VALOR_TOTAL_TITULOS", 15, 100), remittance, line_number()}};
}

cnab400::DetailParts detail(const Field& remittance) {
  cnab400::DetailParts d;
  d.company = join({col("IDENTIFICACAO_EMPRESA_COBRANCA") | Z(14), blanks(6)});
  // 9 + 30 + 1 + 2 + 1 + 2 = 45 columns; the protest days land at 106-107 and are "00" for a title
  // that isn't protested.
  d.at_63_107 = join({col("NOSSO_NUMERO") | first(9) | upper | Z(9), blanks(30), lit("0"),
                      col("MOEDA") | Z(2), blanks(1),
                      choose(protested, col("DIAS_PROTESTO") | Z(2), lit("00"))});
  // Kind 0 gives "1", kinds 1 and 4 give "2", and the rest give "0".
  d.wallet = computed([](Run& r) {
    const auto kind = r.integer(kTipoCobranca);
    return kind == 0 ? "1" : kind == 1 || kind == 4 ? "2" : "0";
  });
  d.bank = lit("422");
  d.species = lit("01");
  d.instructions = join({lit("01"), protest_instruction()});
  d.interest = daily_charge(true, false);
  d.payer = join({col("TIPO_INSCRICAO_CLIENTE") | Z(2), col("CPF_CNPJ_CLIENTE") | Z(14),
                  cnab400::name_text("RAZAO_SOCIAL_CLIENTE", 40),
                  cnab400::name_text("ENDERECO_CLIENTE", 40),
                  cnab400::name_text("BAIRRO_CLIENTE", 10), blanks(2), col("CEP_CLIENTE") | Z(8),
                  cnab400::name_text("CIDADE_CLIENTE", 15), cnab400::name_text("UF_CLIENTE", 2)});
  d.at_352_391 = blanks(40);
  d.at_392_394 = remittance;
  return d;
}

// Versions 1 to 3 carry the title's bank at 389-391.
Field blanks_and_bank() {
  return join({blanks(37), cnab400::bank_code()});
}

// Record "6": the abatement of a detail with instruction 1.
RowRecord abatement_record_6() {
  // The amount stands at 87-101, 15 digits wide against 13 in the detail. The remittance number is
  // the uncut one, which matches versions 2 and 3; a version that cuts it would need the cut
  // passed in here.
  return {{{lit("6"), zeros(48), blanks(37), whole(kAbatimento, 15), blanks(290),
            remittance_number(false), line_number()}},
          abatement_record};
}

Layout layout(const cnab400::DetailParts& d, const Field& remittance,
              Numbering numbering = Numbering::Statement) {
  std::vector<RowRecord> rows = {{{{cnab400::detail_body(d), line_number()}}}};
  // The numbering also decides whether record "6" exists: its lines need numbers of their own
  // beside the one per detail.
  if (numbering == Numbering::Counter) rows.push_back(abatement_record_6());
  Layout l = cnab400::layout(refusals_for("o Banco Safra"), header(remittance), std::move(rows),
                             trailer(remittance), {1}, numbering);
  // The first detail takes the first row's SEQUENCIAL_LINHA.
  if (numbering == Numbering::Counter)
    l.counter_start = [](Run& r) { return r.integer("SEQUENCIAL_LINHA") - 2; };
  return l;
}

// Versions 2 and 3: what they change of the Safra detail.
cnab400::DetailParts with_record_6(bool v3) {
  cnab400::DetailParts d = detail(remittance_number(false));
  d.instructions =
      v3 ? computed(v3_instructions) : join({interest_instruction(), protest_instruction()});
  // Version 3 leaves the daily fine out of this charge; its fine goes through v3_abatement as a
  // date and a rate.
  d.interest = daily_charge(!v3, true);
  d.discount_date = cnab400::discount_date_or_due([](Run& r) { return r.number(kDesconto) > 0; });
  d.discount = whole(kDesconto, 13);
  d.abatement = v3 ? v3_abatement() : whole(detail_abatement, 13);
  d.at_352_391 = blanks_and_bank();
  return d;
}

}  // namespace

const Layout& safra() {
  // The remittance field is passed twice, to the detail and to the header and trailer; both must
  // be built alike.
  static const Layout l = layout(detail(remittance_number(false)), remittance_number(false));
  return l;
}

const Layout& safra_v1() {
  static const Layout l = [] {
    const Field remittance = remittance_number(true);
    cnab400::DetailParts d = detail(remittance);
    // This version rounds the charge, takes its discount from the shared reduction and writes the
    // abatement as zeros. It keeps the default numbering, so it has no record "6".
    d.instructions = join({interest_instruction(), protest_instruction()});
    d.interest = daily_charge(true, true);
    d.discount_date = cnab400::discount_date_or_due(cnab400::reduced);
    d.discount = cnab400::reduction();
    d.abatement = zeros(13);
    d.at_352_391 = blanks_and_bank();
    return layout(d, remittance);
  }();
  return l;
}

const Layout& safra_v2() {
  static const Layout l =
      layout(with_record_6(false), remittance_number(false), Numbering::Counter);
  return l;
}

const Layout& safra_v3() {
  static const Layout l = layout(with_record_6(true), remittance_number(false), Numbering::Counter);
  return l;
}

}  // namespace writers::safra

void GeraRemessaCobrancaSafra(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::safra::safra(), **f);
}
void GeraRemessaCobrancaSafrav1(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::safra::safra_v1(), **f);
}
void GeraRemessaCobrancaSafrav2(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::safra::safra_v2(), **f);
}
void GeraRemessaCobrancaSafrav3(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::safra::safra_v3(), **f);
}
