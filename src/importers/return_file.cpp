/*
 * Reads a file in 64 KiB blocks and cuts it into lines. next() asks fill() for a block when at_
 * reaches end_ and gathers the pieces in line_, so a line may span blocks. The view it hands out
 * points into line_, which the following call to next(), or to count(), overwrites. rewind() drops
 * the buffered bytes and sets the reading state back to the start.
 */
#include "importers/return_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace importers {
namespace {

constexpr char kEndOfFileMark = '\x1A';

// What a path that is not a regular file names, as the user would call it.
const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "uma pasta";
  if (S_ISFIFO(mode)) return "um pipe";
  if (S_ISSOCK(mode)) return "um socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "um dispositivo";
  return "um arquivo especial";
}

}  // namespace

ENaoArquivoComum::~ENaoArquivoComum() = default;

ReturnFile::ReturnFile(const std::string& path) : buffer_(1 << 16) {
  // Non-blocking, so that a pipe without a writer does not hold the open.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0)
    throw std::system_error(errno, std::generic_category(),
                            "Não foi possível abrir o arquivo \"" + path + "\"");
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    // close() may change errno, so the cause is saved first. The descriptor is closed by hand
    // because the destructor does not run when the constructor throws.
    const int error = errno;
    ::close(fd_);
    throw std::system_error(error, std::generic_category(),
                            "Não foi possível ler o arquivo \"" + path + "\"");
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd_);
    throw ENaoArquivoComum("O caminho \"" + path + "\" é " + kind_of(st.st_mode) +
                           ", não um arquivo de retorno. Nada foi importado.");
  }
}

ReturnFile::~ReturnFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool ReturnFile::fill() {
  if (eof_) return false;
  ssize_t n;
  do n = ::read(fd_, buffer_.data(), buffer_.size());
  while (n < 0 && errno == EINTR);
  if (n < 0) throw std::system_error(errno, std::generic_category(), "Erro ao ler o arquivo");
  at_ = 0;
  end_ = static_cast<std::size_t>(n);
  eof_ = n == 0;
  if (at_start_) {
    // A text editor's UTF-8 byte-order mark opens the file, not its first line.
    at_start_ = false;
    if (end_ >= kByteOrderMark.size() &&
        std::string_view(buffer_.data(), kByteOrderMark.size()) == kByteOrderMark)
      at_ = kByteOrderMark.size();
  }
  return !eof_;
}

bool ReturnFile::next(std::string_view& line) {
  line_.clear();
  clipped_ = false;
  bool ended = false;
  while (!ended) {
    if (at_ == end_ && !fill()) break;
    // A CR may be the last byte of a block, so the flag outlives both the block and the call. For
    // A CR LF B, the first call returns A at the CR; the second drops the LF and returns B instead
    // of an empty line.
    if (after_cr_) {
      after_cr_ = false;
      if (buffer_[at_] == '\n') {
        ++at_;
        continue;
      }
    }
    const char* from = buffer_.data() + at_;
    const char* to = buffer_.data() + end_;
    const char* stop = std::find_if(from, to, [](char c) { return c == '\r' || c == '\n'; });
    const std::size_t room = kMaxLine - std::min(kMaxLine, line_.size());
    const std::size_t kept = std::min(room, static_cast<std::size_t>(stop - from));
    line_.append(from, kept);
    // Of a line of 65540 bytes the first 65536 are kept; when the other four are blanks clipped_
    // stays false. The scan still runs on to the line end.
    if (std::any_of(from + kept, stop, [](char c) { return c != ' '; })) clipped_ = true;
    at_ = static_cast<std::size_t>(stop - buffer_.data());
    if (stop != to) {
      after_cr_ = *stop == '\r';
      ++at_;
      ended = true;
    }
  }
  if (!ended) {
    // The end of the file: its end-of-file mark is no part of the last line.
    if (!line_.empty() && line_.back() == kEndOfFileMark) line_.pop_back();
    // Nothing after the last line end, or only the mark, makes no line; an empty line with its own
    // line end is returned.
    if (line_.empty() && !clipped_) return false;
  }
  line = line_;
  return true;
}

void ReturnFile::rewind() {
  if (::lseek(fd_, 0, SEEK_SET) < 0)
    throw std::system_error(errno, std::generic_category(), "Erro ao ler o arquivo");
  at_ = end_ = 0;
  eof_ = after_cr_ = false;
  at_start_ = true;
}

int ReturnFile::count() {
  int lines = 0;
  std::string_view line;
  while (next(line)) ++lines;
  rewind();
  return lines;
}

}  // namespace importers
