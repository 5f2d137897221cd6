#include "platform/text/record_file.h"

#include <unistd.h>

#include <cerrno>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/text/cp1252.h"

namespace text {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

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

// The file a name stands for: links followed, however many, even when the last
// one points to a file that does not exist yet.
std::filesystem::path followed(const std::filesystem::path& target) {
  std::filesystem::path p = target;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(p, ec)) return p;
    std::filesystem::path next = std::filesystem::read_symlink(p, ec);
    if (ec) throw_io(ec.value(), "cannot follow the link", target);
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  throw_io(ELOOP, "cannot follow the link", target);
}

}  // namespace

RecordFile::RecordFile(std::filesystem::path target) : target_(std::move(target)) {
  if (target_.filename().empty()) throw_io(EINVAL, "not a file name:", target_);
  replace_ = followed(target_);
  int err = 0;
  // "x" makes the open fail when the name exists, so a name taken by another
  // writer is never shared; a few attempts with fresh names make a clash harmless.
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::filesystem::path candidate = replace_;
    candidate += ".tmp" + random_suffix();
    file_ = std::fopen(candidate.c_str(), "wbx");
    if (file_) {
      temp_ = std::move(candidate);
      break;
    }
    err = errno;
    if (err != EEXIST) break;
  }
  if (!file_) throw_io(err, "cannot create a temporary file for", target_);
  buffer_ = std::make_unique<char[]>(kBufferSize);
  std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferSize);
}

RecordFile::~RecordFile() {
  if (!committed_) discard();
}

void RecordFile::discard() noexcept {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temp_.empty()) {
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
    temp_.clear();
  }
}

void RecordFile::write_encoded(std::string_view utf8, bool line_end) {
  if (!file_) throw std::logic_error("RecordFile: write after commit");
  scratch_.clear();
  append_cp1252(scratch_, utf8);
  if (line_end) scratch_ += "\r\n";
  errno = 0;
  if (std::fwrite(scratch_.data(), 1, scratch_.size(), file_) != scratch_.size())
    throw_io(errno ? errno : EIO, "cannot write", target_);
}

void RecordFile::write_record(std::string_view utf8) {
  write_encoded(utf8, true);
  ++records_;
}

void RecordFile::write_text(std::string_view utf8) {
  write_encoded(utf8, false);
}

void RecordFile::commit() {
  if (!file_) throw std::logic_error("RecordFile: commit without an open file");
  int err = 0;
  errno = 0;
  if (std::fflush(file_) != 0 || std::ferror(file_)) err = errno ? errno : EIO;
  if (!err && ::fsync(::fileno(file_)) != 0) err = errno;
  if (std::fclose(file_) != 0 && !err) err = errno ? errno : EIO;
  file_ = nullptr;
  if (err) {
    discard();
    throw_io(err, "cannot write", target_);
  }
  std::error_code ec;
  std::filesystem::rename(temp_, replace_, ec);
  if (ec) {
    discard();
    throw_io(ec.value(), "cannot replace", target_);
  }
  temp_.clear();
  committed_ = true;
}

}  // namespace text
