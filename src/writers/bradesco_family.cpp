/*
 * Builds the layouts of the writers that share the Bradesco record map, and gives each a global
 * function that writes the file from the form. Small helpers take a Variant by value, change it
 * and return it, so they can be chained; a field assigned after the chain overrides what the chain
 * set. Variant::layout() turns the result into a Layout, which a function static holds from first
 * use on. A field put in place of another must have the same width, because positions follow from
 * the order and widths of the fields.
 */
#include "writers/bradesco_family.h"

#include <cstdio>

#include "platform/ui/abort.h"
#include "writers/cnab400_fields.h"
#include "writers/discount_rule.h"
#include "writers/form_job.h"
#include "writers/notation_extra.h"
#include "writers/writer_routines.h"

namespace writers::bradesco_family {
namespace {

using bradesco::discounted_collection;
using bradesco::nosso_numero;
using bradesco::Variant;

const Col kValorMulta{"VALOR_MULTA"}, kValor{"VALOR"}, kDesconto{"VALOR_DESCONTO"},
    kAbatimento{"VALOR_ABATIMENTO"}, kNumeroTitulo{"NUMERO_TITULO"};

// The drawee's street and number as one field (275-314), then 12 blanks.
Field address_one_field() {
  // 40 + 12 = 52, the same space that bradesco::address_in_three() fills, so either can serve as
  // the detail's address.
  return join({col("ENDERECO_CLIENTE") | upper | A(40) | folded, blanks(12)});
}

// The avalista (or the company) in every detail, 335-394.
Field avalista_block() {
  // 15 + 2 + 43 = 60, the whole of the guarantor's space.
  return join({col("CPF_CNPJ_AVALISTA") | N(15), blanks(2),
               col("SACADOR_AVALISTA_PREENCHIDO") | upper | A(43) | folded});
}

// The invoice number at 95-104.
Field invoice_number() {
  return col("NOTA_SAIDA") | first(10) | S(10);
}

// Discount and abatement read as numbers on every row (180-192, 206-218).
void numeric_discounts(bradesco::DetailParts& d) {
  // Both fields are replaced together so that discount and abatement follow one rule; mixing one
  // of them with its reference counterpart could count an amount twice.
  d.discount = discount_with_abatement();
  d.abatement = abatement_outside_discount();
}

// A writer whose file names itself with `bank` at header 77-94, numbered by counter.
Variant named(const std::string& who, std::string bank) {
  // The article "o " is added here for the refusal text, so `who` is the bare name. The header
  // text is padded to its 18 positions.
  Variant v{.refusals = refusals_for("o " + who)};
  v.header.bank = lit(std::move(bank)) | A(18);
  return v;
}

// The avalista in every detail and the address as one field (most of the family).
Variant with_avalista(Variant v) {
  v.detail.address = address_one_field();
  v.detail.sacador = avalista_block();
  return v;
}

// Record "7" after every detail when the avalista's address is known (and `also`).
Variant with_record7(Variant v, Condition also = {}) {
  // The record and the flag belong together: the flag has the address formed once for the file,
  // and without it the record's condition would find no address and never hold.
  v.optional.push_back(bradesco::record7(std::move(also)));
  v.sacador_address = true;
  return v;
}

// CNAB 400 only, numbered by the statement, no invoice key.
Variant cnab400_only(Variant v) {
  // Item 1 alone stays accepted, in place of the default {1, 2}.
  v.items = {1};
  v.numbering = Numbering::Statement;
  v.detail.invoice_key = lit("");
  return v;
}

// Discounted collection: the value less discount and abatement; a negative net
// value stops the file.
std::string net_value(Run& r) {
  // In cents: 100000 less 5000 and 2500 gives 92500. A net value of exactly zero passes the test
  // below.
  const double net = (r.number(kValor) - r.number(kDesconto)) - r.number(kAbatimento);
  if (net < 0) {
    // The message comes before the abort and names the title, so the user knows which row to
    // correct.
    r.job().services->show_error("O título " + r.text(kNumeroTitulo) +
                                 " tem valor líquido negativo: desconto e abatimento maiores "
                                 "que o valor. O arquivo não foi gerado.");
    ui::abort_silently();
  }
  char buf[64];
  // "%.15g" writes whole amounts of up to 15 digits without a fraction or exponent, so 92500 gives
  // "92500". The method counts on amounts in whole cents, since the loop below keeps nothing but
  // digits; the caller pads the result to 13.
  std::snprintf(buf, sizeof buf, "%.15g", net);
  std::string digits;
  for (const char* c = buf; *c; ++c)
    if (*c >= '0' && *c <= '9') digits += *c;
  return digits;
}

// Bradesco Factoring: CNAB 400 only, discount and abatement read as numbers,
// the address as one field.
Variant factoring() {
  Variant v = cnab400_only({.refusals = refusals_for("o Banco Bradesco")});
  numeric_discounts(v.detail);
  v.detail.address = address_one_field();
  return v;
}

// The two arguments must name the same bank, as in "237BRADESCO" and "237". The fine is chosen as
// one field of 5, flag and rate together, and depends on VALOR_MULTA although the rate comes from
// PORCENTAGEM_MULTA. Setting the nosso número after with_record7() is in order: record "7" reads
// the kept value when the row is written, so it follows the N 12 form chosen here.
Layout bocom(std::string header_bank, std::string detail_bank) {
  Variant v = with_record7(with_avalista({.refusals = refusals_for("o Banco Bocom BBM")}));
  v.header = bocom_header(lit(std::move(header_bank)) | S(18));
  bradesco::DetailParts& d = v.detail;
  d.seu_numero = col("SEU_NUMERO") | first(25) | upper | S(25);
  d.bank = lit(std::move(detail_bank));
  d.fine = choose(fine_by_value, join({lit("2"), percent_0000("PORCENTAGEM_MULTA")}), zeros(5));
  d.nosso_numero = nosso_numero("NOSSO_NUMERO", N(12));
  d.invoice = blanks(10);
  d.at_105_108 = lit("  01");
  d.species =
      code("ESPECIE_BOLETO", {{"DM", "01"}, {"NP", "02"}, {"RC", "05"}, {"DS", "12"}}, "99");
  return v.layout();
}

// Version 2 blanks position 94 and 105-108 and writes record "7" only where prints_guarantor()
// also holds. The first version returns before these changes and needs nothing but a known
// address.
Layout qi_quata_layout(bool v2) {
  Variant v = with_avalista(named("Banco QI SCD", "329QI SCD"));
  v.header.company_code = col("IDENTIFICACAO_EMPRESA_COBRANCA") | A(20);
  if (!v2) return with_record7(v).layout();
  v.detail.at_94 = blanks(1);
  v.detail.at_105_108 = blanks(4);
  return with_record7(v, cnab400::prints_guarantor()).layout();
}

}  // namespace

// Decides by the amount alone, while the writers that use it print the percentage. The layout for
// bank 107 shares it.
bool fine_by_value(Run& r) {
  return r.number(kValorMulta) > 0;
}

// `bank` must arrive already 18 wide: it is placed at 77-94 as it is, with 50 positions before it
// and 6 after it in this block.
bradesco::HeaderParts bocom_header(Field bank) {
  return {
      col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(20) | Z(20),
      col("NOME_EMPRESA") | upper | first(30) | S(30) | folded,
      std::move(bank),
      col("DATA_REMESSA") | Z(6),
  };
}

// The company block is sent as 17 zeros, so wallet, agency and account do not appear in the
// detail. The nosso número comes from NOSSO_NUMERO_BRADESCO instead of NOSSO_NUMERO.
const Layout& athena() {
  static const Layout l = [] {
    Variant v = with_avalista(named("Banco Athena", "000ATHENABANCO"));
    v.detail.company = zeros(17);
    v.detail.nosso_numero = nosso_numero("NOSSO_NUMERO_BRADESCO", A(12));
    return v.layout();
  }();
  return l;
}

const Layout& sifra_bradesco() {
  static const Layout l = [] {
    Variant v{.refusals = refusals_for("o Banco Bradesco")};
    // Street, city and state are cut but not padded one by one: 26 + 1 + 10 + 1 + 2 = 40 at most.
    // A street of 20 characters puts the city at the 22nd place, and only the end of the joined
    // text is filled.
    v.detail.nosso_numero = nosso_numero("NOSSO_NUMERO_BRADESCO", A(12));
    v.detail.invoice = invoice_number();
    v.detail.address =
        join({join({col("ENDERECO_CLIENTE") | first(26), lit(" "),
                    col("CIDADE_CLIENTE") | first(10), lit(" "), col("UF_CLIENTE") | first(2)}) |
                  upper | A(40) | folded,
              blanks(12)});
    // The key leaves in record "4" for titles whose 444 detail does not already carry it.
    v.optional.push_back(bradesco::record4());
    return v.layout();
  }();
  return l;
}

// Bradesco Factoring with the client's telephone where the guarantor goes.
const Layout& sulinvest() {
  static const Layout l = [] {
    Variant v = factoring();
    // Both choices are 60 wide, so the record number after them stays at 395 whether or not the
    // telephone is printed.
    v.detail.sacador = choose(cnab400::prints_guarantor(),
                              col("FONE_CLIENTE") | upper | A(60) | folded, blanks(60));
    return v.layout();
  }();
  return l;
}

// Shares every rule with bocom_bbm() below and differs in the two bank texts, so a change in
// bocom() reaches both files.
const Layout& bocom_bradesco() {
  static const Layout l = bocom("237BRADESCO", "237");
  return l;
}

const Layout& bocom_bbm() {
  static const Layout l = bocom("033SANTANDER", "033");
  return l;
}

const Layout& bradesco_sacador() {
  static const Layout l = [] {
    Variant v = with_avalista({.refusals = refusals_for("o Banco Bradesco")});
    // The writer with record "7" below has the same fields but keeps the default counter, so the
    // two differ in numbering as well as in the extra record.
    v.numbering = Numbering::Statement;
    return v.layout();
  }();
  return l;
}

const Layout& bradesco_sacador_registro7() {
  static const Layout l =
      with_record7(with_avalista({.refusals = refusals_for("o Banco Bradesco")})).layout();
  return l;
}

const Layout& vale_cred() {
  static const Layout l = [] {
    // The two refusal texts are given in full because they name the factoring company and not a
    // bank.
    Variant v =
        cnab400_only({.refusals = {"Layout \"CNAB240\" não disponível para a factoring Vale Cred.",
                                   "Layout não disponível para a Factoring Vale Cred."}});
    bradesco::DetailParts& d = v.detail;
    d.bank = lit("237");
    // In discounted collection the value is already net, so the discount, its date and the
    // abatement below must all be zero or they would be deducted again. With 100000, 5000 and 2500
    // the detail shows 92500 and zeros; on other rows the three amounts appear as they are. The
    // four fields have to keep the same condition.
    d.value = choose(discounted_collection, computed(net_value) | N(13), col("VALOR") | N(13));
    d.acceptance = lit("N");
    d.discount_date = choose(discounted_collection, zeros(6), col("DATA_DESCONTO") | N(6));
    d.discount = choose(discounted_collection, zeros(13), col("VALOR_DESCONTO") | N(13));
    d.abatement = choose(discounted_collection, zeros(13), col("VALOR_ABATIMENTO") | N(13));
    d.address = address_one_field();
    return v.layout();
  }();
  return l;
}

const Layout& sifra_opiniao() {
  static const Layout l = [] {
    Variant v = cnab400_only(
        {.refusals = {"Layout \"CNAB240\" não disponível para o Banco Sifra - Opiniao.",
                      "Layout não disponível para o Banco Bradesco."}});
    bradesco::DetailParts& d = v.detail;
    d.company = zeros(17);
    // The client's telephone takes the place of the title's own number, which moves into the
    // guarantor's space below.
    d.seu_numero = col("FONE_CLIENTE") | trimmed | A(25);
    d.fine = zeros(5);
    d.prints = lit("0");
    d.at_94 = blanks(1);
    d.invoice = col("NOTA_FISCAL") | first(10) | A(10);
    d.at_105_108 = blanks(4);
    d.species = lit("01");
    d.acceptance = lit("N");
    // Both columns go into the discount on every row, without a test for discounted collection, so
    // the abatement has to stay zero.
    d.discount = amount_text({"VALOR_DESCONTO", "VALOR_ABATIMENTO"}) | N(13);
    d.abatement = zeros(13);
    d.address = address_one_field();
    // 15 + 2 + 25 + 18 = 60. City and state stand here because the address field above holds the
    // street alone.
    d.sacador = join({col("CIDADE_CLIENTE") | first(15) | upper | S(15) | folded,
                      col("UF_CLIENTE") | first(2) | upper | S(2) | folded,
                      col("SEU_NUMERO") | upper | A(25), blanks(18)});
    return v.layout();
  }();
  return l;
}

const Layout& bradesco_factoring() {
  static const Layout l = factoring().layout();
  return l;
}

const Layout& bradesco_generica() {
  static const Layout l = [] {
    // The bank's name is read from the row, for refusals and for the header below, so one layout
    // can serve several banks.
    Variant v = with_avalista({.refusals = refusals_naming_row("NOME_BANCO_REMESSA")});
    v.header.bank = col("DESC_BANCO") | A(18);
    return v.layout();
  }();
  return l;
}

const Layout& qi_quata() {
  static const Layout l = qi_quata_layout(false);
  return l;
}

const Layout& qi_quata_v2() {
  static const Layout l = qi_quata_layout(true);
  return l;
}

const Layout& finaxis() {
  static const Layout l =
      with_record7(with_avalista(named("Banco Finaxis", "094FINAXIS"))).layout();
  return l;
}

const Layout& uy3() {
  static const Layout l = [] {
    Variant v = with_record7(with_avalista(named("Banco UY3", "457UY3")));
    // Has to come after with_avalista(), which sets the address as one field; this divides it
    // again into street, city and state, with the street from ENDERECO_CLIENTE.
    v.detail.address = bradesco::address_in_three("ENDERECO_CLIENTE");
    return v.layout();
  }();
  return l;
}

// The address uses all its 52 positions, 38 + 12 + 2, with no blanks behind. The guarantor is 14 +
// 1 and the name, filled or cut to 60 as one text. Record "2" has the same condition as record "4"
// of other writers, so the key travels either in a 444 detail or here; its widths are 1 + 80 + 44
// + 269 + 6 = 400.
const Layout& ouribank() {
  static const Layout l = [] {
    Variant v = named("Banco Ouribank", "712Banco Ouribank");
    // Replaces one of the texts that named() prepared; the other refusal text stays.
    v.refusals.other = "Layout não disponível para o Banco OuriBank.";
    bradesco::DetailParts& d = v.detail;
    d.nosso_numero = nosso_numero("NOSSO_NUMERO_BRADESCO", A(12));
    d.invoice = invoice_number();
    d.address = join({col("ENDERECO_CLIENTE") | first(38) | upper | A(38) | folded,
                      col("CIDADE_CLIENTE") | first(12) | upper | A(12) | folded,
                      col("UF_CLIENTE") | first(2) | upper | A(2) | folded});
    d.sacador =
        choose(cnab400::prints_guarantor(),
               join({col("INSCRICAO_EMPRESA_SACADOR") | N(14), lit(" "), col("SACADOR_AVALISTA")}) |
                   upper | A(60) | folded,
               blanks(60));
    // Record "2": the invoice key where the detail does not carry it.
    v.optional.push_back({{{
                              lit("2"),
                              blanks(80),
                              col("CHAVE_ACESSO_NFE") | S(44),  // 82-125
                              blanks(116 + 80 + 73),            // 126-394
                              record_number() | Z(6),
                          }},
                          bradesco::invoice_outside_444});
    return v.layout();
  }();
  return l;
}

const Layout& bmp() {
  static const Layout l = [] {
    Variant v = with_avalista(named("Banco BMP Money Plus", "274BMP Money Plus"));
    bradesco::DetailParts& d = v.detail;
    d.at_7 = blanks(1);
    d.at_20 = blanks(1);
    // Characters 12 to 26 are 15, and 10 blanks complete the 25 positions of 38-62. The first 11
    // characters are left out, so a shorter number has nothing to give here.
    d.seu_numero = join({col("SEU_NUMERO") | chars(12, 26) | upper | N(15), blanks(10)});
    d.nosso_numero = nosso_numero("NOSSO_NUMERO", N(12));
    d.prints = lit("2");
    d.at_105_108 = lit(" 0  ");
    // The same letters map to other codes than in the reference detail: DM is "02" here and "01"
    // there. The table must not be merged with the family's.
    d.species =
        code("ESPECIE_BOLETO", {{"DM", "02"}, {"NP", "12"}, {"RC", "17"}, {"DS", "04"}}, "99");
    d.acceptance = lit("N");
    d.invoice_key = lit("");
    return v.layout();
  }();
  return l;
}

}  // namespace writers::bradesco_family

