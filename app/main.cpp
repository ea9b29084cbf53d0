// zn410: the radio service software. No command-line options; settings come from ZN410.CFG and
// the ZN410_* environment variables (ZN410_COM1..4 name the serial devices, ZN410_PRINTER the
// printer, ZN410_TRACE a bus trace file).
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "archive/file_maintenance_menu.h"
#include "archive/get_from_archive.h"
#include "archive/save_to_archive.h"
#include "codeplug/codeplug_image.h"
#include "editor/change_view_menu.h"
#include "editor/head_type_screen.h"
#include "editor/program_radio.h"
#include "link/bus_link.h"
#include "link/bus_trace.h"
#include "link/bus_window.h"
#include "link/serial_port.h"
#include "platform/clock.h"
#include "platform/curses/curses_terminal.h"
#include "platform/exit_notice.h"
#include "platform/screen.h"
#include "platform/signals.h"
#include "platform/terminated.h"
#include "print/alignment_over_bus.h"
#include "print/archive_list.h"
#include "print/print_menu.h"
#include "service/board_replacement_menu.h"
#include "service/service_menu.h"
#include "shell/program.h"
#include "shell/run_state.h"
#include "sim/sim_device_factory.h"
#include "transfer/get_save_menu.h"
#include "transfer/shell_link_host.h"
#include "transfer/shell_port_services.h"
#include "zn_build_info.h"
#include "zn_version.h"

namespace {

// Everything above the shell that the program is made of, built once for the run.
struct Parts {
  // The members are built in the order they are declared below, whatever the order of this list:
  // settings first because port and trace take it, host after port, and bus after host and trace
  // because it takes both. Moving a declaration can hand a constructor a member that is not built
  // yet.
  Parts(zn::platform::Clock& clock, zn::shell::RunState& rs)
      : settings(zn::link::SerialPortSettings::FromProcess()),
        port(clock, settings),
        trace(zn::link::BusTrace::FromEnvironment(clock, settings.lookup)),
        host(rs, &port),
        bus(port, clock, host, trace.get()),
        port_services(port, bus) {
    port.SetSimFactory(zn::sim::MakeSimDeviceFactory(clock));
    const auto window = zn::link::BusWindowFromEnvironment(settings.lookup);
    // The window takes effect whether or not a trace is kept; only the note about a problem needs
    // one.
    bus.settings().window = window.window;
    if (trace && !window.problem.empty()) trace->Note(window.problem);
  }

