// Process-wide signal handling. The handlers only set a flag and write to a self-pipe; the waits of
// the terminal and the serial line watch that pipe and end the program in an orderly way.
#pragma once

#include <string>

namespace zn::platform {

// SIGTERM and SIGHUP request termination; SIGINT, SIGQUIT and SIGPIPE are ignored (Ctrl-C does
// nothing, and a printer command that dies is reported by its write result).
void InstallTerminationHandlers();

// The read end of the self-pipe, readable once termination was requested; -1 before installation.
int TerminationFd();
bool TerminationRequested();
// For tests: behave as if SIGTERM had arrived, or forget that it did.
void RequestTermination();
void ClearTerminationRequest();

// While one lives, TerminationRequested() answers false, so that the last exchanges of an orderly
// end (de-keying a radio's transmitter) can run; the request stands again afterwards.
class TerminationDeferral {
 public:
  TerminationDeferral();
  ~TerminationDeferral();
  TerminationDeferral(const TerminationDeferral&) = delete;
  TerminationDeferral& operator=(const TerminationDeferral&) = delete;
};

// On a fatal signal of the program's own (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) the handler
// writes `reset` to the terminal before the default action, so the user's terminal is usable.
void InstallFatalSignalReset(std::string reset);

}  // namespace zn::platform
