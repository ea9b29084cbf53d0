// zn410-bus-speed: measures whole codeplug reads and programs over zn410-radiosim on a
// pseudo-terminal, with the real serial device and real line timing, against the protocol's own
// floor (frame characters x 10 bits / rate, the quiet time and the radio's turnaround): for one
// character in flight, for a window of characters ahead of their echoes and for the window the
// program chooses with none set, with the PC's side a plain UART, a USB adapter in low-latency
// mode (1 ms) and one at its default 16 ms. The first
// case also gives the program's CPU time; a traced run of reads then shows where their time goes.
// Exits 1 when a transfer fails, its bytes differ or a limit is missed.
//
// usage: zn410-bus-speed PATH-OF-zn410-radiosim [CASE]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "link/bus_link.h"
#include "link/bus_trace.h"
#include "link/serial_port.h"
#include "platform/clock.h"
#include "platform/file_io.h"
#include "tools/radiosim/radiosim_process.h"

namespace {

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

constexpr int kAllBlocks = 320;
// The cases after the first measure a fifth of the codeplug: 64 exchanges of 85 ms or more are
// 5 s of line time, plenty for a ratio to the third decimal, and keep the whole run near 2 min.
constexpr int kFewerBlocks = 64;
constexpr int kChosenWindow = 16;
constexpr double kCpuLimit = 0.05;
constexpr std::chrono::milliseconds kTurnaround{3};
// A read of 8 bytes: 13 request characters, 1 + 2 x (5 + 9 + 1) = 31 reply characters.
constexpr int kRequestChars = 13;
constexpr int kReplyChars = 31;
// A write of 8 bytes: 1 + 2 x (5 + 9 + 1) = 31 request characters, a 13-character reply.
constexpr int kWriteRequestChars = 31;
constexpr int kWriteReplyChars = 13;

struct Case {
  int latency_ms;
  std::optional<int> window;  // nothing: not set, the program chooses
  int blocks;
  double read_limit;  // of the ratio to the floor; 0: measured only
  double program_limit;
};

// A window hides a USB adapter's latency but for the end of each reply, which still comes one
// latency late. One character in flight pays the pseudo-terminal's round trip on every echo: two
// kernel hand-overs of about 25 us each, which no serial port has. The program polls around each
// echo's due time and the radiosim polls the line while it is in use, so nothing else is left;
// a write request's 31 echoes still cost about 1.7% of the floor, and its limit leaves room for a
// busier machine.
constexpr Case kCases[] = {
    // A write request has 31 echoes to a read's 13.
    {.latency_ms = 0, .window = 1, .blocks = kAllBlocks, .read_limit = 1.03, .program_limit = 1.04},
    {.latency_ms = 0,
     .window = kChosenWindow,
     .blocks = kFewerBlocks,
     .read_limit = 1.03,
     .program_limit = 1.03},
    {.latency_ms = 1, .window = 1, .blocks = kFewerBlocks, .read_limit = 0, .program_limit = 0},
    {.latency_ms = 1,
     .window = kChosenWindow,
     .blocks = kFewerBlocks,
     .read_limit = 1.05,
     .program_limit = 1.05},
    // Several times the floor: half as many blocks tell as much.
    {.latency_ms = 16,
     .window = 1,
     .blocks = kFewerBlocks / 2,
     .read_limit = 0,
     .program_limit = 0},
    {.latency_ms = 16,
     .window = kChosenWindow,
     .blocks = kFewerBlocks,
     .read_limit = 1.25,
     .program_limit = 1.25},
    // Not set: each connection's first requests go one character at a time. At 16 ms they are
    // slow enough to count in a fifth of the codeplug, so that case reads and programs it whole.
    // A UART stays at one character in flight, and its limits are those of window 1.
    {.latency_ms = 0,
     .window = {},
     .blocks = kFewerBlocks,
     .read_limit = 1.03,
     .program_limit = 1.04},
    {.latency_ms = 1,
     .window = {},
     .blocks = kFewerBlocks,
     .read_limit = 1.06,
     .program_limit = 1.06},
    {.latency_ms = 16,
     .window = {},
     .blocks = kAllBlocks,
     .read_limit = 1.25,
     .program_limit = 1.25},
};

double CharacterSeconds(unsigned rate) {
  return 10.0 / rate;
}

// Time spent per read in each stage, from the trace's time stamps.
struct Stages {
  double quiet = 0;    // REQUEST to the first character sent
  double echoes = 0;   // each character sent to its echo
  double first = 0;    // the last echo to the reply's start character
  double reply = 0;    // the start character to the last reply character
  double between = 0;  // the last reply character to the next REQUEST
  double own = 0;      // the program's own: each echo read to the next character written
  int reads = 0;
};

struct TraceLine {
  double t;
  std::string what;
};

std::vector<TraceLine> ReadTrace(const std::filesystem::path& path) {
  std::vector<TraceLine> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    TraceLine l;
    s >> l.t >> l.what;
    std::string first_word;  // of a note: the link writes notes of its own
    if (l.what == "NOTE" && s >> first_word) l.what += " " + first_word;
    lines.push_back(l);
  }
  return lines;
}

