#include "support/processes.h"

#include <fstream>
#include <string>

namespace zn::testing {

char ProcessState(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return '\0';
  // The state follows the command name, which is in parentheses and may hold anything.
  const auto name_end = line.rfind(") ");
  return name_end != std::string::npos && name_end + 2 < line.size() ? line[name_end + 2] : '\0';
}

bool ProcessEnded(const std::string& pid) {
  const char state = ProcessState(pid);
  return state == '\0' || state == 'Z';
}

std::string PidIn(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  // Only a whole line: the writer may be half-way through it.
  if (!std::getline(in, line) || in.eof()) return {};
  return line;
}

}  // namespace zn::testing
