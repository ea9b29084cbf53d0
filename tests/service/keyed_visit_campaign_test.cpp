// Ten thousand keyed visits on the virtual clock: a random keyed screen, random keys (the value,
// the transmitter, help, print, program, boxes left open for minutes), the line going down at
// random for a while, and a random way out (the leaving keys, the end of the key script, a
// signal). Two promises are checked after every step (every screen shown, every key taken):
// - the radio has not been keyed for longer than 180 s plus the time its line was down in that
//   keying plus one retry interval (and what a de-key takes on a line that is up again);
// - whenever the radio is keyed, the screen says TRANSMITTER ON or the visit is retrying.
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "keyed_screens.h"
#include "platform/exit_notice.h"
#include "platform/signals.h"
#include "platform/terminated.h"
#include "service/keyed_visit.h"
#include "service_fixture.h"

namespace zn::testing {
namespace {

using namespace std::chrono_literals;
using platform::Duration;
using platform::TimePoint;

constexpr int kVisits = 10000;
// A de-key retried from a new connection, on a line that is up again.
constexpr auto kDekeySlack = 2500ms;

struct Window {
  TimePoint from;
  TimePoint to;
};

struct Figures {
  int visits = 0;
  int keyings = 0;
  int line_downs = 0;
  int deadlines = 0;   // box 14 shown
  int retried = 0;     // visits in which a de-key failed and was tried again
  int terminated = 0;  // visits ended by a signal or the end of the key script
  int still_keyed_at_end = 0;
  int steps = 0;
  double longest_keyed_s = 0;
  double worst_excess_s = -1e9;  // keyed time less 180 s and the line's down time
  int broken_limit = 0;
  int unseen_keyed = 0;
};

class KeyedVisitCampaign : public ServiceTest {
 protected:
  KeyedVisitCampaign() {
    platform::InstallTerminationHandlers();
    rs.print.destination = "/dev/null";  // F5 prints the screen thousands of times
    display.WatchPresents([this](const platform::Screen&) { Step(); });
  }
  ~KeyedVisitCampaign() override {
    platform::ClearTerminationRequest();
    platform::WriteExitNotices();
  }

  int Pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

  // The line's down time within [from, to].
  Duration DownWithin(TimePoint from, TimePoint to) const {
    Duration down{};
    for (const Window& w : downs) {
      const TimePoint a = std::max(from, w.from);
      const TimePoint b = std::min(to, w.to);
      if (b > a) down += b - a;
    }
    return down;
  }

  bool ShowsKeyed() const { return Screen().find("TRANSMITTER ON") != std::string::npos; }
  bool Retrying() const {
    const auto* visit = dynamic_cast<const service::KeyedVisit*>(rs.keyed_watch);
    return visit != nullptr && visit->dekey_failing();
  }

  // One transmission, from its keying to `end` (now, while it lasts): within the limit?
  void CheckKeyed(TimePoint keyed_at, TimePoint end) {
    const Duration keyed = end - keyed_at;
    const Duration excess = keyed - service::kKeyUpLimit - DownWithin(keyed_at, end);
    figures.longest_keyed_s =
        std::max(figures.longest_keyed_s, std::chrono::duration<double>(keyed).count());
    figures.worst_excess_s =
        std::max(figures.worst_excess_s, std::chrono::duration<double>(excess).count());
    if (excess > service::kDekeyRetryInterval + kDekeySlack && ++figures.broken_limit < 5) {
      ADD_FAILURE() << "visit " << figures.visits << " keyed for "
                    << std::chrono::duration<double>(keyed).count() << " s";
    }
  }

  // The two promises, checked at every step: on every transmission that ended since the last
  // step (the radio's own limit among the ways it can end) and on the one still going.
  void Step() {
    ++figures.steps;
    if (Screen().find("Msg 14 line 1") != std::string::npos) box14 = true;
    if (Retrying()) retried = true;
    const auto& events = radio->transmitter_events();
    for (; checked + 1 < events.size(); ++checked) {
      if (events[checked].change != sim::TransmitterChange::kKeyedByPtt) continue;
      CheckKeyed(events[checked].at, events[checked + 1].at);
    }
    if (!radio->keyed() || events.empty()) return;
    CheckKeyed(events.back().at, clock.Now());
    if (!ShowsKeyed() && !Retrying() && ++figures.unseen_keyed < 5) {
      ADD_FAILURE() << "visit " << figures.visits << ": keyed behind\n" << Screen();
    }
  }

  // The line goes down for up to half a minute: at once (so the next de-key meets it), across
  // the deadline of the keying in progress, or at any time of the coming minutes.
  void LineDown(bool at_deadline = false) {
    const int when = at_deadline ? 4 : Pick(10);
    const auto anytime = std::chrono::milliseconds(Pick(200000));
    const auto soon = std::chrono::milliseconds(Pick(3000));
    const auto deadline = std::chrono::milliseconds(177000 + Pick(5000));
    const auto lasts = std::chrono::milliseconds(500 + Pick(at_deadline ? 60000 : 30000));
    keys.Then([this, when, anytime, soon, deadline, lasts] {
      const TimePoint now = clock.Now();
      TimePoint from = now + (when < 4 ? soon : anytime);
      const auto& events = radio->transmitter_events();
      if (when >= 4 && when < 8 && radio->keyed() && !events.empty()) {
        from = std::max(now, events.back().at + deadline);
      }
      line->Inject({.kind = sim::FaultKind::kBusyLine, .duration = lasts}, from);
      downs.push_back({from, from + lasts});
      ++figures.line_downs;
    });
  }

