/*
 * Builds one record map, header, detail and trailer, and writes the caller's form through it. Two
 * look-ups registered in the map's `once` list supply values that the form's rows don't carry
 * here: the bank's code and the company's name. The header reads both and the detail reads the
 * code again, so the look-ups have to be done before the first line is formed. The map is built on
 * the first call and then shared.
 */
#include "writers/rural.h"

#include "platform/text/utf8.h"
#include "writers/cnab400_detail.h"
#include "writers/cnab400_fields.h"
#include "writers/form_job.h"
#include "writers/lookup_fields.h"
#include "writers/writer_routines.h"

namespace writers::rural {
namespace {

const Col kNossoNumero{"NOSSO_NUMERO"}, kImprimeBoleto{"IMPRIME_BOLETO"};

// The bank's code from the bank settings, Z 3.
Field bank_code() {
  // The name is the prefix "banco." plus the column, as layout passes them to look_up; change both
  // places together.
  return kept("banco.CODIGO_BANCO") | Z(3);
}

// 26 + 14 + 6 + 30 + 3 + 15 + 15 + 6 + 279 + 6 = 400 columns.
Record header() {
  return {{lit("09REMESSA01COBRANCA") | S(26),
           col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(14) | Z(14), blanks(6),
           kept("parametros.RAZAO_SOCIAL") | first(30) | upper | S(30) | folded, bank_code(),
           lit("RURAL") | S(15), blanks(15), lit("CD0V01"), blanks(279), lit("000001")}};
}

// The last 8 characters of a nosso número longer than 8, else the column's
// first 8.
std::string nosso_numero(Run& r) {
  // t is a view, so n must stay alive while t is used. "1234567890" has ten characters and gives
  // "34567890"; "12345" is kept whole and the Z(8) in detail makes it "00012345".
  const std::string n = r.text(kNossoNumero);
  const std::string_view t = text::trim_controls(n);
  const std::size_t length = text::length(t);
  return length > 8 ? text::last(t, 8) : text::first(n, 8);
}

// The fields before the title block add up to 107 columns, so the block starts at 108 and the
// nosso número sits at 63-70. The species is "01" when IMPRIME_BOLETO reads as 1, otherwise "21".
Record detail() {
  return {{lit("1"),
           blanks(16),
           col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(14) | Z(14),
           col("DIAS_PROTESTO") | Z(2),
           col("MOEDA") | Z(2),
           lit("2 "),
           col("SEU_NUMERO") | first(25) | upper | S(25),
           computed(nosso_numero) | upper | Z(8),
           col("CODIGO_EMPRESA_BANCO") | Z(10),
           blanks(2),
           lit("02"),
           zeros(14),
           blanks(9),
           cnab400::title_block(
               {.bank = bank_code(),
                .at_143_147 = join({col("PREFIXO_AGENCIA") | Z(4), blanks(1)}),
                .species = choose([](Run& r) { return r.integer(kImprimeBoleto) == 1; }, lit("01"),
                                  lit("21")),
                .acceptance = cnab400::acceptance(cnab400::Accepted::Exactly, "B"),
                .instructions = zeros(4)}),
           cnab400::discounts(),
           col("TIPO_INSCRICAO_CLIENTE") | S(2),
           col("CPF_CNPJ_CLIENTE") | Z(14),
           cnab400::payer_address({.street = 40, .after_street = 12, .district = 0}),
           lit("1"),
           blanks(42),
           cnab400::line_number()}};
}

}  // namespace

const Layout& layout() {
  static const Layout l = [] {
    Layout r =
        cnab400::layout(refusals_for("o Banco Rural"), header(), {{detail()}}, cnab400::trailer());
    // These fill the kept values that bank_code and header read; without them those fields have no
    // source.
    r.once = {{"", look_up("Q_Banco", {}, {"CODIGO_BANCO"}, "banco.")},
              {"", look_up("Q_Parametros", {}, {"RAZAO_SOCIAL"}, "parametros.")}};
    return r;
  }();
  return l;
}

}  // namespace writers::rural

void GeraRemessaCobrancaRural(TF_ArquivoRemessaDetalhe** form) {
  writers::write_from_form(writers::rural::layout(), **form);
}