namespace {

// Shared by the entry points below. `form` is dereferenced twice, so neither pointer may be null.
void write(const writers::Layout& layout, TF_ArquivoRemessaDetalhe** form) {
  writers::write_from_form(layout, **form);
}

}  // namespace

using namespace writers::bradesco_family;

// The entry points stand outside the namespace and pair a form with one layout each. The layout is
// built the first time its function is called, so a writer that is never used costs nothing.
void GeraRemessaCobrancaAthena(TF_ArquivoRemessaDetalhe** f) {
  write(athena(), f);
}
void GeraRemessaCobrancaSifraBradesco(TF_ArquivoRemessaDetalhe** f) {
  write(sifra_bradesco(), f);
}
void GeraRemessaCobrancaSulInvest(TF_ArquivoRemessaDetalhe** f) {
  write(sulinvest(), f);
}
void GeraRemessaCobrancaBocomCorrespBradesco(TF_ArquivoRemessaDetalhe** f) {
  write(bocom_bradesco(), f);
}
void GeraRemessaCobrancaBocomBBM(TF_ArquivoRemessaDetalhe** f) {
  write(bocom_bbm(), f);
}
// This layout has its own file and its own detail, and takes just the header parts and the fine's
// condition from here.
void GeraRemessaCobrancaBocomBBM107(TF_ArquivoRemessaDetalhe** f) {
  write(bocom_bbm107(), f);
}
void GeraRemessaCobrancaBradescoSacador(TF_ArquivoRemessaDetalhe** f) {
  write(bradesco_sacador(), f);
}
void GeraRemessaCobrancaBradescoSacadorRegistro7(TF_ArquivoRemessaDetalhe** f) {
  write(bradesco_sacador_registro7(), f);
}
void GeraRemessaCobrancaValeCred(TF_ArquivoRemessaDetalhe** f) {
  write(vale_cred(), f);
}
void GeraRemessaCobrancaSifraOpiniao(TF_ArquivoRemessaDetalhe** f) {
  write(sifra_opiniao(), f);
}
void GeraRemessaCobrancaBradescoFactoring(TF_ArquivoRemessaDetalhe** f) {
  write(bradesco_factoring(), f);
}
void GeraRemessaCobrancaBradescoGernerica(TF_ArquivoRemessaDetalhe** f) {
  write(bradesco_generica(), f);
}
void GeraRemessaCobrancaQIQuata(TF_ArquivoRemessaDetalhe** f) {
  write(qi_quata(), f);
}
// A separate function for version 2 leaves the choice to the caller; nothing in the row selects
// it.
void GeraRemessaCobrancaQIQuataV2(TF_ArquivoRemessaDetalhe** f) {
  write(qi_quata_v2(), f);
}
void GeraRemessaCobrancaFinaxis(TF_ArquivoRemessaDetalhe** f) {
  write(finaxis(), f);
}
void GeraRemessaCobrancaUY3(TF_ArquivoRemessaDetalhe** f) {
  write(uy3(), f);
}
void GeraRemessaCobrancaOuribank(TF_ArquivoRemessaDetalhe** f) {
  write(ouribank(), f);
}
void GeraRemessaCobrancaBMP(TF_ArquivoRemessaDetalhe** f) {
  write(bmp(), f);
}
