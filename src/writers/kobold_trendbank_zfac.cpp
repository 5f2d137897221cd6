/*
 * Describes one 400-character factoring map and derives three layouts from it. Parts holds the
 * fields that may differ, with Kobold's as the defaults; header(), detail() and layout() place
 * them among the fixed ones. kobold() passes the defaults untouched, while trend_bank() and zfac()
 * assign over some of them first. The fields stand in file order without explicit positions, so a
 * replacement must have the width of the field it replaces. Each layout is built at its first use
 * and then shared.
 */
#include "writers/kobold_trendbank_zfac.h"

#include <exception>

#include "platform/text/utf8.h"
#include "remittance/field_format.h"
#include "writers/cnab400_fields.h"
#include "writers/form_job.h"
#include "writers/host_statements.h"
#include "writers/writer_routines.h"

namespace writers::kobold {
namespace {

const Col kNossoNumero{"NOSSO_NUMERO"}, kAgencia{"PREFIXO_AGENCIA"}, kConta{"CONTA_CORRENTE"},
    kCarteira{"CODIGO_CARTEIRA"};

// The nosso número followed by the text the host's function gives for the
// branch, the account (at least 5 digits), the wallet and the number; "." and
// "0" go without it. A failure of the function stops the file.
std::string with_check_digit(Run& r) {
  const std::string nn = r.text(kNossoNumero);
  // Returns before the lookup, so such a title costs no call to the host and cannot fail there.
  if (nn == "." || nn == "0") return nn;
  // Plain concatenation in the order the parameter needs: branch 1234, account 678, wallet 9 and
  // number 55 give 1234 00678 9 55, without the spaces.
  const std::string param = r.text(kAgencia) + RetZero(r.text(kConta), 5) + r.text(kCarteira) + nn;
  // Stays empty when the statement has no row or the row has no DIGITO; the number then goes out
  // alone, without an error.
  std::string digit;
  try {
    const auto row = r.job().services->lookup(kDigitoKobold, {{"P_NUMERO", param}});
    if (row)
      if (const auto it = row->find("DIGITO"); it != row->end()) digit = it->second;
  } catch (const std::exception& e) {
    stop_with(r, "Não foi possível obter o dígito do nosso número " + nn +
                     " da Factoring Kobold: " + e.what());
  }
  // Parts keeps the first 10 characters of this text: the number 123456789 with the digit 5 gives
  // 1234567895.
  return nn + digit;
}

// The fields in which the three maps differ; every other field is the same.
struct Parts {
  // One field serves both the header and the detail, so a change here moves both.
  Field company = col("CODIGO_EMPRESA_BANCO") | first(8) | Z(8);  // header 33-40, detail 23-30
  Field name = col("NOME_EMPRESA") | first(30) | S(30);           // header 48-77
  // Applied to the header's remittance date and to the detail's due, issue and discount dates.
  Step date = Z(6);                                               // dates (Z 6 or N 6)
  Field at_2_22 = blanks(21);
  Field seu_numero = col("SEU_NUMERO") | S(32);  // 31-62
  // 10 + 4 + 32 = 46 characters. The computed field asks the host for each row it is formed for.
  Field nosso_numero =                           // 63-108
      join({computed(with_check_digit) | first(10) | Z(10), lit("0000"), blanks(32)});
  Step instruction = Z(2);                                                    // 109-110
  Field title_number = col("NUMERO_TITULO") | S(10);                          // 111-120
  Field value = col("VALOR_ABERTO") | N(13);                                  // 127-139
  Field species = join({col("ESPECIE_BOLETO") | first(1) | Z(1), lit("F")});  // 149-150
  Field discount = zeros(13);                                                 // 157-169
  Field at_176_185 = col("NOTA_FISCAL") | Z(10);
  Field abatement = zeros(13);      // 250-262
  Step payer_registration = Z(14);  // 265-278
  Field payer =
      join({cnab400::name_text("RAZAO_SOCIAL_CLIENTE", 40),  // 279-395
            cnab400::name_text("ENDERECO_CLIENTE", 37), cnab400::name_text("BAIRRO_CLIENTE", 15),
            col("CEP_CLIENTE") | Z(8), cnab400::name_text("CIDADE_CLIENTE", 15),
            cnab400::name_text("UF_CLIENTE", 2)});
  // Fits a six-character line number into five places: 000012 gives 00012.
  Field number = col("SEQUENCIAL_LINHA") | chars(2, 6) | Z(5);  // 396-400
  Step total = Z(6);                                            // trailer 395-400
  // Names of the counters tied to the detail record; a field made with counter() has to use the
  // same name.
  std::vector<std::string> counts = {};                         // detail counters
};

Record header(const Parts& p) {
  // 20 + 12 + 8 + 7 + 30 + 18 + 6 + 293 + 6 = 400. The line number is a literal because the header
  // is the first line.
  return {{lit("01REMESSA01COBRANCA") | S(20), blanks(12), p.company, blanks(7), p.name, blanks(18),
           col("DATA_REMESSA") | p.date, blanks(293), lit("000001")}};
}

Record detail(const Parts& p) {
  // The order of this list is the order in the file. With the default widths the payer block ends
  // at 395, and the line number takes the last five positions.
  Record d{{lit("1"),
            p.at_2_22,
            p.company,
            p.seu_numero,
            p.nosso_numero,
            col("CODIGO_INSTRUCAO_COBRANCA") | p.instruction,
            p.title_number,
            col("DATA_VENCIMENTO") | p.date,
            p.value,
            blanks(9),
            p.species,
            col("DATA_EMISSAO") | p.date,
            p.discount,
            col("DATA_DESCONTO") | p.date,
            p.at_176_185,
            blanks(64),
            p.abatement,
            blanks(2),
            col("CPF_CNPJ_CLIENTE") | p.payer_registration,
            p.payer,
            p.number}};
  d.counts = p.counts;
  return d;
}

Layout layout(const std::string& whom, const Parts& p) {
  // 1 + 393 + 6 = 400; the trailer's number is six wide, although the detail's has five places.
  return cnab400::layout(refusals_for(whom), header(p), {{detail(p)}},
                         {{lit("9"), blanks(393), record_number() | p.total}});
}

// TrendBank's nosso número without check digit: upper-cased and trimmed; ".",
// nothing or "0" give twelve zeros, anything else A 12.
std::string trend_nosso_numero(Run& r) {
  // Upper-casing and trimming come before the tests, so a value of blanks counts as nothing and
  // "0" with blanks around it still matches.
  const std::string n(text::trim_controls(text::upper_letters(r.text(kNossoNumero))));
  if (n.empty() || n == "." || n == "0") return std::string(12, '0');
  return FormataCampo(n, 'A', 12, true);
}

}  // namespace

const Layout& kobold() {
  static const Layout l = layout("a Factoring Kobold", Parts{});
  return l;
}

const Layout& trend_bank() {
  static const Layout l = [] {
    Parts p;
    p.company = col("CODIGO_EMPRESA_BANCO") | N(8);
    p.name = col("NOME_EMPRESA") | upper | folded | A(30);
    p.date = N(6);
    p.at_2_22 = zeros(21);
    p.seu_numero = col("SEU_NUMERO") | upper | A(32);
    // 8 + 12 + 26 = 46 characters, as in Kobold's field. Replacing the whole field also drops
    // with_check_digit, so this layout makes no lookup for a digit.
    p.nosso_numero = join({zeros(8), computed(trend_nosso_numero), blanks(26)});
    p.instruction = N(2);
    p.title_number = col("NUMERO_TITULO") | upper | A(10);
    p.value = col("VALOR") | N(13);
    p.species = lit("DF");
    p.discount = col("VALOR_DESCONTO") | N(13);
    p.at_176_185 = col("FONE_CLIENTE") | A(10);
    p.abatement = col("VALOR_ABATIMENTO") | N(13);
    p.payer_registration = N(14);
    p.payer = join({col("RAZAO_SOCIAL_CLIENTE") | upper | A(40) | folded,
                    col("ENDERECO_CLIENTE") | upper | A(37) | folded,
                    col("BAIRRO_CLIENTE") | upper | A(15) | folded, col("CEP_CLIENTE") | N(8),
                    col("CIDADE_CLIENTE") | upper | A(15) | folded,
                    col("UF_CLIENTE") | upper | A(2) | folded});
    // Numbers the details from a counter of their own instead of SEQUENCIAL_LINHA. The name must
    // be the one listed in `counts` on the next line, which ties the counter to the detail.
    p.number = counter("linha_trendbank", 1) | N(5);
    p.counts = {"linha_trendbank"};
    p.total = N(6);
    return layout("o Banco TrendBank", p);
  }();
  return l;
}

const Layout& zfac() {
  static const Layout l = [] {
    Parts p;
    p.name = cnab400::name_text("NOME_EMPRESA", 30);
    p.seu_numero = col("SEU_NUMERO") | first(32) | upper | S(32);
    // 10 + 36 = 46 characters with no column read: the title's nosso número is not sent, and no
    // digit is looked up.
    p.nosso_numero = join({zeros(10), blanks(36)});
    p.title_number = col("NUMERO_TITULO") | first(10) | upper | S(10);
    p.value = col("VALOR") | Z(13);
    p.species = lit("DF");
    p.discount = col("VALOR_DESCONTO") | Z(13);
    // Keeps the end of the telephone, so 11987654321 gives 1987654321.
    p.at_176_185 = col("FONE_CLIENTE") | last(10) | S(10);
    p.abatement = col("VALOR_ABATIMENTO") | Z(13);
    return layout("a Factoring ZFAC", p);
  }();
  return l;
}

}  // namespace writers::kobold

// f and *f are both dereferenced, so neither may be null.
void GeraRemessaCobrancaKobold(TF_ArquivoRemessaDetalhe** form) {
  writers::write_from_form(writers::kobold::kobold(), **form);
}
void GeraRemessaCobrancaTrendBank(TF_ArquivoRemessaDetalhe** form) {
  writers::write_from_form(writers::kobold::trend_bank(), **form);
}
void GeraRemessaCobrancaZFAC(TF_ArquivoRemessaDetalhe** form) {
  writers::write_from_form(writers::kobold::zfac(), **form);
}
