// The detail block at 63-107 (bank numbers and fine) and the invoice record "4"
// that several banks' maps share, as each bank's map fills them. Expected
// positions are worked out by hand from the banks' record maps.
#include "writers/shared_records.h"

#include <gtest/gtest.h>

#include "writers/cnab400_fields.h"
#include "writers/detail_cases.h"

using testing_support::blanks;
using testing_support::cnab400_title;
using testing_support::RowValues;
using testing_support::with;
using testing_support::zeros;
namespace shared = writers::shared;

namespace {

// A title with an invoice and a fine of 2 %, carried by a correspondent bank.
RowValues fined_title() {
  // The number is lower-case and twelve characters long, so one value shows upper-casing, the cut
  // to eleven (AB300100012) and the padding to thirteen (0AB3001000123). PORCENTAGEM_MULTA_4C is
  // already formatted text, 2 with four decimals in thirteen digits.
  return with(testing_support::invoiced(cnab400_title()),
              {{"NOSSO_NUMERO", "ab3001000123"},
               {"NOSSO_NUMERO_BCOCORRESPONDENTE", "77123"},
               {"CARTEIRA_IMPRESSAO", "6"},
               {"PORCENTAGEM_MULTA_4C", "0000000020000"}});
}

// A file whose detail is "1", 61 blanks, the block and blanks to 394, followed
// by the given record "4" when there is one.
std::vector<std::string> write_block(const writers::Field& block, const RowValues& row,
                                     std::vector<writers::RowRecord> optional = {}) {
  // 1 + 61 characters come before the block, so it starts at 63. It has to be exactly 45 wide,
  // because 62 + 45 + 287 = 394 leaves the last six places for the line number.
  std::vector<writers::RowRecord> per_row = {
      {{{writers::lit("1"), writers::blanks(61), block, writers::blanks(287),
         writers::cnab400::line_number()}}}};
  // Extra records go after the detail, which is the order in which they are written for the row.
  // They are moved out of the by-value parameter.
  for (auto& r : optional) per_row.push_back(std::move(r));
  const writers::Layout layout = writers::cnab400::layout(
      writers::refusals_for("o Banco Teste"),
      {{writers::lit("0"), writers::blanks(393), writers::cnab400::line_number()}}, per_row,
      writers::cnab400::trailer(), {1}, writers::Numbering::Counter);
  return testing_support::write_records(layout, {row});
}

TEST(SharedFineBlock, EachBanksFillers) {
  using shared::FineRate;
  using shared::NoFine;
  // The steps run from left to right: cut to eleven, upper-case, then fill with zeros, so 77123
  // becomes 00000077123. WithFine makes the rate zeros when there is no fine.
  const shared::FineBlock correspondent{
      // Sofisa
      .first_number = writers::col("NOSSO_NUMERO_BCOCORRESPONDENTE") | writers::first(11) |
                      writers::upper | writers::Z(11),
      .second_number = shared::nosso_numero(13),
      .rate_when = FineRate::WithFine};
  // No rate_when is set, so the rate column is written even with a zero fine: the flag turns to 0
  // and the code to 00, but 0000000020000 stays.
  const shared::FineBlock wallet_six{// Fibra V4
                                     .first_number = shared::nosso_numero_of_wallet("6", 11),
                                     .second_number = shared::nosso_numero(13),
                                     .rate = writers::col("PORCENTAGEM_MULTA_4C") | writers::Z(13)};
  const shared::FineBlock wallet_d = {.first_number = shared::nosso_numero_of_wallet("D", 11),
                                      .second_number = writers::zeros(13)};  // Fibra V5, bank 224
  const shared::FineBlock pine = {.first_number = shared::nosso_numero(11),
                                  .second_number = writers::blanks(13)};
  // Neither number is given, so both default to zeros, 24 in all. NoFine::Blanks clears the flag,
  // rate and code together, not just the rate.
  const shared::FineBlock blank_without = {.rate_when = FineRate::WithFine,
                                           .without_fine = NoFine::Blanks};  // ABC
  const RowValues title = fined_title();
  const RowValues no_fine = with(title, {{"PORCENTAGEM_MULTA", "0"}});
  // Both percentage columns are null, so neither the plain nor the preformatted one can supply a
  // rate.
  const RowValues null_fine =
      with(title, {{"PORCENTAGEM_MULTA", std::nullopt}, {"PORCENTAGEM_MULTA_4C", std::nullopt}});
  const RowValues wallet_1 = with(title, {{"CARTEIRA_IMPRESSAO", "1"}});
  const RowValues wallet_d_row = with(title, {{"CARTEIRA_IMPRESSAO", "D"}});
  // 63-89 of each filling, then 90-107 with a fine and without one.
  const std::string correspondent_numbers = "00000077123" + std::string("0AB3001000123") + "   ";
  // The same number appears twice, cut to eleven and padded to thirteen, followed by three blanks:
  // 27 characters, positions 63-89.
  const std::string wallet_numbers = "AB300100012" + std::string("0AB3001000123") + "   ";
  // Flag at 90, thirteen digits of rate at 91-103, the code at 104-105 and two blanks: 18
  // characters, which completes the 45 of the block.
  const std::string fine = "2" + std::string("0000000020000") + "01  ";
  const std::string no_rate = "0" + zeros(13) + "00  ";
  // Points to blocks and rows declared above in the same test, so they have to stay alive until
  // the loop ends.
  struct Case {
    const char* what;
    const shared::FineBlock* block;
    const RowValues* row;
    std::string expected;  // 63-107
  };
  const Case cases[] = {
      {"correspondent, fine", &correspondent, &title, correspondent_numbers + fine},
      {"correspondent, zero fine", &correspondent, &no_fine, correspondent_numbers + no_rate},
      {"correspondent, no fine stored", &correspondent, &null_fine,
       correspondent_numbers + no_rate},
      {"wallet 6", &wallet_six, &title, wallet_numbers + fine},
      {"wallet 6, rate whatever the fine", &wallet_six, &no_fine,
       wallet_numbers + "0" + "0000000020000" + "00  "},
      {"wallet 6, another wallet", &wallet_six, &wallet_1,
       zeros(11) + "0AB3001000123" + "   " + fine},
      {"wallet D, wallet 6", &wallet_d, &title, zeros(24) + "   " + fine},
      {"wallet D", &wallet_d, &wallet_d_row, "AB300100012" + zeros(13) + "   " + fine},
      {"one number", &pine, &null_fine, "AB300100012" + blanks(16) + no_rate},
      {"no fine as blanks, fine", &blank_without, &title, zeros(24) + "   " + fine},
      {"no fine as blanks", &blank_without, &no_fine, zeros(24) + blanks(21)},
  };
  // Each block is built into a layout of its own, so a filling cannot affect the next one.
  for (const Case& c : cases) {
    const auto recs = write_block(shared::fine_block(*c.block), *c.row);
    ASSERT_EQ(recs.size(), 3u) << c.what;
    EXPECT_EQ(recs[1].size(), 400u) << c.what;
    EXPECT_EQ(testing_support::WriterHarness::at(recs[1], 63, 107), c.expected) << c.what;
  }
}

TEST(SharedInvoiceRecord, SlotsFillersAndMissingValues) {
  // One slot is 80 characters: 15 of invoice number, 13 of total, 8 of date and 44 of key. Three
  // slots and 153 blanks, or one slot and 313, both fill the 393 places at 2-394.
  const std::string first_slot = "123" + blanks(12) + "0000000150000" + "20062025" +
                                 "35250612345678000195550010000030011444444449";
  // An unused slot keeps zeros in its total under either filler; the choice changes only the 52
  // characters of date and key.
  const std::string blank_slot = blanks(15) + zeros(13) + blanks(52);
  const std::string zero_slot = blanks(15) + zeros(13) + zeros(52);
  struct Case {
    const char* what;
    writers::RowRecord record;
    RowValues row;
    std::string expected;  // 2-394 of the record
  };
  const RowValues title = fined_title();
  // Not const, because the loop moves each record out. A missing key becomes blanks and an empty
  // total zeros, while the date beside them stays. An invoice number of seventeen digits keeps its
  // first fifteen, so the total still starts at 17.
  Case cases[] = {
      {"three slots, blank date and key", shared::invoice_record(), title,
       first_slot + blank_slot + blank_slot + blanks(153)},
      {"three slots, zero date and key", shared::invoice_record(3, shared::EmptySlot::Zeros), title,
       first_slot + zero_slot + zero_slot + blanks(153)},
      {"one slot", shared::invoice_record(1), title, first_slot + blanks(313)},
      {"no key, no total", shared::invoice_record(1),
       with(title, {{"CHAVE_ACESSO_NFE", std::nullopt}, {"VALOR_TOTAL_NOTA_FORMATADO", ""}}),
       "123" + blanks(12) + zeros(13) + "20062025" + blanks(44) + blanks(313)},
      {"invoice number cut to 15", shared::invoice_record(1),
       with(title, {{"NOTA_SAIDA", "12345678901234567"}}),
       "123456789012345" + first_slot.substr(15) + blanks(313)},
  };
  for (Case& c : cases) {
    // The block is plain filler here, since only the record after the detail is under test. The
    // record is moved, so each case can be written only once.
    const auto recs = write_block(writers::blanks(45), c.row, {std::move(c.record)});
    ASSERT_EQ(recs.size(), 4u) << c.what;
    EXPECT_EQ(recs[2].size(), 400u) << c.what;
    EXPECT_EQ(recs[2].substr(0, 1), "4") << c.what;
    EXPECT_EQ(testing_support::WriterHarness::at(recs[2], 2, 394), c.expected) << c.what;
    // The optional record takes the next number after the detail, and the trailer follows on from
    // it.
    EXPECT_EQ(testing_support::WriterHarness::at(recs[2], 395, 400), "000003") << c.what;
    EXPECT_EQ(testing_support::WriterHarness::at(recs[3], 395, 400), "000004") << c.what;
  }
  // No invoice: no record "4", the trailer follows the detail.
  const auto recs = write_block(writers::blanks(45), with(title, {{"NOTA_SAIDA", std::nullopt}}),
                                {shared::invoice_record()});
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(recs[2], "9" + blanks(393) + "000003");
}

}  // namespace