  void RandomStep() {
    static constexpr platform::BiosKey kKeys[] = {kF6,
                                                  kF6,
                                                  kF6,
                                                  kUp,
                                                  kUp,
                                                  kUp,
                                                  platform::Extended(platform::scan::kDown),
                                                  kF1,
                                                  platform::FunctionKey(5),
                                                  kF8,
                                                  kF2,
                                                  kF10,
                                                  platform::kKeyEsc,
                                                  platform::kKeyEnter,
                                                  platform::kKeyTab};
    const int what = Pick(100);
    if (what < 12) {
      LineDown();
    } else if (what < 20) {
      keys.Wait(std::chrono::milliseconds(Pick(200000)));  // a box or a field left for a while
    } else if (what < 23) {
      keys.TypeAhead(kKeys[Pick(std::size(kKeys))]);
    } else {
      keys.Press(kKeys[Pick(std::size(kKeys))]);
    }
    keys.Then([this] { Step(); });
  }

  void Visit() {
    ++figures.visits;
    line->ClearFaults();
    downs.clear();
    box14 = false;
    retried = false;
    radio->PowerCycle();
    radio->ClearRecords();
    PutBlock(TypicalBlock());
    clock.Advance(1s);
    const std::size_t events_before = radio->transmitter_events().size();
    checked = events_before;
    const ScreenCase& screen = kScreens[Pick(std::size(kScreens))];
    for (const platform::BiosKey k : screen.before) keys.Press(k);
    keys.Press(kF6);
    if (Pick(2) == 0) {
      // Left keyed with a box or a field open for minutes, the line failing about the deadline.
      LineDown(true);
      keys.Wait(std::chrono::seconds(170 + Pick(300)));
    }
    const int steps = 5 + Pick(30);
    for (int i = 0; i < steps; ++i) RandomStep();
    if (Pick(10) == 0) {
      keys.Then([this] { raise(Pick(2) == 0 ? SIGTERM : SIGHUP); });
      keys.Press(kUp);
    } else if (Pick(4) != 0) {
      // The leaving keys, as a person presses them until the screen is gone.
      for (int i = 0; i < 6; ++i) {
        keys.Wait(std::chrono::seconds(Pick(40)));
        keys.Press(i % 2 == 0 ? kF10 : kF2);
      }
    }  // else the key script runs out: the program ends there
    try {
      screen.run(rs, service_radio);
    } catch (const platform::Terminated&) {
      ++figures.terminated;
    }
    keys.Clear();
    platform::ClearTerminationRequest();
    Step();
    const auto& events = radio->transmitter_events();
    figures.keyings += static_cast<int>(
        std::count_if(events.begin() + static_cast<std::ptrdiff_t>(events_before), events.end(),
                      [](auto& e) { return e.change == sim::TransmitterChange::kKeyedByPtt; }));
    if (box14) ++figures.deadlines;
    if (retried) ++figures.retried;
    if (radio->keyed()) ++figures.still_keyed_at_end;
    rs.keyed_watch = nullptr;
    rs.kept_keys.clear();
  }

  std::mt19937 rng{410};
  std::vector<Window> downs;
  bool box14 = false;
  bool retried = false;
  std::size_t checked = 0;  // transmitter events whose transmission was checked
  Figures figures;
};

TEST_F(KeyedVisitCampaign, NoRadioTransmitsPastItsLimitOrUnseen) {
  const auto line_start = clock.Now();
  for (int i = 0; i < kVisits && !HasFatalFailure(); ++i) Visit();
  std::printf(
      "%d keyed visits, %d keyings, %d line-down windows, %d deadlines (box 14), %d with a de-key "
      "retried, %d ended by a signal or the script, %d still keyed at their end, %d checks; "
      "longest keyed %.1f s, "
      "worst excess over 180 s + line down %.2f s; %d over the limit, %d keyed unseen; %.0f h "
      "of line time\n",
      figures.visits, figures.keyings, figures.line_downs, figures.deadlines, figures.retried,
      figures.terminated, figures.still_keyed_at_end, figures.steps, figures.longest_keyed_s,
      figures.worst_excess_s, figures.broken_limit, figures.unseen_keyed,
      std::chrono::duration<double>(clock.Now() - line_start).count() / 3600);
  EXPECT_EQ(figures.broken_limit, 0);
  EXPECT_EQ(figures.unseen_keyed, 0);
  EXPECT_EQ(figures.still_keyed_at_end, 0);
  EXPECT_GT(figures.deadlines, 100);
  EXPECT_GT(figures.line_downs, 1000);
}

}  // namespace
}  // namespace zn::testing
