// Citibank's map, its company code formed once from the first row, and BIC's,
// with a record "2" after every detail and its own line counter.
#include "shared/text_routines.h"
#include "writers/bank_maps.h"
#include "writers/cnab400_detail.h"
#include "writers/cnab400_fields.h"
#include "writers/form_job.h"
#include "writers/number_fields.h"
#include "writers/writer_routines.h"

namespace writers::bank_maps {
namespace {

using cnab400::line_number;
using cnab400::name_text;

// Columns whose value decides a code or an amount inside the callbacks below; the fields that only
// copy a column name it in place.
const Col kImprime{"IMPRIME_BOLETO"}, kCarteira{"CARTEIRA_IMPRESSAO"}, kEspecie{"ESPECIE_BOLETO"},
    kMulta{"VALOR_MULTA"};

// BIC's daily interest: with a fine, the fine over 30 in cents; else the column.
std::string bic_interest(Run& r) {
  // A fine above 0 takes the place of the interest column. A fine of 45.00 gives 45 / 30 = 1.50,
  // so the digits are "150", and the Z(13) applied where this routine is used fills them up with
  // zeros.
  const double fine = r.number(kMulta);
  // With no fine the column's text is returned unconverted, and the same Z(13) at the caller sets
  // its width.
  if (fine <= 0) return r.text("VALOR_MORA_DIARIA");
  return cents_digits(ArredondaValor(2, fine / 30));
}

// The title's identification, detail and record "2" alike (4-70).
Field bic_identification() {
  // The widths 15 + 10 + 9 + 25 + 8 = 67 fill 4-70 after a three-character opening. Sharing the
  // block keeps both records of a title identifiable by the same values, so a change here reaches
  // both.
  return join({col("INSCRICAO_EMPRESA") | Z(15), col("IDENTIFICACAO_EMPRESA_COBRANCA") | Z(10),
               blanks(9), col("SEU_NUMERO") | first(25) | upper | S(25),
               col("NOSSO_NUMERO") | first(8) | upper | Z(8)});
}

}  // namespace

// The map refers to the company code by name and has it formed once, so the header and the details
// carry the same 20 characters even if later rows hold another wallet. Building the fields before
// that value exists is fine, since they are evaluated only when records are written.
const Layout& citibank() {
  static const Layout l = [] {
    // Looks up the value stored under this name by the once entry below, so the two names must
    // match. The parts there are 17 + 3 = 20 wide, the width asked for here.
    const Field code = kept("codigo_empresa") | N(20);
    Layout c = cnab400::layout(
        refusals_for("o Banco CitiBank"),
        {{cnab400::header_opening(), code, name_text("NOME_EMPRESA", 30),
          lit("745CITIBANK") | S(18), col("DATA_REMESSA") | Z(6), lit("01600BPI"), blanks(286),
          line_number()}},
        {{{{cnab400::detail_body(
                {.company = code,
                 .at_63_107 =
                     join({computed([](Run& r) { return r.text(kEspecie) == "DM" ? "02" : "00"; }),
                           col("NOSSO_NUMERO") | first(12) | upper | Z(12), blanks(6),
                           zeros(6 + 13), blanks(6)}),
                 .wallet = col("TIPO_COBRANCA") | Z(1),
                 .bank = lit("745"),
                 .species = choose(cnab400::company_prints(), lit("07"), lit("01")),
                 .acceptance = cnab400::acceptance_letter(),
                 .instructions = join({col("INSTRUCAO_1") | N(2), col("DIAS_PROTESTO") | Z(2)}),
                 .payer = cnab400::payer(),
                 .at_352_391 = blanks(40),
                 .at_392_394 = join({blanks(2), col("MOEDA") | Z(1)})}),
            line_number()}}}},
        cnab400::trailer());
    // The first row's identification and wallet stand for every title.
    c.once = {{"codigo_empresa", join({col("IDENTIFICACAO_EMPRESA_COBRANCA") | N(17),
                                       col("CARTEIRA_IMPRESSAO") | N(3)})}};
    return c;
  }();
  return l;
}

// Two records are listed for a row, the detail and then record "2". The second has no condition,
// so it is written for each title, and the line number has to count both. Its own widths are 1 + 2
// + 67 + 77 + 17 + 230 = 394 before that number.
const Layout& bic() {
  static const Layout l = [] {
    // Chooses between two forms of the fine block, each 20 characters wide: "2" with a date of 6
    // and a rate of 13, or "3" with 19 zeros. This test reads the percentage, while bic_interest
    // looks at the fine's amount, so the two decisions are independent.
    const Condition fine_rate = positive("PORCENTAGEM_MULTA");
    return cnab400::layout(
        refusals_for("o Banco BIC"),
        {{cnab400::header_opening("02"), col("IDENTIFICACAO_EMPRESA_COBRANCA") | Z(10), blanks(7),
          col("PREFIXO_AGENCIA") | first(3) | Z(3), name_text("NOME_EMPRESA", 30),
          lit("320BICBANCO") | S(18), col("DATA_REMESSA") | Z(6), lit("01600BPI"),
          col("NUMERO_REMESSA") | Z(7), blanks(279), line_number()}},
        {{{{lit("1"), col("TIPO_INSCRICAO_EMPRESA") | Z(2), bic_identification(), blanks(37),
            cnab400::title_block(
                {.wallet = col("TIPO_COBRANCA") | S(1),
                 .title_number = col("NUMERO_TITULO") | first(10) | upper | Z(10),
                 .bank = lit("320"),
                 .at_143_147 = choose(
                     [](Run& r) { return r.number(kImprime) == 1 && r.text(kCarteira) == "09"; },
                     lit("00900"), lit("00000")),
                 .species = choose([](Run& r) { return r.is_null(kEspecie); }, lit("01"),
                                   col("ESPECIE_BOLETO") | A(2)),
                 .instructions = join({col("INSTRUCAO_1") | N(2), col("INSTRUCAO_2") | N(2)}),
                 .interest = computed(bic_interest) | Z(13)}),
            cnab400::discounts(), col("TIPO_INSCRICAO_CLIENTE") | Z(2),
            col("CPF_CNPJ_CLIENTE") | Z(15), cnab400::payer_address(),
            choose(fine_rate,
                   join({lit("2"), col("DATA_VENCIMENTO") | Z(6),
                         col("PORCENTAGEM_MULTA_CHAR") | Z(13)}),
                   join({lit("3"), zeros(19)})),
            blanks(19), col("DIAS_PROTESTO") | Z(2), col("MOEDA") | Z(1), line_number()}}},
         {{{lit("2"), col("TIPO_INSCRICAO_CLIENTE") | N(2), bic_identification(), blanks(77),
            zeros(17), blanks(230), line_number()}}}},
        cnab400::trailer(), {1}, Numbering::Counter);
  }();
  return l;
}

}  // namespace writers::bank_maps

// Both entry points dereference the form's double pointer without a test, so f and *f must be
// non-null.
void GeraRemessaCobrancaCitiBank(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::bank_maps::citibank(), **f);
}
void GeraRemessaCobrancaBic(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::bank_maps::bic(), **f);
}
