// A printer command ("|lp -d PDF"): the job goes to /bin/sh -c command on its standard input; its
// output is dropped so it cannot write over the screen, its standard error is read for the first
// line (the reason it gives for a refusal), and its exit status is the job's result.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/printer.h"
#include "platform/printer_backends.h"
#include "platform/unique_fd.h"

extern char** environ;

namespace zn::platform {
namespace {

constexpr auto kWaitStep = std::chrono::milliseconds(2);
constexpr auto kKillGrace = std::chrono::milliseconds(500);
// Longer than any status line; a command's first line beyond it is cut.
constexpr std::size_t kLongestReason = 160;

// The command's standard error, read whenever the send waits so that the command never blocks on
// it: the first line is kept, the rest dropped.
class FirstErrorLine {
 public:
  explicit FirstErrorLine(UniqueFd fd) : fd_(std::move(fd)) {}

  // Reads what is there without waiting.
  void Drain() {
    char buffer[512];
    for (;;) {
      const ssize_t n = ::read(fd_.get(), buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      Keep(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
  }
  // The first line, without its line end and trailing blanks.
  std::string line() const {
    std::string text = line_;
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
  }

 private:
  void Keep(std::string_view text) {
    if (done_) return;
    const std::size_t end = text.find('\n');
    line_.append(text.substr(0, end));
    if (line_.size() > kLongestReason) line_.resize(kLongestReason);
    done_ = end != std::string_view::npos;
  }

  UniqueFd fd_;
  std::string line_;
  bool done_ = false;
};

// Owns the spawn descriptions so every way out of StartCommand frees them.
class SpawnSetup {
 public:
  SpawnSetup() {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawnattr_init(&attr_);
  }
  ~SpawnSetup() {
    ::posix_spawn_file_actions_destroy(&actions_);
    ::posix_spawnattr_destroy(&attr_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // The job's pipe becomes standard input, the error pipe standard error; standard output goes to
  // /dev/null. The program ignores SIGPIPE for itself; the command gets the usual default back.
  // The command runs in a process group of its own, so a command that overstays can be stopped
  // with all it started.
  bool Prepare(int input_fd, int error_fd) {
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    return ::posix_spawn_file_actions_adddup2(&actions_, input_fd, STDIN_FILENO) == 0 &&
           ::posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0) ==
               0 &&
           ::posix_spawn_file_actions_adddup2(&actions_, error_fd, STDERR_FILENO) == 0 &&
           ::posix_spawnattr_setsigdefault(&attr_, &defaults) == 0 &&
           ::posix_spawnattr_setpgroup(&attr_, 0) == 0 &&
           ::posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP) == 0;
  }
  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attr() const { return &attr_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attr_;
};

std::optional<pid_t> StartCommand(const std::string& command, int input_fd, int error_fd) {
  SpawnSetup setup;
  if (!setup.Prepare(input_fd, error_fd)) return std::nullopt;
  char sh[] = "sh";
  char dash_c[] = "-c";
  std::string line = command;
  char* argv[] = {sh, dash_c, line.data(), nullptr};
  pid_t pid = -1;
  if (::posix_spawn(&pid, "/bin/sh", setup.actions(), setup.attr(), argv, environ) != 0) {
    return std::nullopt;
  }
  return pid;
}

void Pause(std::chrono::nanoseconds d) {
  timespec ts{static_cast<time_t>(d.count() / 1'000'000'000),
              static_cast<long>(d.count() % 1'000'000'000)};
  ::nanosleep(&ts, nullptr);
}

// The wait status of the command, or nullopt when it has not ended by `deadline` or `stop` asked
// to end the send first (`stopped` then says which).
std::optional<int> WaitBefore(pid_t pid, PrinterClock::time_point deadline,
                              const std::function<bool()>& stop, bool& stopped) {
  auto next_question = PrinterClock::now();
  for (;;) {
    int status = 0;
    const pid_t got = ::waitpid(pid, &status, WNOHANG);
    if (got == pid) return status;
    if (got < 0 && errno != EINTR) return W_EXITCODE(127, 0);
    const auto now = PrinterClock::now();
    if (now >= deadline) return std::nullopt;
    if (now >= next_question) {
      if ((stopped = StopAsked(stop))) return std::nullopt;
      next_question = now + kPrinterStopPoll;
    }
    Pause(kWaitStep);
  }
}

// Holds SIGPIPE back while the job is written, so a command that ends before reading all of it
// gives EPIPE here whatever the process does with the signal; a SIGPIPE raised meanwhile is
// taken back out before the mask is restored.
class PipeSignalBlock {
 public:
  PipeSignalBlock() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    ::pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~PipeSignalBlock() {
    sigset_t pending;
    sigpending(&pending);
    if (!was_pending_ && sigismember(&pending, SIGPIPE) == 1) {
      const timespec now{0, 0};
      ::sigtimedwait(&pipe_, nullptr, &now);
    }
    ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  PipeSignalBlock(const PipeSignalBlock&) = delete;
  PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;

 private:
  sigset_t pipe_;
  sigset_t old_;
  bool was_pending_ = false;
};

int WriteJob(int fd, std::span<const std::uint8_t> job, PrinterClock::time_point deadline,
             const std::function<bool()>& stop) {
  PipeSignalBlock block;
  return WriteBefore(fd, job, deadline, stop);
}

// A command that overstays or is ended by the user is asked to end, then made to, with every
// process it started (its process group).
void Stop(pid_t pid) {
  ::kill(-pid, SIGTERM);
  bool stopped = false;
  if (WaitBefore(pid, PrinterClock::now() + kKillGrace, {}, stopped)) return;
  ::kill(-pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

int SendToCommand(const std::string& command, std::span<const std::uint8_t> job,
                  std::chrono::milliseconds limit, const std::function<bool()>& stop,
                  std::string& reason) {
  int fds[2];
  int error_fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return kPrinterTimeOut;
  UniqueFd read_end(fds[0]);
  UniqueFd write_end(fds[1]);
  if (::pipe2(error_fds, O_CLOEXEC | O_NONBLOCK) != 0) return kPrinterTimeOut;
  FirstErrorLine errors{UniqueFd(error_fds[0])};
  UniqueFd error_end(error_fds[1]);
  const auto pid = StartCommand(command, read_end.get(), error_end.get());
  if (!pid) return kPrinterTimeOut;
  read_end.Reset();
  error_end.Reset();
  // Every wait of the send also takes in what the command wrote on its standard error.
  const std::function<bool()> stop_or_read = [&] {
    errors.Drain();
    return StopAsked(stop);
  };
  const auto deadline = PrinterClock::now() + limit;
  ::fcntl(write_end.get(), F_SETFL, O_NONBLOCK);
  const int write_error = WriteJob(write_end.get(), job, deadline, stop_or_read);
  write_end.Reset();  // end of the job for the command
  bool stopped = write_error == ECANCELED;
  const bool waits = write_error != ETIMEDOUT && !stopped;
  const auto status = waits ? WaitBefore(*pid, deadline, stop_or_read, stopped) : std::nullopt;
  if (!status) Stop(*pid);
  errors.Drain();
  reason = errors.line();
  if (!status) return stopped ? kPrinterAborted : kPrinterTimeOut;
  if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0) return kPrinterReady;
  return kPrinterIoError;
}

}  // namespace zn::platform
