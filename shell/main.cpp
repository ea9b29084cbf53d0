// zn410: the radio service software. No command-line options; settings come from ZN410.CFG and
// the ZN410_* environment variables (ZN410_COM1..4 name the serial devices, ZN410_PRINTER the
// printer, ZN410_TRACE a bus trace file).
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "archive/get_from_archive.h"
#include "archive/save_to_archive.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/transfer/get_save_menu.h"
#include "editor/change_view_menu.h"
#include "link/bus_link.h"
#include "link/bus_trace.h"
#include "link/serial_port.h"
#include "link/shell_link_host.h"
#include "link/shell_port_services.h"
#include "platform/clock.h"
#include "platform/curses_terminal.h"
#include "platform/screen.h"
#include "platform/signals.h"
#include "platform/terminated.h"
#include "shell/program.h"
#include "shell/run_state.h"
#include "sim/sim_device_factory.h"
#include "zn_build_info.h"

namespace {

// Everything above the shell that the program is made of, built once for the run.
struct Parts {
  Parts(zn::platform::Clock& clock, zn::shell::RunState& rs)
      : settings(zn::link::SerialPortSettings::FromProcess()),
        port(clock, settings),
        trace(zn::link::BusTrace::FromEnvironment(clock, settings.lookup)),
        host(rs),
        bus(port, clock, host, trace.get()),
        port_services(port, bus) {
    port.SetSimFactory(zn::sim::MakeSimDeviceFactory(clock));
  }

  zn::link::SerialPortSettings settings;
  zn::link::SerialPort port;
  std::unique_ptr<zn::link::BusTrace> trace;
  zn::link::ShellLinkHost host;
  zn::link::BusLink bus;
  zn::link::ShellPortServices port_services;
  // The one codeplug of the run.
  zn::codeplug::CodeplugImage image;
};

zn::shell::Submenus MakeSubmenus(Parts& parts) {
  zn::shell::Submenus submenus;
  submenus.get_save = [&parts](zn::shell::RunState& rs, int set) {
    zn::archive::ArchiveHooks hooks;
    hooks.bus = &parts.bus;
    auto get_file = [&parts, hooks](zn::shell::RunState& r, zn::codeplug::ArchiveNames& names,
                                    int s) {
      zn::archive::GetFromArchive(r, parts.image, names.file_name, s, hooks);
    };
    auto save_file = [&parts, hooks](zn::shell::RunState& r, zn::codeplug::ArchiveNames& names,
                                     int s) {
      zn::archive::SaveToArchive(r, parts.image, names.file_name, s, hooks);
    };
    zn::codeplug::GetSaveMenu(rs, {parts.bus, parts.image, get_file, save_file}, set);
  };
  submenus.change_view = [&parts](zn::shell::RunState& rs, int set, int) {
    zn::editor::ChangeViewMenu(rs, parts.image, set, false);
  };
  return submenus;
}

int Run(zn::platform::Screen& screen, zn::platform::CursesTerminal& terminal,
        zn::platform::Clock& clock) {
  zn::shell::RunState rs(screen, terminal, terminal, clock);
  Parts parts(clock, rs);
  rs.software_version = zn::shell::kSoftwareVersion;
  rs.build_date = zn::shell::kBuildDate;
  rs.link = &parts.port_services;
  try {
    return zn::shell::RunProgram(rs, MakeSubmenus(parts));
  } catch (const zn::platform::Terminated&) {
    // SIGTERM or SIGHUP: every owner released what it held on the way out.
    return 143;
  }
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
  const int status = Run(screen, *terminal, clock);
  terminal.reset();  // restores the terminal
  return status;
}
