// When a serial read polls and when it sleeps: polling only around the moment an echo is due
// and just before the deadline, sleeping through the rest.
#include "platform/arrival_wait.h"

#include <gtest/gtest.h>

#include <optional>

namespace zn::platform {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

const TimePoint kT0{};

struct PlanCase {
  const char* what;
  microseconds now;
  microseconds deadline;
  std::optional<microseconds> due;
  bool poll;
  microseconds sleep_until;  // when not polling
};

TEST(PlanWaitTest, PollsOnlyAroundTheEchoAndBeforeTheDeadline) {
  const microseconds lead = kPollLead;
  const microseconds tail = kPollTail;
  const PlanCase cases[] = {
      {"nothing due: sleep to just before the deadline", microseconds(0), milliseconds(25),
       std::nullopt, false, milliseconds(25) - lead},
      {"the deadline is near", milliseconds(25) - lead, milliseconds(25), std::nullopt, true, {}},
      {"an echo due later: sleep to just before it", microseconds(0), milliseconds(26),
       microseconds(1302), false, microseconds(1302) - lead},
      {"the echo is nearly due",
       microseconds(1302) - lead,
       milliseconds(26),
       microseconds(1302),
       true,
       {}},
      {"the echo is late, still within the tail",
       microseconds(1302) + tail - microseconds(1),
       milliseconds(26),
       microseconds(1302),
       true,
       {}},
      {"the echo is later than the tail: sleep again", microseconds(1302) + tail, milliseconds(26),
       microseconds(1302), false, milliseconds(26) - lead},
      {"an echo due after the deadline changes nothing", microseconds(0), milliseconds(1),
       milliseconds(2), false, milliseconds(1) - lead},
  };
  for (const PlanCase& c : cases) {
    const std::optional<TimePoint> due =
        c.due ? std::optional<TimePoint>(kT0 + *c.due) : std::nullopt;
    const WaitStep step = PlanWait(kT0 + c.now, kT0 + c.deadline, due);
    EXPECT_EQ(step.poll, c.poll) << c.what;
    if (!c.poll) {
      EXPECT_EQ(step.sleep_until, kT0 + c.sleep_until) << c.what;
    }
  }
}

TEST(TransmitLineTest, CharactersQueueBehindEachOtherAndTheEchoIsDueAtTheLastEnd) {
  const microseconds ch{1302};
  TransmitLine line;
  EXPECT_FALSE(line.EchoDue(kT0)) << "nothing written yet";
  line.Wrote(kT0, ch);
  EXPECT_EQ(line.EchoDue(kT0), kT0 + ch);
  // Handed over while the first is still going out: it follows it.
  line.Wrote(kT0 + microseconds(10), ch);
  EXPECT_EQ(line.EchoDue(kT0 + microseconds(10)), kT0 + 2 * ch);
  // Nothing more is polled for once the tail after the last end has passed.
  EXPECT_TRUE(line.EchoDue(kT0 + 2 * ch + kPollTail - microseconds(1)));
  EXPECT_FALSE(line.EchoDue(kT0 + 2 * ch + kPollTail));
  // After a quiet line a character starts when it is written.
  line.Wrote(kT0 + milliseconds(30), ch);
  EXPECT_EQ(line.EchoDue(kT0 + milliseconds(30)), kT0 + milliseconds(30) + ch);
}

}  // namespace
}  // namespace zn::platform
