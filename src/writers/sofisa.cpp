/*
 * Builds five versions of a 400-character map through one layout function. Each version names only
 * the Variant members it changes; those values shape the header, the detail and an optional
 * address record, and the result is built once and kept. The detail can grow to 444 characters
 * when the run asks for the invoice key. Address texts pass through letters_and_digits, which
 * keeps one output character for each input character so that field widths hold.
 */
#include "writers/sofisa.h"

#include "platform/text/utf8.h"
#include "writers/cnab400_detail.h"
#include "writers/form_job.h"
#include "writers/notation_extra.h"
#include "writers/shared_records.h"
#include "writers/writer_routines.h"

namespace writers::sofisa {

std::string letters_and_digits(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // A character outside ASCII gives its blank at the first byte and nothing for the rest: "São"
  // has four bytes and comes out as "S o", three characters.
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b & 0xC0) == 0x80) continue;  // the rest of a character outside ASCII
    const bool kept = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
    out += kept ? c : ' ';
  }
  return out;
}

namespace {

const Col kNossoNumero{"NOSSO_NUMERO"}, kLayout{"LAYOUT_REMESSA"};
const Condition kGuarantor = cnab400::prints_guarantor();

Field cleaned(std::string_view column, int n) {
  // The routine runs on text that name_text has already brought to n characters, and swaps
  // character for character, so the width stays n. "RUA X, 10-B" becomes "RUA X  10 B".
  return cnab400::name_text(column, n) | text_routine(letters_and_digits);
}

// The bank's number: NUMERO_TITULO_BANCO in place of a nosso número of "341".
Field nosso_numero_13() {
  // Control characters around the value are trimmed for the comparison alone. The cut and the
  // padding then apply to whichever column was chosen: "12345" gives "0000000012345".
  return choose([](Run& r) { return text::trim_controls(r.text(kNossoNumero)) == "341"; },
                col("NUMERO_TITULO_BANCO"), col("NOSSO_NUMERO")) |
         first(13) | upper | Z(13);
}

Field correspondent_number(int n) {
  return col("NOSSO_NUMERO_BCOCORRESPONDENTE") | first(n) | upper | Z(n);
}

// The defaults describe the V2 "sacador" version. The versions below set members with designated
// initializers, which must follow the order of declaration here.
struct Variant {
  Field bank_name = lit("637SOFISA S/A") | S(18);  // header 77-94
  Field kind = choose(kGuarantor, col("TIPO_INSCRICAO_SACADOR"),
                      col("TIPO_INSCRICAO_EMPRESA")) |
               Z(2);                                     // detail 2-3
  Field inscription = col("INSCRICAO_EMPRESA") | S(14);  // detail 4-17
  bool fine_block = true;                                // detail 63-107
  bool address_record = false;                           // record "5"
};

cnab400::DetailParts detail(const Variant& v) {
  cnab400::DetailParts d;
  d.kind = v.kind;
  d.inscription = v.inscription;
  // Both forms fill the 45 positions 63-107: 11 + 13 + 3 + 18 with the fine block, 8 + 13 + 24
  // without. With FineRate::WithFine a title without a fine gets zeros in the rate instead of the
  // column's value.
  d.at_63_107 = v.fine_block ? shared::fine_block({.first_number = correspondent_number(11),
                                                   .second_number = nosso_numero_13(),
                                                   .rate_when = shared::FineRate::WithFine})
                             : join({correspondent_number(8), nosso_numero_13(), blanks(24)});
  d.bank = cnab400::bank_code();
  // 2 + 14 + 30 + 10 + 40 + 12 + 8 + 15 + 2 = 133 characters, positions 219-351, so the next part
  // starts at 352.
  d.payer = join({col("TIPO_INSCRICAO_CLIENTE") | Z(2), col("CPF_CNPJ_CLIENTE") | Z(14),
                  cnab400::name_text("RAZAO_SOCIAL_CLIENTE", 30), blanks(10),
                  cleaned("ENDERECO_CLIENTE", 40), cleaned("BAIRRO_CLIENTE", 12),
                  col("CEP_CLIENTE") | Z(8), cleaned("CIDADE_CLIENTE", 15),
                  cnab400::name_text("UF_CLIENTE", 2)});
  d.at_352_391 =
      join({choose(kGuarantor, cleaned("SACADOR_AVALISTA", 30), blanks(30)), blanks(10)});
  return d;
}

Layout layout(const Variant& v) {
  // The invoice key comes after the line number, which therefore stays at 395-400 in both lengths.
  // When LAYOUT_REMESSA is 2 the 44 digits bring the record to 444; otherwise nothing is added.
  std::vector<RowRecord> rows = {
      {{.fields = {cnab400::detail_body(detail(v)), cnab400::line_number(),
                   when([](Run& r) { return r.integer(kLayout) == 2; },
                        col("CHAVE_ACESSO_NFE") | Z(44))},
        .variant_length = 444}}};
  // Pushed after the detail so that it follows it in the file. The registration is replaced by the
  // guarantor's, again 2 + 14 characters to fill 122-137, and the row is written when there is a
  // guarantor to print.
  if (v.address_record)
    rows.push_back(shared::address_record(
        {.registration =
             join({col("TIPO_INSCRICAO_SAC_AVALISTA637") | Z(2), col("CPF_CNPJ_AVALISTA") | S(14)}),
         .cep = col("CEP_SACADOR") | Z(8),
         .cleaning = letters_and_digits},
        kGuarantor));
  return cnab400::layout(refusals_for("o Banco Sofisa"),
                         {{cnab400::header_opening(), col("IDENTIFICACAO_EMPRESA_COBRANCA") | S(20),
                           cnab400::name_text("NOME_EMPRESA", 30), v.bank_name,
                           col("DATA_REMESSA") | Z(6), blanks(294), cnab400::line_number()}},
                         std::move(rows), cnab400::trailer(), {1, 2}, Numbering::Counter);
}

// V3 and V4: the correspondent's bank name, else the bank's, else Sofisa's.
Field bank_description() {
  // The width applies to whichever name is chosen; the fixed text is already 18 characters long.
  return unless_empty("DESC_BANCO_CORRESPONDENTE", col("DESC_BANCO_CORRESPONDENTE"),
                      unless_empty("DESC_BANCO", col("DESC_BANCO"), lit("637BANCO SOFISA SA"))) |
         X(18);
}

}  // namespace

