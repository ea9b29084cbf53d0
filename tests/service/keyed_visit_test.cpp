// The rules every keying screen shares: keying arms the key-up deadline, de-keying re-enters
// service mode, and no way out leaves the radio transmitting.
#include "service/keyed_visit.h"

#include "service/adjustment_screen.h"

#include <gtest/gtest.h>

#include "link/frame/radio_command.h"
#include "platform/exit_notice.h"
#include "platform/signals.h"
#include "platform/terminated.h"
#include "service_fixture.h"

namespace zn::testing {
namespace {

using namespace std::chrono_literals;
using service::KeyedVisit;
using sim::TransmitterChange;

class KeyedVisitTest : public ServiceTest {
 protected:
  KeyedVisitTest() {
    link.EnterServiceMode();
    radio->ClearRecords();
  }
  ~KeyedVisitTest() override { platform::ClearTerminationRequest(); }
};

TEST_F(KeyedVisitTest, KeyingArmsTheDeadlineAndEachKeyingRestartsIt) {
  KeyedVisit tx(rs, service_radio, {.row = 14}, 7);
  ASSERT_TRUE(tx.Key());
  EXPECT_TRUE(radio->keyed());
  ASSERT_EQ(rs.keyed_watch, &tx);
  EXPECT_EQ(tx.NextWake() - clock.Now(), 180s);
  clock.Advance(100s);
  ASSERT_TRUE(tx.Dekey());
  EXPECT_EQ(rs.keyed_watch, nullptr);
  ASSERT_TRUE(tx.Key());
  EXPECT_GE(tx.NextWake() - clock.Now(), 179s);
  tx.Dekey();
}

TEST_F(KeyedVisitTest, DekeyingPutsTheRadioBackIntoServiceMode) {
  KeyedVisit tx(rs, service_radio, {.row = 14}, 7);
  tx.Key();
  const std::size_t from = radio->frames().size();
  ASSERT_TRUE(tx.Dekey());
  const std::vector<Sent> sent = Sends(from);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().command, link::kEnterServiceMode);
  EXPECT_EQ(TransmitterChanges(),
            (std::vector{TransmitterChange::kKeyedByPtt, TransmitterChange::kDekeyedByPtt}));
}

TEST_F(KeyedVisitTest, TheCalibrationFormStaysOutOfServiceModeCommands) {
  KeyedVisit tx(rs, service_radio, {.row = 14, .after_dekey = service::AfterDekey::kStay}, 7);
  tx.Key();
  const std::size_t from = radio->frames().size();
  tx.Dekey();
  for (const Sent& s : Sends(from)) EXPECT_NE(s.command, link::kEnterServiceMode);
}

TEST_F(KeyedVisitTest, AFailedKeyingStaysDekeyedWithNoDeadline) {
  line->Inject({sim::FaultKind::kNoReply, 0, 0, 100}, clock.Now());
  KeyedVisit tx(rs, service_radio, {.row = 14}, 7);
  EXPECT_FALSE(tx.Key());
  EXPECT_FALSE(tx.keyed());
  EXPECT_EQ(rs.keyed_watch, nullptr);
}

// The press went out and keyed the radio, then the radio fell silent: the screen shows it keyed,
// with the key-up limit running, until a de-key gets through.
TEST_F(KeyedVisitTest, AKeyingThatFailsAfterItsPressShowsKeyedUntilDekeyed) {
  KeyedVisit tx(rs, service_radio, {.row = 14}, 7);
  line->Inject({.kind = sim::FaultKind::kSilentAfter, .count = 2}, clock.Now());
  EXPECT_FALSE(tx.Key());
  EXPECT_TRUE(radio->keyed());
  EXPECT_TRUE(tx.keyed());
  EXPECT_NE(BodyRow(14).find("TRANSMITTER ON"), std::string::npos) << BodyRow(14);
  EXPECT_EQ(rs.keyed_watch, &tx);
  line->ClearFaults();
  EXPECT_TRUE(tx.Dekey());
  EXPECT_FALSE(radio->keyed());
  EXPECT_NE(BodyRow(14).find("TRANSMITTER OFF"), std::string::npos) << BodyRow(14);
}

// The press keyed the radio and its confirming read got no reply to any of its four attempts:
// the radio is de-keyed at once, the screen stays at TRANSMITTER OFF and the failure is shown.
TEST_F(KeyedVisitTest, AKeyingThatFailsAfterItsPressIsUndone) {
  KeyedVisit tx(rs, service_radio, {.row = 14}, 7);
  line->Inject({.kind = sim::FaultKind::kNoReply, .index = 2, .count = 4}, clock.Now());
  EXPECT_FALSE(tx.Key());
  EXPECT_FALSE(radio->keyed());
  EXPECT_FALSE(tx.keyed());
  EXPECT_NE(BodyRow(14).find("TRANSMITTER OFF"), std::string::npos) << BodyRow(14);
  EXPECT_NE(StatusLine(1), "") << "the failed keying is not shown";
  EXPECT_EQ(rs.keyed_watch, nullptr);
}

TEST_F(KeyedVisitTest, TheKeyedGuardHoldsOnlyWhileKeyed) {
  KeyedVisit tx(rs, service_radio, {.row = 14}, 7);
  EXPECT_TRUE(tx.MayLeaveForHelpOrPrint());
  tx.Key();
  EXPECT_FALSE(tx.MayLeaveForHelpOrPrint());
  EXPECT_EQ(rs.status_lines[0], "Function Not Available While Keyed.");
  tx.Dekey();
  EXPECT_TRUE(tx.MayLeaveForHelpOrPrint());
}

TEST_F(KeyedVisitTest, GoingOutOfScopeKeyedDekeysTheRadio) {
  {
    KeyedVisit tx(rs, service_radio, {.row = 14}, 7);
    tx.Key();
  }
  EXPECT_FALSE(radio->keyed());
  EXPECT_EQ(TransmitterChanges().back(), TransmitterChange::kDekeyedByPtt);
}

TEST_F(KeyedVisitTest, TerminationUnwindingStillDekeysTheRadio) {
  EXPECT_THROW(
      {
        KeyedVisit tx(rs, service_radio, {.row = 14}, 7);
        tx.Key();
        platform::RequestTermination();
        link.ReadByte(link::kTransmitterAddress);  // the next wait on the line ends the program
      },
      platform::Terminated);
  EXPECT_FALSE(radio->keyed());
  EXPECT_EQ(TransmitterChanges(),
            (std::vector{TransmitterChange::kKeyedByPtt, TransmitterChange::kDekeyedByPtt}));
}

// The screens around a visit, with its waits: an adjustment screen left alone while keyed.
class KeyedVisitScreenTest : public ServiceTest {
 protected:
  ~KeyedVisitScreenTest() override { platform::ClearTerminationRequest(); }
  service::ScreenEnd RunTxPower(bool warn = false) {
    return service::RunAdjustment(rs, service_radio, service::Adjustment::kTxPower, warn,
                                  shell::KeyBarSet{3});
  }
  void PressF(int n) { keys.Press(platform::FunctionKey(n)); }
  bool Shows(std::string_view text) const { return Screen().find(text) != std::string::npos; }
  platform::TimePoint DekeyedAt() const {
    for (const auto& e : radio->transmitter_events()) {
      if (e.change != TransmitterChange::kKeyedByPtt) return e.at;
    }
    return platform::TimePoint::max();
  }
};

// The line is down from just before the deadline for half a minute and nothing is pressed: the
// de-key fails, is tried again every few seconds, and once the radio confirms it the screen shows
// TRANSMITTER OFF and box 14; until then it says TRANSMITTER ON.
TEST_F(KeyedVisitScreenTest, ADekeyFailingAtTheDeadlineIsRetriedWhileTheScreenWaits) {
  platform::TimePoint line_up{};
  PressF(6);
  keys.Then([&] {
    const platform::TimePoint from = clock.Now() + 179s;
    line->Inject({.kind = sim::FaultKind::kBusyLine, .duration = 30s}, from);
    line_up = from + 30s;
  });
  bool off_while_keyed = false;
  bool box14 = false;
  display.WatchPresents([&](const platform::Screen&) {
    box14 = box14 || Shows("Msg 14 line 1");
    if (radio->keyed() && (Shows("TRANSMITTER OFF") || Shows("Msg 14 line 1"))) {
      off_while_keyed = true;
    }
  });
  keys.Wait(600s);
  PressF(2);
  PressF(10);
  RunTxPower();
  EXPECT_TRUE(box14);
  EXPECT_FALSE(off_while_keyed);
  EXPECT_EQ(TransmitterChanges().back(), TransmitterChange::kDekeyedByPtt);
  EXPECT_LE(DekeyedAt() - line_up, service::kDekeyRetryInterval + 2500ms);
}

// F6 meets a line that stays down for a minute and a half, and nothing more is pressed: the
// de-key is tried again every few seconds, not only at the next key or the deadline.
TEST_F(KeyedVisitScreenTest, AFailedDekeyIsTriedAgainEveryFewSecondsWithoutAKey) {
  platform::TimePoint line_up{};
  PressF(6);
  keys.Wait(10s);
  keys.Then([&] {
    const platform::TimePoint from = clock.Now() + 9s;
    line->Inject({.kind = sim::FaultKind::kBusyLine, .duration = 90s}, from);
    line_up = from + 90s;
  });
  PressF(6);
  keys.Wait(150s);
  PressF(10);
  RunTxPower();
  EXPECT_EQ(TransmitterChanges().back(), TransmitterChange::kDekeyedByPtt);
  EXPECT_LE(DekeyedAt() - line_up, service::kDekeyRetryInterval + 2500ms);
  EXPECT_FALSE(Shows("Msg 14 line 1"));
}

// Esc typed while the keying's writes are still on the bus is not lost to the editor's flush: the
// screen de-keys and leaves on it.
TEST_F(KeyedVisitScreenTest, EscTypedJustAfterKeyingIsKept) {
  PressF(6);
  bool typed = false;
  radio->OnBenchChange([&](const sim::BenchReading& reading) {
    if (!reading.keyed || typed) return;
    typed = true;  // as the first keyed write goes out
    keys.TypeAhead(platform::kKeyEsc);
  });
  EXPECT_EQ(RunTxPower().left, shell::KeyDone::kLeaveToMain);
  EXPECT_TRUE(typed);
  EXPECT_EQ(TransmitterChanges(),
            (std::vector{TransmitterChange::kKeyedByPtt, TransmitterChange::kDekeyedByPtt}));
}

// The exit restore meets a radio that refuses: the bus-error box asks, F2 tries again (and
// fails again), F10 gives up, and the next box says which values the radio still holds.
TEST_F(KeyedVisitScreenTest, AFailedExitRestoreIsShownRetriedAndWhatIsLeftIsSaid) {
  PressF(6);
  PressF(6);
  keys.Then([&] {
    line->Inject({.kind = sim::FaultKind::kNegativeAcknowledge, .count = 200}, clock.Now());
  });
  PressF(10);
  keys.Then([&] { EXPECT_TRUE(Shows("CONTINUE Tries Again; ABORT Gives Up.")) << Screen(); });
  PressF(2);
  keys.Then([&] { EXPECT_TRUE(Shows("CONTINUE Tries Again; ABORT Gives Up.")) << Screen(); });
  PressF(10);
  keys.Then([&] {
    EXPECT_TRUE(Shows("Not Restored: The Radio Still Holds")) << Screen();
    EXPECT_TRUE(Shows("FFh At B640h (Stored Value 53h)"));
    EXPECT_TRUE(Shows("FFh At B641h (Stored Value 54h)"));
  });
  PressF(2);
  RunTxPower();
  EXPECT_FALSE(radio->keyed());
  EXPECT_EQ(radio->memory().Read(0xB640), 0xFF);
}

// The same restore, tried again with F2 once the radio answers again, puts the values back.
TEST_F(KeyedVisitScreenTest, AFailedExitRestoreTriedAgainPutsTheValuesBack) {
  keys.Then([&] { line->Inject({.kind = sim::FaultKind::kNoReply, .count = 4}, clock.Now()); });
  PressF(10);
  keys.Then([&] { EXPECT_TRUE(Shows("CONTINUE Tries Again; ABORT Gives Up.")) << Screen(); });
  PressF(2);
  RunTxPower();
  EXPECT_EQ(RadioBlock().bytes, TypicalBlock().bytes);
}

// The program must end while the line stays down: the way out tries the de-key a few times,
// then says on standard error (at the end) and in the bus trace that the radio may still be
// keyed, and which values it still holds.
TEST_F(KeyedVisitScreenTest, EndingWhileTheDekeyFailsSaysSo) {
  std::vector<std::string> traced;
  platform::WriteExitNotices();
  PressF(6);
  keys.Then([&] {
    line->Inject({.kind = sim::FaultKind::kBusyLine}, clock.Now());  // for good
    platform::RequestTermination();
  });
  PressF(6);
  EXPECT_THROW(RunTxPower(), platform::Terminated);
  EXPECT_TRUE(radio->keyed());
  const std::vector<std::string> notices = platform::ExitNotices();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_NE(notices[0].find("may still be keyed"), std::string::npos) << notices[0];
  EXPECT_NE(notices[1].find("B640h holds FFh (stored 53h)"), std::string::npos) << notices[1];
  platform::WriteExitNotices();
}

}  // namespace
}  // namespace zn::testing
