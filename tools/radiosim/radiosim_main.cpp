// zn410-radiosim: the simulated radio on a pseudo-terminal, for end-to-end runs of the real
// serial code (ZN410_COM1=<the printed path>).
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/file_io.h"
#include "platform/pty_master.h"
#include "platform/signal_watch.h"
#include "platform/timer_slack.h"
#include "sim/sim_device_factory.h"
#include "sim/sim_line.h"
#include "tools/radiosim/pty_bus.h"
#include "tools/radiosim/radiosim_options.h"
#include "tools/radiosim/transmitter_log.h"
#include "zn_version.h"

namespace {

using zn::radiosim::Options;

// A link at `path` to the device, put in place whole (a temporary link renamed over it).
bool MakeLink(const std::string& target, const std::filesystem::path& path) {
  const std::filesystem::path temp = path.string() + ".tmp";
  std::error_code ec;
  std::filesystem::remove(temp, ec);
  std::filesystem::create_symlink(target, temp, ec);
  if (!ec) std::filesystem::rename(temp, path, ec);
  return !ec;
}

bool Dump(const zn::sim::SimRadio& radio, const std::string& path) {
  const zn::sim::CodeplugBytes image = radio.memory().Image();
  const int error = zn::platform::FileIo().WriteWhole(path, image);
  if (error != 0) {
    std::fprintf(stderr, "zn410-radiosim: cannot write %s: %s\n", path.c_str(),
                 zn::platform::ErrorText(error).c_str());
  }
  return error == 0;
}

// Each bench reading as it changes: the latest in the --bench file (written whole), or a line on
// standard error.
void ShowBenchReadings(zn::sim::SimRadio& radio, const std::string& path,
                       zn::radiosim::TransmitterLog* log) {
  radio.OnBenchChange([&radio, path, log](const zn::sim::BenchReading& reading) {
    if (log != nullptr) log->Catch(radio.transmitter_events());
    const std::string line = reading.Line() + "\n";
    if (path.empty()) {
      std::fputs(line.c_str(), stderr);
      return;
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(line.data()),
                                              line.size());
    if (zn::platform::FileIo().WriteWhole(path, bytes) != 0) {
      std::fprintf(stderr, "zn410-radiosim: cannot write %s\n", path.c_str());
    }
  });
}

// How often an unplugged radio looks at its own transmitter limit.
constexpr std::chrono::milliseconds kUnpluggedLook{100};

// The PC's end of the line: a pseudo-terminal, with the --link pointing at it. Its path goes to
// standard output the first time, and to standard error when it is plugged in again (whoever
// started us may have stopped reading the first).
std::optional<zn::platform::PtyMaster> PlugIn(const Options& o, bool again) {
  std::string error;
  auto pty = zn::platform::PtyMaster::Open(zn::sim::kRadioNormalRate, error);
  if (!pty) {
    std::fprintf(stderr, "zn410-radiosim: %s\n", error.c_str());
    return std::nullopt;
  }
  if (!o.link.empty() && !MakeLink(pty->slave_path(), o.link)) {
    std::fprintf(stderr, "zn410-radiosim: cannot make the link %s\n", o.link.c_str());
    return std::nullopt;
  }
  if (again) {
    std::fprintf(stderr, "zn410-radiosim: plugged in again: %s\n", pty->slave_path().c_str());
  } else {
    std::printf("%s\n", pty->slave_path().c_str());
    std::fflush(stdout);
  }
  return pty;
}

// As a USB adapter pulled out: its device and the link to it go, and so does whatever was on
// its way to the PC. The radio itself stays as it was.
void Unplug(std::optional<zn::platform::PtyMaster>& pty, zn::sim::SimLine& line, const Options& o) {
  pty.reset();
  if (!o.link.empty()) std::filesystem::remove(o.link);
  line.DropInFlight();
}

// Until the line is plugged in again (SIGUSR2, or --unplug-for running out): false when the
// program is told to end meanwhile. The radio is still on: a transmitter left keyed meets its
// own limit.
bool StayUnplugged(const Options& o, zn::sim::SimRadio& radio,
                   const zn::platform::SignalWatch& signals, const std::function<void()>& dump) {
  const auto until = o.unplug_for ? std::chrono::steady_clock::now() + *o.unplug_for
                                  : zn::platform::TimePoint::max();
  for (;;) {
    radio.Poll();
    const auto now = std::chrono::steady_clock::now();
    if (now >= until) return true;
    const auto sig = signals.WaitUntil(std::min(until, now + kUnpluggedLook));
    if (!sig) continue;
    if (*sig == SIGUSR2) return true;
    if (*sig != SIGUSR1) return false;
    dump();
  }
}

int Run(const Options& o) {
  std::optional<zn::sim::RadioMemory> memory =
      o.blank ? zn::sim::RadioMemory::Blank() : zn::sim::LoadRadioImage(o.image);
  if (!memory) {
    std::fprintf(stderr, "zn410-radiosim: %s is not a 2,560-byte codeplug image\n",
                 o.image.c_str());
    return 1;
  }
  // Blocked before anything else, so a signal sent right after the path is printed is not lost.
  const zn::platform::SignalWatch signals({SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGUSR2});
  if (!signals.valid()) {
    std::fprintf(stderr, "zn410-radiosim: cannot watch for signals\n");
    return 1;
  }
  auto radio = std::make_shared<zn::sim::SimRadio>(*memory);
  const zn::platform::SystemClock clock;
  radio->SetClock(&clock);
  std::unique_ptr<zn::radiosim::TransmitterLog> log;
  if (!o.transmitter_log.empty()) {
    log = zn::radiosim::TransmitterLog::Open(o.transmitter_log, clock.Now());
    if (!log) {
      std::fprintf(stderr, "zn410-radiosim: cannot open %s\n", o.transmitter_log.c_str());
      return 1;
    }
  }
  ShowBenchReadings(*radio, o.bench, log.get());
  zn::sim::SimLine line(radio, {o.turnaround, {o.adapter_latency}});
  // Characters are handed over when they end on the line, to the microsecond.
  zn::platform::UseFineTimerSlack();
  for (const zn::sim::Fault& f : o.faults) line.Inject(f, std::chrono::steady_clock::now());
  std::optional<zn::platform::PtyMaster> pty = PlugIn(o, false);
  if (!pty) return 1;

  const auto dump = [&] {
    if (!o.dump.empty()) Dump(*radio, o.dump);
  };
  while (zn::radiosim::RunPtyBus(*pty, line, signals, dump, {.busy_poll = o.busy_poll}) ==
         SIGUSR2) {
    Unplug(pty, line, o);
    if (!StayUnplugged(o, *radio, signals, dump)) break;
    pty = PlugIn(o, true);
    if (!pty) return 1;
  }
  dump();
  if (!o.link.empty()) std::filesystem::remove(o.link);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(zn::radiosim::kUsage.data(), stdout);
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::fputs(zn::version::VersionLine("zn410-radiosim").c_str(), stdout);
    return 0;
  }
  std::string error;
  const auto options = zn::radiosim::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "zn410-radiosim: %s\n%s", error.c_str(), zn::radiosim::kUsage.data());
    return 2;
  }
  return Run(*options);
}
