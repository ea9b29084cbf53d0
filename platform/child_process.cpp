/*
 * Starts a program with its standard output on a pipe and takes its first line as the sign that it
 * is up. Start spawns it and lets ReadLine wait on the pipe; the ChildProcess made in between owns
 * the process, so leaving early ends it. Ownership is pid_: above 0 there is a child still to be
 * waited for, and Stop or being moved from sets it to -1.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/unique_fd.h"

extern char** environ;

namespace zn::platform {
namespace {

// The first line `fd` gives, within `timeout`.
std::optional<std::string> ReadLine(int fd, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string line;
  for (;;) {
    // Worked out anew for each character, so the timeout covers the whole line.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      return std::nullopt;
    }
    char c;
    if (::read(fd, &c, 1) != 1) return std::nullopt;
    if (c == '\n') return line;
    line.push_back(c);
  }
}

}  // namespace

std::optional<ChildProcess> ChildProcess::Start(const std::string& program,
                                                const std::vector<std::string>& args,
                                                std::chrono::milliseconds timeout,
                                                std::string& error) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  UniqueFd read_end(pipe_fds[0]);
  UniqueFd write_end(pipe_fds[1]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy on standard output loses the close-on-exec flag that both pipe ends carry, so it
  // stays open in the program while they close.
  posix_spawn_file_actions_adddup2(&actions, write_end.get(), STDOUT_FILENO);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With this end closed here, a program that exits silently gives end of file at once, not a wait
  // for the timeout.
  write_end.Reset();
  if (rc != 0) {
    error = program + ": " + std::strerror(rc);
    return std::nullopt;
  }
  ChildProcess process(pid, {});
  const auto path = ReadLine(read_end.get(), timeout);
  if (!path) {
    error = program + " printed nothing";
    return std::nullopt;  // the destructor ends it
  }
  process.first_line_ = *path;
  return process;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), first_line_(std::move(other.first_line_)) {}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) Stop();
}

bool ChildProcess::Signal(int sig) const {
  // kill with 0 or -1 would reach whole groups of processes, so a finished child must not get that
  // far.
  return pid_ > 0 && ::kill(pid_, sig) == 0;
}

int ChildProcess::Stop() {
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // Once waited for, the number may be given to another process; a second Stop must not signal it.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zn::platform
