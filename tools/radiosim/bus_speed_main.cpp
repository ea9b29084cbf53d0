// zn410-bus-speed: measures codeplug-block reads over zn410-radiosim on a pseudo-terminal, with
// the real serial device and real line timing: 320 reads of 8 bytes at 7680 bit/s against the
// protocol's own floor (frame characters x 10 bits / rate, the quiet time and the radio's
// turnaround), the program's CPU time against the elapsed time, and, from a bus trace, where the
// time above the floor goes. Exits 1 when a read fails or a limit is missed.
//
// usage: zn410-bus-speed PATH-OF-zn410-radiosim
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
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

constexpr int kBlocks = 320;
constexpr double kRatioLimit = 1.10;
constexpr double kCpuLimit = 0.05;
constexpr std::chrono::milliseconds kTurnaround{3};
// A read of 8 bytes: 13 request characters, 1 + 2 x (5 + 9 + 1) = 31 reply characters.
constexpr int kRequestChars = 13;
constexpr int kReplyChars = 31;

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

std::vector<std::uint8_t> PatternedImage() {
  std::vector<std::uint8_t> image(2560);
  std::mt19937 rng(320);
  for (auto& b : image) b = static_cast<std::uint8_t>(rng());
  return image;
}

int Run(const std::string& radiosim) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("zn410-bus-speed-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto image = PatternedImage();
  zn::platform::FileIo().WriteWhole(dir / "radio.img", image);

  std::string error;
  auto sim = zn::radiosim::RadiosimProcess::Start(
      radiosim, {"--image", (dir / "radio.img").string(), "--turnaround", "3"}, 5s, error);
  if (!sim) {
    std::fprintf(stderr, "zn410-bus-speed: %s\n", error.c_str());
    return 1;
  }
  zn::platform::SystemClock clock;
  zn::link::SerialPortSettings settings;
  const std::string device = sim->device();
  settings.lookup = [device](std::string_view name) -> std::optional<std::string> {
    if (name == "ZN410_COM1") return device;
    return std::nullopt;
  };
  settings.lock_dirs = {dir.string()};
  zn::link::SerialPort port(clock, settings);
  port.Enumerate();
  if (port.DetectAndOpen(1) != 1) {
    std::fprintf(stderr, "zn410-bus-speed: %s\n", port.last_error().c_str());
    return 1;
  }
  auto trace = zn::link::BusTrace::Open(dir / "bus.trace", clock);
  zn::link::LinkHost host;
  zn::link::BusLink link(port, clock, host, trace.get());
  if (link.OpenConnection() != zn::link::BusStatus::kOk) {
    std::fprintf(stderr, "zn410-bus-speed: the radio did not answer (%d)\n",
                 zn::link::StatusNumber(link.status()));
    return 1;
  }
  trace->Note("reads");

  std::vector<std::uint8_t> read(image.size());
  const auto t0 = std::chrono::steady_clock::now();
  const std::clock_t c0 = std::clock();
  for (int block = 0; block < kBlocks; ++block) {
    if (link.ReadCodeplugBlock(block * 8, std::span(read).subspan(block * 8, 8)) !=
        zn::link::BusStatus::kOk) {
      std::fprintf(stderr, "zn410-bus-speed: block %d failed with %d\n", block + 1,
                   zn::link::StatusNumber(link.status()));
      return 1;
    }
  }
  const std::clock_t c1 = std::clock();
  const double elapsed = Seconds(std::chrono::steady_clock::now() - t0).count();
  link.CloseConnection(zn::link::CloseForm::kRead);
  trace.reset();
  sim->Stop();

  const double cpu = static_cast<double>(c1 - c0) / CLOCKS_PER_SEC;
  const double ch = CharacterSeconds(zn::link::kFastRate);
  const double idle = Seconds(zn::link::kDefaultIdle).count();
  const double turnaround = Seconds(kTurnaround).count();
  const double floor = kBlocks * ((kRequestChars + kReplyChars) * ch + idle + turnaround);
  const double ratio = elapsed / floor;
  const bool same = read == image;

  std::vector<TraceLine> lines = ReadTrace(dir / "bus.trace");
  std::size_t from = 0;
  while (from < lines.size() && lines[from].what != "NOTE") ++from;
  const Stages st = Measure({lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()});
  const double n = st.reads > 0 ? st.reads : 1;
  const auto ms = [](double s) { return s * 1000.0; };

  std::printf("%d codeplug-block reads of 8 bytes at %u bit/s over zn410-radiosim (%s)\n", kBlocks,
              zn::link::kFastRate, device.c_str());
  std::printf("  elapsed %.3f s, protocol floor %.3f s: %.4f of the floor (limit %.2f)\n", elapsed,
              floor, ratio, kRatioLimit);
  std::printf("  program CPU %.3f s: %.2f%% of the elapsed time (limit %.0f%%)\n", cpu,
              100 * cpu / elapsed, 100 * kCpuLimit);
  std::printf("  bytes read %s the radio's image\n", same ? "equal" : "DIFFER FROM");
  std::printf("  per read (%d traced), measured against its floor:\n", st.reads);
  std::printf("    quiet-line wait      %7.3f ms  (floor %.3f)\n", ms(st.quiet / n), ms(idle));
  std::printf("    13 echoed characters %7.3f ms  (floor %.3f)\n", ms(st.echoes / n),
              ms(kRequestChars * ch));
  std::printf("    turnaround + start   %7.3f ms  (floor %.3f)\n", ms(st.first / n),
              ms(turnaround + ch));
  std::printf("    30 reply characters  %7.3f ms  (floor %.3f)\n", ms(st.reply / n),
              ms((kReplyChars - 1) * ch));
  std::printf("    between reads        %7.3f ms  (floor 0)\n", ms(st.between / n));
  std::filesystem::remove_all(dir);
  return same && ratio <= kRatioLimit && cpu < kCpuLimit * elapsed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zn410-bus-speed PATH-OF-zn410-radiosim\n");
    return 2;
  }
  return Run(argv[1]);
}
