// HSBC's map, with its account key of agency, account and digit, and
// Unibanco's, with its constant species and instructions.
#include "writers/bank_maps.h"
#include "writers/cnab400_detail.h"
#include "writers/cnab400_fields.h"
#include "writers/form_job.h"
#include "writers/writer_routines.h"

namespace writers::bank_maps {
namespace {

using cnab400::line_number;
using cnab400::name_text;

// The conditions below read these columns as numbers, while the fields that write them name the
// columns again through col(). A renamed column has to change in both places.
const Col kTipoCliente{"TIPO_INSCRICAO_CLIENTE"}, kProtesto{"DIAS_PROTESTO"};

// HSBC: "0", the agency, "55" and the account key (agency, account, digit).
Field hsbc_account() {
  // Comes to 18 characters, 1 + 4 + 2 + 4 + 5 + 2, with the agency in it twice. Header and detail
  // each add two blanks to fill the 20 positions of the company field.
  return join({lit("0"), col("PREFIXO_AGENCIA") | first(4) | Z(4), lit("55"),
               col("PREFIXO_AGENCIA") | first(4) | Z(4), col("CONTA_CORRENTE") | first(5) | Z(5),
               col("DIGITO_CONTA_CORRENTE") | first(2) | Z(2)});
}

// Unibanco: agency, account and digit.
Field unibanco_account() {
  // Comes to 4 + 6 + 1 = 11 characters. Header and detail each add nine zeros to reach the same 20
  // positions.
  return join({col("PREFIXO_AGENCIA") | first(4) | Z(4), col("CONTA_CORRENTE") | first(6) | Z(6),
               col("DIGITO_CONTA_CORRENTE") | first(1) | S(1)});
}

}  // namespace

// The header must reach 394 characters before the line number: 26 of opening, 18 + 2, 30, 18, 6,
// 8, 2, 7 and 277. A field made wider has to be taken out of the last run of blanks.
const Layout& hsbc() {
  // Built at the first call and kept until the program ends, so the reference handed out stays
  // valid.
  static const Layout l =
      cnab400::layout(
          refusals_for("o Banco HSBC"),
          {{cnab400::header_opening(), hsbc_account(), blanks(2), name_text("NOME_EMPRESA", 30),
            lit("399HSBC") | S(18), col("DATA_REMESSA") | Z(6), lit("01600BPI"), blanks(2),
            lit("LANCV08"), blanks(277), line_number()}},
          {{{{cnab400::detail_body(
                  {.company = join({hsbc_account(), blanks(2)}),
                   .at_63_107 = join({col("NOSSO_NUMERO") | first(11) | upper | Z(11), zeros(34)}),
                   .wallet = col("CARTEIRA_IMPRESSAO") | first(1) | Z(1),
                   .bank = lit("399"),
                   .species = col("ESPECIE_BOLETO") | Z(2),
                   .instructions = join({col("INSTRUCAO_1") | Z(2), col("INSTRUCAO_2") | Z(2)}),
                   .payer = join({choose(
                                      [](Run& r) {
                                        // A type of 1 or 2 goes out from the column itself; any
                                        // other number, such as 3, is sent as 99.
                                        const double t = r.number(kTipoCliente);
                                        return t == 1 || t == 2;
                                      },
                                      col("TIPO_INSCRICAO_CLIENTE") | Z(2), lit("99")),
                                  col("CPF_CNPJ_CLIENTE") | Z(14),
                                  cnab400::payer_address({.street = 38, .after_street = 2})}),
                   .at_352_391 = join({cnab400::sacador(39), blanks(1)}),
                   .at_392_394 = join({choose([](Run& r) { return r.number(kProtesto) != 0; },
                                              col("DIAS_PROTESTO") | Z(2), blanks(2)),
                                       col("MOEDA") | Z(1)})}),
              line_number()}}}},
          cnab400::trailer());
  return l;
}

// Header: 26 + 11 + 9 + 30 + 18 + 6 + 8 + 286 = 394, then the line number. In the detail, 63-107
// is 11 + 30 + 4 = 45, and both branches of the message are 30 wide so that the closing literal
// keeps its place. Species and instructions are literals, so the row's own columns for them are
// not read.
const Layout& unibanco() {
  static const Layout l = cnab400::layout(
      refusals_for("o Banco Unibanco"),
      {{cnab400::header_opening(), unibanco_account(), zeros(9), name_text("NOME_EMPRESA", 30),
        lit("409UNIBANCO") | S(18), col("DATA_REMESSA") | Z(6), lit("01600BPI"), zeros(286),
        line_number()}},
      {{{{cnab400::detail_body(
              {.company = join({unibanco_account(), zeros(9)}),
               .at_63_107 = join({col("NOSSO_NUMERO") | first(11) | upper | Z(11),
                                  choose(cnab400::company_prints(),
                                         col("OBSERVACAO") | first(30) | S(30), blanks(30)),
                                  lit("R$14")}),
               .wallet = col("CARTEIRA_IMPRESSAO") | first(1) | Z(1),
               .bank = lit("409"),
               .species = lit("01"),
               .acceptance = cnab400::acceptance(cnab400::Accepted::ByFirstLetter),
               .instructions = lit("0505"),
               .at_193_205 = blanks(13),
               .payer =
                   cnab400::payer({.name = 30, .after_name = 10, .street = 30, .after_street = 10}),
               .at_352_391 = join({blanks(30), zeros(10)}),
               .at_392_394 = join({col("DIAS_PROTESTO") | Z(2), lit("0")})}),
          line_number()}}}},
      cnab400::trailer(zeros(393)));
  return l;
}

}  // namespace writers::bank_maps

// Both levels of the pointer are dereferenced here, so f and *f must point to a live form.
void GeraRemessaCobrancaHSBC(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::bank_maps::hsbc(), **f);
}
void GeraRemessaCobrancaUnibanco(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::bank_maps::unibanco(), **f);
}
