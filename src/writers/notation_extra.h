// Fields and runs that several writers need beyond the record-map notation,
// built on it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "writers/record_map.h"

namespace writers {

// An amount column read as a number: NULL or an empty text reads as 0 (a title
// without discount or abatement must not stop the file); any other text that is
// not a number still fails with the conversion error.
double amount(Run& r, const Col& column);

// Amount columns (cents) read as numbers and added, written in the general
// format with up to 15 significant digits: a whole number of cents gives its digits.
Field amount_text(std::initializer_list<std::string_view> columns);

// `count` characters of a column's text from its character `from` (1-based);
// what there is when the text is shorter.
Field middle(std::string_view column, int from, int count);

// A field with a condition on its own text: `yes` when the trimmed text of
// `column` is not empty, `no` otherwise.
Field unless_empty(std::string_view column, Field yes, Field no);

// The refusal messages of a writer that names `who` ("Banco Bradesco"):
// 'Layout "CNAB240" não disponível para o ' + who + "." and
// "Layout não disponível para o " + who + ".".
Refusals refusals_naming(const std::string& who);

// Writes the layout, its refusal messages naming what the first row's `column`
// holds; an empty remittance names nothing ("... para o .").
void write_naming_from_row(const Layout& layout, const Job& job, std::string_view column);

}  // namespace writers
