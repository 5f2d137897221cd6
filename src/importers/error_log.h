// Rows of the import's error log, written after a line's return row is posted.
#pragma once

#include <functional>
#include <string>

#include "importers/engine.h"

namespace importers {

// A step after the post: when `applies` holds for the posted return row, one
// error-log row with the row's LINHA and the message. A row that fails while
// it is filled is cancelled, never posted half.
LineHook error_log_row(std::function<bool(db::ClientDataSet& row)> applies, std::string message);

}  // namespace importers
