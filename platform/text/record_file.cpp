#include "platform/text/record_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/text/cp1252.h"

namespace text {
namespace {

constexpr std::size_t kBufferSize = 256 * 1024;
// Every so many bytes the disk is asked to start writing what has been written
// so far, so the flush at the end waits for little more than the last stretch.
constexpr long long kWriteBehind = 1024 * 1024;

[[noreturn]] void throw_io(int err, const std::string& what, const std::filesystem::path& path) {
  throw std::system_error(err, std::generic_category(), what + " '" + path.string() + "'");
}

std::string random_suffix() {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  thread_local std::mt19937_64 engine{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, sizeof kDigits - 2);
  std::string s(8, '0');
  for (char& c : s) c = kDigits[pick(engine)];
  return s;
}

}  // namespace

RecordFile::RecordFile(std::filesystem::path target) : target_(std::move(target)) {
  if (target_.filename().empty()) throw_io(EINVAL, "not a file name:", target_);
  // The file is made in its own folder: a link at its name, which would send
  // it elsewhere, is refused.
  std::error_code link;
  if (std::filesystem::is_symlink(target_, link))
    throw std::system_error(
        ELOOP, std::generic_category(),
        "O arquivo não é gravado sobre um link simbólico: '" + target_.string() + "'");
  int err = 0;
  // "x" makes the open fail when the name exists, so a name taken by another
  // writer is never shared; a few attempts with fresh names make a clash
  // harmless. The name is short, so any name the target may have fits.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::filesystem::path candidate =
        target_.parent_path() / (".tarvo" + random_suffix() + ".tmp");
    fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temp_ = std::move(candidate);
      break;
    }
    err = errno;
    if (err != EEXIST) break;
  }
  if (fd_ < 0) throw_io(err, "cannot create a temporary file for", target_);
  pending_.reserve(kBufferSize + 1024);
}

RecordFile::~RecordFile() {
  if (!committed_) discard();
}

void RecordFile::discard() noexcept {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
    temp_.clear();
  }
}

int RecordFile::drain(bool whole_blocks) noexcept {
  // While writing, only whole blocks go out (the rest waits for the next
  // records): the file grows by whole pages, none of them written twice.
  const std::size_t count =
      whole_blocks ? pending_.size() / kBufferSize * kBufferSize : pending_.size();
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd_, pending_.data() + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += static_cast<std::size_t>(n);
  }
  written_ += static_cast<long long>(count);
  pending_.erase(0, count);
  if (written_ - started_ >= kWriteBehind) {
    // Only a hint: a file system that cannot do it is flushed by fsync all the same.
    ::sync_file_range(fd_, started_, written_ - started_, SYNC_FILE_RANGE_WRITE);
    started_ = written_;
  }
  return 0;
}

std::size_t RecordFile::write_encoded(std::string_view utf8, bool line_end) {
  if (fd_ < 0) throw std::logic_error("RecordFile: write after commit");
  const std::size_t before = pending_.size();
  append_cp1252(pending_, utf8);
  const std::size_t chars = pending_.size() - before;  // one byte a character
  if (line_end) pending_ += "\r\n";
  if (pending_.size() < kBufferSize) return chars;
  if (const int err = drain(true)) throw_io(err, "cannot write", target_);
  return chars;
}

std::size_t RecordFile::write_record(std::string_view utf8) {
  const std::size_t chars = write_encoded(utf8, true);
  ++records_;
  return chars;
}

std::size_t RecordFile::write_text(std::string_view utf8) {
  return write_encoded(utf8, false);
}

void RecordFile::commit() {
  if (fd_ < 0) throw std::logic_error("RecordFile: commit without an open file");
  int err = drain(false);
  if (!err && ::fsync(fd_) != 0) err = errno;
  if (::close(fd_) != 0 && !err) err = errno;
  fd_ = -1;
  if (err) {
    discard();
    throw_io(err, "cannot write", target_);
  }
  std::error_code ec;
  std::filesystem::rename(temp_, target_, ec);
  if (ec) {
    discard();
    throw_io(ec.value(), "cannot replace", target_);
  }
  temp_.clear();
  committed_ = true;
}

}  // namespace text
