/*
 * Holds what the correspondent maps share: a header, a detail built on the CNAB 400 skeleton, and
 * conditions on bank, wallet and registration. The company-or-branch fields rest on one condition,
 * company_registration, so name, kind and number in a file agree. remittance_bank alone keeps
 * state, in the Run, and may be called from any condition in any order.
 */
#include "writers/correspondent_records.h"

#include <cstdlib>

#include "platform/text/utf8.h"
#include "writers/cnab400_detail.h"
#include "writers/cnab400_fields.h"
#include "writers/lookup_fields.h"

namespace writers::correspondent {
namespace {

const Col kBanco{"CODIGO_BANCO"}, kCarteira{"CARTEIRA_IMPRESSAO"}, kMulta{"PORCENTAGEM_MULTA"},
    kTipoCnpj{"TIPO_CNPJ_REMESSA"};

}  // namespace

// The record comes to 400 only if company is 20 wide, name 30 and bank 18: 26 + 20 + 30 + 18 + 6 +
// 294 + 6.
Record header(Field company, Field name, Field bank) {
  return {{cnab400::header_opening(), std::move(company), std::move(name), std::move(bank),
           col("DATA_REMESSA") | Z(6), blanks(294), lit("000001")}};
}

Field company_code_14() {
  return join({col("CODIGO_EMPRESA_BANCO") | first(14) | Z(14), blanks(6)});
}

long long remittance_bank(Run& r) {
  // Asked of the statement once per file, when first needed, and kept (as its
  // digits, never empty) for every later condition of the file.
  static const std::string kKept = "correspondente.banco_remessa";
  static const Field known = kept(kKept);  // its slot found once
  // A kept "0" is not empty, so a parameter that reads as zero also counts as known and is not
  // asked for again.
  if (const std::string k = known.value(r); !k.empty()) return std::atoll(k.c_str());
  static const Field parameter = statement_parameter("CODIGO_BANCO");
  const std::string code = parameter.value(r);
  // atoll stops at the first character that is not a digit and gives 0 when there is none. The
  // std::string supplies the terminator that c_str needs.
  const long long bank = std::atoll(std::string(text::trim_controls(code)).c_str());
  r.keep(kKept, std::to_string(bank));
  return bank;
}

long long title_bank(Run& r) {
  return r.integer(kBanco);
}

Condition wallet_is(std::string wallet) {
  // An empty column stands for one blank, so wallet_is(" ") holds for it and wallet_is("1") does
  // not.
  return [wallet = std::move(wallet)](Run& r) {
    const std::string_view w = r.view(kCarteira);
    return w.empty() ? wallet == " " : w == wallet;
  };
}

bool charges_fine(Run& r) {
  return r.number(kMulta) > 0;
}

bool company_registration(Run& r) {
  // The comparison is exact: "e" selects the branch.
  return r.text(kTipoCnpj) == "E";
}

Field company_or_bank_name() {
  return choose(company_registration, cnab400::name_text("NOME_EMPRESA", 30),
                cnab400::name_text("NOME_BANCO", 30));
}

Field company_or_branch_kind(Field company) {
  return choose(company_registration, std::move(company),
                col("TIPO_INSCRICAO_AGENCIA") | first(2) | Z(2));
}

Field company_or_branch_registration() {
  return choose(company_registration, col("INSCRICAO_EMPRESA") | first(14) | Z(14),
                col("INSCRICAO_AGENCIA") | first(14) | Z(14));
}

Field standing_instructions() {
  return join({col("INSTRUCAO_1") | Z(2), col("INSTRUCAO_2") | Z(2)});
}

// The shared CNAB 400 detail with the correspondents' fixed parts: species "01"
// after "00000", the discount's date and value as one block, ten blanks after the
// guarantor.
Record detail(const DetailParts& p) {
  // Maps must supply the parts whose default is empty: 45 positions for 63-107, one for the
  // wallet, three for the bank, one each for acceptance and currency. discount_date is emptied
  // because p.discount already carries date and value, 6 + 13 = 19 positions (174-192).
  return {{cnab400::detail_body({.kind = p.kind,
                                 .inscription = p.registration,
                                 .company = p.company,
                                 .at_63_107 = p.nosso_numero_and_fine,
                                 .wallet = p.wallet,
                                 .instruction = p.instruction,
                                 .title_number = p.title_number,
                                 .bank = p.bank,
                                 .species = lit("01"),
                                 .acceptance = p.acceptance,
                                 .instructions = p.instructions,
                                 .interest = p.interest,
                                 .discount_date = lit(""),
                                 .discount = p.discount,
                                 .at_352_391 = join({p.sacador, blanks(10)}),
                                 .at_392_394 = join({col("DIAS_PROTESTO") | Z(2), p.currency})}),
           p.number}};
}

Field company_address() {
  return join({cnab400::name_text("LOGRADOURO_SACADOR", 40),
               cnab400::name_text("BAIRRO_SACADOR", 12),
               col("CEP_SACADOR") | first(8) | folded | Z(8),
               cnab400::name_text("CIDADE_SACADOR", 15), cnab400::name_text("ESTADO_SACADOR", 2)});
}

}  // namespace writers::correspondent
