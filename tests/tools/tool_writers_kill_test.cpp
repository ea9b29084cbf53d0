// The companion programs' output files when the program is killed at a random point of its run:
// helpc's help file and `zn410-codeplug import`'s image are always the old file or the whole new
// one, and what a reader finds there reads whole (the help file by the program's help reader,
// the image by the codec).
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codeplug/codeplug_codec.h"
#include "shell/help_file.h"
#include "support/kill_rounds.h"
#include "support/paths.h"

namespace zn::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that is missing or cannot be opened reads as no bytes, so in KillRuns a missing output
// matches neither version and fails the round.
Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed when the statement ends, before any
// program started later reads the file.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// False for a nonzero exit code and equally for death by a signal.
bool RunToEnd(const std::vector<std::string>& argv) {
  const int status = WaitFor(SpawnProgram(argv));
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A whole run of `argv`, in microseconds of real time.
long RunTime(const std::vector<std::string>& argv) {
  // The time includes starting the process, as does the span in which KillRuns picks its kill
  // points.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(RunToEnd(argv));
  return static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count());
}

struct KillTally {
  int rounds = 0;
  int killed = 0;
  int temporaries = 0;
};

// Runs version `round % 2` of the writer, kills it somewhere in its run (or just after), and
// hands the output to `check`, which returns which version it holds (-1: neither).
template <typename Check>
KillTally KillRuns(const std::vector<std::string> (&versions)[2], const Bytes (&outputs)[2],
                   const std::filesystem::path& output, Check check) {
  // The longer run sets the span, so delays reach the end of either version. These complete runs
  // also leave a whole file at `output` before the first kill, so a very early kill still has an
  // old file to find.
  const long whole = std::max(RunTime(versions[0]), RunTime(versions[1]));
  std::mt19937 rng(410);
  KillTally tally;
  tally.rounds = KillRounds(200);
  for (int round = 0; round < tally.rounds; ++round) {
    // The versions alternate, so a run that gets as far as its output usually replaces the other
    // version's bytes, and a mixture of the two would show.
    const pid_t child = SpawnProgram(versions[round % 2]);
    // With a measured run of 8000 microseconds the delay lies between 0 and 9999, so about one
    // round in five waits longer than the measured run.
    const auto delay = std::chrono::microseconds(rng() % static_cast<unsigned>(whole + whole / 4));
    tally.killed += KillAfter(child, delay) ? 1 : 0;
    const Bytes now = ReadAll(output);
    // The comparison covers every byte, so a truncated file or a mixture gives -1. It can only
    // tell the versions apart because the callers assert that the two outputs differ.
    const int version = now == outputs[0] ? 0 : now == outputs[1] ? 1 : -1;
    EXPECT_NE(version, -1) << "round " << round << ": " << now.size() << " bytes, neither version";
    // Later rounds would start from this broken file and say nothing about the writer, so the
    // first failure ends the loop.
    if (version == -1) break;
    EXPECT_TRUE(check(now)) << "round " << round;
    // Clearing leftovers in each round keeps one temporary from being counted again in the next.
    tally.temporaries += RemoveTemporaries(output);
  }
  return tally;
}

