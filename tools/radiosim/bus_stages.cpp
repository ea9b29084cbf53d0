#include "tools/radiosim/bus_stages.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/arrival_wait.h"
#include "platform/file_io.h"
#include "sim/sim_line.h"
#include "tools/radiosim/bus_floor.h"

namespace zn::radiosim {
namespace {

using Seconds = std::chrono::duration<double>;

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

// A trace of many reads is a few hundred kilobytes.
constexpr std::size_t kLargestTrace = std::size_t{64} << 20;

std::vector<TraceLine> ReadTrace(const std::filesystem::path& path) {
  std::vector<TraceLine> lines;
  const platform::ReadResult read = platform::FileIo().ReadPrefix(path, kLargestTrace);
  std::istringstream in(std::string(read.bytes.begin(), read.bytes.end()));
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
    if (sent != kBlockRead.request_characters) continue;
    const std::size_t start = j;
    while (j < lines.size() && lines[j].what == "RX") ++j;
    if (static_cast<int>(j - start) != kBlockRead.reply_characters) continue;
    st.first += lines[start].t - last_echo;
    st.reply += lines[j - 1].t - lines[start].t;
    last_reply = lines[j - 1].t;
    ++st.reads;
  }
  return st;
}

}  // namespace

void PrintReadStages(const std::filesystem::path& trace) {
  std::vector<TraceLine> lines = ReadTrace(trace);
  std::size_t from = 0;
  while (from < lines.size() && lines[from].what != "NOTE reads") ++from;
  std::size_t to = from + 1;
  while (to < lines.size() && lines[to].what != "NOTE end") ++to;
  to = std::min(to, lines.size());
  const Stages st = Measure({lines.begin() + static_cast<std::ptrdiff_t>(from),
                             lines.begin() + static_cast<std::ptrdiff_t>(to)});
  const double n = st.reads > 0 ? st.reads : 1;
  const auto ms = [](double sec) { return sec * 1000.0; };
  const double ch = Seconds(platform::CharacterTime(kBlockRead.rate)).count();
  const int sent = kBlockRead.request_characters;
  const int replied = kBlockRead.reply_characters;
  std::printf("  per read (%d traced), measured against its floor:\n", st.reads);
  std::printf("    quiet-line wait      %7.3f ms  (floor %.3f)\n", ms(st.quiet / n),
              ms(Seconds(kBlockRead.idle).count()));
  std::printf("    %d echoed characters %7.3f ms  (floor %.3f)\n", sent, ms(st.echoes / n),
              ms(sent * ch));
  std::printf("    turnaround + start   %7.3f ms  (floor %.3f)\n", ms(st.first / n),
              ms(Seconds(sim::kDefaultTurnaround).count() + ch));
  std::printf("    %d reply characters  %7.3f ms  (floor %.3f)\n", replied - 1, ms(st.reply / n),
              ms((replied - 1) * ch));
  std::printf("    between reads        %7.3f ms  (floor 0)\n", ms(st.between / n));
  std::printf("    the program's own time from an echo to the next character: %.1f us\n",
              1000 * ms(st.own / (n * (sent - 1))));
}

}  // namespace zn::radiosim
