// Writer of a bank file: fixed-width records in Windows-1252, each ended by CR LF.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace text {

// The records go to a temporary file beside the target; only commit() puts the
// file in place, so a failed run never leaves a partial file under the target's
// name and never touches what stood there before. Destroying the writer without
// commit() removes the temporary, which has a short name of its own in the
// target's folder. A symbolic link at the target's name is refused: the file
// is written in the folder it names, never where a link points.
class RecordFile {
 public:
  // Opens the temporary file; throws std::system_error naming the path on failure.
  // Committing without a record writes an empty file.
  explicit RecordFile(std::filesystem::path target);
  ~RecordFile();

  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Writes the text in Windows-1252 followed by CR LF; returns the number of
  // characters written before the line end.
  std::size_t write_record(std::string_view utf8);
  // Writes the text in Windows-1252 without a line end; returns the number of
  // characters written.
  std::size_t write_text(std::string_view utf8);

  // Flushes, closes and renames the temporary over the target. On any I/O
  // error throws std::system_error and removes the temporary.
  void commit();

  // Number of write_record calls so far.
  std::size_t records() const { return records_; }
  // The path given.
  const std::filesystem::path& target() const { return target_; }

 private:
  std::size_t write_encoded(std::string_view utf8, bool line_end);
  // Writes out the bytes gathered so far (only whole blocks of them while
  // records still come); errno of a failure, else 0.
  int drain(bool whole_blocks) noexcept;
  void discard() noexcept;

  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
  long long written_ = 0;  // bytes written to the file so far
  long long started_ = 0;  // bytes the disk was asked to write out
  std::string pending_;    // encoded bytes not yet written, reused from write to write
  std::size_t records_ = 0;
  bool committed_ = false;
};

}  // namespace text
