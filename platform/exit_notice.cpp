/*
 * Gathers lines in one process-wide list, built on first use, which adding, reading and writing
 * all share.
 */
#include "platform/exit_notice.h"

#include <cstdio>

namespace zn::platform {
namespace {

std::vector<std::string>& Notices() {
  static std::vector<std::string> notices;
  return notices;
}

}  // namespace

void LeaveExitNotice(std::string_view line) {
  Notices().emplace_back(line);
}

std::vector<std::string> ExitNotices() {
  return Notices();
}

void WriteExitNotices() {
  for (const std::string& line : Notices()) std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  // Once cleared, a second call writes nothing twice.
  Notices().clear();
}

}  // namespace zn::platform
