/*
 * Builds the fixed-width record tables of three correspondent layouts and runs them from the form.
 * Each table is a function-local static, built on the first call and shared by reference
 * afterwards. Its fields carry conditions that are asked through Run while writing, so one table
 * adapts to the remittance's bank and to the title's. The later versions copy the detail parts of
 * an earlier one and overwrite what differs, so a change to a first version's parts can reach them
 * too.
 */
#include "writers/abc_autbank_industrial.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "writers/cnab400_detail.h"
#include "writers/cnab400_fields.h"
#include "writers/correspondent_records.h"
#include "writers/form_job.h"
#include "writers/shared_records.h"
#include "writers/writer_routines.h"

namespace writers {
namespace {

using correspondent::remittance_bank;
using correspondent::title_bank;

const Col kCorrespondente{"NOSSO_NUMERO_BCOCORRESPONDENTE"},
    kDescCorrespondente{"DESC_BANCO_CORRESPONDENTE"}, kTipoEmpresa{"TIPO_INSCRICAO_EMPRESA"},
    kSequencial{"SEQUENCIAL_LINHA"};

// The codes are copied into a vector owned by the condition: an initializer_list does not own its
// elements, and the condition outlives this call. An empty list never matches.
Condition remittance_bank_in(std::initializer_list<long long> banks) {
  return [codes = std::vector<long long>(banks)](Run& r) {
    const long long b = remittance_bank(r);
    return std::find(codes.begin(), codes.end(), b) != codes.end();
  };
}
const Condition kFrom341 = remittance_bank_in({341});

bool title_of_237(Run& r) {
  return title_bank(r) == 237;
}

// NOSSO_NUMERO's first 8 characters, upper-cased, Z 13 (a remittance of bank 341).
Field nosso_numero_8_in_13() {
  return col("NOSSO_NUMERO") | first(8) | upper | Z(13);
}

// 74-86 of ABC: the first 8 characters of the nosso número for bank 341, the
// whole one for a title of 237, `otherwise` for the others.
Field abc_second_number(Field otherwise) {
  // Bank 341 is asked first, so a 341 remittance of a 237 title still takes the short form: 8
  // characters and 5 of padding to fill 13.
  return choose(kFrom341, nosso_numero_8_in_13(),
                choose(title_of_237, shared::nosso_numero(13), std::move(otherwise)));
}

// The correspondent's nosso número cut 13 > up > Z n, or `missing` without one.
Field correspondent_number(int width, Field missing) {
  // `width` is both the cut and the padding, and `missing` has to be just as wide or the columns
  // after it shift. The first ABC version passes 11 with zeros, the second 13 with blanks.
  return choose([](Run& r) { return !r.is_null(kCorrespondente); },
                col("NOSSO_NUMERO_BCOCORRESPONDENTE") | first(width) | upper | Z(width),
                std::move(missing));
}

// "A" for a remittance of bank 341, else the wallet (S 1).
Field wallet_or_a(Condition as_a) {
  return choose(std::move(as_a), lit("A"), col("CARTEIRA_IMPRESSAO") | S(1));
}

// "1" for the banks of `as_one`, else MOEDA (Z 1).
Field currency(Condition as_one) {
  return choose(std::move(as_one), lit("1"), col("MOEDA") | Z(1));
}

RowRecord address_after(Condition also = {}) {
  // Without `also` the printed guarantor alone decides; the empty condition has to be tested
  // before it is called.
  return shared::address_record(
      {}, [guarantor = cnab400::prints_guarantor(), also = std::move(also)](Run& r) {
        return guarantor(r) && (!also || also(r));
      });
}

}  // namespace

namespace abc_brasil {
namespace {

Record header() {
  // The bank text is exactly 18 characters, the width the other headers here pad to, so a new text
  // must keep that length.
  return correspondent::header(col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(20) | Z(20),
                               cnab400::name_text("NOME_EMPRESA", 30), lit("246BANCO ABCBRASIL"));
}

// The first number is tried in order: zeros for bank 341, the title's own number for wallet "6",
// then the correspondent's number or zeros. A 237 title of wallet "5" without a correspondent's
// number thus gets 11 zeros, followed by its own number in 13.
correspondent::DetailParts v1_detail() {
  return {
      .nosso_numero_and_fine = shared::fine_block(
          {.first_number = choose(kFrom341, zeros(11),
                                  choose(correspondent::wallet_is("6"), shared::nosso_numero(11),
                                         correspondent_number(11, zeros(11)))),
           .second_number = abc_second_number(zeros(13)),
           .without_fine = shared::NoFine::Blanks}),
      .wallet = wallet_or_a(kFrom341),
      .bank = choose([](Run& r) { return remittance_bank(r) == 341 || title_of_237(r); },
                     cnab400::bank_code(), lit("246")),
      .acceptance = cnab400::acceptance(),
      .currency = currency(kFrom341),
  };
}

}  // namespace

const Layout& v1() {
  static const Layout l =
      cnab400::layout(refusals_for("o Banco ABC Brasil"), header(),
                      {{correspondent::detail(v1_detail())}}, cnab400::trailer());
  return l;
}

const Layout& v2() {
  static const Layout l = [] {
    correspondent::DetailParts d = v1_detail();
    // This replaces the first version's block as a whole; nothing set there, such as
    // `without_fine`, carries over.
    d.nosso_numero_and_fine = shared::fine_block({
        .first_number = choose(kFrom341, zeros(11), shared::nosso_numero_of_wallet("6", 11)),
        .second_number = abc_second_number(correspondent_number(13, blanks(13))),
        .rate_when = shared::FineRate::WithFine,
    });
    d.bank = cnab400::bank_code();
    d.instructions = correspondent::standing_instructions();
    return cnab400::layout(refusals_for("o Banco ABC Brasil"), header(),
                           {{correspondent::detail(d)},
                            address_after(),
                            shared::invoice_record(3, shared::EmptySlot::Zeros)},
                           cnab400::trailer(), {1}, Numbering::Counter);
  }();
  return l;
}

}  // namespace abc_brasil

namespace autbank {
namespace {

const Condition kFrom212 = remittance_bank_in({212});
// Bank 212 is in both conditions: it gets variant A, the blank-padded identification and the
// assignment notice, while 623 gets variant A alone.
const Condition kVariantA = remittance_bank_in({623, 212});

// The company's identification: blank-padded for bank 212, else zero-padded.
Field identification() {
  return choose(kFrom212, col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(20) | S(20),
                col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(20) | Z(20));
}

// DESC_BANCO stands in only when variant A applies and the correspondent's description is null;
// the other banks take the correspondent's column in either case.
Record header() {
  return correspondent::header(
      identification(), cnab400::name_text("NOME_EMPRESA", 30),
      choose([](Run& r) { return kVariantA(r) && r.is_null(kDescCorrespondente); },
             col("DESC_BANCO"), col("DESC_BANCO_CORRESPONDENTE")) |
          A(18));
}

// 63-107 for banks 623 and 212 (A) and for the others (B).
Field numbers_and_fine() {
  const Field a = shared::fine_block({.first_number = shared::nosso_numero_of_wallet("6", 11),
                                      .second_number = blanks(13),
                                      .without_fine = shared::NoFine::Blanks});
  // Variant B has to fill the same 45 columns as the fine block: 8 + 13 + 24. For bank 341 the
  // number moves entirely into the 13, and the 8 become zeros.
  const Field b = join({choose(kFrom341, zeros(8), shared::nosso_numero_of_wallet("6", 8)),
                        choose(kFrom341, nosso_numero_8_in_13(),
                               choose(title_of_237, shared::nosso_numero(13), blanks(13))),
                        blanks(24)});
  return choose(kVariantA, a, b);
}

RowRecord assignment_notice() {
  // The text takes 38 columns, and 38 + 356 = 394 leaves 6 for the line number of a 400-column
  // record.
  return {{{lit("20Credito cedido ao Banco Original S/A"), blanks(356), cnab400::line_number()}},
          kFrom212};
}

}  // namespace

const Layout& layout() {
  static const Layout l = [] {
    // Bank 212 joins 341 for the currency only; the wallet below is "A" for 341 alone.
    const Condition as_one = remittance_bank_in({341, 212});
    correspondent::DetailParts d{
        .company = identification(),
        .nosso_numero_and_fine = numbers_and_fine(),
        .wallet = wallet_or_a(kFrom341),
        .bank = cnab400::bank_code(),
        .acceptance = cnab400::acceptance(),
        .instructions = correspondent::standing_instructions(),
        .currency = currency(as_one),
    };
    // Kept non-const so that the counter's start can be set before the table is returned. A first
    // row numbered 2 starts the counter at 0, and its detail, two counts later, is 2 again.
    Layout a = cnab400::layout(refusals_for("o Banco informado"), header(),
                               {{correspondent::detail(d)}, assignment_notice()},
                               cnab400::trailer(), {1}, Numbering::Counter);
    // The first detail carries the first row's SEQUENCIAL_LINHA.
    a.counter_start = [](Run& r) { return r.integer(kSequencial) - 2; };
    return a;
  }();
  return l;
}

}  // namespace autbank

namespace industrial_brasil {
namespace {

const Refusals& refusals() {
  static const Refusals r = refusals_for("o Banco Industrial do Brasil");
  return r;
}

Record header(Field name) {
  return correspondent::header(correspondent::company_code_14(), std::move(name),
                               lit("604BCO INDUSTRIAL") | S(18));
}

// The number and its blanks, 8 + 37, fill the 45 columns where the later versions place a fine
// block. Acceptance, sacador and currency "0" pass unchanged into those versions.
correspondent::DetailParts v1_detail() {
  return {
      .kind = col("TIPO_INSCRICAO_SACADOR") | first(2) | Z(2),
      .registration = col("INSCRICAO_EMPRESA") | first(14) | Z(14),
      .company = correspondent::company_code_14(),
      .nosso_numero_and_fine = join({shared::nosso_numero(8), blanks(37)}),
      .wallet = col("CARTEIRA_IMPRESSAO") | A(1),
      .instruction = col("CODIGO_INSTRUCAO_COBRANCA") | first(2) | Z(2),
      .title_number = col("NUMERO_TITULO") | Z(10),
      .bank = lit("604"),
      .acceptance = cnab400::acceptance(cnab400::Accepted::ByFirstLetter),
      .instructions = correspondent::standing_instructions(),
      .sacador = cnab400::sacador(30),
      .currency = lit("0"),
  };
}

// The second writer's differences from the first.
correspondent::DetailParts v2_detail() {
  correspondent::DetailParts d = v1_detail();
  // Type "02" is turned into "04"; other values, "01" included, give "03".
  d.kind = correspondent::company_or_branch_kind(
      choose([](Run& r) { return r.text(kTipoEmpresa) == "02"; }, lit("04"), lit("03")));
  d.registration = correspondent::company_or_branch_registration();
  d.nosso_numero_and_fine = shared::fine_block({
      .first_number = shared::nosso_numero_of_wallet("6", 11),
      .second_number = choose(title_of_237, shared::nosso_numero(13), blanks(13)),
      .rate = col("PORCENTAGEM_MULTA_4C") | Z(13),
  });
  d.wallet = col("CARTEIRA_IMPRESSAO") | S(1);
  d.bank = cnab400::bank_code();
  return d;
}

Layout layout(Field name, const correspondent::DetailParts& d, std::vector<RowRecord> optional) {
  // The detail is placed first and the optional records are appended in the caller's order.
  std::vector<RowRecord> per_row = {{correspondent::detail(d)}};
  for (RowRecord& o : optional) per_row.push_back(std::move(o));
  return cnab400::layout(refusals(), header(std::move(name)), std::move(per_row),
                         cnab400::trailer(), {1}, Numbering::Counter);
}

// Record "5" of the second and third writers: not for a title of wallet "4".
RowRecord address_unless_wallet_4() {
  // The condition is captured by value because the record that holds it outlives this function.
  const Condition wallet_4 = correspondent::wallet_is("4");
  return address_after([wallet_4](Run& r) { return !wallet_4(r); });
}

}  // namespace

const Layout& v1() {
  static const Layout l =
      layout(cnab400::name_text("NOME_EMPRESA", 30), v1_detail(), {address_after()});
  return l;
}

const Layout& v2() {
  static const Layout l =
      layout(correspondent::company_or_bank_name(), v2_detail(),
             {address_unless_wallet_4(), shared::invoice_record(3, shared::EmptySlot::Blanks)});
  return l;
}

const Layout& v3() {
  static const Layout l = [] {
    // Starting from the second version keeps its registration, fine block, wallet and bank code.
    correspondent::DetailParts d = v2_detail();
    // The column's own type is used here, without the second version's change to "03" or "04".
    d.kind = correspondent::company_or_branch_kind(col("TIPO_INSCRICAO_EMPRESA") | Z(2));
    d.title_number = col("NUMERO_TITULO") | S(10);
    d.instructions = join({col("INSTRUCAO_1") | N_whole(2), col("INSTRUCAO_2") | N_whole(2)});
    d.interest = col("VALOR_MORA_DIARIA") | N_whole(13);
    d.discount = join({col("DATA_DESCONTO") | N_whole(6), col("VALOR_DESCONTO") | N_whole(13)});
    // The optional records are those of the second version, except that empty invoice slots are
    // zeros instead of blanks.
    return layout(correspondent::company_or_bank_name(), d,
                  {address_unless_wallet_4(), shared::invoice_record(3, shared::EmptySlot::Zeros)});
  }();
  return l;
}

}  // namespace industrial_brasil
}  // namespace writers

// Both pointer levels have to be set, here and in the functions below, since the form is passed on
// by reference.
void GeraRemessaCobrancaAbcBrasil(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::abc_brasil::v1(), **f);
}
void GeraRemessaCobrancaAbcBrasilV2(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::abc_brasil::v2(), **f);
}
void GeraRemessaCobrancaCorrespondenteAutBank(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::autbank::layout(), **f);
}
void GeraRemessaCobrancaIndustrialBrasil(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::industrial_brasil::v1(), **f);
}
void GeraRemessaCobrancaIndustrialBrasilV2(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::industrial_brasil::v2(), **f);
}
void GeraRemessaCobrancaIndustrialBrasilV3(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::industrial_brasil::v3(), **f);
}
