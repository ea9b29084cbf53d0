// zn410-radiosim: the simulated radio on a pseudo-terminal, for end-to-end runs of the real
// serial code (ZN410_COM1=<the printed path>).
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <memory>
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

int Run(const Options& o) {
  std::optional<zn::sim::RadioMemory> memory =
      o.blank ? zn::sim::RadioMemory::Blank() : zn::sim::LoadRadioImage(o.image);
  if (!memory) {
    std::fprintf(stderr, "zn410-radiosim: %s is not a 2,560-byte codeplug image\n",
                 o.image.c_str());
    return 1;
  }
  // Blocked before anything else, so a signal sent right after the path is printed is not lost.
  const zn::platform::SignalWatch signals({SIGTERM, SIGINT, SIGHUP, SIGUSR1});
  std::string error;
  const auto pty = zn::platform::PtyMaster::Open(zn::sim::kRadioNormalRate, error);
  if (!signals.valid() || !pty) {
    std::fprintf(stderr, "zn410-radiosim: %s\n", error.c_str());
    return 1;
  }
  if (!o.link.empty() && !MakeLink(pty->slave_path(), o.link)) {
    std::fprintf(stderr, "zn410-radiosim: cannot make the link %s\n", o.link.c_str());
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
  std::printf("%s\n", pty->slave_path().c_str());
  std::fflush(stdout);

  const auto dump = [&] {
    if (!o.dump.empty()) Dump(*radio, o.dump);
  };
  zn::radiosim::RunPtyBus(*pty, line, signals, dump, {.busy_poll = o.busy_poll});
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
