/*
 * Builds a 400-character record map in two versions through one layout function. A Variant carries
 * what differs between them: its default members describe the base version, and sicredi_v1
 * replaces some before calling layout. Each title gives a detail row, then the message, guarantor
 * and discount rows as their conditions allow. Both layouts are built once and kept, and each
 * entry point passes its own to write_from_form.
 */
#include "writers/sicredi.h"

#include "writers/boleto_message.h"
#include "writers/cnab400_fields.h"
#include "writers/form_job.h"
#include "writers/notation_extra.h"
#include "writers/number_fields.h"
#include "writers/writer_routines.h"

namespace writers::sicredi {
namespace {

using cnab400::line_number;
using cnab400::name_text;

const Condition kGuarantor = cnab400::prints_guarantor();

// What version 1 changes.
struct Variant {
  // Skips the first character: "12345678901" gives "2345678901".
  Field title_number = col("NUMERO_TITULO") | chars(2, 11) | Z(10);  // detail 111-120
  Field client_code = col("CODIGO_CLIENTE") | Z(5);
  Field guarantor_inscription = col("INSCRICAO_EMPRESA") | Z(14);
  int template_bank = 738;
  Condition message_when = number_is("IMPRIME_BOLETO", 0);
  // Four lines of 80 make 320 characters. A replacement must be as wide, or the title number that
  // follows in the message record shifts.
  Field message = join({message_line("MENSAGEM", 1, 80), message_line("MENSAGEM", 2, 80),
                        message_line("MENSAGEM", 3, 80), message_line("MENSAGEM", 4, 80)});
};

Field nosso_numero() {
  return col("NOSSO_NUMERO") | first(9) | Z(9);
}

// 2-26 of records "6" and "7": nosso número, 6 blanks, the title number.
Field title_keys() {
  // 9 + 6 + 10 = 25 characters, so the fields after the keys start at 27 in both records.
  return join({nosso_numero(), blanks(6), col("NUMERO_TITULO") | chars(2, 11) | Z(10)});
}

Record detail(const Variant& v) {
  // company_prints decides the bank number at 48-56, the letter at 74 and the shape of 335-394.
  // registered decides the code at 2-3, the acceptance at 150 and the protest at 157-160.
  const Condition company_prints = cnab400::company_prints(), registered = cnab400::registered();
  // Both shapes of 335-394 are 60 wide: 5 + 14 + 41 when the company prints, 25 + 2 + 5 + 28
  // otherwise, so the client code starts at 335 or at 362. For a registered title, PROTESTAR 1
  // with 5 days gives "0605"; any other PROTESTAR value still writes the days, "0005".
  return {{lit("1"),
           choose(registered, lit("AA"), lit("C ")),
           lit("A"),
           blanks(12),
           lit("AAA"),
           blanks(28),
           choose(company_prints, nosso_numero(), blanks(9)),  // 48-56
           blanks(6),
           col("DATA_INSTRUCAO") | Z(8),
           lit(" N "),
           choose(company_prints, lit("B"), lit("A")),  // 74
           lit("0000"),
           blanks(4),
           zeros(10),
           percent_0000("PORCENTAGEM_MULTA"),
           blanks(12),
           col("CODIGO_INSTRUCAO_COBRANCA") | Z(2),
           v.title_number,
           col("DATA_VENCIMENTO") | Z(6),
           col("VALOR") | Z(13),
           blanks(9),
           col("ESPECIE_BOLETO") | Z(1),
           choose(registered, col("ACEITE_COBRANCA") | S(1), blanks(1)),
           col("DATA_EMISSAO") | Z(6),
           choose(registered,
                  join({choose(number_is("PROTESTAR", 1), lit("06"), lit("00")),
                        col("DIAS_PROTESTO") | Z(2)}),
                  lit("0000")),  // 157-160
           col("VALOR_MORA_DIARIA") | Z(13),
           cnab400::discounts(),
           number_pattern("TIPO_INSCRICAO_CLIENTE", 1),
           lit("0"),
           col("CPF_CNPJ_CLIENTE") | Z(14),
           name_text("RAZAO_SOCIAL_CLIENTE", 40),
           name_text("ENDERECO_CLIENTE", 40),
           lit("00000000000 "),
           col("CEP_CLIENTE") | Z(8),
           choose(company_prints,
                  join({v.client_code, choose(kGuarantor, v.guarantor_inscription, zeros(14)),
                        choose(kGuarantor, name_text("SACADOR_AVALISTA", 41), blanks(41))}),
                  join({name_text("CIDADE_CLIENTE", 25), name_text("UF_CLIENTE", 2), v.client_code,
                        blanks(28)})),  // 335-394
           line_number()}};
}

Layout layout(const Variant& v) {
  // The rows stand in the order they follow a title. Each fills 394 characters before its line
  // number, so a width changed in one field has to be made up in the blanks: record "7" is 1 + 25
  // + 14 + 6 + 13 + 38 + 297, where the 38 zeros are two more date and value pairs left empty. It
  // is written for a discount above 0, record "6" when there is a guarantor to print.
  return cnab400::layout(
      refusals_for("o Banco Sicredi"),
      {{cnab400::header_opening(), col("CODIGO_CEDENTE_FORMATADO") | first(5) | Z(5) | folded,
        col("INSCRICAO_EMPRESA") | Z(14), blanks(31), lit("748SICREDI") | S(18),
        col("DATA_REMESSA") | Z(8), blanks(8), col("NUMERO_REMESSA") | Z(7), blanks(273),
        lit("2.00"), line_number()}},
      {{detail(v)},
       {{{boleto_message(v.template_bank, "MENSAGEM"), lit("2"), blanks(11), nosso_numero(),
          v.message, col("NUMERO_TITULO") | first(10) | Z(10), blanks(43), line_number()}},
        v.message_when},
       {{{lit("6"), title_keys(), v.client_code, v.guarantor_inscription,
          name_text("SACADOR_AVALISTA", 41), name_text("LOGRADOURO_SACADOR", 45),
          name_text("CIDADE_SACADOR", 20), name_text("CEP_SACADOR", 8),
          name_text("ESTADO_SACADOR", 2), blanks(233), line_number()}},
        kGuarantor},
       {{{lit("7"), title_keys(), v.guarantor_inscription, col("DATA_DESCONTO") | Z(6),
          col("VALOR_DESCONTO") | Z(13), zeros(6 + 13 + 6 + 13), blanks(297), line_number()}},
        positive("VALOR_DESCONTO")}},
      {{lit("91748"), col("CODIGO_CEDENTE") | Z(5), blanks(384), line_number()}}, {1},
      Numbering::Counter);
}

}  // namespace

const Layout& sicredi() {
  // The empty braces keep the default members of Variant.
  static const Layout l = layout({});
  return l;
}

const Layout& sicredi_v1() {
  static const Layout l = [] {
    Variant v;
    // Takes the number from its first character: "12345678901" gives "1234567890", where the base
    // version's detail gives "2345678901".
    v.title_number = col("NUMERO_TITULO") | first(10) | Z(10);
    // Cuts a longer code from the left: "123456" gives "23456".
    v.client_code = col("CODIGO_CLIENTE") | last(5) | Z(5);
    // Falls back to the company's inscription when the guarantor's is empty. The value reaches the
    // detail and records "6" and "7" alike.
    v.guarantor_inscription =
        unless_empty("INSCRICAO_EMPRESA_SACADOR", col("INSCRICAO_EMPRESA_SACADOR") | Z(14),
                     col("INSCRICAO_EMPRESA") | Z(14));
    v.template_bank = 748;
    // Drops the IMPRIME_BOLETO test, leaving the message record with no condition of its own.
    v.message_when = {};
    // Four lines of 80 again, but broken by wrapping the text instead of being picked line by
    // line.
    v.message = wrapped_message("MENSAGEM", 4, 80);
    return layout(v);
  }();
  return l;
}

}  // namespace writers::sicredi

void GeraRemessaCobrancaSicredi(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::sicredi::sicredi(), **f);
}
void GeraRemessaCobrancaSicrediv1(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::sicredi::sicredi_v1(), **f);
}
