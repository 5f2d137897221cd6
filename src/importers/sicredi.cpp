/*
 * Describes the return as one record map in two versions that differ only in the credit date
 * field. The account number travels through Import::kept: first_pass takes it from the trailer,
 * check_account() turns it into an account key, and before_searches hands both to each line. That
 * order matters, since each step reads what the one before it stored.
 */
#include "importers/sicredi.h"

#include "importers/detail_fields.h"
#include "importers/record_edits.h"
#include "importers/retorno_rotinas.h"
#include "importers/sicredi_motivos.h"

namespace importers::sicredi {
namespace {

constexpr int kBank = 748;
const char* const kFileAccount = "conta_arquivo";       // number, from the trailer
const char* const kImportAccount = "conta_importacao";  // key, from the account check

// Drops the fraction, so 12345.0 gives "12345"; std::to_string on the double itself would give
// "12345.000000".
std::string whole(double number) {
  return std::to_string(static_cast<long long>(number));
}

// The import's account: the bank's account of the trailer's number, or the
// account that number finds; when it is not the account chosen, the person
// says whether to go on.
bool check_account(Import& im) {
  TF_ArquivoRetornoDetalhe& form = im.form;
  const double number = number_of(im.kept_value(kFileAccount));
  double account = 0;
  std::string importer;
  ParametrosRetornoBanco(form, account, importer, kBank, number);
  // The wider search runs only when the first account is not the chosen one. The key goes back to
  // 0 so that the search starts from the number alone and not from the account just rejected.
  if (account != form.ContaCorrenteSelecionada()) {
    double found = 0, caucionada = 0;
    account = 0;
    LocalizaContaRetorno(form, whole(number), account, kBank, number, 0, found, caucionada, 0);
  }
  // 6 is Yes; any other answer returns false. When neither search finds an account, account is 0
  // and the question comes up unless the selection is 0 too.
  if (account != form.ContaCorrenteSelecionada() &&
      ExibeMensagemRetorno(form,
                           "Conta Corrente Selecionada na Tela diferente de Conta Corrente do "
                           "Arquivo que esta: " +
                               whole(number) + "! Deseja Continuar?",
                           confirmacao) != 6)
    return false;
  // After a Yes it is the account found for the file's number that is kept, not the one chosen on
  // the screen.
  im.kept[kImportAccount] = whole(account);
  return true;
}

RecordMap record_map(Field credit_date) {
  // Copied now because credit_date is moved into the fields below, and the CreditDate further down
  // needs the same rule.
  const Rule credit_rule = credit_date.rule;
  DetailRecord d;
  d.line = {{{1, 1}, "1"}};
  d.fields = {
      {{117, 10}, Rule::T, {to("SEU_NUMERO")}},
      {{117, 10}, Rule::N, {to(Slot::TitleKey)}},
      {{48, 15}, Rule::T, {to("NOSSO_NUMERO"), to(Slot::NossoNumero)}},
      {{48, 8}, Rule::T, {to(Slot::NossoNumeroAlone)}},
      {{109, 2}, Rule::N, {to("CODIGO_OCORRENCIA")}},
      {{111, 6}, Rule::D, {to("DATA_MOVIMENTO")}},
      {{241, 13}, Rule::V, {to("VALOR_DESCONTO")}},
      {{254, 13}, Rule::V, {to("VALOR_PAGO")}},
      {{176, 13}, Rule::V, {to("VALOR_DESPESA")}},
      {{319, 10}, Rule::T, {to(Slot::MotiveField)}},  // five codes
      std::move(credit_date),
      {{395, 6}, Rule::N, {to("LINHA")}},
  };
  // Titles within the import's account, the account by the file's number.
  d.before_searches = [](const Import& im, Line& line) {
    line.set_slot(Slot::TitleAccount, im.kept_value(kImportAccount));
    line.set_slot(Slot::CompanyId, "0");
    line.set_slot(Slot::AccountNumber, im.kept_value(kFileAccount));
  };
  d.after_fields = paid_with_expenses;
  d.title_second_way = true;
  d.credit = CreditDate{{date_from(Slot::CreditDate, credit_rule)}};
  d.motives = Motives{two_character_codes, &sicredi_motivos()};
  d.settlement = Settlement{};
  RecordMap map{cnab400_header({kBank}), 400, {}, {d}};
  // Five characters from position 6, so 6-10, of the record that starts with 9.
  map.first_pass = {{{{{1, 1}, "9"}}, {6, 5}, kFileAccount}};  // the trailer
  map.before_reading = check_account;
  return map;
}

Identity identity() {
  return bank_identity(kBank, "Banco Sicredi", "o Sicredi");
}

}  // namespace

const Layout& v1() {
  static const RecordMap map = record_map({{329, 8}, Rule::DYMD, {to(Slot::CreditDate)}});
  static const Layout& layout = cnab400_only(identity(), map);
  return layout;
}

const Layout& v2() {
  // Built before the layout that is made from it, and static like it.
  static const RecordMap map = record_map({{296, 6}, Rule::D, {to(Slot::CreditDate)}});
  static const Layout& layout = cnab400_only(identity(), map);
  return layout;
}

}  // namespace importers::sicredi
