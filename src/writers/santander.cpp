/*
 * Builds one map from a Variant, a set of fields whose defaults are the plain Santander layout,
 * and writes the caller's form through it. The other two writers overwrite members of a Variant
 * and pass it to the same layout function, so a change there reaches all three, while a change of
 * a default reaches whichever writers don't replace it. Replacements have to keep the width of the
 * member, because the fields are simply laid end to end up to column 400.
 */
#include "writers/santander.h"

#include "platform/text/utf8.h"
#include "writers/cnab400_detail.h"
#include "writers/cnab400_fields.h"
#include "writers/form_job.h"
#include "writers/number_fields.h"
#include "writers/writer_routines.h"

namespace writers::santander {
namespace {

using cnab400::line_number;

const Col kConta{"CONTA_CORRENTE"}, kDigito{"DIGITO_CONTA_CORRENTE"};

// What the variants change.
struct Variant {
  Field header_company = col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(20) | Z(20);  // 27-46
  // 16 + 275 + 3 = 294 columns, filling 101-394.
  Field header_tail = join({zeros(16), blanks(275), lit("000")});                    // 101-394
  Field inscription = col("INSCRICAO_EMPRESA") | Z(14);                              // 4-17
  // 12 columns of company code and 8 of the account. The account is brought to nine digits first
  // and then loses its last one: "123456789" gives "12345678", "1234567" gives "00123456".
  // account_complement supplies the dropped digit at 384.
  Field company = join({col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(12) | Z(12),   // 18-37
                        col("CONTA_CORRENTE") | first(9) | Z(9) | first(8)});
  Field nosso_numero = int32_text("NOSSO_NUMERO") | first(8) | Z(8);  // 63-70
  Field agency = choose(cnab400::company_prints(),                    // 143-147
                        join({col("PREFIXO_AGENCIA"), col("DIGITO_AGENCIA")}) | Z(5), lit("00000"));
  char complement_mark = 'I';         // 383
  Field titles = line_number();       // trailer 2-7: TOTAL_LINHAS, or the count of an empty file
  Field trailer_filler = zeros(374);  // trailer 21-394
};

// 383-385: "I", the account's last digit of ten and the check digit, when the
// account and its digit together have nine characters or more; else blanks.
Field account_complement(char mark) {
  // The threshold counts account and digit together, so eight digits plus a check digit are
  // enough. Account 12345678 with digit 5 becomes "0012345678", whose last digit is 8, and the
  // result is "I85". A blank stands in for a missing digit, which keeps the field at three
  // characters.
  return computed([mark](Run& r) {
    const std::string conta(text::trim_controls(r.text(kConta)));
    const std::string digito(text::trim_controls(r.text(kDigito)));
    if (text::to_u32(conta + digito).size() < 9) return std::string(3, ' ');
    // Ten digits are needed for the last one to stand at index 9.
    const std::string ten = digit_pattern(r.number(kConta), 10);
    const std::string d = text::upper_letters(text::first(digito, 1));
    return std::string(1, mark) + ten.substr(9, 1) + (d.empty() ? " " : d);
  });
}

Layout layout(const Variant& v) {
  // A positive VALOR_MULTA decides whether there is a fine, but what gets written is
  // PORCENTAGEM_MULTA: a rate of 2 gives "4" and "0200" at 78-82, and no fine gives five zeros.
  // The block adds up as 8 + 6 + 1 + 5 + 15 + 4 + 6 = 45.
  const Condition fined = positive("VALOR_MULTA");
  return cnab400::layout(
      refusals_for("o Banco Santander Banespa"),
      {{cnab400::header_opening(), v.header_company, cnab400::name_text("NOME_EMPRESA", 30),
        lit("033SANTANDER") | S(18), col("DATA_REMESSA") | Z(6), v.header_tail, line_number()}},
      {{{{cnab400::detail_body(
              {.inscription = v.inscription,
               .company = v.company,
               .at_63_107 = join(
                   {v.nosso_numero, zeros(6), blanks(1),
                    choose(fined,  // 78-82
                           join({lit("4"), number_pattern("PORCENTAGEM_MULTA", 4, 100)}), zeros(5)),
                    zeros(2 + 13), blanks(4), zeros(6)}),
               .wallet = col("CARTEIRA_IMPRESSAO") | first(1) | Z(1),
               .title_number = col("NUMERO_TITULO") | first(10) | S(10),
               .bank = lit("033"),
               .at_143_147 = v.agency,
               .species = col("ESPECIE_BOLETO") | first(2) | Z(2),
               .payer = cnab400::payer(),
               .at_352_391 = join({cnab400::sacador(30), blanks(1),
                                   account_complement(v.complement_mark), blanks(6)}),
               .at_392_394 = join({col("DIAS_PROTESTO") | Z(2), blanks(1)})}),
          line_number()}}}},
      {{lit("9"), v.titles, number_pattern("VALOR_TOTAL_TITULOS", 13, 100), v.trailer_filler,
        line_number()}});
}

}  // namespace

const Layout& santander() {
  static const Layout l = layout({});
  return l;
}

// Differs from the default in 18-37 alone: the company code takes the full 20 columns and the
// account isn't appended.
const Layout& santander_v2_0() {
  static const Layout l = [] {
    Variant v;
    v.company = col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(20) | Z(20);
    return layout(v);
  }();
  return l;
}

const Layout& banespa() {
  static const Layout l = [] {
    Variant v;
    v.header_company = col("IDENTIFICACAO_EMPRESA_COBRANCA") | Z(20);
    // 8 + 286 = 294 columns, the same span as the default tail.
    v.header_tail = join({lit("01600BPI"), blanks(286)});
    v.inscription = col("INSCRICAO_EMPRESA") | S(14);
    v.company = col("IDENTIFICACAO_EMPRESA_COBRANCA") | Z(20);
    v.nosso_numero = col("NOSSO_NUMERO") | Z(8);
    // Fixed zeros, where the default depends on company_prints.
    v.agency = lit("00000");
    v.complement_mark = 'i';
    // The trailer states the number of titles here instead of a line number.
    v.titles = number_pattern("QTD_TITULOS", 6);
    v.trailer_filler = blanks(374);
    return layout(v);
  }();
  return l;
}

}  // namespace writers::santander

void GeraRemessaCobrancaSantander(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::santander::santander(), **f);
}
void GeraRemessaCobrancaSantanderV2_0(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::santander::santander_v2_0(), **f);
}
void GeraRemessaCobrancaBanespa(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::santander::banespa(), **f);
}
