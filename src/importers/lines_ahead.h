// The lines of a return file read a block ahead of their rows: for the detail
// lines of a block, the title and account searches and the completion's query
// run in one round trip per statement, and their answers wait for the lines'
// own routines (LineAnswers). A line whose hooks change what it asks finds no
// answer kept and asks for itself.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "importers/engine.h"

namespace importers {

// Lines of a block.
constexpr std::size_t kBlockLines = 5000;

struct AheadLine {
  std::string bytes;
  bool clipped;
  int number;  // 1-based line of the file
};

// Works out the block's answers. A lost connection propagates, with `number`
// set to the first line that would have asked; any other failure leaves the
// lines to ask for themselves.
void work_out_ahead(Import& im, const RecordMap& map, const std::vector<AheadLine>& block,
                    int& number);

}  // namespace importers
