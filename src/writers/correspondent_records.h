// Records and fields that the correspondent-bank CNAB 400 maps share (ABC
// Brasil, Autbank, Industrial do Brasil, Banestes, Paulista, Rendimento): the
// usual header with its three varying fields, the detail skeleton of ABC,
// Autbank and Industrial, the company's address block and the choice between
// the company's and the branch's registration.
#pragma once

#include <string>

#include "writers/cnab400_fields.h"
#include "writers/record_map.h"

namespace writers::correspondent {

// The usual CNAB 400 header: "01REMESSA01COBRANCA", `company` (27-46), `name`
// (47-76), `bank` (77-94), DATA_REMESSA Z 6, 294 blanks, "000001".
Record header(Field company, Field name, Field bank);

// CODIGO_EMPRESA_BANCO cut 14 > Z 14, then 6 blanks (header 27-46).
Field company_code_14();

// The remittance's bank: the parameter CODIGO_BANCO of the rows' statement,
// asked once per file.
long long remittance_bank(Run& r);
// The title's bank: the row's CODIGO_BANCO.
long long title_bank(Run& r);
// CARTEIRA_IMPRESSAO padded to one position is exactly `wallet`.
Condition wallet_is(std::string wallet);
// PORCENTAGEM_MULTA, read as a number (empty: 0), is above 0.
bool charges_fine(Run& r);

// TIPO_CNPJ_REMESSA is exactly "E": the file goes under the company's
// registration and name; any other value, empty included, under the branch's
// registration and the correspondent bank's name.
bool company_registration(Run& r);
// NOME_EMPRESA or NOME_BANCO by that choice, cut 30 > up > S 30 > fold.
Field company_or_bank_name();
// `company` when the company's registration goes, else the branch's
// TIPO_INSCRICAO_AGENCIA (cut 2 > Z 2).
Field company_or_branch_kind(Field company);
// INSCRICAO_EMPRESA or INSCRICAO_AGENCIA, cut 14 > Z 14.
Field company_or_branch_registration();

// The detail of ABC Brasil, Autbank and Industrial do Brasil: the fields that
// differ between them; every other field is the same in all of them.
struct DetailParts {
  Field kind = col("TIPO_INSCRICAO_EMPRESA") | Z(2);                                    // 2-3
  Field registration = col("INSCRICAO_EMPRESA") | Z(14);                                // 4-17
  Field company = col("IDENTIFICACAO_EMPRESA_COBRANCA") | first(20) | Z(20);            // 18-37
  Field nosso_numero_and_fine = lit("");                                                // 63-107
  Field wallet = lit("");                                                               // 108
  Field instruction = col("CODIGO_INSTRUCAO_COBRANCA") | Z(2);                          // 109-110
  Field title_number = col("NUMERO_TITULO") | first(10) | upper | S(10);                // 111-120
  Field bank = lit("");                                                                 // 140-142
  Field acceptance = lit("");                                                           // 150
  Field instructions = lit("0000");                                                     // 157-160
  Field interest = col("VALOR_MORA_DIARIA") | Z(13);                                    // 161-173
  Field discount = join({col("DATA_DESCONTO") | Z(6), col("VALOR_DESCONTO") | Z(13)});  // 174-192
  Field sacador = cnab400::sacador_trimmed(30);                                         // 352-381
  Field currency = lit("");                                                             // 394
  Field number = record_number() | Z(6);                                                // 395-400
};
// INSTRUCAO_1 and INSTRUCAO_2, Z 2 each (157-160).
Field standing_instructions();
Record detail(const DetailParts& parts);

// The company's street (40), district (12), CEP (8), city (15) and state (2),
// upper-cased and folded.
Field company_address();

}  // namespace writers::correspondent
