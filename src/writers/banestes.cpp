/*
 * Assembles one bank's table from two records "1", a detail and a conditional sacador record, that
 * share their opening, fine columns and title parts. A change to a shared helper therefore moves
 * both records. The table is built on the first call and reused, while its conditions are asked as
 * rows are written.
 */
#include "writers/banestes.h"

#include "writers/cnab400_detail.h"
#include "writers/cnab400_fields.h"
#include "writers/correspondent_records.h"
#include "writers/form_job.h"
#include "writers/writer_routines.h"

namespace writers::banestes {
namespace {

using correspondent::charges_fine;

const Col kInstrucao{"CODIGO_INSTRUCAO_COBRANCA"}, kImprimeBoleto{"IMPRIME_BOLETO"};

// 1-72 of both records "1": `kind` and `registration` (2-17), then the
// company's code, seu número and nosso número.
Field opening(Field kind, Field registration) {
  // The total of 72 holds only if `kind` is 2 wide and `registration` 14: 1 + 16 + 11 + 9 + 25 +
  // 10.
  return join({lit("1"), std::move(kind), std::move(registration),
               col("CODIGO_EMPRESA_BANCO") | first(11) | Z(11), blanks(9),
               col("SEU_NUMERO") | first(25) | upper | S(25),
               col("NOSSO_NUMERO") | first(10) | upper | Z(10)});
}

// 73-92: the fine flag and `fine` (74-82), 6 blanks, 4 zeros.
Field fine(Field amount) {
  // `amount` has to be 9 wide, since 1 + 9 + 6 + 4 fills the 20 columns. The flag is decided here,
  // whatever amount the caller passes.
  return join({choose(charges_fine, lit("1"), lit("0")), std::move(amount), blanks(6), zeros(4)});
}

// The title block of both records "1" (108-173; the sacador's record writes
// only its due part, 108-139).
cnab400::DetailParts title_parts() {
  // The interest drops the column's first character and puts a fixed zero before the other 12,
  // keeping 13 columns.
  return {.wallet = col("CARTEIRA_IMPRESSAO") | S(1),
          .instruction = col("CODIGO_INSTRUCAO_COBRANCA") | first(2) | Z(2),
          .title_number = col("NUMERO_TITULO") | Z(10),
          .bank = cnab400::bank_code(),
          .at_143_147 =
              choose([](Run& r) { return r.integer(kImprimeBoleto) == 1; }, lit("00501"), zeros(5)),
          .species = lit("01"),
          .acceptance = cnab400::acceptance(cnab400::Accepted::ByFirstLetter),
          .instructions = correspondent::standing_instructions(),
          .interest = join({lit("0"), col("VALOR_MORA_DIARIA") | chars(2, 13) | Z(12)})};
}

Record detail() {
  // The guarantor's type and registration fill 93-107, and their blanks have the same widths, 1 +
  // 14, so the title block starts at 108 either way.
  const Condition guarantor = cnab400::prints_guarantor();
  return {{opening(correspondent::company_or_branch_kind(col("TIPO_INSCRICAO_SACADOR") | first(2) |
                                                         Z(2)),
                   correspondent::company_or_branch_registration()),
           fine(choose(charges_fine, col("PORCENTAGEM_MULTA_CHAR") | first(9) | Z(9), zeros(9))),
           choose(guarantor, col("TIPO_INSCRICAO_EMPRESA") | first(1) | Z(1), blanks(1)),
           choose(guarantor, col("INSCRICAO_EMPRESA") | first(14) | Z(14), blanks(14)),
           cnab400::title_block(title_parts()), cnab400::discounts(), cnab400::payer(), blanks(40),
           lit("000"), cnab400::line_number()}};
}

// The sacador/avalista record "1" after the detail of a title whose guarantor
// is printed and whose instruction is exactly "24".
RowRecord sacador_record() {
  // The company's pair is written twice, in the opening and again after the address; the 15 blanks
  // stand where the detail has its guarantor columns.
  const Field company = col("TIPO_INSCRICAO_EMPRESA") | first(2) | Z(2),
              registration = col("INSCRICAO_EMPRESA") | first(14) | Z(14);
  return {
      {{opening(company, registration), fine(col("VALOR_MULTA_FORMATADO") | chars(2, 10) | Z(9)),
        blanks(15), cnab400::due_block(title_parts()), cnab400::name_text("SACADOR_AVALISTA", 40),
        correspondent::company_address(), company, registration, blanks(122),
        cnab400::line_number()}},
      [guarantor = cnab400::prints_guarantor()](Run& r) {
        // The whole text is compared, whereas the detail prints only the first two characters: a
        // code "240" would print as 24 there without adding this record.
        return guarantor(r) && r.text(kInstrucao) == "24";
      }};
}

}  // namespace

const Layout& layout() {
  static const Layout l = cnab400::layout(
      refusals_for("o Banco Banestes"),
      correspondent::header(join({col("CODIGO_EMPRESA_BANCO") | first(11) | Z(11), blanks(9)}),
                            correspondent::company_or_bank_name(), lit("021BANESTES") | S(18)),
      {{detail()}, sacador_record()}, cnab400::trailer(), {1}, Numbering::Counter);
  return l;
}

}  // namespace writers::banestes

void GeraRemessaCobrancaBanestes(TF_ArquivoRemessaDetalhe** form) {
  writers::write_from_form(writers::banestes::layout(), **form);
}
