// A table of detail cases: a row changed from a base title, written by a
// layout, and the text expected at some positions of its detail.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "writers/cnab400_rows.h"

namespace testing_support {

// The invoice key of cnab400_title().
inline const std::string& invoice_key() {
  static const std::string key = "35250612345678000195550010000030011444444449";
  return key;
}

// The title with invoice 123 (1 500.00, issued 20/06/2025) and its fine of 2 %
// in ten-thousandths.
inline RowValues invoiced(RowValues title) {
  return with(std::move(title), {{"NOTA_SAIDA", "123"},
                                 {"VALOR_TOTAL_NOTA_FORMATADO", "0000000150000"},
                                 {"DATA_EMISSAO_NOTA", "20062025"},
                                 {"PORCENTAGEM_MULTA_4C", "0000000020000"}});
}

struct DetailCase {
  const char* what;
  const writers::Layout* layout;
  RowValues changes;
  std::size_t from, to;
  std::string expected;
};

// Writes each case's row alone and checks the detail (the record after the
// header) at its positions, and that the detail keeps `length` characters.
inline void check_detail_cases(const RowValues& base, const std::vector<DetailCase>& cases,
                               std::size_t length = 400) {
  for (const DetailCase& c : cases) {
    RowValues row = base;
    for (const auto& [k, v] : c.changes) row[k] = v;
    const auto got = write_records(*c.layout, {row}, 1, nullptr, writers::write_file, base);
    ASSERT_GE(got.size(), 3u) << c.what;
    EXPECT_EQ(WriterHarness::at(got[1], c.from, c.to), c.expected) << c.what;
    EXPECT_EQ(got[1].size(), length) << c.what;
  }
}

}  // namespace testing_support
