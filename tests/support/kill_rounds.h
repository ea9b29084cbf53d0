// Writers killed at random points: a child process that writes over and over (or one run of a
// program) gets SIGKILL at a random moment, and the test then reads what it left. Real processes
// in real time, so the rounds are kept few; ZN_KILL_ROUNDS sets more for a long run by hand.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace zn::testing {

inline int KillRounds(int default_rounds) {
  const char* text = std::getenv("ZN_KILL_ROUNDS");
  return text != nullptr ? std::max(1, std::atoi(text)) : default_rounds;
}

// Runs `work` in a child process until it returns (status 0 when it returned true).
template <typename Work>
pid_t SpawnWork(Work work) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(work() ? 0 : 1);
  return pid;
}

// Starts a program with its output thrown away.
inline pid_t SpawnProgram(const std::vector<std::string>& argv) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  return pid;
}

inline int WaitFor(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// Kills the child after `delay` (at once when it is zero); true when it was still running.
inline bool KillAfter(pid_t pid, std::chrono::microseconds delay) {
  if (delay.count() > 0) ::usleep(static_cast<useconds_t>(delay.count()));
  ::kill(pid, SIGKILL);
  return WIFSIGNALED(WaitFor(pid));
}

// The temporary files a killed whole-or-nothing write leaves beside `file` (".NAME.XXXXXX");
// removed, so each round counts its own.
inline int RemoveTemporaries(const std::filesystem::path& file) {
  const std::string prefix = "." + file.filename().string() + ".";
  int removed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    if (!entry.path().filename().string().starts_with(prefix)) continue;
    std::filesystem::remove(entry.path());
    ++removed;
  }
  return removed;
}

}  // namespace zn::testing