const Layout& sofisa() {
  // The one version without the fine block; the other members keep their defaults.
  static const Layout l = layout({.fine_block = false});
  return l;
}

const Layout& sofisa_v2() {
  // The inscription at 4-17 turns to the guarantor's under the same condition that writes the
  // address record, so both name the same party.
  static const Layout l =
      layout({.inscription =
                  choose(kGuarantor, col("CPF_CNPJ_AVALISTA"), col("INSCRICAO_EMPRESA")) | S(14),
              .address_record = true});
  return l;
}

const Layout& sofisa_v2_sacador() {
  static const Layout l = layout({});
  return l;
}

const Layout& sofisa_v3_sacador() {
  static const Layout l = layout({.bank_name = bank_description()});
  return l;
}

const Layout& sofisa_v4_sacador() {
  // The type at 2-3 comes straight from one column here, with no test for a guarantor.
  static const Layout l =
      layout({.bank_name = bank_description(), .kind = col("TIPO_INSCRICAO_SACADOR4") | Z(2)});
  return l;
}

}  // namespace writers::sofisa

void GeraRemessaCobrancaSofisa(TF_ArquivoRemessaDetalhe** f) {
  // Both f and the pointer it points to must be set, as in the other entry points below.
  writers::write_from_form(writers::sofisa::sofisa(), **f);
}
void GeraRemessaCobrancaSofisaV2(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::sofisa::sofisa_v2(), **f);
}
void GeraRemessaCobrancaSofisaV2sacador(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::sofisa::sofisa_v2_sacador(), **f);
}
void GeraRemessaCobrancaSofisaV3sacador(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::sofisa::sofisa_v3_sacador(), **f);
}
void GeraRemessaCobrancaSofisaV4sacador(TF_ArquivoRemessaDetalhe** f) {
  writers::write_from_form(writers::sofisa::sofisa_v4_sacador(), **f);
}
