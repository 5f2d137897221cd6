/*
 * Writes the remittance files of four banks. Three of them fill HeaderParts and DetailParts with
 * only their differences, which header() and detail() place on the common CNAB 400 frame;
 * Votorantim lists its records field by field because its positions are its own. Each layout is a
 * local static, built on the first call and reused, so row data must be read inside fields and
 * conditions, never while building. The global functions at the end pair a layout with the form's
 * job.
 */
#include "writers/cruzeiro_like.h"

#include <cmath>

#include "writers/cnab400_detail.h"
#include "writers/cnab400_fields.h"
#include "writers/form_job.h"
#include "writers/notation_extra.h"
#include "writers/number_fields.h"
#include "writers/writer_routines.h"

namespace writers::cruzeiro_like {
namespace {

using cnab400::line_number;

// The header's fields that differ.
struct HeaderParts {
  // "0" and 25 blanks; a map that needs the REMESSA opening replaces it with another field of 26.
  Field opening = lit("0") | S(26);                     // 1-26
  Field company = col("CODIGO_EMPRESA_BANCO") | Z(12);  // 27-38
  Field name = cnab400::name_text("NOME_EMPRESA", 30);  // 47-76
  Field bank = blanks(18);                              // 77-94
  Field date = col("DATA_REMESSA") | Z(6);              // 95-100
  // A map that puts data here must still fill 294 positions, or the line number leaves 395-400.
  Field tail = blanks(294);                             // 101-394
};

// The detail's fields that differ; the rest is the same in every map.
struct DetailParts {
  // The registration kind stays blank unless a map gives it, as C6 does.
  Field kind = blanks(2);                                                     // 2-3
  Field inscription = col("INSCRICAO_EMPRESA") | S(14);                       // 4-17
  Field company = col("CODIGO_EMPRESA_BANCO") | Z(12);                        // 18-29
  // Trimmed before the cut, so leading blanks do not use up any of the 25 positions.
  Field seu_numero = col("SEU_NUMERO") | upper | A(25);                       // 38-62
  Field nosso_numero = col("NOSSO_NUMERO") | Z(12);                           // 63-74
  Field at_83_85 = lit("237");                                                // 83-85
  Field wallet = col("CARTEIRA_IMPRESSAO") | first(2) | Z(2);                 // 107-108
  Field title_number = col("SEQUENCIAL_TITULO_RECEBER") | first(10) | S(10);  // 111-120
  // One step for four dates: due date (121-126), issue date (151-156), discount date (174-179) and
  // the due date again (386-391). Replacing it changes them all together.
  Step date = Z(6);                                                           // dates
  Field value = col("VALOR") | N(13);                                         // 127-139
  Field species = col("ESPECIE_BOLETO") | first(2) | Z(2);                    // 148-149
  Field acceptance = cnab400::acceptance();                                   // 150
  Field instructions = join({col("INSTRUCAO_1") | first(2) | Z(2),            // 157-160
                             col("INSTRUCAO_2") | first(2) | Z(2)});
  Field interest = number_pattern("VALOR_MORA_DIARIA", 13);  // 161-173
  Field discount = number_pattern("VALOR_DESCONTO", 13);     // 180-192
  // The shared detail has zeros here by default; this family sends blanks.
  Field at_193_205 = blanks(13);
  Field abatement = number_pattern("VALOR_ABATIMENTO", 13);      // 206-218
  Field payer = cnab400::payer({.name = 30, .after_name = 10});  // 219-351
  Field at_352_385 = join({cnab400::sacador(30), blanks(4)});    // 352-385
  // Written behind the line number, so an empty field leaves the record at 400 positions.
  Field after_line = lit("");                                    // the CNAB 444 key
};

Record header(const HeaderParts& h) {
  // 26 + 12 + 8 + 30 + 18 + 6 + 294 + 6 = 400.
  return {{h.opening, h.company, blanks(8), h.name, h.bank, h.date, h.tail, line_number()}};
}

// The shared CNAB 400 detail with the family's parts: 8 blanks after the
// company (30-37), the nosso número, 8 blanks, 83-85 and 21 blanks (63-106)
// before a wallet of two (107-108), no bank (140-147 blank), the due date again
// at 386-391.
RowRecord detail(const DetailParts& d) {
  // The part at 63-107 is filled one position short, 12 + 8 + 3 + 21 = 44, and the wallet makes up
  // for it with two positions instead of one. A map that changes the wallet's width therefore
  // moves everything from 109 on. The instruction at 109-110 is not set here and keeps the shared
  // default.
  return {{.fields = {cnab400::detail_body(
                          {.kind = d.kind,
                           .inscription = d.inscription,
                           .company = join({d.company, blanks(8)}),
                           .seu_numero = d.seu_numero,
                           .at_63_107 = join({d.nosso_numero, blanks(8), d.at_83_85, blanks(21)}),
                           .wallet = d.wallet,
                           .title_number = d.title_number,
                           .dates = d.date,
                           .value = d.value,
                           .bank = blanks(3),
                           .at_143_147 = blanks(5),
                           .species = d.species,
                           .acceptance = d.acceptance,
                           .instructions = d.instructions,
                           .interest = d.interest,
                           .discount_date = col("DATA_DESCONTO") | d.date,
                           .discount = d.discount,
                           .at_193_205 = d.at_193_205,
                           .abatement = d.abatement,
                           .payer = d.payer,
                           .at_352_391 = join({d.at_352_385, col("DATA_VENCIMENTO") | d.date}),
                           .at_392_394 = join({col("DIAS_PROTESTO") | Z(2), blanks(1)})}),
                      line_number(), d.after_line},
           .variant_length = 444}};
}

// Header and detail vary by map, while the trailer is the plain shared one. A map serves layout
// item 1 unless it lists others.
Layout layout(const std::string& whom, const HeaderParts& h, const DetailParts& d,
              std::vector<int> items = {1}) {
  return cnab400::layout(refusals_for(whom), header(h), {detail(d)}, cnab400::trailer(),
                         std::move(items));
}

// C6's fine rate at 383-384: the whole part of the percentage in two digits.
Field whole_rate() {
  return computed([c = Col("PORCENTAGEM_MULTA")](Run& r) {
           // Cut, not rounded: 2.99 is sent as 2.
           return digit_pattern(std::trunc(r.number(c)), 1);
         }) |
         N(2);
}

}  // namespace

// Takes the detail defaults unchanged; only the header's tail differs. 8 + 12 + 274 = 294, which
// puts the company's identification at 109-120.
const Layout& cruzeiro_do_sul() {
  static const Layout l =
      layout("o Banco Cruzeiro do Sul",
             {.tail = join({blanks(8), col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(12) | Z(12),
                            blanks(274)})},
             {});
  return l;
}

// The tail is 8 + 2 + 12 + 272 = 294, so USO_BANCO_COBRANCA lands at 109-110. Species and
// instructions are constants whatever the row holds, and 352-385 is blank, so no guarantor is sent
// even when IMPRIME_SACADOR_AVALISTA is 1. The acceptance is the row's own letter, not a choice
// between "A" and "N".
const Layout& prosper() {
  static const Layout l =
      layout("o Banco Prosper",
             {.tail = join({blanks(8), col("USO_BANCO_COBRANCA") | Z(2), zeros(12), blanks(272)})},
             {.inscription = col("INSCRICAO_EMPRESA") | Z(14),
              .seu_numero = col("SEU_NUMERO") | first(25) | upper | S(25),
              .nosso_numero = col("NOSSO_NUMERO") | first(12) | upper | S(12),
              .at_83_85 = zeros(3),
              .wallet = col("CARTEIRA_IMPRESSAO") | Z(2),
              .title_number = col("NUMERO_TITULO") | first(10) | upper | S(10),
              .value = col("VALOR") | Z(13),
              .species = lit("01"),
              .acceptance = cnab400::acceptance_letter(),
              .instructions = lit("0000"),
              .interest = col("VALOR_MORA_DIARIA") | Z(13),
              .discount = col("VALOR_DESCONTO") | Z(13),
              .abatement = col("VALOR_ABATIMENTO") | Z(13),
              .at_352_385 = blanks(34)});
  return l;
}

// Serves items 1 and 2 from one layout; item 2 adds 44 positions after the line number, 400 + 44 =
// 444. The remittance number closes the header's tail at 387-394. Fine data sits in two places
// with separate sources: the date at 193-198 depends on VALOR_MULTA_FORMATADO, while the flag at
// 382 depends on VALOR_MULTA and the rate at 383-384 comes from PORCENTAGEM_MULTA. Those parts
// must keep their widths, 6 + 7 = 13 and 30 + 1 + 2 + 1 = 34.
const Layout& c6bank() {
  static const Layout l = layout(
      "o Banco C6Bank",
      {.opening = cnab400::header_opening(),
       .company = col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(12) | Z(12),
       .name = col("NOME_EMPRESA") | first(30) | S(30),
       .bank = lit("336") | S(18),
       .date = col("DATA_REMESSA") | N(6),
       .tail = join({blanks(286), col("NUMERO_REMESSA") | N(8)})},
      {.kind = col("TIPO_INSCRICAO_EMPRESA") | Z(2),
       .inscription = col("INSCRICAO_EMPRESA") | Z(14),
       .company = col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(12) | Z(12),
       .seu_numero = col("SEU_NUMERO") | Z(25),
       .nosso_numero = col("NOSSO_NUMERO") | first(12) | Z(12),
       .at_83_85 = choose(
           [c = Col("CARTEIRA_IMPRESSAO")](Run& r) {
             // A copy, because the padding below changes it.
             std::string w = r.text(c);
             // Zeros go in front, so "2" becomes "02" and does not match "20"; an empty wallet
             // becomes "00". The size test also keeps the subtraction from wrapping.
             if (w.size() < 2) w.insert(0, 2 - w.size(), '0');
             return w == "20";
           },
           lit("336"), lit("000")),
       .wallet = col("CARTEIRA_IMPRESSAO") | Z(2),
       .title_number = col("NUMERO_TITULO") | first(10) | Z(10),
       .date = N(6),
       .species = col("ESPECIE_BOLETO") | Z(2),
       .instructions = join({col("INSTRUCAO_1") | Z(2), col("INSTRUCAO_2") | Z(2)}),
       .interest = col("VALOR_MORA_DIARIA") | N(13),
       .discount = col("VALOR_DESCONTO") | N(13),
       .at_193_205 =
           join({choose(positive("VALOR_MULTA_FORMATADO"), col("DATA_MULTA"), lit("000000")) | N(6),
                 blanks(7)}),
       .abatement = col("VALOR_ABATIMENTO") | N(13),
       .payer = cnab400::payer({.name = 40, .after_name = 0}),
       .at_352_385 =
           join({cnab400::sacador(30), choose(positive("VALOR_MULTA"), lit("2"), lit("0")),
                 whole_rate(), blanks(1)}),
       // CNAB 444: the invoice key, or 44 zeros for a title without one.
       .after_line =
           when([](Run& r) { return r.item() == 2; },
                unless_empty("CHAVE_ACESSO_NFE", col("CHAVE_ACESSO_NFE") | Z(44), zeros(44)))},
      {1, 2});
  return l;
}

// Does not use the family's detail(): the nosso número takes 63-72 and the wallet 73-75, so the
// due date falls at 88-93 and the value at 94-106. The 17 blanks before the line number bring the
// record back to 400. The second instruction follows the protest days: 5 days give "0581" at
// 124-127, none gives "0505".
const Layout& votorantim() {
  // The header adds up to 400 with a bank field of 23 characters: 26 + 20 + 30 + 23 + 6 + 284 + 5
  // + 6. Changing that text means adjusting the blanks after the date.
  static const Layout l =
      cnab400::layout(refusals_for("o Banco Votorantim"),
                      {{cnab400::header_opening(), blanks(20),
                        cnab400::name_text("NOME_EMPRESA", 30), lit("655BANCO VOTORANTIM S/A"),
                        col("DATA_REMESSA") | Z(6), blanks(284), lit("CL001"), line_number()}},
                      {{{{lit("1"),
                          col("TIPO_INSCRICAO_EMPRESA") | Z(2),
                          col("INSCRICAO_EMPRESA") | S(14),
                          blanks(12),
                          col("CODIGO_EMPRESA_BANCO") | S(8),
                          col("SEU_NUMERO") | first(25) | upper | S(25),
                          col("NOSSO_NUMERO") | first(10) | upper | Z(10),
                          col("CARTEIRA_IMPRESSAO") | Z(3),
                          col("CODIGO_INSTRUCAO_COBRANCA") | Z(2),
                          col("NUMERO_TITULO") | first(10) | S(10),
                          col("DATA_VENCIMENTO") | Z(6),
                          col("VALOR") | Z(13),
                          lit("6550000101"),  // bank, agency, species
                          cnab400::acceptance_letter(),
                          col("DATA_EMISSAO") | Z(6),
                          lit("05"),
                          choose([c = Col("DIAS_PROTESTO")](Run& r) { return r.integer(c) > 0; },
                                 lit("81"), lit("05")),
                          blanks(10),
                          col("VALOR_MORA_DIARIA") | Z(13),
                          cnab400::discounts(),
                          cnab400::payer(),
                          blanks(40),
                          col("DATA_VENCIMENTO") | Z(6),
                          col("DIAS_PROTESTO") | Z(2),
                          col("MOEDA") | Z(1),
                          blanks(17),
                          line_number()}}}},
                      cnab400::trailer());
  return l;
}

}  // namespace writers::cruzeiro_like

// As in the three functions below, f is dereferenced twice with no test, so both the pointer and
// the form it points to must exist.
void GeraRemessaCobrancaCruzeiroDoSul(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::cruzeiro_like::cruzeiro_do_sul(), **f);
}
void GeraRemessaCobrancaProsper(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::cruzeiro_like::prosper(), **f);
}
void GeraRemessaCobrancaC6Bank(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::cruzeiro_like::c6bank(), **f);
}
void GeraRemessaCobrancaVotorantim(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::cruzeiro_like::votorantim(), **f);
}