TEST(ToolWritersKillTest, HelpCompilerKilledAtAnyPointLeavesAWholeHelpFile) {
  TempDir dir;
  std::vector<std::string> sources;
  // The directory gives its entries in no fixed order. They are collected once and the same list
  // serves every run, so the expected bytes and the later outputs come from the same order of
  // sources.
  for (const auto& entry : std::filesystem::directory_iterator(SourceDir() / "data" / "help")) {
    if (entry.path().string().ends_with(".hlp.txt")) sources.push_back(entry.path().string());
  }
  ASSERT_FALSE(sources.empty());
  const auto extra = dir / "extra.hlp.txt";
  WriteText(extra, "@topic 64999 KILL TEST\nA topic only the second version has.\n");
  const auto output = dir / "ZN410.HLP";
  std::vector<std::string> versions[2];
  for (int v = 0; v < 2; ++v) {
    versions[v] = {ZN_HELPC_PROGRAM, "-o", output.string()};
    versions[v].insert(versions[v].end(), sources.begin(), sources.end());
    if (v == 1) versions[v].push_back(extra.string());
  }
  Bytes outputs[2];
  // These undisturbed runs supply the reference bytes that every killed run is compared with.
  for (int v = 0; v < 2; ++v) {
    ASSERT_TRUE(RunToEnd(versions[v]));
    outputs[v] = ReadAll(output);
  }
  ASSERT_NE(outputs[0], outputs[1]);
  // Finding topic 1000 shows that the reader can look a topic up, beyond accepting the file as a
  // whole.
  const KillTally tally = KillRuns(versions, outputs, output, [](const Bytes& bytes) {
    const auto file = shell::HelpFile::FromBytes(bytes);
    return file.has_value() && file->Find(1000).has_value();
  });
  std::printf(
      "helpc: %d runs, %d killed before they ended; the help file was always one whole "
      "version; %d temporary files left behind\n",
      tally.rounds, tally.killed, tally.temporaries);
}

TEST(ToolWritersKillTest, ImportKilledAtAnyPointLeavesAWholeImage) {
  TempDir dir;
  const auto image = dir / "radio.dat";
  // This image is the base for both imports. They write to another file through -o, so every round
  // starts from the same input.
  ASSERT_TRUE(RunToEnd({ZN_CODEPLUG_TOOL, "new", "--model", "V67QRN5SC6_W", "--range", "6",
                        "--serial", "776ABCD123", "-o", image.string()}));
  const auto exported = dir / "modes.csv";
  ASSERT_TRUE(
      RunToEnd({ZN_CODEPLUG_TOOL, "export", "--csv", image.string(), "-o", exported.string()}));
  const Bytes csv = ReadAll(exported);
  // The second version: mode 2 on another frequency.
  std::string changed(csv.begin(), csv.end());
  // The newline before "2," ties the match to the start of a row, so 12 or a 2 in a later column
  // does not count. If no such row exists, the next search starts at npos and fails too, so one
  // assertion covers both searches.
  const std::size_t mode2 = changed.find("\n2,");
  const std::size_t frequency = changed.find("144.000000", mode2);
  ASSERT_NE(frequency, std::string::npos) << changed;
  // Both texts are ten characters long, so only the digits of this one field change.
  changed.replace(frequency, 10, "145.500000");
  const auto csv_b = dir / "modes_b.csv";
  WriteText(csv_b, changed);
  const auto output = dir / "new.dat";
  const std::vector<std::string> versions[2] = {
      {ZN_CODEPLUG_TOOL, "import", "--csv", exported.string(), "--into", image.string(), "-o",
       output.string()},
      {ZN_CODEPLUG_TOOL, "import", "--csv", csv_b.string(), "--into", image.string(), "-o",
       output.string()},
  };
  Bytes outputs[2];
  for (int v = 0; v < 2; ++v) {
    ASSERT_TRUE(RunToEnd(versions[v])) << "version " << v;
    outputs[v] = ReadAll(output);
    ASSERT_EQ(outputs[v].size(), codeplug::kImageSize);
  }
  ASSERT_NE(outputs[0], outputs[1]) << "the second CSV must change the image";
  // The copy does not check the length itself. KillRuns calls this only for bytes equal to one of
  // the outputs, whose size was asserted above.
  const KillTally tally = KillRuns(versions, outputs, output, [](const Bytes& bytes) {
    codeplug::CodeplugImage decoded;
    std::copy(bytes.begin(), bytes.end(), decoded.raw.begin());
    return codeplug::DecodeCodeplug(decoded).code == 0;
  });
  std::printf(
      "zn410-codeplug import: %d runs, %d killed before they ended; the image was "
      "always one whole version; %d temporary files left behind\n",
      tally.rounds, tally.killed, tally.temporaries);
}

}  // namespace
}  // namespace zn::testing
