// zn410-bus-speed: measures codeplug reads and programs over zn410-radiosim on a pseudo-terminal,
// with the real serial device and real line timing, as times the protocol's floor (see
// bus_floor.h): for each adapter on the PC's side (a plain UART, a USB adapter in low-latency mode
// at 1 ms, one at its default 16 ms) and each bus window, the window the program chooses with
// none set among them. It reports figures and judges none: tools/benchmark.sh holds the goals.
// Exits 1 only when a transfer fails or its bytes differ.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "link/bus_link.h"
#include "link/bus_trace.h"
#include "link/serial_port.h"
#include "platform/clock.h"
#include "platform/file_io.h"
#include "sim/sim_line.h"
#include "tools/radiosim/bus_floor.h"
#include "tools/radiosim/bus_stages.h"
#include "tools/radiosim/radiosim_process.h"
#include "zn_version.h"

namespace {

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

constexpr int kAllBlocks = 320;
// 64 exchanges of 85 ms or more are 5 s of line time, plenty for a ratio to the third decimal.
constexpr int kFewerBlocks = 64;
// A USB adapter's latency timer is one byte of milliseconds.
constexpr int kMaxAdapterMs = 255;
// What --window takes for the window the program chooses itself, as with ZN410_BUS_WINDOW unset.
constexpr std::string_view kNotSet = "unset";

// A window as set, or nothing: not set, the link chooses it from the line.
using Window = std::optional<int>;

struct Options {
  std::string radiosim;
  std::vector<int> adapters{0, 1, 16};
  std::vector<std::string> windows{"1", "16", std::string(kNotSet)};
  std::optional<int> blocks;
  bool stages = false;
  bool tsv = false;
};

struct Case {
  int adapter_ms;
  Window window;
  int blocks;
};

std::string WindowName(Window window) {
  return window ? std::to_string(*window) : std::string(kNotSet);
}

Window WindowNamed(const std::string& name) {
  if (name == kNotSet) return std::nullopt;
  return std::stoi(name);
}

// Without --blocks: a whole codeplug with one character in flight on a UART, the case most
// technicians' ports are; a fifth of it elsewhere, and half that where each block takes several
// times its floor. Not set, a connection's first requests go one character at a time: at 16 ms
// they are slow enough to count in a fifth of the codeplug, so that case takes it whole.
int DefaultBlocks(int adapter_ms, Window window) {
  if (window == 1 && adapter_ms == 0) return kAllBlocks;
  if (window == 1 && adapter_ms >= 16) return kFewerBlocks / 2;
  if (!window && adapter_ms >= 16) return kAllBlocks;
  return kFewerBlocks;
}

struct Result {
  bool ok = false;
  double read_seconds = 0;
  double program_seconds = 0;
  double read_cpu_share = 0;  // the program's CPU time while reading, of the elapsed time
};

std::vector<std::uint8_t> PatternedImage(unsigned seed) {
  std::vector<std::uint8_t> image(2560);
  std::mt19937 rng(seed);
  for (auto& b : image) b = static_cast<std::uint8_t>(rng());
  return image;
}

// zn410-radiosim with the case's adapter on a pseudo-terminal, and the real serial code on its
// other side.
class BusUnderTest {
 public:
  BusUnderTest(const std::string& radiosim, const std::filesystem::path& dir, int adapter_ms,
               const std::filesystem::path& image, bool traced) {
    std::string error;
    const std::string turnaround = std::to_string(zn::sim::kDefaultTurnaround.count());
    auto started = zn::radiosim::RadiosimProcess::Start(
        radiosim,
        {"--image", image.string(), "--turnaround", turnaround, "--adapter-latency",
         std::to_string(adapter_ms), "--busy-poll", "--dump", (dir / "dump.img").string()},
        5s, error);
    if (started) sim_.emplace(std::move(*started));
    if (!sim_) {
      std::fprintf(stderr, "zn410-bus-speed: %s\n", error.c_str());
      return;
    }
    zn::link::SerialPortSettings settings;
    const std::string device = sim_->first_line();
    settings.lookup = [device](std::string_view name) -> std::optional<std::string> {
      if (name == "ZN410_COM1") return device;
      return std::nullopt;
    };
    settings.lock_dirs = {dir.string()};
    port_ = std::make_unique<zn::link::SerialPort>(clock_, settings);
    port_->Enumerate();
    if (port_->DetectAndOpen(1) != 1) {
      std::fprintf(stderr, "zn410-bus-speed: %s\n", port_->last_error().c_str());
      return;
    }
    if (traced) trace_ = zn::link::BusTrace::Open(dir / "bus.trace", clock_);
    link_ = std::make_unique<zn::link::BusLink>(*port_, clock_, host_, trace_.get());
  }

