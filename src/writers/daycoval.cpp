/*
 * Builds four versions of one CNAB 400 layout and hands them to the form's remittance writer. The
 * detail starts as one set of parts; the 10/2018 map overrides some of them, and versions 1 and 2
 * each adjust one of these two sets. A common function then adds the header, the invoice record
 * and the trailer. Each layout is built on its first use and kept, so its conditions read the row
 * only through the Run they are given.
 */
#include "writers/daycoval.h"

#include "writers/cnab400_detail.h"
#include "writers/form_job.h"
#include "writers/shared_records.h"
#include "writers/writer_routines.h"

namespace writers::daycoval {
namespace {

const Col kBanco{"CODIGO_BANCO"}, kCarteira{"CARTEIRA_REMESSA"},
    kInstrucao{"CODIGO_INSTRUCAO_COBRANCA"};

bool bank_is(Run& r, std::string_view code) {
  return r.view(kBanco) == code;
}

// 71-107 of a title collected through the correspondent: its bank number
// (Bradesco's for bank 237) and the bank's own use.
Field correspondent_numbers() {
  // Both numbers go through the same cut to 13, and 13 + 24 gives 37 positions, the width of the
  // blanks that replace this block for other titles.
  return join({choose([](Run& r) { return bank_is(r, "237"); }, col("NOSSO_NUMERO_BRADESCO"),
                      col("NOSSO_NUMERO")) |
                   first(13) | upper | Z(13),
               col("USO_BANCO_COBRANCA") | first(24) | upper | S(24)});
}

cnab400::DetailParts detail() {
  cnab400::DetailParts d;
  d.kind = col("TIPO_INSCRICAO_SACADOR") | Z(2);
  // 8 + 37 = 45 positions, 63 to 107. Wallet "4" alone fills the last 37.
  d.at_63_107 = join({zeros(8), choose([](Run& r) { return r.view(kCarteira) == "4"; },
                                       correspondent_numbers(), blanks(37))});
  d.wallet = col("CARTEIRA_REMESSA") | first(1) | upper | S(1);
  d.bank = lit("707");
  d.species = lit("01");
  d.acceptance = cnab400::acceptance_letter();
  d.instructions = lit("0000");
  return d;
}

// The 10/2018 map: the guarantor's registration, the bank's number of its own
// titles or the correspondent's, the abatement only with instruction 04.
cnab400::DetailParts detail_102018() {
  // Starts from a copy, so parts not set here, such as the wallet, the bank and the instructions,
  // follow a change made in detail().
  cnab400::DetailParts d = detail();
  d.kind = col("TIPO_INSCRICAO_SACADOR2") | Z(2);
  d.inscription = col("INSCRICAO_EMPRESA_SACADOR") | S(14);
  // Captured by copy below, because the layout calls it while rows are written, after this
  // function has returned.
  const Condition own = [](Run& r) { return bank_is(r, "707"); };
  // Again 8 + 37 positions. A title of bank 707 has blanks in the last 37 whatever its
  // instruction.
  d.at_63_107 = join({choose(own, col("NOSSO_NUMERO"), col("NOSSO_NUMERO_BCOCORRESPONDENTE")) |
                          first(8) | upper | Z(8),
                      choose([own](Run& r) { return !own(r) && r.view(kInstrucao) == "1"; },
                             correspondent_numbers(), blanks(37))});
  d.interest = zeros(13);
  d.abatement = choose(
      [](Run& r) {
        std::string code(r.view(kInstrucao));
        // "4" becomes "04" and matches; an empty code becomes "00" and does not.
        if (code.size() < 2) code.insert(0, 2 - code.size(), '0');
        return code == "04";
      },
      col("VALOR_ABATIMENTO") | Z(13), zeros(13));
  // 30 + 10 = 40 positions, 352 to 391.
  d.at_352_391 = join({cnab400::name_text("SACADOR_AVALISTA_PREENCHIDO", 30), blanks(10)});
  return d;
}

Layout layout(const cnab400::DetailParts& d) {
  return cnab400::layout(
      refusals_for("o Banco Daycoval"),
      {{cnab400::header_opening(), col("IDENTIFICACAO_EMPRESA_COBRANCA") | S(20),
        cnab400::name_text("NOME_EMPRESA", 30), lit("707DAYCOVAL SA") | S(18),
        col("DATA_REMESSA") | Z(6), blanks(294), cnab400::line_number()}},
      {{{{cnab400::detail_body(d), cnab400::line_number()}}}, shared::invoice_record(1)},
      cnab400::trailer(), {1}, Numbering::Counter);
}

}  // namespace

const Layout& daycoval() {
  static const Layout l = layout(detail());
  return l;
}

const Layout& daycoval_v1() {
  static const Layout l = [] {
    cnab400::DetailParts d = detail();
    d.interest = zeros(13);
    d.discount = cnab400::reduction();
    d.abatement = zeros(13);
    return layout(d);
  }();
  return l;
}

const Layout& daycoval_102018() {
  static const Layout l = layout(detail_102018());
  return l;
}

// Unlike version 1, this keeps the abatement under instruction 04; its zero interest comes from
// the 10/2018 parts.
const Layout& daycoval_v2() {
  static const Layout l = [] {
    cnab400::DetailParts d = detail_102018();
    d.discount_date = cnab400::discount_date_or_due(cnab400::reduced);
    d.discount = cnab400::reduction();
    return layout(d);
  }();
  return l;
}

}  // namespace writers::daycoval

// Both pointer levels are dereferenced untested, so the form must exist when this is called.
void GeraRemessaCobrancaDaycoval(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::daycoval::daycoval(), **f);
}
void GeraRemessaCobrancaDaycovalv1(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::daycoval::daycoval_v1(), **f);
}
void GeraRemessaCobrancaDaycovalv102018(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::daycoval::daycoval_102018(), **f);
}
void GeraRemessaCobrancaDaycovalV2(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::daycoval::daycoval_v2(), **f);
}
