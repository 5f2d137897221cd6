/*
 * Describes Bradesco's 400-character return as data: where each value sits in a line, by what rule
 * it is read and which column or slot receives it. cnab400() joins the header check, the kept
 * header date and the detail into one record map, layout() ties that map to bank 237, and the
 * entry point hands the layout to run_import(). The builders return fresh values, so another
 * layout can start from detail() and edit its own copy.
 */
#include "importers/bradesco.h"

#include "importers/bradesco_motivos.h"
#include "importers/record_edits.h"

namespace importers::bradesco {

FileHeader file_header(std::vector<int> banks) {
  // "0" record type, "2" return, "RETORNO" literal; the bank's code at 77-79.
  return cnab400_header(std::move(banks));
}

HeaderValue header_credit_date() {
  return {{{{1, 2}, "02"}}, {380, 6}, "data_credito"};
}

DetailRecord detail() {
  DetailRecord d;
  d.line = {{{1, 1}, "1"}};
  d.cleared = {"CODIGO_EMPRESA_BANCO"};
  // A pair is start and length: {38, 25} covers 38-62, read again as 38-47 and 48-62 for the two
  // keys. Order matters for VALOR_DESPESA: the field at 176 sets it before the one at 189 adds to
  // it, so 150 and 25 give 175.
  d.fields = {
      // pos len  rule     target
      {{21, 17}, Rule::T, {to(Slot::CompanyId)}},  // zero, portfolio, agency, account, digit
      {{23, 2}, Rule::N, {to("CARTEIRA_BANCO")}},
      {{31, 6}, Rule::N, {to(Slot::AccountNumber)}},
      {{38, 25}, Rule::T, {to("SEU_NUMERO")}},
      {{38, 10}, Rule::N, {to(Slot::AccountKey)}},  // seu número: account key ...
      {{48, 15}, Rule::N, {to(Slot::TitleKey)}},    // ... and title key
      {{71, 11}, Rule::T, {to("NOSSO_NUMERO"), to(Slot::NossoNumero)}},  // without its digit
      {{109, 2}, Rule::N, {to("CODIGO_OCORRENCIA")}},
      {{111, 6}, Rule::D, {to("DATA_MOVIMENTO"), to("DATA_OPERACAO")}},
      {{111, 6}, Rule::T, {to(Slot::OccurrenceDate)}},
      {{176, 13}, Rule::V, {to("VALOR_DESPESA")}},      // collection charges
      {{189, 13}, Rule::V, {add_to("VALOR_DESPESA")}},  // other charges
      {{254, 13}, Rule::V, {to("VALOR_PAGO")}},
      {{296, 6}, Rule::T, {to(Slot::CreditDate)}},
      {{319, 20}, Rule::T, {to(Slot::MotiveField)}},  // ten codes of two characters
      {{395, 6}, Rule::N, {to("LINHA")}},
  };
  // The name must be the one header_credit_date() keeps its date under, or the header's date is
  // not found.
  d.credit =
      CreditDate{{date_from(Slot::CreditDate)}, {date_from(Slot::OccurrenceDate)}, "data_credito"};
  d.motives = Motives{two_character_codes, &bradesco_motivos()};
  d.settlement = Settlement{};
  return d;
}

namespace {

// Static because the layout stores this map's address, for both of its items.
const RecordMap& cnab400() {
  static const RecordMap map{
      .header = file_header({237}),
      .record_length = 400,
      .header_values = {header_credit_date()},
      .details = {detail()},
  };
  return map;
}

const Layout& layout() {
  static const Layout l{
      bank_identity(237, "Banco Bradesco", "o Bradesco"),
      {},
      {{1, &cnab400()}, {2, &cnab400()}},
  };
  return l;
}

}  // namespace
}  // namespace importers::bradesco

void ImportaRetornoCobrancaBradesco(TF_ArquivoRetornoDetalhe** form) {
  importers::run_import(importers::bradesco::layout(), form);
}
