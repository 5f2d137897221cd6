/*
 * Builds the 400-position record maps for bank 001: a header, a detail for each title, an optional
 * fine record and a trailer. The layout function turns a Variant into a Layout; the default
 * Variant is the plain file, and the other two maps change a few of its members before the build.
 * Fields either pass a column through a width filter or run a lambda on the current row to choose
 * a code from several columns. The agreement check is attached to the finished layout, and the
 * exported functions at the end hand a map, built once, to write_from_form.
 */
#include "writers/brasil.h"

#include <algorithm>

#include "platform/text/utf8.h"
#include "writers/cnab400_fields.h"
#include "writers/form_job.h"
#include "writers/number_fields.h"
#include "writers/writer_routines.h"

namespace writers::brasil {
namespace {

using cnab400::line_number;
using cnab400::name_text;

// These columns are read inside the callbacks below, where their value decides something; fields
// that merely copy a column name it in place.
const Col kMovement{"CODIGO_INSTRUCAO_COBRANCA"}, kDays{"DIAS_PROTESTO"},
    kInstruction1{"INSTRUCAO_1"}, kCollection{"TIPO_COBRANCA"}, kWallet{"CARTEIRA_IMPRESSAO"},
    kAgreement{"CODIGO_EMPRESA_BANCO"};

// A column's text through Z 2 (zeros in front up to two characters), as the
// maps compare codes.
std::string z2(Run& r, const Col& c) {
  // The text is copied because the padding edits it. "1" becomes "01", an empty value becomes
  // "00", and a longer "001" stays as it is and so does not match "01".
  std::string t(r.view(c));
  if (t.size() < 2) t.insert(0, 2 - t.size(), '0');
  return t;
}

// The movement is compared as padded text, so "1" and "01" both count. This test governs the code
// at 157-158 and the presence of the fine record.
bool registration(Run& r) {
  return z2(r, kMovement) == "01";
}

long long protest_days(Run& r) {
  return r.integer(kDays);  // an empty value counts as 0
}

// 157-158: the first instruction of a registration.
Field protest_code() {
  // The order of the tests matters: another movement gives "00" whatever the days are, then 0 days
  // gives "07", then a listed day count is its own code, and only the remaining counts look at
  // INSTRUCAO_1.
  return computed([](Run& r) -> std::string {
    if (!registration(r)) return "00";
    const long long days = protest_days(r);
    if (days == 0) return "07";
    // Day counts that have a code of their own. Each of them also passes accepted_days, so 157-158
    // and 392-393 can both carry the same count.
    static constexpr long long kCodes[] = {3, 4, 5, 10, 15, 20, 25, 30, 45};
    if (std::find(std::begin(kCodes), std::end(kCodes), days) != std::end(kCodes))
      return digit_pattern(static_cast<double>(days), 2);
    // For 7 days, which is not listed, INSTRUCAO_1 "6" or "06" gives "06" and leaves the count to
    // 392-393; any other instruction gives "00".
    return z2(r, kInstruction1) == "06" ? "06" : "00";
  });
}

// Gaps are deliberate members of the rule: 1, 2, 31 and negative counts fail, while 30, 35, 40 and
// 45 pass. The refusal text in protest_days_field spells out the same list, so change both
// together.
bool accepted_days(long long d) {
  return d == 0 || (d >= 3 && d <= 30) || d == 35 || d == 40 || d == 45;
}

// 392-393: the protest days of a registration that asks for protest, checked
// against the days the bank accepts (any other stops the file); `accepted`
// writes them, `otherwise` stands when the field does not apply.
Field protest_days_field(Field accepted, Field otherwise) {
  // The condition does more than choose: it also validates, so an unacceptable count ends the run
  // while the field is being formed. Both alternatives must be two characters wide to keep 394
  // onwards in place.
  return choose(
      [](Run& r) {
        // Rows outside this case return before the days are checked, so a count such as 31 does
        // not stop the file when INSTRUCAO_1 is not "06".
        if (r.number(kMovement) != 1 || z2(r, kInstruction1) != "06") return false;
        if (accepted_days(protest_days(r))) return true;
        // No return follows this call, so the lambda relies on stop_with not coming back. The
        // title and the days as given go into the message so that the user can find the row.
        stop_with(r,
                  "Dias de Protesto Inválido para a Instrução 01 - Registro de titulos\rTítulo: " +
                      Field(col("NUMERO_TITULO") | first(10) | upper | S(10)).value(r) +
                      "\rDias Protesto informado: " + r.text(kDays) +
                      "\rDias Protesto Permitido: 0,3,4,5,6 a 30,35,40 e 45");
      },
      std::move(accepted), std::move(otherwise));
}

// 102-106: the collection kind, by TIPO_COBRANCA and the wallet.
Field collection_kind() {
  // Each result is exactly five characters, because the wallet at 107-108 follows directly. Kind 4
  // with wallet 11 falls through to blanks, since only wallet 17 has a code for that kind.
  return computed([](Run& r) -> std::string {
    const double kind = r.number(kCollection);
    if (kind != 2 && kind != 3 && kind != 4) return std::string(5, ' ');
    // The wallet is converted only once the kind is known to be 2, 3 or 4, so rows of another kind
    // never put their wallet through the strict conversion.
    const int wallet = strict_int32(r, kWallet);
    if (kind == 2 && (wallet == 11 || wallet == 17)) return "04DSC";
    if (kind == 3 && (wallet == 11 || wallet == 17)) return "08VDR";
    if (kind == 4 && wallet == 17) return "02VIN";
    return std::string(5, ' ');
  });
}

// The agreement must have 7 digits: 6 and any other length refuse the file.
std::optional<std::string> agreement_check(Run& r) {
  // Without a current row the agreement counts as empty, which has length 0 and takes the general
  // refusal below.
  const std::string agreement = r.on_row() ? r.text(kAgreement) : std::string();
  // The length is counted in code points rather than bytes, so an accented character counts once
  // in the test and in the message.
  const std::size_t n = text::to_u32(agreement).size();
  if (n == 7) return std::nullopt;
  if (n == 6)
    return "Layout \"CNAB400\" não disponível para convênios de 6 dígitos do Banco do Brasil.";
  // The message states the length found: an agreement "12345" is reported with 5 digits. Returning
  // nullopt above is what lets the file go on.
  return "Layout \"CNAB400\" para convênios de " + std::to_string(n) +
         " dígitos não disponível para o Banco do Brasil.\rConvênio informado: " + agreement;
}

// What the 7POS and FIDCS EXODUS files change.
struct Variant {
  // The member initializers describe the plain file, so an empty Variant is complete and a
  // variation assigns only what it changes. A replacement must keep the width of the positions
  // noted beside the member.
  std::string detail_type = "7";
  Field prefix = choose(
      [](Run& r) {
        // The wallet is compared as exact text, unlike collection_kind, which compares it as a
        // number.
        const std::string w = r.text(kWallet);
        return w == "31" || w == "51";
      },
      lit("SD "), lit("AI "));  // 89-91
  // Joined between "001" and "01" in the detail to form 140-149, so it must stay five characters
  // long.
  std::string at_143_147 = "00000";
  cnab400::PayerWidths payer = {  // 235-351
      .name = 37,
      .after_name = 3,
      .street = 37,
      .after_street = 15,
      .district = 0};
  // Discount and abatement are separate members because the EXODUS file can move the second amount
  // into the first.
  Field discount = col("VALOR_DESCONTO") | Z(13);                           // 180-192
  Field abatement = col("VALOR_ABATIMENTO") | Z(13);                        // 206-218
  Field days = protest_days_field(col("DIAS_PROTESTO") | Z(2), blanks(2));  // 392-393
  // The way records are numbered is part of the variation, and layout passes it on unchanged.
  Numbering numbering = Numbering::Counter;
  bool fine_record = true;
  Refusals refusals = refusals_for("o Banco do Brasil");
};

// One condition drives the code, the date and the rate, so they always agree: "2" with both
// values, or "9" with zeros in both. The widths are 3 + 1 + 6 + 12 + 3 + 369 = 394, which leaves
// 395-400 for the line number.
Record fine_record() {
  const Condition fined = [c = Col("PORCENTAGEM_MULTA")](Run& r) { return r.integer(c) > 0; };
  return {{lit("599"), choose(fined, lit("2"), lit("9")),
           choose(fined, col("DATA_MULTA") | Z(6), zeros(6)),
           choose(fined, col("PORCENTAGEM_MULTA_CHAR") | Z(12), zeros(12)),
           col("DIAS_RECEB_APOS_VENCIMENTO") | Z(3), blanks(369), line_number()}};
}

// The fields stand in file order and a position is just the sum of the widths before it, so
// changing one width shifts whatever follows. The first eleven fields end at 88, for example,
// which puts the prefix at 89-91.
Layout layout(const Variant& v) {
  std::vector<RowRecord> per_row{{{{lit(v.detail_type),
                                    col("TIPO_INSCRICAO_EMPRESA") | first(2) | Z(2),
                                    col("INSCRICAO_EMPRESA") | Z(14),
                                    col("PREFIXO_AGENCIA") | first(4) | Z(4),
                                    col("DIGITO_AGENCIA") | first(1) | upper | S(1),
                                    col("CONTA_CORRENTE") | first(8) | Z(8),
                                    col("DIGITO_CONTA_CORRENTE") | first(1) | S(1),
                                    col("CODIGO_EMPRESA_BANCO") | first(7) | Z(7),
                                    col("SEU_NUMERO") | first(25) | upper | S(25),
                                    col("NOSSO_NUMERO") | first(17) | upper | Z(17),
                                    lit("0000    "),
                                    v.prefix,
                                    col("VARIACAO_CARTEIRA") | first(3) | Z(3),
                                    lit("0000000"),
                                    collection_kind(),
                                    col("CARTEIRA_IMPRESSAO") | trimmed | Z(2),
                                    col("CODIGO_INSTRUCAO_COBRANCA") | Z(2),
                                    col("NUMERO_TITULO") | first(10) | upper | S(10),
                                    col("DATA_VENCIMENTO") | Z(6),
                                    col("VALOR") | Z(13),
                                    lit("001" + v.at_143_147 + "01"),
                                    cnab400::acceptance(cnab400::Accepted::ByFirstLetter),
                                    col("DATA_EMISSAO") | Z(6),
                                    protest_code(),
                                    lit("00"),
                                    col("VALOR_MORA_DIARIA") | Z(13),
                                    col("DATA_DESCONTO") | Z(6),
                                    v.discount,
                                    zeros(13),
                                    v.abatement,
                                    col("TIPO_INSCRICAO_CLIENTE") | S(2),
                                    col("CPF_CNPJ_CLIENTE") | Z(14),
                                    cnab400::payer_address(v.payer),
                                    name_text("OBSERVACAO", 40),
                                    v.days,
                                    blanks(1),
                                    line_number()}}}};
  // Pushed after the detail so that a title's fine record follows it. The condition is tested per
  // row: a movement other than registration gets the detail alone.
  if (v.fine_record) per_row.push_back({fine_record(), [](Run& r) { return registration(r); }});
  // In the header the agreement falls at 130-136, and 136 + 258 blanks = 394 again leaves six
  // positions for the line number.
  Layout l = cnab400::layout(
      v.refusals,
      {{cnab400::header_opening(), col("PREFIXO_AGENCIA") | first(4) | Z(4),
        col("DIGITO_AGENCIA") | first(1) | upper | S(1), col("CONTA_CORRENTE") | first(8) | Z(8),
        col("DIGITO_CONTA_CORRENTE") | first(1) | S(1), lit("000000"),
        name_text("NOME_EMPRESA", 30), lit("001BANCO DO BRASIL"), col("DATA_REMESSA") | Z(6),
        col("NUMERO_REMESSA") | Z(7), blanks(22), col("CODIGO_EMPRESA_BANCO") | first(7) | Z(7),
        blanks(258), line_number()}},
      std::move(per_row), cnab400::trailer(), {1}, v.numbering);
  // Set on the finished layout, so the variations get the same seven-digit rule as the plain map.
  l.check = agreement_check;
  return l;
}

}  // namespace

// The local static is built at the first call and lives until the program ends, so callers may
// keep the reference.
const Layout& brasil() {
  static const Layout l = layout({});
  return l;
}

const Layout& brasil_cbr641_7pos() {
  static const Layout l = [] {
    Variant v;
    v.prefix = blanks(3);
    v.at_143_147 = "0000 ";
    // The whole payer value is replaced, not just edited, so the widths left out here return to
    // the defaults of PayerWidths instead of those set in Variant.
    v.payer = {.name = 37, .after_name = 3};  // street and district at their usual widths
    return layout(v);
  }();
  return l;
}

const Layout& fidcs_exodus() {
  static const Layout l = [] {
    Variant v;
    v.detail_type = "1";
    // Discounted collection without an abatement-only instruction: the
    // abatement goes with the discount.
    const Condition folded_in = [a = Col("POSSUE_APENAS_INST_ABATIMENTO")](Run& r) {
      // Both parts must hold: the row is not marked as abatement-only, and its collection kind is
      // 2.
      return r.number(a) == 0 && r.number(kCollection) == 2;
    };
    // The same condition selects both amounts. When it holds, 180-192 carries the sum and 206-218
    // zeros, so the abatement is not stated twice; otherwise each column keeps its own place.
    v.discount = choose(folded_in, sum_cents("VALOR_DESCONTO", "VALOR_ABATIMENTO") | Z(13),
                        number_pattern("VALOR_DESCONTO", 13));
    v.abatement = choose(folded_in, zeros(13), number_pattern("VALOR_ABATIMENTO", 13));
    // The check on the days stays, but a row to which it does not apply gets "00" here where the
    // plain file has blanks.
    v.days = protest_days_field(col("DIAS_PROTESTO") | S(2), lit("00"));
    v.numbering = Numbering::Statement;
    // Leaves out the 599 record, so a title takes a single line in this file.
    v.fine_record = false;
    // The first text answers a request for CNAB 240, the second a request for another layout that
    // this map does not cover.
    v.refusals = {
        "Layout \"CNAB240\" não disponível para o Banco do Brasil utilizando a Factoring FIDCS "
        "EXODUS.",
        "Layout não disponível para o Banco do Brasil com a utilização da Factoring FIDCS "
        "EXODUS."};
    return layout(v);
  }();
  return l;
}

}  // namespace writers::brasil

// The form's handler passes a pointer to its pointer; both are dereferenced here without a test,
// so neither may be null.
void GeraRemessaCobrancaBrasil(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::brasil::brasil(), **f);
}
void GeraRemessaCobrancaBrasil_CBR641_7POS(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::brasil::brasil_cbr641_7pos(), **f);
}
void GeraRemessaCobrancaFIDCSEXODUS(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::brasil::fidcs_exodus(), **f);
}