// Walks the reads: REQUEST, then pairs TX/RX, then the reply's RX lines, ATTEMPT, STATUS.
Stages Measure(const std::vector<TraceLine>& lines) {
  Stages st;
  double last_reply = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].what != "REQUEST") continue;
    if (last_reply >= 0) st.between += lines[i].t - last_reply;
    std::size_t j = i + 1;
    if (j >= lines.size() || lines[j].what != "TX") continue;
    st.quiet += lines[j].t - lines[i].t;
    double last_echo = 0;
    int sent = 0;
    while (j + 1 < lines.size() && lines[j].what == "TX" && lines[j + 1].what == "RX") {
      st.echoes += lines[j + 1].t - lines[j].t;
      if (sent > 0) st.own += lines[j].t - last_echo;
      last_echo = lines[j + 1].t;
      j += 2;
      ++sent;
    }
    if (sent != kRequestChars) continue;
    const std::size_t start = j;
    while (j < lines.size() && lines[j].what == "RX") ++j;
    if (j - start != kReplyChars) continue;
    st.first += lines[start].t - last_echo;
    st.reply += lines[j - 1].t - lines[start].t;
    last_reply = lines[j - 1].t;
    ++st.reads;
  }
  return st;
}

std::vector<std::uint8_t> PatternedImage(unsigned seed) {
  std::vector<std::uint8_t> image(2560);
  std::mt19937 rng(seed);
  for (auto& b : image) b = static_cast<std::uint8_t>(rng());
  return image;
}

struct Result {
  bool ok = false;
  double read_ratio = 0;
  double program_ratio = 0;
  double read_seconds = 0;
  double program_seconds = 0;
};

double FloorSeconds(int blocks, int chars, std::chrono::milliseconds idle) {
  return blocks * (chars * CharacterSeconds(zn::link::kFastRate) + Seconds(idle).count() +
                   Seconds(kTurnaround).count());
}

