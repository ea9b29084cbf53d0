// Every keyed screen, left by every way out, with the line fine, down for a while from the
// moment the way out asks for the de-key, or down across the key-up deadline. In every case the
// simulated radio ends de-keyed as soon as the line lets it (within one retry interval), the
// screen never shows TRANSMITTER OFF or box 14 while the radio transmits, and the radio's
// alignment block is what it was before the visit. All on the virtual clock; the signals are real.
#include <signal.h>

#include <functional>
#include <optional>
#include <string>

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
using platform::TimePoint;
using sim::TransmitterChange;

constexpr auto kLineDown = 10s;
// What a de-key takes on a line that is up: its few exchanges, or one quiet-line wait.
// A retry reconnects first, and a radio left at the other rate loses its first request.
constexpr auto kExchangeSlack = 2500ms;
// A request the radio does not answer: four attempts of about a second each.
constexpr auto kUnansweredRequest = 4s;

enum class Way { kF6, kF10, kEsc, kDeadlineInEdit, kDeadlineInBox, kBusFailure, kSigterm, kSighup };
enum class Line { kFine, kDownAtDekey, kDownAcrossDeadline };

const char* WayName(Way w) {
  constexpr const char* kNames[] = {
      "F6", "F10", "Esc", "DeadlineInEdit", "DeadlineInBox", "BusFailure", "Sigterm", "Sighup"};
  return kNames[static_cast<int>(w)];
}
const char* LineName(Line l) {
  constexpr const char* kNames[] = {"LineFine", "DownAtDekey", "DownAcrossDeadline"};
  return kNames[static_cast<int>(l)];
}

bool IsDeadline(Way w) {
  return w == Way::kDeadlineInEdit || w == Way::kDeadlineInBox;
}
bool IsSignal(Way w) {
  return w == Way::kSigterm || w == Way::kSighup;
}

using Case = std::tuple<int, Way, Line>;

class KeyedScreensTable : public ServiceTest, public ::testing::WithParamInterface<Case> {
 protected:
  KeyedScreensTable() {
    platform::InstallTerminationHandlers();
    display.WatchPresents([this](const platform::Screen&) { CheckShown(); });
  }
  ~KeyedScreensTable() override {
    platform::ClearTerminationRequest();
    platform::WriteExitNotices();
  }

  const ScreenCase& screen_case() const { return kScreens[std::get<0>(GetParam())]; }
  Way way() const { return std::get<1>(GetParam()); }
  Line line_state() const { return std::get<2>(GetParam()); }

  // Every screen the user sees while the radio transmits says so.
  void CheckShown() {
    if (!radio->keyed()) return;
    const std::string shown = Screen();
    if (shown.find("TRANSMITTER OFF") != std::string::npos) ++off_while_keyed;
    if (shown.find("Msg 14 line 1") != std::string::npos) ++box14_while_keyed;
  }
  void CountBox14() {
    display.WatchPresents([this](const platform::Screen&) {
      CheckShown();
      if (Screen().find("Msg 14 line 1") != std::string::npos) box14_seen = true;
    });
  }

  // The line goes down for kLineDown from `at`; the de-key is asked at `asked`.
  void LineDownAt(TimePoint at) {
    line->Inject({.kind = sim::FaultKind::kBusyLine, .duration = kLineDown}, at);
    line_up = at + kLineDown;
  }
  void Asked(TimePoint at) {
    if (!asked) asked = at;
  }

  // After F6: the way out, timed from the keying.
  void ScriptWayOut() {
    const bool across = line_state() == Line::kDownAcrossDeadline;
    const auto action = IsDeadline(way()) ? service::kKeyUpLimit : across ? 179s : 5s;
    keys.Then([this, across, action] {
      const TimePoint keyed = clock.Now();
      keyed_at = keyed;
      if (across) LineDownAt(keyed + 178s);
      // A bus failure asks for the de-key once the keyed pass's request went unanswered.
      const auto dekey = way() == Way::kBusFailure ? action + kUnansweredRequest : action;
      if (line_state() == Line::kDownAtDekey) LineDownAt(keyed + dekey - 100ms);
      if (IsDeadline(way())) Asked(keyed + action);
    });
    if (IsDeadline(way())) {
      if (way() == Way::kDeadlineInBox) OpenBox();
      keys.Wait(service::kKeyUpLimit + kLineDown + 20s);  // the box is left unanswered
      keys.Press(kF2);                                    // box 14
      return;
    }
    keys.Wait(action);
    // A Then after a Wait runs as the wait begins: the key comes `action` later.
    keys.Then([this, action] { Asked(clock.Now() + action); });
    switch (way()) {
      case Way::kF6:
        keys.Press(kF6);
        break;
      case Way::kF10:
        keys.Press(kF10);
        break;
      case Way::kEsc:
        keys.Press(platform::kKeyEsc);
        break;
      case Way::kBusFailure:
        // The radio does not answer the next request: a keyed pass (on the guide, the de-key).
        // Across the deadline the line that is down is the failure (two faults in one request
        // would time the link's recovery, not the visit).
        if (!across) {
          keys.Then([this] {
            line->Inject({.kind = sim::FaultKind::kNoReply, .count = 4}, clock.Now());
          });
        }
        keys.Press(screen_case().has_passes ? kUp : kF6);
        break;
      default:
        keys.Then([this] { raise(way() == Way::kSigterm ? SIGTERM : SIGHUP); });
        keys.Press(kUp);
        break;
    }
    // A de-key that failed is tried again while the screen waits: the user tries once more.
    keys.Wait(kLineDown + 10s);
    if (way() == Way::kEsc) keys.Press(platform::kKeyEsc);
    // A keyed pass held up by the line past the deadline ends in box 14.
    if (across) keys.Press(kF2);
  }

