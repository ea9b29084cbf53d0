// zn410: the radio service software. No command-line options; settings come from ZN410.CFG and
// the ZN410_* environment variables.
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/curses_terminal.h"
#include "platform/screen.h"
#include "platform/signals.h"
#include "platform/terminated.h"
#include "shell/program.h"
#include "shell/run_state.h"
#include "zn_build_info.h"

namespace {

zn::shell::Submenus MakeSubmenus() {
  return zn::shell::Submenus{};
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  zn::platform::InstallTerminationHandlers();
  zn::platform::Screen screen;
  zn::platform::SystemClock clock;
  std::string error;
  auto terminal = zn::platform::CursesTerminal::Open(screen, clock, error);
  if (!terminal) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  int status = 0;
  {
    zn::shell::RunState rs(screen, *terminal, *terminal, clock);
    rs.software_version = zn::shell::kSoftwareVersion;
    rs.build_date = zn::shell::kBuildDate;
    try {
      zn::shell::RunProgram(rs, MakeSubmenus());
    } catch (const zn::platform::Terminated&) {
      // SIGTERM or SIGHUP: every owner has released what it held on the way out.
      status = 143;
    }
  }
  terminal.reset();  // restores the terminal
  return status;
}