  // The link, with a connection open at `window`; nothing when the radio does not answer.
  zn::link::BusLink* Open(Window window) {
    if (!link_) return nullptr;
    link_->settings().window = window;
    if (link_->OpenConnection() != zn::link::BusStatus::kOk) {
      std::fprintf(stderr, "zn410-bus-speed: the radio did not answer (%d)\n",
                   zn::link::StatusNumber(link_->status()));
      return nullptr;
    }
    return link_.get();
  }
  zn::link::BusTrace* trace() { return trace_.get(); }
  // Ends the trace and the radio; the radio's image is then in dir/dump.img.
  void Stop() {
    link_.reset();
    trace_.reset();
    if (sim_) sim_->Stop();
  }

 private:
  zn::platform::SystemClock clock_;
  zn::link::LinkHost host_;
  std::optional<zn::radiosim::RadiosimProcess> sim_;
  std::unique_ptr<zn::link::SerialPort> port_;
  std::unique_ptr<zn::link::BusTrace> trace_;
  std::unique_ptr<zn::link::BusLink> link_;
};

bool ReadBlocks(zn::link::BusLink& link, std::span<std::uint8_t> into, int blocks) {
  for (int block = 0; block < blocks; ++block) {
    if (link.ReadCodeplugBlock(block * 8, into.subspan(block * 8, 8)) != zn::link::BusStatus::kOk) {
      std::fprintf(stderr, "zn410-bus-speed: block %d failed with %d\n", block + 1,
                   zn::link::StatusNumber(link.status()));
      return false;
    }
  }
  return true;
}

bool WriteBlocks(zn::link::BusLink& link, std::span<const std::uint8_t> from, int blocks) {
  for (int block = 0; block < blocks; ++block) {
    if (link.WriteCodeplugBlock(block * 8, from.subspan(block * 8, 8)) !=
        zn::link::BusStatus::kOk) {
      std::fprintf(stderr, "zn410-bus-speed: writing block %d failed with %d\n", block + 1,
                   zn::link::StatusNumber(link.status()));
      return false;
    }
  }
  return true;
}

bool SameBlocks(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b, int blocks) {
  const auto bytes = static_cast<std::size_t>(blocks) * 8;
  return a.size() >= bytes && b.size() >= bytes &&
         std::equal(a.begin(), a.begin() + bytes, b.begin());
}

// Reads `c.blocks` blocks of the radio's image, then programs as many blocks of another image on
// a connection of its own, as the program does it.
Result RunCase(const std::string& radiosim, const std::filesystem::path& dir, const Case& c) {
  Result r;
  const auto image = PatternedImage(320);
  const auto programmed = PatternedImage(410);
  zn::platform::FileIo().WriteWhole(dir / "radio.img", image);
  BusUnderTest bus(radiosim, dir, c.adapter_ms, dir / "radio.img", false);
  zn::link::BusLink* link = bus.Open(c.window);
  if (link == nullptr) return r;

  std::vector<std::uint8_t> read(image.size());
  auto t0 = std::chrono::steady_clock::now();
  const std::clock_t c0 = std::clock();
  if (!ReadBlocks(*link, read, c.blocks)) return r;
  const std::clock_t c1 = std::clock();
  r.read_seconds = Seconds(std::chrono::steady_clock::now() - t0).count();
  r.read_cpu_share = static_cast<double>(c1 - c0) / CLOCKS_PER_SEC / r.read_seconds;

  link->CloseConnection(zn::link::CloseForm::kRead);
  link->OpenConnection();
  t0 = std::chrono::steady_clock::now();
  if (!WriteBlocks(*link, programmed, c.blocks)) return r;
  r.program_seconds = Seconds(std::chrono::steady_clock::now() - t0).count();
  link->CloseConnection(zn::link::CloseForm::kProgram);
  bus.Stop();
  const auto dumped = zn::platform::FileIo().ReadPrefix(dir / "dump.img", image.size() + 1);
  const bool same_read = SameBlocks(read, image, c.blocks);
  const bool same_written = dumped.error == 0 && dumped.bytes.size() == image.size() &&
                            SameBlocks(dumped.bytes, programmed, c.blocks);
  if (!same_read) std::fprintf(stderr, "zn410-bus-speed: the bytes read differ\n");
  if (!same_written) std::fprintf(stderr, "zn410-bus-speed: the bytes programmed differ\n");
  r.ok = same_read && same_written;
  return r;
}

// Where the time of a read goes, from a bus trace of reads with one character in flight. Apart
// from the measured cases: writing the trace costs the program a few microseconds a character.
bool TraceStages(const std::string& radiosim, const std::filesystem::path& dir, int blocks) {
  const auto image = PatternedImage(320);
  zn::platform::FileIo().WriteWhole(dir / "radio.img", image);
  BusUnderTest bus(radiosim, dir, 0, dir / "radio.img", true);
  zn::link::BusLink* link = bus.Open(1);
  if (link == nullptr) return false;
  bus.trace()->Note("reads");
  std::vector<std::uint8_t> read(image.size());
  const bool ok = ReadBlocks(*link, read, blocks);
  bus.trace()->Note("end");
  bus.Stop();
  if (ok) zn::radiosim::PrintReadStages(dir / "bus.trace");
  return ok;
}

double Ratio(double seconds, const zn::radiosim::ExchangeShape& shape, int blocks) {
  return seconds /
         Seconds(zn::radiosim::FloorOf(shape, blocks, zn::sim::kDefaultTurnaround)).count();
}

void PrintHeading(bool tsv) {
  if (tsv) {
    std::printf("adapter_ms\twindow\tblocks\tread\tread_s\tprogram\tprogram_s\tread_cpu\n");
    return;
  }
  std::printf(
      "codeplug blocks of 8 bytes at %u bit/s over zn410-radiosim (turnaround %lld ms), as "
      "times the floor\n",
      zn::link::kFastRate, static_cast<long long>(zn::sim::kDefaultTurnaround.count()));
}

void PrintCase(const Case& c, const Result& r, bool tsv) {
  const double read = Ratio(r.read_seconds, zn::radiosim::kBlockRead, c.blocks);
  const double program = Ratio(r.program_seconds, zn::radiosim::kBlockWrite, c.blocks);
  if (tsv) {
    std::printf("%d\t%s\t%d\t%.4f\t%.2f\t%.4f\t%.2f\t%.4f\n", c.adapter_ms,
                WindowName(c.window).c_str(), c.blocks, read, r.read_seconds, program,
                r.program_seconds, r.read_cpu_share);
  } else {
    std::printf(
        "  adapter %2d ms, window %5s, %3d blocks: read %.4f (%.2f s), program %.4f (%.2f s); "
        "CPU while reading %.1f%%\n",
        c.adapter_ms, WindowName(c.window).c_str(), c.blocks, read, r.read_seconds, program,
        r.program_seconds, 100 * r.read_cpu_share);
  }
  std::fflush(stdout);
}

// A new folder of its own for the radiosim's image, dump and lock files.
std::filesystem::path ScratchFolder() {
  std::random_device random;
  for (;;) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("zn410-bus-speed-" + std::to_string(random() % 1000000000));
    if (std::filesystem::create_directory(dir)) return dir;
  }
}

