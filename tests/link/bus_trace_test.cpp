// The bus trace: what a support engineer reads after a run with ZN410_TRACE set.
#include "link/bus_trace.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "link/frame/radio_command.h"
#include "sim_link_fixture.h"
#include "support/paths.h"

namespace zn::testing {
namespace {

using link::BusStatus;
using sim::FaultKind;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class BusTraceTest : public SimLinkTest {
 protected:
  // Declared before path because members are initialized in declaration order and path is built
  // from dir.
  TempDir dir;
  std::filesystem::path path = dir / "bus.trace";
};

TEST_F(BusTraceTest, RecordsCharactersLineSettingsRequestsAndStatuses) {
  auto trace = link::BusTrace::Open(path, clock);
  ASSERT_TRUE(trace);
  link::BusLink traced{port, clock, host, trace.get()};
  traced.NormalSpeed();
  // Spoils one character of the first reply, so the request needs two attempts: the trace must
  // show attempt 1 ending in status 1, attempt 2 in 0.
  Inject({FaultKind::kReplyParityError, 3});
  ASSERT_EQ(traced.AccessRadio(), BusStatus::kOk);
  // Ends the trace before its file is read. The link still holds the raw pointer, so it must send
  // nothing after this.
  trace.reset();

  const std::string text = ReadAll(path);
  // Searching backwards from position 0 can match only there, so the header must open the file.
  EXPECT_EQ(text.rfind("# zn410 bus trace opened 2026-12-22 09:30:00\n", 0), 0u) << text;
  for (const char* line :
       {"LINE 952 bit/s 7E1\n", "REQUEST command 0021 length 0 address 0000", "TX 04 .\n",
        "RX 04 .\n", "TX 3D =\n", "RX 1C .\n", "parity-error\n", "ATTEMPT 1 status 1\n",
        "ATTEMPT 2 status 0\n", "STATUS 0 exchange\n", "STATUS 0 request\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  // Every record carries its time: seconds and microseconds since the trace was opened.
  std::istringstream lines(text);
  std::string l;
  // The first call takes the header line, the second overwrites it with the first record.
  std::getline(lines, l);
  std::getline(lines, l);
  EXPECT_EQ(l, "     0.000000 LINE 952 bit/s 7E1");
}

TEST_F(BusTraceTest, AppendsAcrossRuns) {
  // Each temporary trace is destroyed at the end of its statement, so the first is gone before the
  // second opens the same file.
  link::BusTrace::Open(path, clock)->Note("first");
  link::BusTrace::Open(path, clock)->Note("second");
  const std::string text = ReadAll(path);
  EXPECT_LT(text.find("NOTE first"), text.find("NOTE second"));
}

TEST_F(BusTraceTest, FollowsZn410Trace) {
  const auto lookup_of = [](std::optional<std::string> value) {
    // Captures the value by copy, since the returned lambda outlives the parameter.
    return [value](std::string_view name) -> std::optional<std::string> {
      return name == "ZN410_TRACE" ? value : std::nullopt;
    };
  };
  EXPECT_FALSE(link::BusTrace::FromEnvironment(clock, lookup_of(std::nullopt)));
  EXPECT_FALSE(link::BusTrace::FromEnvironment(clock, lookup_of("   ")));
  EXPECT_FALSE(link::BusTrace::FromEnvironment(clock, lookup_of((dir / "no/such/dir").string())));
  // The blanks around the path must be trimmed: the next check looks for the file under the bare
  // name.
  EXPECT_TRUE(link::BusTrace::FromEnvironment(clock, lookup_of(" " + path.string() + " ")));
  EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace zn::testing
