/*
 * Defines the CNAB 400 layouts of Banco do Nordeste and Banco Indusval and the form entry points
 * that write them. Each bank has its own namespace with a detail() and a layout(), which joins
 * header, detail and trailer through the shared cnab400 builder once and then returns the same
 * object. Nordeste spells out the start of its detail and uses the shared blocks after it;
 * Indusval fills in the parts of the shared detail body.
 */
#include "writers/nordeste_indusval.h"

#include <cmath>
#include <string>

#include "writers/cnab400_detail.h"
#include "writers/cnab400_fields.h"
#include "writers/correspondent_records.h"
#include "writers/form_job.h"
#include "writers/number_fields.h"
#include "writers/writer_routines.h"

namespace writers {
namespace {

const Col kMulta{"PORCENTAGEM_MULTA"};

}  // namespace

namespace nordeste {
namespace {

// The fine's percentage truncated to a whole number, its first two digits.
Field whole_fine() {
  // Truncates rather than rounds: 2.99 gives 2, and 12.5 gives 12. Going through a whole number
  // leaves no decimal separator in the two characters.
  return computed([](Run& r) {
           return std::to_string(static_cast<long long>(std::trunc(r.number(kMulta))));
         }) |
         first(2) | Z(2);
}

Record detail() {
  // The fields before the title block come to 107 characters (1 + 16 + 14 + 2 + 4 + 25 + 8 + 29 +
  // 8), so its wallet falls on 108. A width changed there shifts the whole rest of the record.
  return {
      {lit("1"), blanks(16), col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(14) | S(14),
       whole_fine(), blanks(4), col("SEU_NUMERO") | first(25) | upper | S(25),
       col("NOSSO_NUMERO") | first(8) | Z(8), zeros(29), blanks(8),
       cnab400::title_block({.wallet = col("CARTEIRA_REMESSA") | first(1) | Z(1),
                             .title_number = col("NUMERO_TITULO") | first(10) | S(10),
                             .bank = zeros(3),
                             .at_143_147 = lit("0000 "),
                             .species = col("ESPECIE_BOLETO") | first(2) | Z(2),
                             .acceptance = cnab400::acceptance(cnab400::Accepted::Exactly, "B")}),
       cnab400::discounts(), cnab400::payer(), cnab400::sacador(40), col("DIAS_PROTESTO") | Z(2),
       col("MOEDA") | Z(1), cnab400::line_number()}};
}

}  // namespace

const Layout& layout() {
  // The header takes the same first 14 characters of the company code as the detail, here widened
  // to 20.
  static const Layout l = cnab400::layout(
      refusals_for("o Banco do Nordeste"),
      correspondent::header(col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(14) | S(20),
                            col("NOME_EMPRESA") | upper | first(30) | S(30) | folded,
                            lit("004B.DO NORDESTE") | S(18)),
      {{detail()}}, cnab400::trailer());
  return l;
}

}  // namespace nordeste

namespace indusval {
namespace {

Record header() {
  // 26 + 20 + 30 + 18 + 6 + 289 + 5 + 6 = 400, the remittance number standing just before the line
  // number.
  return {{cnab400::header_opening(), col("IDENTIFICACAO_EMPRESA_COBRANCA") | A(20),
           col("NOME_EMPRESA") | upper | folded | A(30), lit("653BANCO INDUSVAL") | A(18),
           col("DATA_REMESSA") | N(6), blanks(289), col("NUMERO_REMESSA") | N(5), lit("000001")}};
}

Record detail() {
  // Parts not named here keep the shared defaults, and the named ones must stay in their
  // declaration order to compile. 63-107 is 8 + 12 + 10 + 1 + 14 = 45. A positive abatement makes
  // the instructions 0700, otherwise 0000. The discount's date and amount are zeros whatever the
  // row holds.
  return {{cnab400::detail_body(
               {.inscription = col("INSCRICAO_EMPRESA") | Z(14),
                .company = col("IDENTIFICACAO_EMPRESA_COBRANCA") | A(20),
                .at_63_107 = join({blanks(8), col("NOSSO_NUMERO") | first(12) | upper | Z(12),
                                   blanks(10), lit("2"), blanks(14)}),
                .wallet = lit("5"),        // always wallet 5
                .instruction = lit("01"),  // always sent as an entry
                .bank = lit("037"),
                .species = lit("01"),
                .instructions =
                    join({choose(positive("VALOR_ABATIMENTO"), lit("07"), lit("00")), lit("00")}),
                .interest = col("PORCENTAGEM_MORA_DIARIA") | Z(13),
                .discount_date = zeros(6),
                .discount = zeros(13),
                .payer = cnab400::payer(),
                .at_352_391 = cnab400::sacador_trimmed(40),
                .at_392_394 = join({col("DIAS_PROTESTO") | Z(2), lit("1")})}),
           record_number() | N(6)}};
}

}  // namespace

const Layout& layout() {
  // The detail and the trailer both number themselves with record_number(); the header's 000001 is
  // a literal.
  static const Layout l = cnab400::layout(refusals_for("o Banco Indusval"), header(), {{detail()}},
                                          {{lit("9"), blanks(393), record_number() | N(6)}});
  return l;
}

}  // namespace indusval
}  // namespace writers

// The form is reached through two pointers, and both must be valid.
void GeraRemessaCobrancaBancoNordeste(TF_ArquivoRemessaDetalhe** form) {
  writers::write_from_form(writers::nordeste::layout(), **form);
}
void GeraRemessaCobrancaIndusval(TF_ArquivoRemessaDetalhe** form) {
  writers::write_from_form(writers::indusval::layout(), **form);
}
