/*
 * Builds the record maps of three remittance writers and hands one of them to write_from_form with
 * the caller's form. detail_parts gives the common detail: rendimento uses it unchanged, while the
 * other two alter a copy before detail turns it into a record. Fields simply follow one another,
 * so a changed width shifts whatever comes after it and the line no longer ends at column 400. A
 * map is built on the first call, kept in a static and returned by reference.
 */
#include "writers/rendimento.h"

#include "writers/cnab400_detail.h"
#include "writers/cnab400_fields.h"
#include "writers/correspondent_records.h"
#include "writers/form_job.h"
#include "writers/shared_records.h"
#include "writers/writer_routines.h"

namespace writers::rendimento {
namespace {

using correspondent::charges_fine;

const Col kBanco{"CODIGO_BANCO"}, kMoeda{"MOEDA"};

// Both members have defaults, so a caller names just what differs. A replacement must keep the
// width, 20 and 18 columns, or the date behind them leaves 95-100.
struct HeaderParts {
  Field company = col("IDENTIFICACAO_EMPRESA_COBRANCA") | A(20);  // 27-46
  Field bank = lit("633BCO RENDIMENTO") | A(18);                  // 77-94
};

// After the 26 columns of the opening come 20 + 30 + 18 + 6 + 294 + 6 = 374, which closes the line
// at 400.
Record header(const HeaderParts& h = {}) {
  return {{cnab400::header_opening(), h.company, col("NOME_EMPRESA") | upper | folded | A(30),
           h.bank, col("DATA_REMESSA") | N(6), blanks(294), lit("000001")}};
}

// The payer, 219-351, with `place` (CEP, city and state, 327-351).
Field payer(Field place) {
  // The fixed fields take 2 + 14 + 30 + 10 + 40 + 12 = 108 of the 133 columns, so `place` must be
  // exactly 25 wide (8 + 15 + 2).
  return join({col("TIPO_INSCRICAO_CLIENTE") | N(2), col("CPF_CNPJ_CLIENTE") | N(14),
               col("RAZAO_SOCIAL_CLIENTE") | upper | A(30) | folded, blanks(10),
               col("ENDERECO_CLIENTE") | upper | A(40) | folded,
               col("BAIRRO_CLIENTE") | upper | A(12) | folded, std::move(place)});
}

// The detail's parts of the three writers, where they differ from the shared
// detail: numbers trimmed and cut (N), texts trimmed (A).
cnab400::DetailParts detail_parts() {
  cnab400::DetailParts d;
  d.kind = col("TIPO_INSCRICAO_EMPRESA") | N(2);
  d.inscription = col("INSCRICAO_EMPRESA") | N(14);
  d.company = col("IDENTIFICACAO_EMPRESA_COBRANCA") | A(20);
  d.seu_numero = col("SEU_NUMERO") | upper | A(25);
  // 8 + 13 + 24 = 45 columns, which puts the nosso número at 71-83.
  d.at_63_107 = join({blanks(8), col("NOSSO_NUMERO") | upper | N(13), blanks(24)});
  d.wallet = lit("4");
  d.instruction = col("CODIGO_INSTRUCAO_COBRANCA") | N(2);
  d.title_number = col("NUMERO_TITULO") | upper | A(10);
  d.dates = N(6);
  d.value = col("VALOR") | N(13);
  d.bank = lit("237");
  d.species = code("ESPECIE_BOLETO", {{"DM", "01"}, {"NP", "02"}}, "99");
  d.instructions = join({col("INSTRUCAO_1") | N(2), col("INSTRUCAO_2") | N(2)});
  d.interest = col("VALOR_MORA_DIARIA") | N(13);
  d.discount_date = col("DATA_DESCONTO") | N(6);
  d.discount = col("VALOR_DESCONTO") | N(13);
  d.abatement = col("VALOR_ABATIMENTO") | N(13);
  d.payer = payer(
      join({col("CEP_CLIENTE") | N(8), col("CIDADE_CLIENTE") | A(15), col("UF_CLIENTE") | A(2)}));
  d.at_352_391 = join({cnab400::sacador_trimmed(30), blanks(10)});
  // Protest days at 392-393; column 394 is "1" when MOEDA reads as 9 and "2" for any other value.
  d.at_392_394 = join({col("DIAS_PROTESTO") | N(2),
                       choose([](Run& r) { return r.integer(kMoeda) == 9; }, lit("1"), lit("2"))});
  return d;
}

// The body must end at 394 so that the record number lands at 395-400. The default argument is
// evaluated anew on each call that omits it.
Record detail(const cnab400::DetailParts& d = detail_parts()) {
  return {{cnab400::detail_body(d), record_number() | N(6)}};
}

Layout layout(const std::string& whom, Record header, std::vector<RowRecord> per_row,
              Numbering numbering = Numbering::Statement) {
  // The trailer adds up as 1 + 393 + 6 = 400.
  return cnab400::layout(refusals_for(whom), std::move(header), std::move(per_row),
                         {{lit("9"), blanks(393), record_number() | N(6)}}, {1}, numbering);
}

}  // namespace

const Layout& rendimento() {
  static const Layout l = layout("o Banco Rendimento", header(), {{detail()}});
  return l;
}

const Layout& rendimento_v2() {
  static const Layout l = [] {
    cnab400::DetailParts d = detail_parts();
    d.kind = col("TIPO_INSCRICAO_SACADOR2") | N(2);
    d.inscription = col("INSCRICAO_EMPRESA_SACADOR") | N(14);
    // Again 45 columns: zeros 63-73, nosso número 74-86, blanks, fine flag at 90, rate 91-103, a
    // code at 104-105, blanks. The rate is written whatever charges_fine says; the flag and the
    // code depend on it. "00" is appended before the field is sized to 13, so a rate of "2"
    // becomes "200".
    d.at_63_107 = join({
        zeros(11),
        choose([](Run& r) { return r.text(kBanco) == "237"; }, col("NOSSO_NUMERO_BRADESCO"),
               col("NOSSO_NUMERO")) |
            upper | N(13),
        blanks(3),
        choose(charges_fine, lit("2"), lit("0")),
        join({col("PORCENTAGEM_MULTA_CHAR"), lit("00")}) | upper | N(13),
        choose(charges_fine, lit("01"), lit("00")),
        blanks(2),
    });
    d.wallet = col("CARTEIRA_IMPRESSAO") | N(1);
    d.bank = col("CODIGO_BANCO") | N(3);
    // A row has more than one record in this map, and the numbering is Counter instead of the
    // default Statement.
    return layout("o Banco Rendimento", header(),
                  {{detail(d)},
                   shared::address_record({}, cnab400::prints_guarantor()),
                   shared::invoice_record(3, shared::EmptySlot::Blanks)},
                  Numbering::Counter);
  }();
  return l;
}

const Layout& intercap() {
  static const Layout l = [] {
    cnab400::DetailParts d = detail_parts();
    d.company = col("CODIGO_EMPRESA_BANCO") | A(20);
    d.seu_numero = blanks(25);
    d.at_63_107 = join({zeros(8), blanks(37)});
    d.wallet = lit("1");
    // SEU_NUMERO serves as the title number here, cut to ten characters, while its usual 25
    // columns stay blank.
    d.title_number = col("SEU_NUMERO") | first(10) | upper | A(10);
    d.bank = lit("630");
    d.payer = payer(join({col("CEP_CLIENTE") | upper | N(8) | folded,
                          col("CIDADE_CLIENTE") | upper | A(15) | folded,
                          col("UF_CLIENTE") | upper | A(2) | folded}));
    d.at_392_394 = join({col("DIAS_PROTESTO") | upper | N(2) | folded, lit("0")});
    return layout("o Banco INTERCAP",
                  header({.company = col("CODIGO_EMPRESA_BANCO") | N(20),
                          .bank = join({lit("630") | N(3), lit("INTERCAP") | A(15)})}),
                  {{detail(d)}});
  }();
  return l;
}

}  // namespace writers::rendimento

// Both f and *f must be valid pointers, since the form is reached by dereferencing twice.
void GeraRemessaCobrancaRendimento(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::rendimento::rendimento(), **f);
}
void GeraRemessaCobrancaRendimentoV2(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::rendimento::rendimento_v2(), **f);
}
void GeraRemessaCobrancaINTERCAP(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::rendimento::intercap(), **f);
}
