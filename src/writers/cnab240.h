// The FEBRABAN CNAB 240 collection file: file header, one batch (batch header,
// segments P, Q and R per row, batch trailer) and file trailer, with the
// sequence in the batch, the batch's record count and the file's. The generic
// writer takes each bank's fields from the row's bank; the Sicoob writer states
// its differences on the same frame.
#pragma once

#include "writers/record_map.h"

namespace writers::cnab240 {

// The generic writer, for the bank of CODIGO_BANCO_REMESSA (items 0 and 1).
const Layout& generic();

// The fields of the frame that differ between banks and writers.
struct Fields {
  Field bank_code = lit("");     // 1-3 of every record
  Field company_type = lit("");  // file and batch header 18
  // File header 19-32 (Z 14), batch header 19-33 (Z 15), before its padding.
  Field company_inscription = lit("");
  Field company_name = lit("");                          // 73-102 / 74-103
  Field bank_name = lit("");                             // file header 103-132
  Field file_version = lit(""), density = lit("");       // file header 164-166, 167-171
  Field file_header_tail = lit("");                      // file header 172-240
  Field batch_12_13 = lit(""), batch_version = lit("");  // batch header 12-13, 14-16
  Field company_field = lit("");                         // file header 33-52, batch header 34-53
  Field account_block_header = lit("");                  // file header 53-72
  Field account_block = lit("");                         // batch header 54-73, segment P 18-37
  // Segment P (banks other than 341): the nosso-número block 38-57, 58, 59,
  // 106, the interest code, date and amount 118-141, the protest code and days
  // 221-223 and 230-240.
  Field nosso_numero = lit(""), wallet = lit(""), at_59 = lit(""), at_106 = lit(""),
        interest_code = lit(""), interest_date = lit(""), interest_amount = lit(""),
        protest_code = lit(""), protest_days = lit(""), p_tail = lit("");
  // Segment P 18-240 in bank 341's form, written instead when the condition holds.
  Condition itau_form = {};
  Field segment_q_name = lit("");  // segment Q 34-73
  Field segment_q_tail = lit("");  // segment Q 154-240
  Field fine_date = lit("");       // segment R 67-74
  Field batch_totals = lit("");    // batch trailer 24-240
};

// The frame's layout from its fields, for the items given.
Layout frame(const Fields& f, std::vector<int> items, Refusals refusals);

// Segment Q 154-209: the guarantor's type, inscription and name when
// IMPRIME_SACADOR_AVALISTA is 1, else 56 blanks.
Field drawer_block();
// Segment Q 210-240: the correspondent bank, `nosso` (its nosso número, 20
// positions) and 8 blanks.
Field correspondent(Field nosso);

// Pieces of bank 756's fields that the Sicoob writer shares with the generic one.
namespace bank756 {
Fields fields();  // every field as the generic writer writes bank 756 under item 0
}  // namespace bank756

}  // namespace writers::cnab240
