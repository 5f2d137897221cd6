/*
 * Builds the header, detail, trailer and optional records of the Bradesco CNAB 400/444 map and
 * joins them into a Layout. The parts that vary travel in HeaderParts and DetailParts: a writer
 * starts from the reference values, replaces some fields, and header() and detail() set them
 * between the fixed ones. Variant::layout() puts the records in file order. The records also share
 * kept values: the detail keeps its nosso número and sacador_once() keeps the avalista's address,
 * and record "7" reads both, so it has to follow them.
 */
#include "writers/bradesco.h"

#include "platform/text/utf8.h"
#include "writers/cnab400_fields.h"
#include "writers/form_job.h"
#include "writers/lookup_fields.h"

namespace writers::bradesco {
namespace {

const Col kMultaChar{"PORCENTAGEM_MULTA_CHAR"}, kApenasAbatimento{"POSSUE_APENAS_INST_ABATIMENTO"},
    kTipoCobranca{"TIPO_COBRANCA"}, kImprimeBoleto{"IMPRIME_BOLETO"}, kLayout{"LAYOUT_REMESSA"},
    kNotaSaida{"NOTA_SAIDA"};

// Tests the percentage itself, PORCENTAGEM_MULTA_CHAR. The family's fine_by_value() tests the
// amount VALOR_MULTA instead, so the two are not interchangeable.
bool fine_applies(Run& r) {
  return r.number(kMultaChar) > 0;
}

}  // namespace

// Both columns must agree: TIPO_COBRANCA 2 with an abatement-only instruction is still treated as
// ordinary collection. Fields that move the abatement into another amount have to test this same
// condition, or it would be counted twice or lost.
bool discounted_collection(Run& r) {
  return r.number(kApenasAbatimento) == 0 && r.number(kTipoCobranca) == 2;
}

// Only the kind of `pad` is used, N or anything else; the width is 12 whatever width the step has.
// Only the exact texts "." and "0" count as no number, so "00" is padded like any other value.
Field nosso_numero(std::string_view column, Step pad) {
  // Capitals change neither blanks, "." nor "0": the text is judged as it is.
  const auto none = [c = Col(column)](Run& r) {
    const std::string_view n = text::trim_controls(r.view(c));
    return n.empty() || n == "." || n == "0";
  };
  return choose(none, zeros(12), col(column) | upper | (pad.op == Step::Op::N ? N(12) : A(12)));
}

// The widths 20 + 30 + 18 + 6 = 74 fill 27-100. A replaced part must keep its width, since
// header() adds no padding of its own.
HeaderParts reference_header() {
  return {
      col("CODIGO_EMPRESA_BANCO") | N(20),
      col("NOME_EMPRESA") | upper | folded | A(30),
      lit("237BRADESCO") | A(18),
      col("DATA_REMESSA") | N(6),
  };
}

// The record number is fixed text because the header is the first record of the file. Five fixed
// fields take 26 positions, the parts 74, and the rest brings the record to 400.
Record header(const HeaderParts& parts) {
  return {{
      lit("0"),
      lit("1"),
      lit("REMESSA"),
      lit("01"),
      lit("COBRANCA") | A(15),
      parts.company_code,  // 27-46
      parts.company_name,  // 47-76
      parts.bank,          // 77-94
      parts.date,          // 95-100
      blanks(8),
      lit("MX"),
      col("NUMERO_REMESSA") | N(7),
      blanks(277),
      lit("000001"),
  }};
}

// Changes only the bank's name in the reference header and pads it here, so callers can pass a
// short text such as "237BRADESCO".
Record header(std::string bank) {
  HeaderParts parts = reference_header();
  parts.bank = lit(std::move(bank)) | A(18);
  return header(parts);
}

// 4 + 5 + 7 + 1 = 17. Each part is padded before the join, so a short agency or account cannot
// pull the following digits out of place.
Field company_block() {
  return join({col("CARTEIRA_IMPRESSAO") | N(4), col("PREFIXO_AGENCIA") | N(5),
               col("CONTA_CORRENTE") | N(7), col("DIGITO_CONTA_CORRENTE") | N(1)}) |
         N(17);
}

// One position shorter than company_block(), 3 + 5 + 7 + 1 = 16, because the wallet has 3 digits
// here. The two blocks cannot replace each other.
Field account_block() {
  return join({col("CARTEIRA_IMPRESSAO") | N(3), col("PREFIXO_AGENCIA") | N(5),
               col("CONTA_CORRENTE") | N(7), col("DIGITO_CONTA_CORRENTE") | N(1)});
}

// The initializers must stay in the order of the struct's members, as C++ requires. Discount and
// abatement work as a pair: with 500 and 200, discounted collection writes 700 and zeros, any
// other row 500 and 200. The fine tests its condition for the flag and again for the rate, 1 + 4
// positions. Species other than DM and NP become "99". The invoice key is present only for
// LAYOUT_REMESSA 2, which makes the record 444 long.
DetailParts reference_detail() {
  return {
      .at_7 = lit("0"),
      .at_20 = lit("0"),
      .company = company_block(),
      .seu_numero = col("SEU_NUMERO") | upper | A(25),
      .bank = lit("000"),
      .fine = join({choose(fine_applies, lit("2"), lit("0")),
                    choose(fine_applies, col("PORCENTAGEM_MULTA_CHAR") | N(4), lit("0000"))}),
      .nosso_numero = nosso_numero("NOSSO_NUMERO", A(12)),
      .prints = choose([](Run& r) { return r.integer(kImprimeBoleto) == 1; }, lit("2"), lit("1")),
      .at_94 = lit("N"),
      .invoice = blanks(10),
      .at_105_108 = lit(" 2  "),
      .value = col("VALOR") | N(13),
      .species = code("ESPECIE_BOLETO", {{"DM", "01"}, {"NP", "02"}}, "99"),
      .acceptance = cnab400::acceptance(),
      .discount_date = col("DATA_DESCONTO") | N(6),
      .discount =
          choose(discounted_collection, sum_cents("VALOR_DESCONTO", "VALOR_ABATIMENTO") | N(13),
                 col("VALOR_DESCONTO") | N(13)),
      .abatement = choose(discounted_collection, zeros(13), col("VALOR_ABATIMENTO") | N(13)),
      .address = address_in_three("ENDERECO_CLIENTE_FORMATADO"),
      .sacador = cnab400::sacador_trimmed(60),
      .invoice_key =
          when([](Run& r) { return r.integer(kLayout) == 2; }, col("CHAVE_ACESSO_NFE") | Z(44)),
  };
}

// 25 + 13 + 2 + 12 = 52, the whole of 275-326. Only the street's column varies between writers; a
// different division of the space needs its own field of 52.
Field address_in_three(std::string_view street) {
  return join({col(street) | upper | A(25) | folded, col("CIDADE_CLIENTE") | upper | A(13) | folded,
               col("UF_CLIENTE") | upper | A(2) | folded, blanks(12)});
}

// Without the invoice key the record ends at 400 with its number; the key adds 44 after it, hence
// the second length of 444. The nosso número is kept in its finished form, so record "7" repeats
// exactly what the detail shows, whichever column and padding the writer chose.
Record detail(const DetailParts& p) {
  return {.fields =
              {
                  lit("1"),
                  zeros(5),
                  p.at_7,
                  zeros(5),
                  zeros(7),
                  p.at_20,
                  p.company,                                 // 21-37
                  p.seu_numero,                              // 38-62
                  p.bank,                                    // 63-65
                  p.fine,                                    // 66-70
                  p.nosso_numero | keep_as("nosso_numero"),  // 71-82
                  zeros(10),                                 // 83-92
                  p.prints,                                  // 93
                  p.at_94,                                   // 94
                  p.invoice,                                 // 95-104
                  p.at_105_108,                              // 105-108
                  col("CODIGO_INSTRUCAO_COBRANCA") | N(2),   // 109-110
                  col("NUMERO_TITULO") | upper | A(10),      // 111-120
                  col("DATA_VENCIMENTO") | N(6),             // 121-126
                  p.value,                                   // 127-139
                  lit("000"),
                  lit("00000"),
                  p.species,                                             // 148-149
                  p.acceptance,                                          // 150
                  col("DATA_EMISSAO") | N(6),                            // 151-156
                  col("INSTRUCAO_1") | N(2),                             // 157-158
                  col("INSTRUCAO_2") | N(2),                             // 159-160
                  col("VALOR_MORA_DIARIA") | N(13),                      // 161-173
                  p.discount_date,                                       // 174-179
                  p.discount,                                            // 180-192
                  zeros(13),                                             // 193-205
                  p.abatement,                                           // 206-218
                  col("TIPO_INSCRICAO_CLIENTE") | N(2),                  // 219-220
                  col("CPF_CNPJ_CLIENTE") | N(14),                       // 221-234
                  col("RAZAO_SOCIAL_CLIENTE") | upper | A(40) | folded,  // 235-274
                  p.address,                                             // 275-326
                  col("CEP_CLIENTE") | N(8),                             // 327-334
                  p.sacador,                                             // 335-394
                  record_number() | N(6),                                // 395-400
                  p.invoice_key,                                         // 401-444
              },
          .variant_length = 444};
}

Record detail() {
  return detail(reference_detail());
}

Record trailer() {
  return {{lit("9"), blanks(393), record_number() | N(6)}};
}

// The order matters: the lookup keeps its four columns under "sacador.", and the second entry
// joins them into the one text that record "7" uses.
std::vector<std::pair<std::string, Field>> sacador_once() {
  return {
      {"", look_up("Q_BradescoRegistro7", {{"CNPJ", col("CPF_CNPJ_AVALISTA")}},
                   {"ENDERECO", "CEP", "CIDADE", "UF"}, "sacador.")},
      {"endereco_sacador", join({kept("sacador.ENDERECO"), kept("sacador.CEP"),
                                 kept("sacador.CIDADE"), kept("sacador.UF")})},
  };
}

// The address is written as kept, without a pad, so 2-76 relies on the statement giving 75
// characters. The rest is 1 + 290 + 16 + 12 + 6.
RowRecord record7(Condition also) {
  return {{{
              lit("7"),
              kept("endereco_sacador"),  // 2-76
              blanks(290),               // 77-366
              account_block(),           // 367-382
              kept("nosso_numero"),      // 383-394
              record_number() | N(6),
          }},
          [also = std::move(also)](Run& r) {
            // An address of nothing but blanks counts as unknown. `also` is optional, so it is
            // tested for being set before it is called.
            return !text::trim_controls(r.kept("endereco_sacador")).empty() && (!also || also(r));
          }};
}

// LAYOUT_REMESSA 2 is also what puts the key into the detail, so a key is not sent both there and
// in a separate record. The invoice test is for null, not for empty text.
bool invoice_outside_444(Run& r) {
  return !r.is_null(kNotaSaida) && r.integer(kLayout) != 2;
}

// 1 + 44 + 2 + 2 + 345 + 6 = 400. The record does not name its title, so it must stay behind the
// title's detail.
RowRecord record4() {
  return {{{
              lit("4"),
              col("CHAVE_ACESSO_NFE") | S(44),  // 2-45
              lit("01"),
              lit("01"),
              blanks(345),
              record_number() | Z(6),
          }},
          invoice_outside_444};
}

Layout Variant::layout() const {
  Layout l;
  l.items = items;
  l.refusals = refusals;
  l.numbering = numbering;
  // Record "7" finds no address unless this is filled, so a Variant that lists the record must
  // also set sacador_address.
  if (sacador_address) l.once = sacador_once();
  // The namespace is spelled out because the members `header` and `detail` hide the functions of
  // the same names inside this method.
  l.header = {bradesco::header(header)};
  // The detail goes first, so the nosso número it keeps belongs to the same title when the
  // optional records are formed.
  l.per_row = {{bradesco::detail(detail)}};
  l.per_row.insert(l.per_row.end(), optional.begin(), optional.end());
  l.trailer = {trailer()};
  return l;
}

const Layout& layout() {
  // The refusal text and the numbering are the only departures from the defaults; the layout is
  // built on the first call and reused.
  static const Layout l =
      Variant{.refusals = refusals_for("o Banco Bradesco"), .numbering = Numbering::Statement}
          .layout();
  return l;
}

}  // namespace writers::bradesco

void GeraRemessaCobrancaBradesco(TF_ArquivoRemessaDetalhe** form) {
  // Dereferenced twice, so both the pointer and the form it points to must exist.
  writers::write_from_form(writers::bradesco::layout(), **form);
}