void PrintStages(const std::filesystem::path& trace_path) {
  std::vector<TraceLine> lines = ReadTrace(trace_path);
  // The reads are the lines between the notes "reads" and "end".
  std::size_t from = 0;
  while (from < lines.size() && lines[from].what != "NOTE reads") ++from;
  std::size_t to = from + 1;
  while (to < lines.size() && lines[to].what != "NOTE end") ++to;
  to = std::min(to, lines.size());
  const Stages st = Measure({lines.begin() + static_cast<std::ptrdiff_t>(from),
                             lines.begin() + static_cast<std::ptrdiff_t>(to)});
  const double n = st.reads > 0 ? st.reads : 1;
  const auto ms = [](double sec) { return sec * 1000.0; };
  const double ch = CharacterSeconds(zn::link::kFastRate);
  std::printf("  per read (%d traced), measured against its floor:\n", st.reads);
  std::printf("    quiet-line wait      %7.3f ms  (floor %.3f)\n", ms(st.quiet / n),
              ms(Seconds(zn::link::kDefaultIdle).count()));
  std::printf("    13 echoed characters %7.3f ms  (floor %.3f)\n", ms(st.echoes / n),
              ms(kRequestChars * ch));
  std::printf("    turnaround + start   %7.3f ms  (floor %.3f)\n", ms(st.first / n),
              ms(Seconds(kTurnaround).count() + ch));
  std::printf("    30 reply characters  %7.3f ms  (floor %.3f)\n", ms(st.reply / n),
              ms((kReplyChars - 1) * ch));
  std::printf("    between reads        %7.3f ms  (floor 0)\n", ms(st.between / n));
  std::printf("    the program's own time from an echo to the next character: %.1f us\n",
              1000 * ms(st.own / (n * (kRequestChars - 1))));
}