int Run(const Options& o) {
  const auto dir = ScratchFolder();
  PrintHeading(o.tsv);
  bool ok = true;
  for (const int adapter : o.adapters) {
    for (const std::string& name : o.windows) {
      const Window window = WindowNamed(name);
      const Case c{adapter, window, o.blocks.value_or(DefaultBlocks(adapter, window))};
      const Result r = RunCase(o.radiosim, dir, c);
      if (!r.ok) {
        std::fprintf(stderr, "zn410-bus-speed: adapter %d ms, window %s: the transfer failed\n",
                     adapter, name.c_str());
        ok = false;
        continue;
      }
      PrintCase(c, r, o.tsv);
    }
  }
  if (o.stages) ok = TraceStages(o.radiosim, dir, o.blocks.value_or(kFewerBlocks)) && ok;
  std::filesystem::remove_all(dir);
  return ok ? 0 : 1;
}

// zn410-radiosim beside this program, where the build puts both.
std::string RadiosimBeside(const char* argv0) {
  return (std::filesystem::path(argv0).parent_path() / "zn410-radiosim").string();
}

// A range the option's own help already states, so the usage line leaves it out.
CLI::Validator Within(int low, int high) {
  return CLI::Range(low, high).description("");
}

void DescribeOptions(CLI::App& app, Options& o) {
  app.get_formatter()->label("Usage", "usage");
  app.get_formatter()->column_width(18);
  std::string version = zn::version::VersionLine("zn410-bus-speed");
  version.pop_back();  // the line's own newline: CLI11 ends it
  app.set_version_flag("--version", version);
  app.add_option("RADIOSIM", o.radiosim,
                 "zn410-radiosim to measure against (default: beside\n"
                 "this program)")
      ->type_name("");
  app.add_option("--adapter", o.adapters,
                 "the adapter on the PC's side: its latency timer in ms,\n"
                 "0 to 255, 0 a plain UART (default 0,1,16)")
      ->type_name("MS")
      ->check(Within(0, kMaxAdapterMs))
      ->delimiter(',');
  app.add_option("--window", o.windows,
                 "request characters sent ahead of their echoes, 1 to 32,\n"
                 "or unset: the window the program chooses with\n"
                 "ZN410_BUS_WINDOW unset (default 1,16,unset)")
      ->type_name("N|unset")
      ->check((CLI::IsMember({std::string(kNotSet)}) | Within(1, zn::link::kMaxBusWindow))
                  .description(""))
      ->delimiter(',');
  app.add_option("--blocks", o.blocks,
                 "8-byte blocks read and programmed in each case, 1 to\n"
                 "320 (default: 320 on a UART with a window of 1 and at\n"
                 "16 ms unset, 32 at 16 ms with a window of 1, 64\n"
                 "otherwise)")
      ->type_name("N")
      ->check(Within(1, kAllBlocks));
  app.add_flag("--stages", o.stages,
               "then trace reads with one character in flight on a\n"
               "UART and show where their time goes");
  app.add_flag("--tsv", o.tsv, "one tab-separated line per case, for scripts");
  app.footer(
      "Each case starts its own radiosim, reads that many blocks of its image and\n"
      "programs as many, and reports each as times the protocol's floor: the quiet\n"
      "time, every character at ten bit times and the radiosim's 3 ms turnaround.\n"
      "Figures only, judged by tools/benchmark.sh. Exit status 0 when every transfer\n"
      "was right, 1 when one failed or its bytes differ, 2 on a usage error.");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"", "zn410-bus-speed"};
  Options o;
  DescribeOptions(app, o);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "zn410-bus-speed: %s\n%s", e.what(), app.help().c_str());
    return 2;
  }
  if (o.radiosim.empty()) o.radiosim = RadiosimBeside(argv[0]);
  return Run(o);
}
