/*
 * Names the temporary files of writes under way and clears out those left behind. TemporaryPattern
 * puts this process's id and host into the name, and TemporaryOwnerOf takes such a name apart
 * again, so the two must change together. StaleTemporaries picks files by parsed owner, age and a
 * probe of the owning process, and RemoveStaleTemporaries deletes what it picked.
 */
#include "platform/temporary_files.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>
#include <vector>

namespace zn::platform {
namespace {

constexpr std::string_view kPrefix = ".zn410-";
constexpr std::size_t kRandomLength = 6;  // the "XXXXXX" of mkstemp
constexpr std::size_t kMaxHostLength = 32;

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_';
}

bool ProcessAlive(long pid) {
  if (pid <= 0) return false;
  // Signal 0 delivers nothing and only probes. EPERM means that the process exists but may not be
  // signalled, so it counts as alive.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool OlderThanADay(const std::filesystem::path& file) {
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(file, ec);
  if (ec) return false;
  return std::filesystem::file_time_type::clock::now() - written > kTemporaryMaxAge;
}

bool IsStale(const std::filesystem::path& file, const TemporaryOwner& owner) {
  if (OlderThanADay(file)) return true;
  // A process id means something only on its own host, so a file from another computer, or one
  // without an owner, goes by age alone.
  return owner.pid != 0 && owner.host == TemporaryHost() && !ProcessAlive(owner.pid);
}

}  // namespace

std::string TemporaryHost() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "host";
  std::string host;
  for (const char* c = name; *c != '\0' && host.size() < kMaxHostLength; ++c) {
    // An '@' in the host name becomes '_', so the first '@' in a file name always ends the pid.
    host.push_back(IsNameChar(*c) ? *c : '_');
  }
  return host.empty() ? "host" : host;
}

std::string TemporaryPattern(const std::filesystem::path& folder) {
  const std::string name = std::string(kPrefix) + std::to_string(::getpid()) + "@" +
                           TemporaryHost() + "-" + std::string(kRandomLength, 'X');
  return (folder / name).string();
}

std::optional<TemporaryOwner> TemporaryOwnerOf(std::string_view name) {
  if (!name.starts_with(kPrefix)) return std::nullopt;
  std::string_view rest = name.substr(kPrefix.size());
  const auto at = rest.find('@');
  if (at == std::string_view::npos) {
    if (rest.size() != kRandomLength) return std::nullopt;  // the older form: ".zn410-XXXXXX"
    return TemporaryOwner{};
  }
  TemporaryOwner owner;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + at, owner.pid);
  if (ec != std::errc() || end != rest.data() + at || owner.pid <= 0) return std::nullopt;
  rest = rest.substr(at + 1);
  // The host may itself hold '-', so the separator is found by counting back from the end:
  // "bench-7-Ab3xYz" has 14 characters, its separator is at index 7, and the host is "bench-7".
  if (rest.size() < kRandomLength + 2 || rest[rest.size() - kRandomLength - 1] != '-') {
    return std::nullopt;
  }
  owner.host = std::string(rest.substr(0, rest.size() - kRandomLength - 1));
  return owner;
}

std::vector<std::filesystem::path> StaleTemporaries(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> stale;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const auto owner = TemporaryOwnerOf(it->path().filename().string());
    if (owner && IsStale(it->path(), *owner)) stale.push_back(it->path());
  }
  return stale;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder, const FileFaults* faults) {
  int removed = 0;
  for (const auto& file : StaleTemporaries(folder)) {
    if (InjectedFault(faults, FileStep::kRemove, file) == 0 && ::unlink(file.c_str()) == 0) {
      ++removed;
    }
  }
  return removed;
}

}  // namespace zn::platform
