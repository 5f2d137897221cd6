/*
 * Builds the CNAB 400 detail record from the positions a bank supplies, and the header value its
 * credit date can fall back on. The two meet only through the name kHeaderDate, so a record map
 * that uses the detail needs the header value as well, as sicoob400() shows.
 */
#include "importers/cnab400_detail.h"

#include "importers/record_edits.h"

namespace importers {
namespace {

const char* const kHeaderDate = "data_gravacao";

}  // namespace

HeaderValue cnab400_header_date() {
  return {{{{1, 2}, "02"}}, {95, 6}, kHeaderDate};
}

DetailRecord cnab400_detail(const Cnab400Positions& p) {
  DetailRecord d;
  d.line = {{{1, 1}, p.record_type}};
  // Columns 111-116 are read twice: as a date for the row and as text for the credit date's
  // fallback.
  d.fields = {
      {p.seu_numero, Rule::T, {to("SEU_NUMERO"), to(Slot::CompanyId)}},
      {p.title_key, Rule::N, {to(Slot::TitleKey)}},
      {p.nosso_numero, Rule::T, {to("NOSSO_NUMERO"), to(Slot::NossoNumero)}},
      {p.account_key, Rule::N, {to(Slot::AccountKey)}},
      {p.account_number, Rule::N, {to(Slot::AccountNumber)}},
      {{109, 2}, Rule::N, {to("CODIGO_OCORRENCIA")}},
      {{111, 6}, Rule::D, {to("DATA_MOVIMENTO")}},
      {{111, 6}, Rule::T, {to(Slot::OccurrenceDate)}},
      {{189, 13}, Rule::V, {to("VALOR_DESPESA")}},
      {{254, 13}, Rule::V, {to("VALOR_PAGO")}},
      {{176, 6}, Rule::T, {to(Slot::CreditDate)}},
      {{395, 6}, Rule::N, {to("LINHA")}},
  };
  d.credit = caucionada_falls_back(kHeaderDate, Rule::D);
  d.motives = no_motives();
  return d;
}

}  // namespace importers
