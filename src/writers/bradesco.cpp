#include "writers/bradesco.h"

#include "platform/text/utf8.h"
#include "remittance/field_format.h"
#include "writers/form_job.h"

namespace writers::bradesco {
namespace {

const Col kMultaChar{"PORCENTAGEM_MULTA_CHAR"}, kApenasAbatimento{"POSSUE_APENAS_INST_ABATIMENTO"},
    kTipoCobranca{"TIPO_COBRANCA"}, kImprimeBoleto{"IMPRIME_BOLETO"}, kAceite{"ACEITE_COBRANCA"},
    kImprimeSacador{"IMPRIME_SACADOR_AVALISTA"}, kLayout{"LAYOUT_REMESSA"},
    kNossoNumero{"NOSSO_NUMERO"}, kNotaSaida{"NOTA_SAIDA"};

bool fine_applies(Run& r) {
  return r.number(kMultaChar) > 0;
}

// Discounted collection of an instruction that is not an abatement only: the
// abatement travels with the discount.
bool discount_carries_abatement(Run& r) {
  return r.number(kApenasAbatimento) == 0 && r.number(kTipoCobranca) == 2;
}

// The nosso número upper-cased and trimmed; ".", "0" or nothing: 12 zeros.
std::string nosso_numero(Run& r) {
  const std::string n = std::string(text::trim_controls(text::upper_letters(r.text(kNossoNumero))));
  if (n.empty() || n == "." || n == "0") return std::string(12, '0');
  return FormataCampo(n, 'A', 12, true);
}

}  // namespace

Record header(std::string bank) {
  return {{
      lit("0"),
      lit("1"),
      lit("REMESSA"),
      lit("01"),
      lit("COBRANCA") | A(15),
      col("CODIGO_EMPRESA_BANCO") | N(20),
      col("NOME_EMPRESA") | upper | folded | A(30),
      lit(std::move(bank)) | A(18),
      col("DATA_REMESSA") | N(6),
      blanks(8),
      lit("MX"),
      col("NUMERO_REMESSA") | N(7),
      blanks(277),
      lit("000001"),
  }};
}

Field company_block() {
  return join({col("CARTEIRA_IMPRESSAO") | N(4), col("PREFIXO_AGENCIA") | N(5),
               col("CONTA_CORRENTE") | N(7), col("DIGITO_CONTA_CORRENTE") | N(1)}) |
         N(17);
}

Field account_block() {
  return join({col("CARTEIRA_IMPRESSAO") | N(3), col("PREFIXO_AGENCIA") | N(5),
               col("CONTA_CORRENTE") | N(7), col("DIGITO_CONTA_CORRENTE") | N(1)});
}

Record detail() {
  return {{
      lit("1"),
      zeros(5),
      lit("0"),
      zeros(5),
      zeros(7),
      lit("0"),
      company_block(),                                                          // 21-37
      col("SEU_NUMERO") | upper | A(25),                                        // 38-62
      lit("000"),                                                               // 63-65
      choose(fine_applies, lit("2"), lit("0")),                                 // 66
      choose(fine_applies, col("PORCENTAGEM_MULTA_CHAR") | N(4), lit("0000")),  // 67-70
      computed(nosso_numero) | keep_as("nosso_numero"),                         // 71-82
      zeros(10),                                                                // 83-92
      choose([](Run& r) { return r.integer(kImprimeBoleto) == 1; }, lit("2"), lit("1")),
      lit("N"),
      blanks(10),
      blanks(1),
      lit("2"),
      blanks(2),
      col("CODIGO_INSTRUCAO_COBRANCA") | N(2),  // 109-110
      col("NUMERO_TITULO") | upper | A(10),     // 111-120
      col("DATA_VENCIMENTO") | N(6),            // 121-126
      col("VALOR") | N(13),                     // 127-139
      lit("000"),
      lit("00000"),
      code("ESPECIE_BOLETO", {{"DM", "01"}, {"NP", "02"}}, "99"),  // 148-149
      choose([](Run& r) { return r.text(kAceite) == "S"; }, lit("A"), lit("N")),
      col("DATA_EMISSAO") | N(6),        // 151-156
      col("INSTRUCAO_1") | N(2),         // 157-158
      col("INSTRUCAO_2") | N(2),         // 159-160
      col("VALOR_MORA_DIARIA") | N(13),  // 161-173
      col("DATA_DESCONTO") | N(6),       // 174-179
      choose(discount_carries_abatement, sum_cents("VALOR_DESCONTO", "VALOR_ABATIMENTO") | N(13),
             col("VALOR_DESCONTO") | N(13)),                                           // 180-192
      zeros(13),                                                                       // 193-205
      choose(discount_carries_abatement, zeros(13), col("VALOR_ABATIMENTO") | N(13)),  // 206-218
      col("TIPO_INSCRICAO_CLIENTE") | N(2),                                            // 219-220
      col("CPF_CNPJ_CLIENTE") | N(14),                                                 // 221-234
      col("RAZAO_SOCIAL_CLIENTE") | upper | A(40) | folded,                            // 235-274
      col("ENDERECO_CLIENTE_FORMATADO") | upper | A(25) | folded,                      // 275-299
      col("CIDADE_CLIENTE") | upper | A(13) | folded,                                  // 300-312
      col("UF_CLIENTE") | upper | A(2) | folded,                                       // 313-314
      blanks(12),
      col("CEP_CLIENTE") | N(8),  // 327-334
      choose([](Run& r) { return r.integer(kImprimeSacador) == 1; },
             col("SACADOR_AVALISTA") | upper | A(60) | folded, blanks(60)),  // 335-394
      record_number() | N(6),                                                // 395-400
      when([](Run& r) { return r.integer(kLayout) == 2; },
           col("CHAVE_ACESSO_NFE") | Z(44)),  // 401-444
  }};
}

Record trailer() {
  return {{lit("9"), blanks(393), record_number() | N(6)}};
}

std::vector<std::pair<std::string, Field>> sacador_once() {
  return {
      {"endereco_sacador", computed([](Run& r) {
         return r.job().services->sacador_address(r.text("CPF_CNPJ_AVALISTA"));
       })},
  };
}

RowRecord record7() {
  return {{{
              lit("7"),
              kept("endereco_sacador"),  // 2-76
              blanks(290),               // 77-366
              account_block(),           // 367-382
              kept("nosso_numero"),      // 383-394
              record_number() | N(6),
          }},
          [](Run& r) { return !text::trim_controls(r.kept("endereco_sacador")).empty(); }};
}

RowRecord record4() {
  return {{{
              lit("4"),
              col("CHAVE_ACESSO_NFE") | S(44),  // 2-45
              lit("01"),
              lit("01"),
              blanks(345),
              record_number() | Z(6),
          }},
          [](Run& r) { return !r.is_null(kNotaSaida) && r.integer(kLayout) != 2; }};
}

const Layout& layout() {
  static const Layout l = [] {
    Layout l;
    l.items = {1, 2};
    l.refusals = {"Layout \"CNAB240\" não disponível para o Banco Bradesco.",
                  "Layout não disponível para o Banco Bradesco."};
    l.numbering = Numbering::Statement;
    l.header = {header()};
    l.per_row = {{detail()}};
    l.trailer = {trailer()};
    return l;
  }();
  return l;
}

}  // namespace writers::bradesco

void GeraRemessaCobrancaBradesco(TF_ArquivoRemessaDetalhe** form) {
  writers::write_from_form(writers::bradesco::layout(), **form);
}
