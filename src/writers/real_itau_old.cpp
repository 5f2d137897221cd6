// The writers of the two older statements: Banco Real, whose title takes a
// detail and a message record joined by the statement's own line break, and
// the old Itaú map. Neither reads the layout choice; most columns come at their
// field's width and are written as they are.
#include "writers/bank_maps.h"
#include "writers/cnab400_fields.h"
#include "writers/form_job.h"
#include "writers/writer_routines.h"

namespace writers::bank_maps {
namespace {

using cnab400::line_number;
using cnab400::raw;

Layout any_item(Statement statement, Record header, Record detail) {
  Layout l = cnab400::layout({}, std::move(header), {{std::move(detail)}}, cnab400::trailer(),
                             {});  // no item list: rgLayout is not read
  l.statement = statement;
  return l;
}

// The payer as the statement cuts it: padded, neither cut nor folded (219-351).
Field payer_as_delivered() {
  return join({raw("TIPO_INSCRICAO", 2, true), col("CNPJ") | Z(14), col("RAZAO_SOCIAL") | X(40),
               col("ENDERECO") | X(40), col("BAIRRO") | X(12), col("CEP") | S(8),
               col("CIDADE") | X(15), col("UF") | X(2)});
}

}  // namespace

const Layout& real() {
  static const Layout l = [] {
    const Field account = join({lit("0"), raw("AGENCIA", 4, true), lit("0"), col("CONTA") | S(7)});
    Layout r = any_item(
        Statement::ArquivoReal,
        {{lit("0"), lit("1REMESSA01COBRANCA") | S(25), account, blanks(7),
          cnab400::name_text("NOME_EMPRESA", 30), lit("356BANCO REAL") | S(18),
          col("DATA_REMESSA") | Z(6), lit("01600BPI"), blanks(286), line_number()}},
        {{lit("102"), col("CNPJ_EMPRESA") | first(8) | Z(8),
          col("CNPJ_EMPRESA") | chars(9, 12) | Z(4), col("CNPJ_EMPRESA") | chars(13, 14) | Z(2),
          account, blanks(7), col("SEQUENCIAL_TITULO_RECEBER") | S(25), lit("00"),
          raw("NUMERO_TITULO_BANCO", 7, false), lit("1000"), zeros(13), blanks(7), zeros(9),
          blanks(3), raw("CARTEIRA", 1, true), raw("CODIGO_INSTRUCAO_COBRANCA", 2, true),
          col("NUMERO_TITULO") | S(10), raw("DATA_VENCIMENTO", 6, true), raw("VALOR", 13, true),
          lit("3560000007A"), raw("DATA_EMISSAO", 6, true), lit("00"), blanks(2), lit("0"),
          raw("MORA_DIARIA", 12, true), raw("DATA_DESCONTO", 6, true), raw("DESCONTO", 13, true),
          zeros(13), raw("ABATIMENTO", 13, true), payer_as_delivered(), blanks(40), lit("007"),
          line_number(),
          // The statement's CR LF and "8": the message record follows on its own line.
          col("QUEBRA") | S(3), lit("10"), raw("AGENCIA", 4, true), lit("0"), col("CONTA") | S(7),
          col("NUMERO_TITULO") | S(10), col("MENSAGEM1") | X(69), lit("3"),
          col("MENSAGEM2") | X(69), lit("3"), blanks(226), lit("000"),
          raw("SEQUENCIAL_LINHA2", 6, true)}});
    r.per_row[0].record.length = 802;  // the detail, the statement's line break, the message
    r.trailer = {{{lit("9"), raw("QUANTIDADE_TITULOS", 6, true), raw("VALOR_TOTAL", 13, true),
                   blanks(374), line_number()}}};
    return r;
  }();
  return l;
}

const Layout& itau_old() {
  static const Layout l = [] {
    const Field account = join({col("NUMERO_CONTA") | S(5), col("DIGITO_CONTA_CORRENTE") | Z(1)});
    return any_item(
        Statement::ArquivoItau,
        {{cnab400::header_opening(), lit("050400"), account, blanks(8), col("NOME_EMPRESA") | X(30),
          lit("341BANCO ITAU SA") | S(18), col("DATA_REMESSA") | Z(6), blanks(294), line_number()}},
        {{lit("102"),
          col("NUMERO_INSCRICAO") | Z(14),
          raw("PREFIXO_AGENCIA", 4, true),
          lit("00"),
          account,
          blanks(4),
          lit("0000"),
          col("SEQUENCIAL_TITULO_RECEBER") | S(25),
          col("NUMERO_TITULO_BANCO") | S(8),
          zeros(13),
          raw("CARTEIRA", 3, true),
          blanks(21),
          raw("TIPO_CARTEIRA", 1, false),
          raw("CODIGO_INSTRUCAO_COBRANCA", 2, true),
          col("NUMERO_TITULO") | S(10),
          raw("DATA_VENCIMENTO", 6, true),
          raw("VALOR", 13, true),
          lit("3410000001N"),
          raw("DATA_EMISSAO", 6, true),
          lit("8105"),
          blanks(13),
          raw("DATA_DESCONTO", 6, true),
          raw("DESCONTO", 13, true),
          zeros(26),
          payer_as_delivered(),
          blanks(40),
          lit("05 "),
          line_number()}});
  }();
  return l;
}

}  // namespace writers::bank_maps

void GeraRemessaCobrancaReal(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::bank_maps::real(), **f);
}
void GeraRemessaCobrancaItau(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::bank_maps::itau_old(), **f);
}