// zn410-radiosim with the case's adapter on a pseudo-terminal, and the real serial code on its
// other side: a connection is open once `link` is set.
class BusUnderTest {
 public:
  BusUnderTest(const std::string& radiosim, const std::filesystem::path& dir, int latency_ms,
               const std::filesystem::path& image, bool traced) {
    std::string error;
    auto started = zn::radiosim::RadiosimProcess::Start(
        radiosim,
        {"--image", image.string(), "--turnaround", "3", "--adapter-latency",
         std::to_string(latency_ms), "--busy-poll", "--dump", (dir / "dump.img").string()},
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
  zn::link::BusLink* Open(std::optional<int> window) {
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

// Reads `c.blocks` blocks of the radio's image, then programs as many blocks of another image,
// over a radiosim with the case's adapter; the first case's CPU time is checked.
Result RunCase(const std::string& radiosim, const std::filesystem::path& dir, const Case& c,
               bool first) {
  Result r;
  const auto image = PatternedImage(320);
  const auto programmed = PatternedImage(410);
  zn::platform::FileIo().WriteWhole(dir / "radio.img", image);
  BusUnderTest bus(radiosim, dir, c.latency_ms, dir / "radio.img", false);
  zn::link::BusLink* link = bus.Open(c.window);
  if (link == nullptr) return r;

  std::vector<std::uint8_t> read(image.size());
  auto t0 = std::chrono::steady_clock::now();
  const std::clock_t c0 = std::clock();
  if (!ReadBlocks(*link, read, c.blocks)) return r;
  const std::clock_t c1 = std::clock();
  r.read_seconds = Seconds(std::chrono::steady_clock::now() - t0).count();
  const bool same_read = std::equal(read.begin(), read.begin() + c.blocks * 8, image.begin());

  // Programming runs on a connection of its own, at its quiet time, as the program does it.
  link->CloseConnection(zn::link::CloseForm::kRead);
  link->OpenConnection();
  const std::chrono::milliseconds write_idle = link->settings().idle;
  t0 = std::chrono::steady_clock::now();
  if (!WriteBlocks(*link, programmed, c.blocks)) return r;
  r.program_seconds = Seconds(std::chrono::steady_clock::now() - t0).count();
  link->CloseConnection(zn::link::CloseForm::kProgram);
  bus.Stop();
  const auto dumped = zn::platform::FileIo().ReadPrefix(dir / "dump.img", image.size() + 1);
  const bool same_written =
      dumped.error == 0 && dumped.bytes.size() == image.size() &&
      std::equal(programmed.begin(), programmed.begin() + c.blocks * 8, dumped.bytes.begin());

  r.read_ratio =
      r.read_seconds / FloorSeconds(c.blocks, kRequestChars + kReplyChars, zn::link::kDefaultIdle);
  r.program_ratio =
      r.program_seconds / FloorSeconds(c.blocks, kWriteRequestChars + kWriteReplyChars, write_idle);
  r.ok = same_read && same_written;
  if (!same_read) std::fprintf(stderr, "zn410-bus-speed: the bytes read differ\n");
  if (!same_written) std::fprintf(stderr, "zn410-bus-speed: the bytes programmed differ\n");
  if (first) {
    const double cpu = static_cast<double>(c1 - c0) / CLOCKS_PER_SEC;
    std::printf("program CPU while reading %.3f s: %.2f%% of the elapsed time (limit %.0f%%)\n",
                cpu, 100 * cpu / r.read_seconds, 100 * kCpuLimit);
    if (cpu >= kCpuLimit * r.read_seconds) r.ok = false;
  }
  return r;
}

// Where the time of a read goes, from a bus trace of reads with one character in flight. Apart
// from the measured cases: writing the trace costs the program a few microseconds a character.
bool TraceStages(const std::string& radiosim, const std::filesystem::path& dir) {
  const auto image = PatternedImage(320);
  zn::platform::FileIo().WriteWhole(dir / "radio.img", image);
  BusUnderTest bus(radiosim, dir, 0, dir / "radio.img", true);
  zn::link::BusLink* link = bus.Open(1);
  if (link == nullptr) return false;
  bus.trace()->Note("reads");
  std::vector<std::uint8_t> read(image.size());
  const bool ok = ReadBlocks(*link, read, kFewerBlocks);
  bus.trace()->Note("end");
  bus.Stop();
  if (ok) PrintStages(dir / "bus.trace");
  return ok;
}

// `only`: the one case to run (its number from 0), for looking at one case alone.
int Run(const std::string& radiosim, std::optional<std::size_t> only) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("zn410-bus-speed-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::printf("codeplug reads and programs in blocks of 8 bytes at %u bit/s over zn410-radiosim\n",
              zn::link::kFastRate);
  std::vector<std::string> table;
  bool ok = true;
  for (const Case& c : kCases) {
    if (only && &c != &kCases[*only]) continue;
    const Result r = RunCase(radiosim, dir, c, &c == &kCases[0]);
    const bool within = r.ok && (c.read_limit == 0 || r.read_ratio <= c.read_limit) &&
                        (c.program_limit == 0 || r.program_ratio <= c.program_limit);
    ok = ok && within;
    char limits[64] = "";
    if (c.read_limit != 0) {
      std::snprintf(limits, sizeof limits, " (limits %.2f, %.2f)", c.read_limit, c.program_limit);
    }
    const std::string window = c.window ? std::to_string(*c.window) : "not set";
    char row[200];
    std::snprintf(row, sizeof row,
                  "  adapter %2d ms, window %7s, %3d blocks: read %.4f (%.2f s), program %.4f "
                  "(%.2f s) of the floor%s%s",
                  c.latency_ms, window.c_str(), c.blocks, r.read_ratio, r.read_seconds,
                  r.program_ratio, r.program_seconds, limits, within ? "" : "  FAILED");
    table.push_back(row);
    std::printf("%s\n", row);
    std::fflush(stdout);
  }
  if (!only) ok = TraceStages(radiosim, dir) && ok;
  std::printf("summary:\n");
  for (const auto& row : table) std::printf("%s\n", row.c_str());
  std::filesystem::remove_all(dir);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t cases = std::size(kCases);
  const std::optional<std::size_t> only =
      argc == 3 ? std::optional<std::size_t>(std::strtoul(argv[2], nullptr, 10)) : std::nullopt;
  if ((argc != 2 && argc != 3) || (only && *only >= cases)) {
    std::fprintf(stderr, "usage: zn410-bus-speed PATH-OF-zn410-radiosim [CASE 0..%zu]\n",
                 cases - 1);
    return 2;
  }
  return Run(argv[1], only);
}
