/*
 * Supplies the small fields, conditions and records from which the CNAB 400 maps are joined. The
 * conditions are tested against the row when a record is written, while widths and literals are
 * fixed when the map is built. layout() then gathers one header, the row records and one trailer,
 * taking its arguments by value and moving them in.
 */
#include "writers/cnab400_fields.h"

#include "writers/number_fields.h"

namespace writers::cnab400 {

Field name_text(std::string_view column, int n) {
  return col(column) | first(n) | upper | S(n) | folded;
}

Field header_opening(std::string_view service, std::string_view name) {
  // With the defaults, 2 + 7 + 2 + 8 = 19 characters are padded to 26; a longer service code
  // leaves less room for the name.
  return lit("01REMESSA" + std::string(service) + std::string(name)) | S(26);
}

Field line_number() {
  return record_number() | Z(6);
}

Field acceptance(Accepted rule, const char* refused) {
  // "SIM" or "s" is accepted by the first letter but refused by the exact rule.
  Condition accepted = rule == Accepted::ByFirstLetter
                           ? accepted_title()
                           : [c = Col("ACEITE_COBRANCA")](Run& r) { return r.view(c) == "S"; };
  return choose(std::move(accepted), lit("A"), lit(refused));
}

Condition accepted_title() {
  return [c = Col("ACEITE_COBRANCA")](Run& r) {
    const std::string_view a = r.view(c);
    // The empty test must come first, since a[0] on an empty view is undefined.
    return !a.empty() && (a[0] == 'S' || a[0] == 's');
  };
}

Field acceptance_letter() {
  return col("ACEITE_COBRANCA") | first(1) | upper | S(1);
}

Condition prints_guarantor() {
  return [c = Col("IMPRIME_SACADOR_AVALISTA")](Run& r) { return r.integer(c) == 1; };
}

Condition company_prints() {
  return number_is("IMPRIME_BOLETO", 1);
}

Condition registered() {
  return number_is("COBRANCA_REGISTRADA", 1);
}

Field sacador(int n) {
  return choose(prints_guarantor(), name_text("SACADOR_AVALISTA", n), blanks(n));
}

Field sacador_trimmed(int n) {
  return choose(prints_guarantor(), col("SACADOR_AVALISTA") | upper | A(n) | folded, blanks(n));
}

Field discounts(Field at_193_205, Field abatement) {
  return join({col("DATA_DESCONTO") | Z(6), col("VALOR_DESCONTO") | Z(13), std::move(at_193_205),
               std::move(abatement)});
}

// The default widths add up to 117 (235-351). A map that narrows the name must give the rest to
// after_name, as 30 + 10 does for 40, or the CEP and all after it move.
Field payer_address(PayerWidths w) {
  return join({name_text("RAZAO_SOCIAL_CLIENTE", w.name), blanks(w.after_name),
               name_text("ENDERECO_CLIENTE", w.street), blanks(w.after_street),
               w.district > 0 ? name_text("BAIRRO_CLIENTE", w.district) : lit(""),
               col("CEP_CLIENTE") | Z(8), name_text("CIDADE_CLIENTE", 15),
               name_text("UF_CLIENTE", 2)});
}

Field payer(PayerWidths w) {
  return join(
      {col("TIPO_INSCRICAO_CLIENTE") | Z(2), col("CPF_CNPJ_CLIENTE") | Z(14), payer_address(w)});
}

Field raw(std::string_view column, int width, bool numeric) {
  return numeric ? col(column) | trimmed | Z(width) : col(column) | S(width);
}

Record trailer(Field filler) {
  return {{lit("9"), std::move(filler), line_number()}};
}

Layout layout(Refusals refusals, Record header, std::vector<RowRecord> per_row, Record trailer,
              std::vector<int> items, Numbering numbering) {
  Layout l;
  l.items = std::move(items);
  l.refusals = std::move(refusals);
  l.numbering = numbering;
  l.header = {std::move(header)};
  l.per_row = std::move(per_row);
  l.trailer = {std::move(trailer)};
  return l;
}

}  // namespace writers::cnab400
