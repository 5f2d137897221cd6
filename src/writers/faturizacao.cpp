/*
 * Builds two CNAB 400 remittance layouts for factoring companies, which share the header, the
 * company's code and the boleto issuer flag. Factoring NA writes one detail per title; Credit
 * Partners may follow the detail with an invoice record and a fine record, each under its own
 * condition. The fields are described once, when a layout is first asked for, and read each row
 * through the Run passed to them. They carry no offsets, so a wrong width shifts everything after
 * it in the record.
 */
#include "writers/faturizacao.h"

#include "platform/text/utf8.h"
#include "writers/bradesco.h"
#include "writers/cnab400_detail.h"
#include "writers/cnab400_fields.h"
#include "writers/correspondent_records.h"
#include "writers/discount_rule.h"
#include "writers/form_job.h"
#include "writers/writer_routines.h"

namespace writers::faturizacao {
namespace {

// Decides in both details whether the guarantor's kind and number are printed.
const Condition kGuarantor = cnab400::prints_guarantor();
const Col kImprimeBoleto{"IMPRIME_BOLETO"}, kNossoNumero{"NOSSO_NUMERO"},
    kNossoItau{"NOSSO_NUMERO_CREDIT_PARTNERS"}, kNotaSaida{"NOTA_SAIDA"};

// The header: `name` (47-76), `receiver` (80-94), `version` and `remittance` (381-394).
Record header(Field name, Field receiver, std::string version, Field remittance) {
  // The widths add up to 400: 94 up to the receiver, 6 for the date, 280 blanks, then 5, 9 and 6.
  // Nothing here pads the arguments, so `name` must come 30 wide, `receiver` 15, `version` 5 and
  // `remittance` 9.
  return {{lit("01REMESSA01FATURIZACAO") | S(26), lit("000100"),
           col("CODIGO_EMPRESA_BANCO") | first(6) | Z(6), blanks(8), std::move(name), lit("999"),
           std::move(receiver), col("DATA_REMESSA") | Z(6), blanks(280), lit(std::move(version)),
           std::move(remittance), lit("000001")}};
}

// Detail 18-37: the receiver's "0001", "00", the company's code and 8 blanks.
Field company_code() {
  // 6 + 6 + 8 = 20 positions; the first literal holds both the "0001" and the "00".
  return join({lit("000100"), col("CODIGO_EMPRESA_BANCO") | first(6) | Z(6), blanks(8)});
}

// Detail 83: "2" when the company prints the boleto, else "1".
Field boleto_issuer(Condition company_prints) {
  // Each map brings its own test: an IMPRIME_BOLETO of 2 gives "1" in Factoring NA, which wants
  // exactly 1, and "2" in Credit Partners, which takes any nonzero value.
  return choose(std::move(company_prints), lit("2"), lit("1"));
}

// "01" for the code "02" and "02" for any other: the factoring's own codes.
Field swapped_kind(std::string_view column) {
  // Compares the exact text, so "01", "2" and an empty code all give "02". The column is captured
  // by value because the field outlives this call.
  return computed([c = Col(column)](Run& r) { return r.text(c) == "02" ? "01" : "02"; });
}

// The parts before title_block fill positions 1 to 107. The payer's name and street are written
// here, folded, so payer_address gets width 0 for both and adds the rest of the address. Without a
// printed guarantor its kind and number are zeros. The statement's record number can serve as the
// line number because each title gives a single line.
Record na_detail() {
  return {{lit("1"),
           col("TIPO_INSCRICAO_CLIENTE_NA") | N(2),
           col("CPF_CNPJ_CLIENTE") | N(14),
           company_code(),
           col("SEU_NUMERO") | S(25),
           bradesco::nosso_numero("NOSSO_NUMERO", A(12)) | S(17),
           blanks(3),
           boleto_issuer([](Run& r) { return r.integer(kImprimeBoleto) == 1; }),
           lit("001"),
           zeros(8),
           blanks(13),
           cnab400::title_block({.wallet = blanks(1),
                                 .title_number = col("NUMERO_TITULO") | S(10),
                                 .value = col("VALOR") | N(13),
                                 .bank = zeros(3),
                                 .species = blanks(2),
                                 .acceptance = blanks(1),
                                 .instructions = lit("0000"),
                                 .interest = col("VALOR_MORA_DIARIA") | N(13)}),
           col("DATA_DESCONTO") | Z(6),
           discount_with_abatement(),
           blanks(13),
           abatement_outside_discount(),
           col("TIPO_INSCRICAO_CLIENTE_NA") | N(2),
           col("CPF_CNPJ_CLIENTE") | N(14),
           col("RAZAO_SOCIAL_CLIENTE") | upper | A(40) | folded,
           col("ENDERECO_CLIENTE") | upper | A(40) | folded,
           cnab400::payer_address({.name = 0, .street = 0}),
           cnab400::sacador_trimmed(18),
           choose(kGuarantor, col("TIPO_INSCRICAO_SAC_AVALISTA") | N(2), lit("00")),
           choose(kGuarantor, col("CPF_CNPJ_AVALISTA") | N(14), zeros(14)),
           lit("00000000 "),
           record_number() | N(6)}};
}

// Credit Partners' nosso número: NOSSO_NUMERO followed by the last character
// of the Itaú-style number, its first 9 characters upper-cased, Z 9.
std::string credit_partners_nosso_numero(Run& r) {
  const std::string itau = r.text(kNossoItau);
  // An empty Itaú-style number adds nothing; last() is asked for a character only when there is
  // one.
  const std::size_t n = text::length(itau);
  // NOSSO_NUMERO 12345678 with an Itaú-style number ending in 5 gives 123456785. The detail then
  // cuts to 9, so a NOSSO_NUMERO already 9 long goes out without the added character.
  return r.text(kNossoNumero) + (n ? text::last(itau, 1) : std::string());
}

// Used twice in the detail, so that the bank number and the issuer flag at 83 agree.
bool company_prints(Run& r) {
  return r.integer(kImprimeBoleto) != 0;
}

// When the company does not print, the bank number is "00", and the outer S(17) still gives it the
// full width. A missing guarantor leaves blanks here, not the zeros of Factoring NA. line_number()
// replaces the statement's number because records "4" and "3" take lines of their own.
Record cp_detail() {
  return {{lit("1"),
           swapped_kind("TIPO_INSCRICAO_EMPRESA"),
           col("INSCRICAO_EMPRESA") | first(14) | Z(14),
           company_code(),
           col("SEU_NUMERO") | first(25) | upper | S(25),
           choose(company_prints, computed(credit_partners_nosso_numero) | first(9) | upper | Z(9),
                  lit("00")) |
               S(17),
           blanks(3),
           boleto_issuer(company_prints),
           lit("001"),
           col("IDENTIFICADOR_TITULO_BANCO") | first(8) | Z(8),
           blanks(13),
           cnab400::title_block({.wallet = blanks(1),
                                 .instruction = col("CODIGO_INSTRUCAO_COBRANCA") | first(2) | Z(2),
                                 .title_number = col("NUMERO_TITULO") | first(10) | S(10),
                                 .bank = zeros(3),
                                 .species = col("ESPECIE_BOLETO") | first(2) | Z(2),
                                 .acceptance = blanks(1),
                                 .instructions = lit("0000")}),
           cnab400::discounts(),
           swapped_kind("TIPO_INSCRICAO_CLIENTE"),
           col("CPF_CNPJ_CLIENTE") | Z(14),
           cnab400::payer_address(),
           cnab400::sacador(18),
           choose(kGuarantor, col("TIPO_INSCRICAO_SAC_AVALISTA") | Z(2), blanks(2)),
           choose(kGuarantor, col("CPF_CNPJ_AVALISTA") | first(14) | Z(14), blanks(14)),
           lit("00000000 "),
           cnab400::line_number()}};
}

// Record "4": the title's invoice, after the detail of a title that has one.
RowRecord cp_invoice() {
  // The fields come to 394 positions before the line number. The condition tests NOTA_SAIDA alone;
  // the other invoice columns have no say in whether the record is written.
  return {{{lit("4"), col("NUMERO_TITULO") | first(10) | S(10), col("NOTA_SAIDA") | first(9) | S(9),
            col("SERIE") | first(3) | S(3), blanks(50), col("CHAVE_ACESSO_NFE") | first(44) | S(44),
            blanks(44), col("DATA_EMISSAO_NS") | N(6), cnab400::name_text("NOME_EMPRESA", 40),
            col("INSCRICAO_EMPRESA") | Z(14), col("CEP_SACADOR") | Z(8),
            col("VALOR_TOTAL_NOTA_FORMATADO") | Z(13), blanks(152), cnab400::line_number()}},
          [](Run& r) { return !r.is_null(kNotaSaida); }};
}

// Record "3": the fine's rate, after the detail (and record "4") of a title with a fine.
RowRecord cp_fine() {
  // 1 + 10 + 4 + 379 = 394 positions, then the line number.
  return {{{lit("3"), col("NUMERO_TITULO") | first(10) | S(10),
            col("PORCENTAGEM_MULTA_CHAR") | N(4), blanks(379), cnab400::line_number()}},
          correspondent::charges_fine};
}

}  // namespace

const Layout& factoring_na() {
  // This header carries no remittance number: nine zeros stand at 386-394.
  static const Layout l = cnab400::layout(
      refusals_for("a Factoring NA"),
      header(col("NOME_EMPRESA") | first(30) | S(30), lit("NAFM") | S(15), "V.1.5", zeros(9)),
      {{na_detail()}}, cnab400::trailer());
  return l;
}

const Layout& credit_partners() {
  // The list order is the order of a title's lines: detail, invoice, fine. A title with both
  // extras takes three line numbers and a plain one takes one, hence the counter.
  static const Layout l = cnab400::layout(
      refusals_for("a Credit Partners"),
      header(cnab400::name_text("NOME_EMPRESA", 30), cnab400::name_text("NOME_BANCO", 15), "V.2.6",
             col("NUMERO_REMESSA") | Z(9)),
      {{cp_detail()}, cp_invoice(), cp_fine()}, cnab400::trailer(), {1}, Numbering::Counter);
  return l;
}

}  // namespace writers::faturizacao

// The form is dereferenced twice without a test, so it must exist. The layout is passed on as
// built, not made again for each file.
void GeraRemessaCobrancaFactoringNA(TF_ArquivoRemessaDetalhe** form) {
  writers::write_from_form(writers::faturizacao::factoring_na(), **form);
}
void GeraRemessaCobrancaCreditPartners(TF_ArquivoRemessaDetalhe** form) {
  writers::write_from_form(writers::faturizacao::credit_partners(), **form);
}
