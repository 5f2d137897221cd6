/*
 * Builds the CNAB 400 layouts of Banco Fibra, in four versions, and of Banco Pine. The Fibra
 * versions are written as differences from a default set of fields, which one function turns into
 * header, title records and trailer. Pine differs in more places, so it assembles its layout
 * directly from the common detail and also keeps one company code for the whole file. Each layout
 * is built on first use and shared by later calls.
 */
#include "writers/fibra.h"

#include "writers/cnab400_detail.h"
#include "writers/form_job.h"
#include "writers/notation_extra.h"
#include "writers/shared_records.h"
#include "writers/writer_routines.h"

namespace writers::fibra {
namespace {

using cnab400::line_number;

// Shared by the three maps with a fine block: versions 4 and 5 and Pine.
Field rate() {
  return col("PORCENTAGEM_MULTA_4C") | Z(13);
}

// What the Fibra maps change.
struct Variant {
  Field kind = col("TIPO_INSCRICAO_EMPRESA") | Z(2);                                 // detail 2-3
  Field inscription = col("INSCRICAO_EMPRESA") | S(14);                              // detail 4-17
  // Written in the header and in the details alike, so a replacement must also be 20 wide; here 12
  // + 8.
  Field company = join({col("IDENTIFICACAO_EMPRESA_COBRANCA") | Z(12), blanks(8)});  // 27-46, 18-37
  // Must fill 45 positions: 12 + 9 + 24 here, 8 + 13 + 24 in version 3.
  Field at_63_107 = join({shared::nosso_numero(12), zeros(9), blanks(24)});
  Field bank = lit("224");  // 140-142
};

cnab400::DetailParts common_detail() {
  cnab400::DetailParts d;
  // 2 + 1 = 3 positions: the protest days, then a fixed zero.
  d.at_392_394 = join({col("DIAS_PROTESTO") | Z(2), lit("0")});
  return d;
}

Layout layout(const Variant& v, Numbering numbering) {
  cnab400::DetailParts d = common_detail();
  d.kind = v.kind;
  d.inscription = v.inscription;
  d.company = v.company;
  d.at_63_107 = v.at_63_107;
  d.wallet = col("CARTEIRA_IMPRESSAO") | S(1);
  d.bank = v.bank;
  d.species = col("ESPECIE_BOLETO") | S(2);
  std::vector<RowRecord> rows = {{{{cnab400::detail_body(d), line_number()}}}};
  // The invoice record follows the detail and comes only with the counter, so the plain map and
  // version 3, numbered by the statement, have the detail alone.
  if (numbering == Numbering::Counter) rows.push_back(shared::invoice_record());
  return cnab400::layout(
      refusals_for("o Banco Fibra"),
      {{cnab400::header_opening(), v.company, cnab400::name_text("NOME_EMPRESA", 30),
        lit("224BANCO FIBRA S/A") | S(18), col("DATA_REMESSA") | Z(6), blanks(294), line_number()}},
      std::move(rows), cnab400::trailer(), {1}, numbering);
}

}  // namespace

const Layout& fibra() {
  static const Layout l = layout({}, Numbering::Statement);
  return l;
}

const Layout& fibra_v3() {
  // The initialisers must name the fields in the order Variant declares them. Those left out keep
  // their defaults, here the kind, the inscription and the company.
  static const Layout l =
      layout({.at_63_107 = join({zeros(8), shared::nosso_numero(13), blanks(24)}),
              .bank = col("CODIGO_BANCO") | first(3) | upper | Z(3)},
             Numbering::Statement);
  return l;
}

const Layout& fibra_v4() {
  // Choosing Numbering::Counter also brings in the invoice record, through layout().
  static const Layout l = layout(
      {.at_63_107 = shared::fine_block({.first_number = shared::nosso_numero_of_wallet("6", 11),
                                        .second_number = shared::nosso_numero(13),
                                        .rate = rate()}),
       .bank = col("CODIGO_BANCO") | first(3) | upper | Z(3)},
      Numbering::Counter);
  return l;
}

const Layout& fibra_v5() {
  static const Layout l = [] {
    // Compared as a number, so leading zeros in the code do not matter. A title of bank 237 gets
    // its own number in the second slot and one of bank 224 gets zeros, both 13 wide, so the block
    // keeps its width.
    const Condition other_bank = [c = Col("CODIGO_BANCO")](Run& r) { return r.number(c) != 224; };
    return layout({.kind = col("TIPO_INSCRICAO_SACADOR2") | Z(2),
                   .inscription = col("INSCRICAO_EMPRESA_SACADOR") | S(14),
                   .company = col("IDENTIFICACAO_EMPRESA_COBRANCA") | S(20),
                   .at_63_107 = shared::fine_block(
                       {.first_number = shared::nosso_numero_of_wallet("D", 11),
                        .second_number = choose(other_bank, shared::nosso_numero(13), zeros(13)),
                        .rate = rate()}),
                   .bank = col("CODIGO_BANCO") | first(3) | upper | Z(3)},
                  Numbering::Counter);
  }();
  return l;
}

const Layout& pine() {
  static const Layout l = [] {
    cnab400::DetailParts d = common_detail();
    // The key must match the one in the header and in `once` below. The value comes from the first
    // row, so the details all carry that code even if a later row has another.
    d.company = kept("empresa") | S(20);
    d.at_63_107 = shared::fine_block(
        {.first_number = shared::nosso_numero(11), .second_number = blanks(13), .rate = rate()});
    d.instruction = col("CODIGO_INSTRUCAO_COBRANCA") | first(2) | Z(2);
    d.title_number = col("NUMERO_TITULO") | Z(10);
    d.bank = cnab400::bank_code();
    d.species = lit("01");
    d.acceptance = cnab400::acceptance(cnab400::Accepted::ByFirstLetter);
    d.instructions = join({col("INSTRUCAO_1") | Z(2), col("INSTRUCAO_2") | Z(2)});
    // Held in a local because `once` has to be set before the layout becomes const. The kept code
    // fills 20 positions in the header too, but as Z 8 and 12 blanks, where the detail has S 20.
    Layout p = cnab400::layout(
        refusals_for("o Banco Pine S/A"),
        {{cnab400::header_opening(), kept("empresa") | Z(8), blanks(12),
          cnab400::name_text("NOME_EMPRESA", 30), lit("643"), lit("PINE S/A") | S(15),
          col("DATA_REMESSA") | Z(6), blanks(294), line_number()}},
        {{{{cnab400::detail_body(d), line_number()}}}, shared::invoice_record()},
        cnab400::trailer(), {1}, Numbering::Counter);
    // The company's code at the bank, else its identification, from the first row.
    p.once = {{"empresa", unless_empty("CODIGO_EMPRESA_BANCO", col("CODIGO_EMPRESA_BANCO"),
                                       col("IDENTIFICACAO_EMPRESA_COBRANCA"))}};
    return p;
  }();
  return l;
}

}  // namespace writers::fibra

// The form must exist, as both pointer levels are dereferenced without a test.
void GeraRemessaCobrancaFibra(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::fibra::fibra(), **f);
}
void GeraRemessaCobrancaFibraV3(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::fibra::fibra_v3(), **f);
}
void GeraRemessaCobrancaFibraV4(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::fibra::fibra_v4(), **f);
}
void GeraRemessaCobrancaFibraV5(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::fibra::fibra_v5(), **f);
}
void GeraRemessaCobrancaPine(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::fibra::pine(), **f);
}
