// The CNAB 400 detail that most maps share: the same positions throughout, with
// the fields each bank fills its own way given as parts. Maps whose opening or
// close is their own still share its title block (108-173).
#pragma once

#include "writers/cnab400_fields.h"
#include "writers/record_map.h"

namespace writers::cnab400 {

struct DetailParts {
  Field kind = col("TIPO_INSCRICAO_EMPRESA") | Z(2);                      // 2-3
  Field inscription = col("INSCRICAO_EMPRESA") | S(14);                   // 4-17
  Field company = col("IDENTIFICACAO_EMPRESA_COBRANCA") | S(20);          // 18-37
  Field seu_numero = col("SEU_NUMERO") | first(25) | upper | S(25);       // 38-62
  Field at_63_107 = blanks(45);                                           // 63-107
  Field wallet = col("CARTEIRA_IMPRESSAO") | first(1) | S(1);             // 108
  Field instruction = col("CODIGO_INSTRUCAO_COBRANCA") | Z(2);            // 109-110
  Field title_number = col("NUMERO_TITULO") | first(10) | upper | S(10);  // 111-120
  Step dates = Z(6);                   // DATA_VENCIMENTO (121-126) and DATA_EMISSAO (151-156)
  Field value = col("VALOR") | Z(13);  // 127-139
  Field bank = col("CODIGO_BANCO") | first(3) | upper | Z(3);       // 140-142
  Field at_143_147 = lit("00000");                                  // 143-147
  Field species = col("ESPECIE_BOLETO") | first(2) | S(2);          // 148-149
  Field acceptance = cnab400::acceptance();                         // 150
  Field instructions = join({col("INSTRUCAO_1") | first(2) | Z(2),  // 157-160
                             col("INSTRUCAO_2") | first(2) | Z(2)});
  Field interest = col("VALOR_MORA_DIARIA") | Z(13);                            // 161-173
  Field discount_date = col("DATA_DESCONTO") | Z(6);                            // 174-179
  Field discount = col("VALOR_DESCONTO") | Z(13);                               // 180-192
  Field at_193_205 = zeros(13);                                                 // 193-205
  Field abatement = col("VALOR_ABATIMENTO") | Z(13);                            // 206-218
  Field payer = cnab400::payer({.name = 30, .after_name = 10});                 // 219-351
  Field at_352_391 = join({cnab400::sacador(30), blanks(10)});                  // 352-391
  Field at_392_394 = join({col("DIAS_PROTESTO") | Z(2), col("MOEDA") | Z(1)});  // 392-394
};

// Positions 1-394 of the detail ("1" first); the line number follows.
Field detail_body(const DetailParts& parts);
// The title block, 108-173: its due part (wallet, instruction, title number,
// due date, value) and its charge part (bank, 143-147, species, acceptance,
// issue date, instructions, interest).
Field title_block(const DetailParts& parts);
// The due part alone, 108-139.
Field due_block(const DetailParts& parts);

// The title's bank code (CODIGO_BANCO) as the statement gives it, three digits
// at least: a code below 100 keeps the record's length.
Field bank_code();

// The discount date (174-179), or the due date when the discount date is
// exactly "000000" and `reduced` holds for the row.
Field discount_date_or_due(Condition reduced);
// The reduction some maps send as their discount: VALOR_DESCONTO and
// VALOR_ABATIMENTO read as numbers (cents) and added, as whole digits (Z13).
Field reduction();
bool reduced(Run& r);

}  // namespace writers::cnab400
