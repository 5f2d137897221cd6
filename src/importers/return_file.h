// A return file read line by line as raw bytes. Only a regular file is read: a
// folder, a pipe or a device is refused before a byte is read (opening a pipe
// never waits for a writer). A line ends at CR LF, LF or CR alone; a 0x1A that
// ends the file (the old end-of-file mark) belongs to no line, nor does a UTF-8
// byte-order mark that opens it (one further on stays in its line).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace importers {

// The path names something other than a regular file; the text says what.
class ENaoArquivoComum : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~ENaoArquivoComum() override;
};

class ReturnFile {
 public:
  // Throws std::system_error when the file cannot be opened, ENaoArquivoComum
  // when the path is not a regular file.
  explicit ReturnFile(const std::string& path);
  ~ReturnFile();
  ReturnFile(const ReturnFile&) = delete;
  ReturnFile& operator=(const ReturnFile&) = delete;

  // The next line, without its line end; false at the end of the file. The
  // view lives until the next call.
  bool next(std::string_view& line);
  // True when the last line was longer than is kept in memory and a byte other
  // than a blank was left out of it.
  bool clipped() const { return clipped_; }

  // Number of lines from here to the end; the file is then read again from its
  // start.
  int count();
  // Reads the file again from its start (the same open file).
  void rewind();

  // Bytes of a line kept in memory; a longer line keeps its first ones.
  static constexpr std::size_t kMaxLine = 1 << 16;
  // The UTF-8 byte-order mark a file may open with; it is not part of the first line.
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

 private:
  bool fill();

  int fd_ = -1;
  std::vector<char> buffer_;
  std::size_t at_ = 0, end_ = 0;
  bool eof_ = false;
  bool after_cr_ = false;  // the last line ended at a CR: a LF right after it is its end too
  bool at_start_ = true;   // the next read is the file's first
  std::string line_;
  bool clipped_ = false;
};

}  // namespace importers
