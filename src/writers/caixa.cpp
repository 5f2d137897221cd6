/*
 * Builds the 400-position record maps for bank 104: header, one detail per title, a message record
 * for titles with IMPRIME_BOLETO 0, and trailer. The layout function combines the fixed fields
 * with a Variant holding the parts that differ between versions; versions 2 and 3 replace some of
 * them before the build. Shared conditions on who prints and whether the title is registered keep
 * related codes in step. Version 3 also reads a configuration value once per file, which a detail
 * field then looks up.
 */
#include "writers/caixa.h"

#include "writers/boleto_message.h"
#include "writers/cnab400_fields.h"
#include "writers/form_job.h"
#include "writers/host_statements.h"
#include "writers/number_fields.h"
#include "writers/writer_routines.h"

namespace writers::caixa {
namespace {

using cnab400::line_number;
using cnab400::name_text;

// The bank whose template the message records read.
constexpr int kTemplateBank = 738;

// What the versions change.
struct Variant {
  // Each default fills exactly the positions noted beside it, and a replacement must do the same:
  // the code takes 6 + 1 = 7 characters here, and version 2 uses seven digits in the same space.
  Field header_code = join({col("CODIGO_EMPRESA_BANCO") | Z(6), blanks(1)});  // header 31-37
  Field header_gap = blanks(289);                                             // header 101-389
  // Ten characters in either form: 4 + 6 here, 3 + 7 in version 2.
  Field company = join({col("PREFIXO_AGENCIA") | first(4) | Z(4),             // detail 18-27
                        col("CODIGO_EMPRESA_BANCO") | Z(6)});
  Field at_74_84 = blanks(11);                                              // detail 74-84
  Field protest = choose(number_is("PROTESTAR", 1), lit("01"), lit("02"));  // detail 157-158
};

// Formed once for the file's maps.
const Condition kCompanyPrints = cnab400::company_prints();
// Used for the modality, for 107-108 and for the acceptance, so these cannot disagree about
// whether a title is registered.
const Condition kRegistered = cnab400::registered();

// 57-58: the modality by who prints the boleto and whether it is registered.
Field modality() {
  // The first digit follows registration, 1 or 2, and the second follows the printer, 4 for the
  // company and 1 otherwise. An unregistered title printed by the company is therefore "24".
  return choose(kCompanyPrints, choose(kRegistered, lit("14"), lit("24")),
                choose(kRegistered, lit("11"), lit("21")));
}

Field registration() {  // 107-108
  return choose(kRegistered, lit("01"), lit("02"));
}

// 1-27 of the detail and of the message record: type, company, its code.
Field company_block(Field company) {
  // Type and inscription take 2 + 14 characters, so with the record type in front, a ten-character
  // company part ends at 27.
  return join({col("TIPO_INSCRICAO_EMPRESA") | first(2) | Z(2), col("INSCRICAO_EMPRESA") | Z(14),
               std::move(company)});
}

Record message_record() {
  // The message field stands first, ahead of the message_line fields that name the same MENSAGEM.
  // The other widths already add up to the full record.
  std::vector<Field> f{boleto_message(kTemplateBank, "MENSAGEM"),
                       lit("2"),
                       company_block(Variant{}.company),
                       blanks(29),
                       modality(),
                       zeros(15),
                       blanks(33),
                       registration(),
                       col("CODIGO_INSTRUCAO_COBRANCA") | Z(2),
                       blanks(29),
                       lit("104")};
  // Six lines of 40 fill 143-382, and the 12 blanks after them reach 394. Changing the number or
  // width of the lines means changing those blanks as well.
  for (int line = 1; line <= 6; ++line) f.push_back(message_line("MENSAGEM", line, 40));
  f.push_back(blanks(12));
  f.push_back(line_number());
  return {std::move(f)};
}

// Two switches shape the detail. If the company prints, 28-29 is "20" and its own NOSSO_NUMERO
// goes out; otherwise "11" and zeros. PROTESTAR 1 puts the protest days at 392-393, and another
// value puts the return days there. The message record comes second in the list, so it follows its
// detail, and it has its own condition.
Layout layout(const Variant& v) {
  Layout l = cnab400::layout(
      refusals_for("o Banco Caixa"),
      {{cnab400::header_opening(), col("PREFIXO_AGENCIA") | first(4) | Z(4), v.header_code,
        blanks(9), name_text("NOME_EMPRESA", 30), lit("104C ECON FEDERAL") | S(18),
        col("DATA_REMESSA") | Z(6), v.header_gap, col("NUMERO_REMESSA") | Z(5), line_number()}},
      {{{{lit("1"),
          company_block(v.company),
          choose(kCompanyPrints, lit("20"), lit("11")),
          lit("00"),
          col("SEU_NUMERO") | first(25) | upper | S(25),
          modality(),
          choose(kCompanyPrints, col("NOSSO_NUMERO") | first(15) | upper | Z(15), zeros(15)),
          v.at_74_84,
          blanks(22),
          registration(),
          col("CODIGO_INSTRUCAO_COBRANCA") | Z(2),
          col("NUMERO_TITULO") | first(10) | S(10),
          col("DATA_VENCIMENTO") | Z(6),
          col("VALOR") | Z(13),
          lit("10400000"),
          col("ESPECIE_BOLETO") | Z(2),
          choose(kRegistered, col("ACEITE_COBRANCA") | S(1), blanks(1)),
          col("DATA_EMISSAO") | Z(6),
          v.protest,
          lit("00"),
          col("VALOR_MORA_DIARIA") | Z(13),
          cnab400::discounts(),
          number_pattern("TIPO_INSCRICAO_CLIENTE", 2),
          col("CPF_CNPJ_CLIENTE") | Z(14),
          cnab400::payer_address(),
          choose(positive("VALOR_MULTA_FORMATADO"), col("DATA_MULTA") | Z(6), zeros(6)),
          col("VALOR_MULTA_FORMATADO") | Z(10),
          name_text("SACADOR_AVALISTA", 22),
          lit("00"),
          choose(number_is("PROTESTAR", 1), col("DIAS_PROTESTO") | Z(2),
                 col("DIAS_DEVOLUCAO") | Z(2)),
          col("MOEDA") | Z(1),
          line_number()}}},
       {message_record(), number_is("IMPRIME_BOLETO", 0)}},
      cnab400::trailer(), {1}, Numbering::Counter);
  return l;
}

}  // namespace

// An empty Variant keeps the defaults, and the map is built once at the first call.
const Layout& caixa() {
  static const Layout l = layout({});
  return l;
}

const Layout& caixa_v2() {
  static const Layout l = [] {
    Variant v;
    v.header_code = col("CODIGO_EMPRESA_BANCO") | Z(7);
    // The literal takes three of the 289 positions, so 286 blanks remain and NUMERO_REMESSA stays
    // at 390-394.
    v.header_gap = join({lit("007"), blanks(286)});
    v.company = join({lit("000"), col("CODIGO_EMPRESA_BANCO") | Z(7)});
    // Widths 4 + 6 + 1 keep the block at eleven characters and put the date at 78-83.
    v.at_74_84 = join({blanks(4), col("DATA_MORA") | Z(6), lit("0")});
    return layout(v);
  }();
  return l;
}

const Layout& caixa_v3() {
  static const Layout l = [] {
    Variant v;
    v.header_code = join({col("CODIGO_EMPRESA_BANCO") | Z(6), lit("0")});
    // The code lands at 77: three blanks before it, six after it, then "0" at 84. The value comes
    // from what was kept for the file, so it is the same for each title.
    v.at_74_84 = join(
        {blanks(3),
         choose([](Run& r) { return r.kept("CALCULO_MORA") == "METODO_C"; }, lit("3"), lit("1")),
         blanks(6), lit("0")});
    // Here 157-158 comes straight from INSTRUCAO_1, while 392-393 still depends on PROTESTAR.
    v.protest = col("INSTRUCAO_1") | first(2) | Z(2);
    Layout layout_v3 = layout(v);
    // The name given here must match the one passed to kept in the field above. Setting it after
    // the build is early enough, because the condition is evaluated only when rows are written.
    layout_v3.once = {{"CALCULO_MORA", configuration("calculo_mora")}};
    return layout_v3;
  }();
  return l;
}

}  // namespace writers::caixa

// The three entry points differ only in the map they pass; f and the pointer it holds must both be
// non-null.
void GeraRemessaCobrancaCaixa(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::caixa::caixa(), **f);
}
void GeraRemessaCobrancaCaixaV2(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::caixa::caixa_v2(), **f);
}
void GeraRemessaCobrancaCaixaV3(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::caixa::caixa_v3(), **f);
}