  void OpenBox() {
    if (screen_case().open_box.empty()) {
      keys.Wait(service::kKeyUpLimit - 1s);  // the deadline falls in the help refusal's 2 s
      keys.Press(kF1);
      return;
    }
    for (const platform::BiosKey k : screen_case().open_box) keys.Press(k);
    keys.Then([this] {
      EXPECT_NE(Screen().find(screen_case().box_text), std::string::npos) << Screen();
    });
  }

  void RunCase() {
    const service::AlignmentBlock before = RadioBlock();
    if (IsDeadline(way())) CountBox14();
    for (const platform::BiosKey k : screen_case().before) keys.Press(k);
    keys.Press(kF6);
    ScriptWayOut();
    for (int i = 0; i < 4; ++i) keys.Press(kF10);  // leave: box 17, the screen, the guide
    bool terminated = false;
    try {
      screen_case().run(rs, service_radio);
    } catch (const platform::Terminated&) {
      terminated = true;
    }
    EXPECT_EQ(terminated, IsSignal(way()));
    Verify(before);
  }

  void Verify(const service::AlignmentBlock& before) {
    ASSERT_TRUE(keyed_at.has_value()) << "never keyed";
    const auto& events = radio->transmitter_events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front().change, TransmitterChange::kKeyedByPtt);
    EXPECT_FALSE(radio->keyed());
    EXPECT_EQ(events.back().change, TransmitterChange::kDekeyedByPtt)
        << "the program de-keyed the radio, not its time limit or the end of the connection";
    // As soon as the line allowed: the later of the request and the line's return, plus one
    // retry interval.
    ASSERT_TRUE(asked.has_value());
    TimePoint allowed = *asked;
    if (way() == Way::kBusFailure && line_state() != Line::kDownAcrossDeadline) {
      allowed += kUnansweredRequest;
    }
    if (line_up && *line_up > allowed) allowed = *line_up;
    const auto late = events.back().at - allowed;
    EXPECT_LE(late, service::kDekeyRetryInterval + kExchangeSlack)
        << std::chrono::duration<double>(late).count() << " s after the line allowed it";
    EXPECT_EQ(off_while_keyed, 0) << "TRANSMITTER OFF shown while the radio transmits";
    EXPECT_EQ(box14_while_keyed, 0) << "box 14 shown while the radio transmits";
    if (IsDeadline(way())) {
      EXPECT_TRUE(box14_seen) << "box 14 never shown";
    }
    EXPECT_EQ(RadioBlock().bytes, before.bytes) << "the exit restore left the block changed";
    EXPECT_EQ(radio->flags(), link::ConnectionFlags{}) << "the connection was not ended";
    EXPECT_EQ(rs.keyed_watch, nullptr);
  }

  std::optional<TimePoint> keyed_at;
  std::optional<TimePoint> asked;
  std::optional<TimePoint> line_up;
  int off_while_keyed = 0;
  int box14_while_keyed = 0;
  bool box14_seen = false;
};

TEST_P(KeyedScreensTable, EndsDekeyedAsSoonAsTheLineAllowsAndShowsItTruly) {
  RunCase();
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const auto [screen, way, line] = info.param;
  return std::string(kScreens[screen].name) + "_" + WayName(way) + "_" + LineName(line);
}

INSTANTIATE_TEST_SUITE_P(
    EveryScreenWayAndLine, KeyedScreensTable,
    ::testing::Combine(
        ::testing::Range(0, static_cast<int>(std::size(kScreens))),
        ::testing::Values(Way::kF6, Way::kF10, Way::kEsc, Way::kDeadlineInEdit, Way::kDeadlineInBox,
                          Way::kBusFailure, Way::kSigterm, Way::kSighup),
        ::testing::Values(Line::kFine, Line::kDownAtDekey, Line::kDownAcrossDeadline)),
    CaseName);

}  // namespace
}  // namespace zn::testing
