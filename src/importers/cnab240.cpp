/*
 * Describes the CNAB 240 importers, and one CNAB 400 map, as positions, rules and conditions for
 * the engine to apply. A title is spread over two lines: segment_t() describes the one that makes
 * the row and segment_u() the one that edits the last row, so the two must stay in file order.
 * record_map() joins them with the file header and the batch header, whose credit date reaches
 * segment U by name. The layouts hold pointers to their maps, which is why both are static.
 */
#include "importers/cnab240.h"

#include "importers/cnab400_detail.h"
#include "importers/record_edits.h"

namespace importers::cnab240 {
namespace {

// Links the batch header value stored by record_map() with the fallback read in segment_u(); both
// must use this name.
const char* const kBatchCreditDate = "data_credito_lote";

bool bank_341(const Import& im) {
  return im.identity.lookup_bank == 341;
}

// The file header: record type "0" at 8, return code "2" at 143; the bank's
// code at 1-3 when banks are given.
FileHeader file_header(std::vector<int> banks) {
  // Worked out before the list is moved into the result, while it can still tell whether banks
  // were given.
  const Pos bank = banks.empty() ? Pos{0, 0} : Pos{1, 3};
  return {{{{8, 1}, "0"}, {{143, 1}, "2"}}, bank, std::move(banks)};
}

// Where segment T carries the nosso número and the account number.
struct SegmentT {
  // May hold several candidates for the same value, told apart by their conditions, which must not
  // overlap.
  std::vector<Field> nosso_numero;
  std::vector<Field> account_number;
  Settlement settlement;
};

// Without a condition the field applies to every import of the layout.
Field nosso_numero_at(Pos at, Condition when = {}) {
  return {at, Rule::T, {to("NOSSO_NUMERO"), to(Slot::NossoNumero)}, std::move(when)};
}
Field account_number_at(Pos at, Condition when = {}) {
  return {at, Rule::N, {to(Slot::AccountNumber)}, std::move(when)};
}

DetailRecord segment_t(const SegmentT& t) {
  DetailRecord d;
  d.line = {{{8, 1}, "3"}, {{14, 1}, "T"}};
  // The 25 columns of the seu número are read whole and also in two parts: 106-115 is the account
  // key and 116-130 the title key. "0000000012" followed by "000000000000345" gives account 12 and
  // title 345.
  d.fields = {
      {{106, 25}, Rule::T, {to("SEU_NUMERO"), to(Slot::CompanyId)}},
      {{116, 15}, Rule::N, {to(Slot::TitleKey)}},
      {{106, 10}, Rule::N, {to(Slot::AccountKey)}},
      {{16, 2}, Rule::N, {to("CODIGO_OCORRENCIA")}},  // movement code
  };
  d.fields.insert(d.fields.end(), t.nosso_numero.begin(), t.nosso_numero.end());
  d.fields.insert(d.fields.end(), t.account_number.begin(), t.account_number.end());
  // No field here fills LINHA, unlike the CNAB 400 record with its sequence at 395, so the line's
  // ordinal serves.
  d.line_is_ordinal = true;
  d.settlement = t.settlement;
  return d;
}

// Segment U completes the row of the T record before it.
DetailRecord segment_u(std::vector<int> settling) {
  DetailRecord d;
  d.line = {{{8, 1}, "3"}, {{14, 1}, "U"}};
  d.action = DetailRecord::Action::EditLastRow;
  d.fields = {
      {{138, 8}, Rule::D8, {to("DATA_MOVIMENTO"), to(Slot::OccurrenceDate)}},
      {{108, 15}, Rule::V, {to("VALOR_DESPESA")}},  // other expenses
      {{78, 15}, Rule::V, {to("VALOR_PAGO")}},
      {{146, 8}, Rule::T, {to(Slot::CreditDate)}},
  };
  // Segment T has filled the search keys and made the row; this record carries none of them, so it
  // searches for neither title nor account.
  d.title = TitleSearch::None;
  d.account_search = false;
  d.credit = caucionada_falls_back(kBatchCreditDate, Rule::D8);
  d.motives = no_motives();
  d.settlement = Settlement{false, std::move(settling)};
  d.line_is_ordinal = true;
  return d;
}

RecordMap record_map(FileHeader header, const SegmentT& t, std::vector<int> u_settling) {
  return {std::move(header),
          240,
          {{{{{8, 1}, "1"}}, {200, 8}, kBatchCreditDate}},  // batch header: credit date
          {segment_t(t), segment_u(std::move(u_settling))}};
}

// Sicoob's CNAB 400 return.
RecordMap sicoob400() {
  DetailRecord d = cnab400_detail({"1", {38, 25}, {48, 15}, {63, 11}, {38, 10}, {32, 6}});
  d.settlement = Settlement{};
  return {cnab400_header({756}), 400, {cnab400_header_date()}, {d}};
}

}  // namespace

const Layout& generic() {
  // The nosso número conditions exclude each other: item 1 reads 47-57, item 0 reads 41-49 for
  // bank 341 and 38-57 for the others. The account number is at 31-35 for bank 341 and 24-35
  // otherwise. The settlement list of segment T is tied to bank 341, while that of segment U has
  // no such condition.
  static const RecordMap map = record_map(
      file_header({}),
      {{nosso_numero_at({47, 11}, [](const Import& im) { return layout_item_is(im, 1); }),
        nosso_numero_at({41, 9},
                        [](const Import& im) { return layout_item_is(im, 0) && bank_341(im); }),
        nosso_numero_at({38, 20},
                        [](const Import& im) { return layout_item_is(im, 0) && !bank_341(im); })},
       {account_number_at({31, 5}, bank_341),
        account_number_at({24, 12}, [](const Import& im) { return !bank_341(im); })},
       {false, {6, 8, 9, 10, 17, 25, 32}, bank_341}},
      {6, 9, 17, 25});
  static const Layout layout{
      {},
      [](TF_ArquivoRetornoDetalhe& form) {
        // The bank is known only from the form, so the identity is made per import: 33 becomes
        // "Banco 33".
        const int bank = static_cast<int>(form.CodigoBancoRetorno());
        return bank_identity(bank, "Banco " + std::to_string(bank));
      },
      {{0, &map}, {1, &map}},
  };
  return layout;
}

const Layout& sicoob() {
  static const RecordMap map240 =
      record_map(file_header({756}),
                 {{nosso_numero_at({38, 20})}, {account_number_at({24, 12})}, {false, {6, 9, 17}}},
                 {6, 9, 17});
  static const RecordMap map400 = sicoob400();
  static const Layout layout{
      bank_identity(756, "Banco do Sicoob"),
      {},
      {{0, &map240}, {1, &map400}},
  };
  return layout;
}

}  // namespace importers::cnab240
