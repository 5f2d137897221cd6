#include "writers/nordeste_indusval.h"

#include <cmath>
#include <string>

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
  return computed([](Run& r) {
           return std::to_string(static_cast<long long>(std::trunc(r.number(kMulta))));
         }) |
         first(2) | Z(2);
}

Record detail() {
  return {{lit("1"),
           blanks(16),
           col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(14) | S(14),
           whole_fine(),
           blanks(4),
           col("SEU_NUMERO") | first(25) | upper | S(25),
           col("NOSSO_NUMERO") | first(8) | Z(8),
           zeros(29),
           blanks(8),
           col("CARTEIRA_REMESSA") | first(1) | Z(1),
           col("CODIGO_INSTRUCAO_COBRANCA") | Z(2),
           col("NUMERO_TITULO") | first(10) | S(10),
           col("DATA_VENCIMENTO") | Z(6),
           col("VALOR") | Z(13),
           lit("0000000 "),
           col("ESPECIE_BOLETO") | first(2) | Z(2),
           cnab400::acceptance(cnab400::Accepted::Exactly, "B"),
           col("DATA_EMISSAO") | Z(6),
           col("INSTRUCAO_1") | first(2) | Z(2),
           col("INSTRUCAO_2") | first(2) | Z(2),
           col("VALOR_MORA_DIARIA") | Z(13),
           cnab400::discounts(),
           cnab400::payer(),
           cnab400::sacador(40),
           col("DIAS_PROTESTO") | Z(2),
           col("MOEDA") | Z(1),
           cnab400::line_number()}};
}

}  // namespace

const Layout& layout() {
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
  return {{cnab400::header_opening(), col("IDENTIFICACAO_EMPRESA_COBRANCA") | A(20),
           col("NOME_EMPRESA") | upper | folded | A(30), lit("653BANCO INDUSVAL") | A(18),
           col("DATA_REMESSA") | N(6), blanks(289), col("NUMERO_REMESSA") | N(5), lit("000001")}};
}

Record detail() {
  return {{lit("1"),
           col("TIPO_INSCRICAO_EMPRESA") | Z(2),
           col("INSCRICAO_EMPRESA") | Z(14),
           col("IDENTIFICACAO_EMPRESA_COBRANCA") | A(20),
           col("SEU_NUMERO") | first(25) | upper | S(25),
           blanks(8),
           col("NOSSO_NUMERO") | first(12) | upper | Z(12),
           blanks(10),
           lit("2"),
           blanks(14),
           lit("501"),  // wallet 5, always sent as an entry (01)
           col("NUMERO_TITULO") | first(10) | upper | S(10),
           col("DATA_VENCIMENTO") | Z(6),
           col("VALOR") | Z(13),
           lit("03700000"),
           lit("01"),
           cnab400::acceptance(),
           col("DATA_EMISSAO") | Z(6),
           choose(positive("VALOR_ABATIMENTO"), lit("07"), lit("00")),
           lit("00"),
           col("PORCENTAGEM_MORA_DIARIA") | Z(13),
           zeros(32),
           col("VALOR_ABATIMENTO") | Z(13),
           cnab400::payer(),
           cnab400::sacador_trimmed(40),
           col("DIAS_PROTESTO") | Z(2),
           lit("1"),
           record_number() | N(6)}};
}

}  // namespace

const Layout& layout() {
  static const Layout l = cnab400::layout(refusals_for("o Banco Indusval"), header(), {{detail()}},
                                          {{lit("9"), blanks(393), record_number() | N(6)}});
  return l;
}

}  // namespace indusval
}  // namespace writers

void GeraRemessaCobrancaBancoNordeste(TF_ArquivoRemessaDetalhe** form) {
  writers::write_from_form(writers::nordeste::layout(), **form);
}
void GeraRemessaCobrancaIndusval(TF_ArquivoRemessaDetalhe** form) {
  writers::write_from_form(writers::indusval::layout(), **form);
}
