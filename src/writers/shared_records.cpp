/*
 * Builds pieces of fixed-width records from field expressions whose columns are read when a run is
 * written, not when the piece is made. fine_block and the two number functions return a Field to
 * place inside a detail, while invoice_record and address_record return whole rows paired with the
 * condition for writing them. The branches of each choice have equal widths, which keeps the
 * positions after them in place.
 */
#include "writers/shared_records.h"

#include "writers/cnab400_fields.h"
#include "writers/number_fields.h"

namespace writers::shared {

Field fine_block(const FineBlock& block) {
  const Condition fined = positive("PORCENTAGEM_MULTA");
  const Field rate_without = block.rate_when == FineRate::Always ? block.rate : zeros(13);
  const Field without = block.without_fine == NoFine::Blanks
                            ? blanks(18)
                            : join({lit("0"), rate_without, lit("00"), blanks(2)});
  return join({block.first_number, block.second_number, blanks(3),
               choose(fined, join({lit("2"), block.rate, lit("01"), blanks(2)}), without)});
}

Field nosso_numero(int width) {
  return col("NOSSO_NUMERO") | first(width) | upper | Z(width);
}

Field nosso_numero_of_wallet(std::string wallet, int width) {
  return choose(
      [c = Col("CARTEIRA_IMPRESSAO"), wallet = std::move(wallet)](Run& r) {
        const std::string_view w = r.view(c);
        // An empty wallet counts as one blank, so it matches " " and nothing else; "1" does not
        // match "01".
        return w.empty() ? wallet == " " : w == wallet;
      },
      nosso_numero(width), zeros(width));
}

RowRecord invoice_record(int slots, EmptySlot empty) {
  const char fill = empty == EmptySlot::Blanks ? ' ' : '0';
  // 15 + 13 + 8 + 44 = 80, the width of the filled slot.
  const Field empty_slot = join({blanks(15), zeros(13), lit(std::string(8 + 44, fill))});
  std::vector<Field> fields = {
      lit("4"), col("NOTA_SAIDA") | first(15) | S(15), col("VALOR_TOTAL_NOTA_FORMATADO") | Z(13),
      col("DATA_EMISSAO_NOTA") | first(8) | S(8), col("CHAVE_ACESSO_NFE") | S(44)};
  for (int i = 1; i < slots; ++i) fields.push_back(empty_slot);
  // Three slots leave 394 - 1 - 240 = 153 blanks and four leave 73; five would make the count
  // negative.
  fields.push_back(blanks(394 - 1 - 80 * slots));
  fields.push_back(cnab400::line_number());
  return {{std::move(fields)}, [c = Col("NOTA_SAIDA")](Run& r) { return !r.is_null(c); }};
}

RowRecord address_record(const AddressRecord& p, Condition condition) {
  const auto text = [&p](std::string_view column, int n) {
    Field f = cnab400::name_text(column, n);
    // Without a cleaning routine the text stays as name_text gives it. The state below takes no
    // cleaning in either case.
    return p.cleaning ? std::move(f) | text_routine(p.cleaning) : f;
  };
  return {{{lit("5"), blanks(120), p.registration, text("LOGRADOURO_SACADOR", 40),
            text("BAIRRO_SACADOR", 12), p.cep, text("CIDADE_SACADOR", 15),
            cnab400::name_text("ESTADO_SACADOR", 2), blanks(180), cnab400::line_number()}},
          std::move(condition)};
}

}  // namespace writers::shared
