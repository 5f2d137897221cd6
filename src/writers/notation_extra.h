// Fields and runs that several writers need beyond the record-map notation,
// built on it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "writers/record_map.h"

namespace writers {

// Amount columns (cents) read as numbers and added, written in the general
// format with up to 15 significant digits: a whole number of cents gives its digits.
Field amount_text(std::initializer_list<std::string_view> columns);

// A field with a condition on its own text: `yes` when the text of `column`, as
// it comes (blanks are text), is not empty, `no` otherwise (NULL is empty).
Field unless_empty(std::string_view column, Field yes, Field no);

}  // namespace writers
