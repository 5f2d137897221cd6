// What the benchmarks share: peak memory, the command line, and the floors a
// measured time is set against, measured in the same run.
//   - The database floor: the same rows read by a plain COPY (SELECT ...) TO
//     STDOUT of the base columns, on a connection of its own.
//   - The file floor: the bytes of a written file written again with one write
//     per record.
#pragma once

#include <fcntl.h>
#include <libpq-fe.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace bench {

inline long peak_rss_kib() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Processor time of the process so far, in seconds: in the program, in the kernel.
struct CpuTime {
  double user = 0, system = 0;
};
inline CpuTime cpu_time() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return {seconds(u.ru_utime), seconds(u.ru_stime)};
}

inline bool has_flag(int argc, char** argv, std::string_view flag) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] == flag) return true;
  return false;
}

// The first argument that is not an option, as a count; `otherwise` when none.
inline long count_argument(int argc, char** argv, long otherwise) {
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] != '-') return std::atol(argv[i]);
  return otherwise;
}

class Stopwatch {
 public:
  double seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

struct Floor {
  double seconds = 0;
  long rows = 0;
  std::size_t bytes = 0;
};

// The rows of `select` read by COPY ... TO STDOUT on a connection of its own,
// which takes the host's application role as the module's connection does.
inline Floor copy_floor(const db::ConnectionDefinition& d, const std::string& role_password,
                        const std::string& select) {
  const char* keys[] = {"dbname", "user", "password", nullptr};
  const char* values[] = {d.database.c_str(), d.user_name.c_str(), d.password.c_str(), nullptr};
  PGconn* c = PQconnectdbParams(keys, values, 0);
  auto fail = [&](const std::string& what) {
    const std::string message = what + ": " + PQerrorMessage(c);
    PQfinish(c);
    throw std::runtime_error("floor: " + message);
  };
  if (PQstatus(c) != CONNECTION_OK) fail("connection");
  const char* password = role_password.c_str();
  PGresult* r = PQexecParams(c, "SELECT tarvo.confere_senha_papel('TARVO_USER', $1)", 1, nullptr,
                             &password, nullptr, nullptr, 0);
  const bool role_ok = PQresultStatus(r) == PGRES_TUPLES_OK;
  PQclear(r);
  if (!role_ok) fail("role");
  PQclear(PQexec(c, "SET ROLE TARVO_USER"));
  Floor f;
  const Stopwatch clock;
  r = PQexec(c, ("COPY (" + select + ") TO STDOUT").c_str());
  const bool copying = PQresultStatus(r) == PGRES_COPY_OUT;
  PQclear(r);
  if (!copying) fail("COPY");
  char* buffer = nullptr;
  int n;
  while ((n = PQgetCopyData(c, &buffer, 0)) > 0) {
    f.bytes += static_cast<std::size_t>(n);
    ++f.rows;
    PQfreemem(buffer);
  }
  while (PGresult* end = PQgetResult(c)) PQclear(end);
  f.seconds = clock.seconds();
  if (n == -2) fail("COPY");
  PQfinish(c);
  return f;
}

// Statistics of the host's tables, as the host database keeps them, taken by the
// database's owner (the module's role owns none of them; the shared catalogs,
// which only a superuser may analyse, are skipped without a word).
inline void analyze(const db::ConnectionDefinition& d) {
  db::Connection owner;
  owner.definition = d;
  owner.open();
  owner.run_plain("SET client_min_messages = error");
  owner.run_plain("ANALYZE");
}

// The file's records (each with its CR LF) written again, one write each; the
// file is read a record at a time, so the floor adds nothing to peak memory.
inline Floor write_floor(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const auto copy = file.string() + ".floor";
  Floor f;
  const Stopwatch clock;
  const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) throw std::runtime_error("floor: cannot create " + copy);
  std::string record;
  while (std::getline(in, record)) {  // up to and without the LF; the CR stays
    if (!in.eof()) record += '\n';
    if (::write(fd, record.data(), record.size()) < 0) throw std::runtime_error("floor: write");
    f.bytes += record.size();
    ++f.rows;
  }
  ::close(fd);
  f.seconds = clock.seconds();
  std::filesystem::remove(copy);
  return f;
}

// One result line: rows per second, peak memory (taken before the floor ran)
// and what the run added to it, the floor's time and the ratio to it.
inline void report(const char* what, long rows, double seconds, long rss_before, long rss_after,
                   const Floor& floor, const char* floor_name) {
  std::printf(
      "%-26s %8ld rows %8.3f s %10.0f rows/s  peak %6ld KiB (+%ld)  floor (%s) %.3f s"
      "  ratio %.1f\n",
      what, rows, seconds, rows / seconds, rss_after, rss_after - rss_before, floor_name,
      floor.seconds, floor.seconds > 0 ? seconds / floor.seconds : 0.0);
}

}  // namespace bench
