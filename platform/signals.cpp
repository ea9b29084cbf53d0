/*
 * Records termination requests in a flag and a self-pipe, and resets the terminal when a fatal
 * signal strikes. The flag answers direct queries, while the pipe wakes code that waits on
 * descriptors.
 */
#include "platform/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace zn::platform {
namespace {

std::atomic<bool> g_termination_requested{false};
// A count rather than a flag, so deferrals may nest.
std::atomic<int> g_deferrals{0};
int g_pipe[2] = {-1, -1};

// Kept in plain storage: a fatal-signal handler may only call write(2) on memory it already has.
char g_reset[256];
std::size_t g_reset_length = 0;

void OnTerminate(int) {
  // The handler can interrupt code between a failed call and its errno check, so write() must not
  // leave its own errno behind.
  const int saved = errno;
  g_termination_requested.store(true);
  if (g_pipe[1] >= 0) {
    const char byte = 'T';
    [[maybe_unused]] ssize_t n = write(g_pipe[1], &byte, 1);
  }
  errno = saved;
}

void OnFatal(int sig) {
  if (g_reset_length > 0) {
    [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, g_reset, g_reset_length);
  }
  // Raising the signal again under the default action makes the process end by that signal, so its
  // parent sees the true cause.
  signal(sig, SIG_DFL);
  raise(sig);
}

void SetHandler(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, nullptr);
}

void MakePipe() {
  // Keeps an existing pipe, so a descriptor already handed out by TerminationFd stays valid.
  if (g_pipe[0] >= 0) return;
  if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
}

}  // namespace

void InstallTerminationHandlers() {
  MakePipe();
  SetHandler(SIGTERM, OnTerminate, SA_RESTART);
  SetHandler(SIGHUP, OnTerminate, SA_RESTART);
  SetHandler(SIGINT, SIG_IGN, 0);
  SetHandler(SIGQUIT, SIG_IGN, 0);
  SetHandler(SIGPIPE, SIG_IGN, 0);
}

int TerminationFd() {
  return g_pipe[0];
}

bool TerminationRequested() {
  // A deferral hides only this answer; the flag stays set and the pipe stays readable.
  return g_termination_requested.load() && g_deferrals.load() == 0;
}

TerminationDeferral::TerminationDeferral() {
  ++g_deferrals;
}

TerminationDeferral::~TerminationDeferral() {
  --g_deferrals;
}

void RequestTermination() {
  MakePipe();
  OnTerminate(SIGTERM);
}

void ClearTerminationRequest() {
  g_termination_requested.store(false);
  // The pipe must be drained too, or its read end would go on reporting a request. Being
  // non-blocking, the read ends the loop once the pipe is empty.
  if (g_pipe[0] >= 0) {
    char buf[64];
    while (read(g_pipe[0], buf, sizeof buf) > 0) {
    }
  }
}

void InstallFatalSignalReset(std::string reset) {
  // Text beyond 256 bytes is cut off. The buffer is filled before the handlers are installed, so
  // on first use they find it complete.
  g_reset_length = std::min(reset.size(), sizeof g_reset);
  std::memcpy(g_reset, reset.data(), g_reset_length);
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) SetHandler(sig, OnFatal, SA_RESETHAND);
}

}  // namespace zn::platform
