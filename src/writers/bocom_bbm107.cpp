// Bocom BBM's own CNAB 400 layout for bank 107: the Bocom header, a detail laid
// out by the bank, an invoice record "4" after every detail, the family's trailer.
#include "writers/bradesco_family.h"
#include "writers/cnab400_detail.h"
#include "writers/cnab400_fields.h"

namespace writers::bradesco_family {
namespace {

// The fields are written one after another, so a width changed anywhere moves every later
// position; together they make 400, with the record number at 395-400. Cuts such as first(25)
// stand before the pad, so a long value is shortened first and then filled to its place. The fine
// takes two fields, 90 and 91-103, that test the same condition: with VALOR_MULTA above 0 they
// give "2" and PORCENTAGEM_MULTA, otherwise "0" and 13 zeros. They must keep sharing it, or flag
// and rate would disagree.
Record detail() {
  return {{
      lit("1"),
      lit("02"),
      col("INSCRICAO_EMPRESA") | Z(14),                                             // 4-17
      col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(20) | Z(20),                    // 18-37
      col("SEU_NUMERO") | first(25) | upper | S(25),                                // 38-62
      zeros(11),                                                                    // 63-73
      lit("0"),                                                                     // 74
      col("NOSSO_NUMERO") | first(12) | upper | Z(12),                              // 75-86
      col("CARTEIRA_REMESSA") | first(3) | upper | Z(3),                            // 87-89
      choose(fine_by_value, lit("2"), lit("0")),                                    // 90
      choose(fine_by_value, percent_0000("PORCENTAGEM_MULTA") | Z(13), zeros(13)),  // 91-103
      lit("01"),                                                                    // 104-105
      blanks(2),                                                                    // 106-107
      cnab400::due_block(
          {.wallet = choose(  // 108-139
               [](Run& r) { return r.integer("IMPRIME_BOLETO") != 0; }, lit("4"), lit("3"))}),
      cnab400::bank_code(),                                                     // 140-142
      zeros(5),                                                                 // 143-147
      lit("01"),                                                                // 148-149
      cnab400::acceptance(),                                                    // 150
      col("DATA_EMISSAO") | N(6),                                               // 151-156
      blanks(4),                                                                // 157-160
      col("VALOR_MORA_DIARIA") | N(13),                                         // 161-173
      col("DATA_DESCONTO") | N(6),                                              // 174-179
      col("VALOR_DESCONTO") | N(13),                                            // 180-192
      zeros(13),                                                                // 193-205
      col("VALOR_ABATIMENTO") | Z(13),                                          // 206-218
      cnab400::payer({.name = 30, .after_name = 10}),                           // 219-351
      col("SACADOR_AVALISTA_PREENCHIDO") | first(30) | upper | S(30) | folded,  // 352-381
      blanks(10),                                                               // 382-391
      col("DIAS_PROTESTO") | Z(2),                                              // 392-393
      col("MOEDA") | Z(1),                                                      // 394
      record_number() | N(6),
  }};
}

// The title's invoice, zeros when it has none.
Record invoice() {
  // The widths again make a full record: 1 + 15 + 13 + 8 + 44 + 160 + 153 + 6 = 400. No field here
  // names the title, so only the place right after the detail ties an invoice to it.
  return {{
      lit("4"),
      col("NOTA_SAIDA") | Z(15),                  // 2-16
      col("VALOR_TOTAL_NOTA_FORMATADO") | N(13),  // 17-29
      col("DATA_EMISSAO_NOTA") | N(8),            // 30-37
      col("CHAVE_ACESSO_NFE") | N(44),            // 38-81
      zeros(160),                                 // 82-241
      blanks(153),                                // 242-394
      record_number() | N(6),
  }};
}

}  // namespace

const Layout& bocom_bbm107() {
  // Built on the first call and then shared by reference. It holds rules and no row values, so the
  // same object serves later files.
  static const Layout l = [] {
    Layout l;
    l.items = {1, 2};
    l.refusals = refusals_naming_row("NOME_BANCO_REMESSA");
    l.numbering = Numbering::Counter;
    // The correspondent bank's description goes at 77-94 when the row has one, otherwise the
    // bank's own. Both choices are padded to 18, since bradesco::header() places the field as
    // given.
    l.header = {bradesco::header(bocom_header(unless_empty("DESC_BANCO_CORRESPONDENTE",
                                                           col("DESC_BANCO_CORRESPONDENTE") | A(18),
                                                           col("DESC_BANCO") | A(18))))};
    // Neither record has a condition, so each title gives two records in this order: three titles
    // make 1 header + 6 + 1 trailer = 8 records.
    l.per_row = {{detail()}, {invoice()}};
    l.trailer = {bradesco::trailer()};
    return l;
  }();
  return l;
}

}  // namespace writers::bradesco_family