  zn::link::SerialPortSettings settings;
  zn::link::SerialPort port;
  // Null when no trace is kept: bus then gets a null pointer, and the other uses test it first.
  std::unique_ptr<zn::link::BusTrace> trace;
  zn::transfer::ShellLinkHost host;
  zn::link::BusLink bus;
  zn::transfer::ShellPortServices port_services;
  // The one codeplug of the run.
  zn::codeplug::CodeplugImage image;
};

// Binds the shell's menu entries to the run's parts. The lambdas that need the bus or the image
// hold parts by reference, so a codeplug read in one menu is the one the next menu works on, and
// parts must outlive the returned object.
zn::shell::Submenus MakeSubmenus(Parts& parts) {
  zn::shell::Submenus submenus;
  submenus.get_save = [&parts](zn::shell::RunState& rs, zn::shell::KeyBarSet set) {
    zn::archive::ArchiveHooks hooks;
    hooks.bus = &parts.bus;
    hooks.print_archive_list = [](zn::shell::RunState& r, zn::archive::ArchiveIndex& index,
                                  int last_record) {
      // The list gets its folder from the open index itself: an index at ARCHIVE/X gives ARCHIVE.
      const std::string folder = index.path().parent_path().string();
      zn::print::PrintArchiveList(r, index, last_record, folder, r.key_bar_set);
    };
    // hooks is captured by copy, so its bus pointer and print function must be set before this
    // line.
    auto get_file = [&parts, hooks](zn::shell::RunState& r, zn::transfer::ArchiveNames& names,
                                    zn::shell::KeyBarSet s) {
      return zn::archive::GetFromArchive(r, parts.image, names.file_name, s, hooks);
    };
    auto save_file = [&parts, hooks](zn::shell::RunState& r, zn::transfer::ArchiveNames& names,
                                     zn::shell::KeyBarSet s) {
      return zn::archive::SaveToArchive(r, parts.image, names.file_name, s, hooks);
    };
    return zn::transfer::GetSaveMenu(rs, {parts.bus, parts.image, get_file, save_file}, set);
  };
  submenus.change_view = [&parts](zn::shell::RunState& rs, zn::shell::KeyBarSet set, int) {
    return zn::editor::ChangeViewMenu(rs, parts.image, set, false);
  };
  submenus.service = [&parts](zn::shell::RunState& rs, zn::shell::KeyBarSet set) {
    zn::service::ServiceHooks hooks;
    hooks.control_head_change = [&parts](zn::shell::RunState& r, zn::shell::KeyBarSet s) {
      return zn::editor::ControlHeadChange(r, parts.image, zn::editor::ProgramOverBus(parts.bus),
                                           s);
    };
    hooks.board_replacement = [&parts](zn::shell::RunState& r, zn::shell::KeyBarSet s) {
      return zn::service::BoardReplacementMenu(r, parts.bus, parts.image, s);
    };
    return zn::service::ServiceMenu(rs, parts.bus, hooks, set);
  };
  submenus.print = [&parts](zn::shell::RunState& rs, zn::shell::KeyBarSet set) {
    return zn::print::PrintMenu(rs, parts.image, zn::print::AlignmentOverBus(parts.bus), set);
  };
  submenus.file_maintenance = [](zn::shell::RunState& rs, zn::shell::KeyBarSet set) {
    return zn::archive::FileMaintenanceMenu(rs, set);
  };
  return submenus;
}

// Builds the run state and the parts, runs the shell and returns the process status. rs is built
// before parts because the link host takes it; as locals go in reverse order, parts is gone before
// rs is.
int Run(zn::platform::Screen& screen, zn::platform::CursesTerminal& terminal,
        zn::platform::Clock& clock) {
  zn::shell::RunState rs(screen, terminal, terminal, clock);
  Parts parts(clock, rs);
  // The test here lets the lambda use the trace without testing it again; with no trace the report
  // hook is left as RunState made it.
  if (parts.trace) {
    rs.print.report = [&parts](std::string_view line) { parts.trace->Note(line); };
  }
  rs.software_version = zn::shell::kSoftwareVersion;
  rs.build_date = zn::shell::kBuildDate;
  // A pointer into parts, which lives until Run returns and so through the whole of RunProgram.
  rs.link = &parts.port_services;
  // Termination arrives here as an exception, so the stack unwinds through the destructors. 143 is
  // 128 + 15, the status shells give for SIGTERM; SIGHUP gets the same.
  try {
    return zn::shell::RunProgram(rs, MakeSubmenus(parts));
  } catch (const zn::platform::Terminated&) {
    // SIGTERM or SIGHUP: every owner released what it held on the way out.
    return 143;
  }
}

}  // namespace

// The program has no options; it answers these two words and otherwise starts as always.
constexpr const char* kHelp =
    "usage: zn410 [--help | --version]\n"
    "The radio service software for the Corvanta mobile radios: a full-screen, function-key\n"
    "program in a terminal of at least 80 columns and 25 rows. Settings come from ZN410.CFG in\n"
    "the working folder and from ZN410_COM1..ZN410_COM4 (serial devices, or sim),\n"
    "ZN410_PRINTER (a file, a device or |command), ZN410_TRACE (the bus trace file) and\n"
    "ZN410_BUS_WINDOW (request characters sent ahead of their echoes, 1 to 32). See zn410(1).\n";

int main(int argc, char** argv) {
  // A word is answered only when it stands alone: with a second argument argc is 3 and the program
  // starts as usual. Both answers come before the terminal is opened, so they go to plain standard
  // output.
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::fputs(zn::version::VersionLine("zn410").c_str(), stdout);
    return 0;
  }
  // curses takes its character encoding from the locale, so this must come before the terminal is
  // opened.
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
  // Run has returned, so its users of the terminal are gone. The exit notices wait for this, as
  // text written earlier would land in the full screen.
  terminal.reset();  // restores the terminal
  zn::platform::WriteExitNotices();
  return status;
}
