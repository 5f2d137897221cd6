// The checks a return file passes before its lines are read into rows: its
// first line must be the return header of the record map, and a detail line
// that is damaged (a foreign encoding, inserted or lost bytes, control bytes)
// is never read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "importers/engine.h"

namespace importers {

// Why the file is not a return of the record map's format, judged by its first
// line; none when it is. The text names what the line holds.
std::optional<std::string> header_refusal(const RecordMap& map, std::string_view first_line,
                                          const std::string& file_name);

// Why a detail line of the record is damaged; none when it is sound. A line is
// damaged when it holds a byte below 0x20, when it runs past the record's
// length with anything but blanks, or when it ends before the end of a field
// read as a number, an amount or a date. A line short only of its trailing
// blanks is sound: its missing positions read as blanks. `clipped` says that
// the reader left bytes other than blanks out of a very long line.
std::optional<std::string> damage_of(const DetailRecord& record, int record_length,
                                     std::string_view bytes, bool clipped);

}  // namespace importers
