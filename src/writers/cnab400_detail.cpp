/*
 * Builds positions 1-394 of the shared detail by nesting: detail_body places title_block
 * (108-173), which opens with due_block (108-139). Nothing states an offset, so a part of the
 * wrong width shifts all that follows it.
 */
#include "writers/cnab400_detail.h"

namespace writers::cnab400 {

Field detail_body(const DetailParts& p) {
  return join({lit("1"), p.kind, p.inscription, p.company, p.seu_numero, p.at_63_107,
               title_block(p), p.discount_date, p.discount, p.at_193_205, p.abatement, p.payer,
               p.at_352_391, p.at_392_394});
}

Field due_block(const DetailParts& p) {
  // Widths 1 + 2 + 10 + 6 + 13 give the 32 positions of 108-139.
  return join({p.wallet, p.instruction, p.title_number, col("DATA_VENCIMENTO") | p.dates, p.value});
}

Field title_block(const DetailParts& p) {
  return join({due_block(p), p.bank, p.at_143_147, p.species, p.acceptance,
               col("DATA_EMISSAO") | p.dates, p.instructions, p.interest});
}

Field bank_code() {
  return col("CODIGO_BANCO") | Z(3);
}

Field discount_date_or_due(Condition reduced) {
  return choose([reduced = std::move(reduced), date = Col("DATA_DESCONTO")](
                    Run& r) { return r.view(date) == "000000" && reduced(r); },
                col("DATA_VENCIMENTO") | Z(6), col("DATA_DESCONTO") | Z(6));
}

Field reduction() {
  return sum_cents("VALOR_DESCONTO", "VALOR_ABATIMENTO") | Z(13);
}

bool reduced(Run& r) {
  static const Col discount("VALOR_DESCONTO"), abatement("VALOR_ABATIMENTO");
  return r.number(discount) + r.number(abatement) > 0;
}

}  // namespace writers::cnab400
