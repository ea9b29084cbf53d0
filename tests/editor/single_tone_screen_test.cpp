/*
 * Drives the single tone screen with queued keystrokes and compares both the text on the display
 * and the settings stored in the codeplug. Keys and checks go into one queue through the fixture,
 * and nothing happens until Run opens the screen and works through them. So each test queues its
 * keys, its checks and a closing F10 first, and calls Run last. A check placed in the queue with
 * Then sees the screen as it stands between two keys, while one after Run sees the state left
 * behind.
 */
#include "editor/single_tone_screen.h"

#include <vector>

#include <gtest/gtest.h>

#include "editor/single_tone_fields.h"
#include "signalling_fixture.h"

namespace zn::editor {
namespace {

using codeplug::SignallingType;
using platform::BiosKey;

class SingleToneScreenTest : public SignallingTest {
 protected:
  SingleToneScreenTest() { UseSystem(SignallingType::kSingleTone); }
  void Run() { SingleToneScreen(rs, image, kSignallingSet); }
  // Screen positions come from the screen's own field table, so moving a field there needs no
  // change in these tests.
  static Place At(int field) { return PlaceOf(SingleToneFieldTable(), field); }
  codeplug::SingleToneSettings& Settings() { return image.radio_wide.single_tone; }
};

TEST_F(SingleToneScreenTest, DefaultsAsTheScreenShowsThem) {
  keys.Then([&] {
    EXPECT_EQ(Trimmed(8, 26, 53), "SINGLETONE SIGNALING OPTIONS");
    EXPECT_EQ(Value(At(kToneDuration), 3), "2.0");
    EXPECT_EQ(Value(At(kTonePretime), 4), " OFF");
    EXPECT_EQ(Value(At(kTalkInhibitTone), 8), " Enabled");
    EXPECT_EQ(Value(At(kToneDisplay), 8), "Disabled");
    EXPECT_EQ(Value(At(kFirstTone), 7), "   1000");
    EXPECT_EQ(Value(At(kFirstTone + 1), 7), "NO TONE");
    // The cursor starts on the duration, and the Tab counts in the later tests rely on that.
    EXPECT_EQ(Editing(), At(kToneDuration));
  });
  PressF(10);
  Run();
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
}

struct EntryCase {
  std::string name;
  // Counted from 1 in Tab order, so field - 1 Tabs reach it from the duration.
  int field;
  int stored;  // before
  std::vector<BiosKey> keys;
  // Equal to stored when the entry is refused.
  int expected;  // stored after
  // Its length is also the width read from the screen, so the padding counts: a tone of 1000 is
  // seven characters with three leading blanks.
  std::string shown;
  bool refused;
};

// Ends the text with Enter. Short entries in the table carry trailing blanks up to the field's
// width, as in "3  " for the three-character duration.
std::vector<BiosKey> Typed(std::string_view text) {
  std::vector<BiosKey> out;
  for (char c : text) out.push_back(platform::CharKey(c));
  out.push_back(kKeyEnter);
  return out;
}

TEST_F(SingleToneScreenTest, DurationPretimeAndTonesStepCheckAndStore) {
  const int tone2 = kFirstTone + 1;
  // Stored numbers are steps, not the values shown. Duration counts halves (5 is 2.5) with 255 for
  // TST, pretime counts quarters (6 is 1.50) with 0 for OFF, and a tone is 900 + 25 * (n - 1), so
  // 5 is 1000 and 85 is 3000. The arrows run in a ring: TST, OFF and NO TONE sit between the
  // highest and lowest step, but tone 1 goes straight from 3000 to 900.
  const EntryCase cases[] = {
      {"duration TST Up is 0.5", kToneDuration, 255, {kKeyUp}, 1, "0.5", false},
      {"duration TST Down is 8.0", kToneDuration, 255, {kKeyDown}, 16, "8.0", false},
      {"duration Up from 8.0 is TST", kToneDuration, 16, {kKeyUp}, 255, "TST", false},
      {"duration Down from 0.5 is TST", kToneDuration, 1, {kKeyDown}, 255, "TST", false},
      {"duration Up from 2.0", kToneDuration, 4, {kKeyUp}, 5, "2.5", false},
      {"duration 8.0 typed", kToneDuration, 4, Typed("8.0"), 16, "8.0", false},
      {"duration 3 typed", kToneDuration, 4, Typed("3  "), 6, "3.0", false},
      {"duration TST typed", kToneDuration, 4, Typed("tst"), 255, "TST", false},
      {"duration 2.2 refused", kToneDuration, 4, Typed("2.2"), 4, "2.0", true},
      {"duration 8.5 refused", kToneDuration, 4, Typed("8.5"), 4, "2.0", true},
      {"duration 0 refused", kToneDuration, 4, Typed("0  "), 4, "2.0", true},
      {"pretime OFF Up is 0.25", kTonePretime, 0, {kKeyUp}, 1, "0.25", false},
      {"pretime OFF Down is 4.00", kTonePretime, 0, {kKeyDown}, 16, "4.00", false},
      {"pretime Up from 4.00 is OFF", kTonePretime, 16, {kKeyUp}, 0, " OFF", false},
      {"pretime Down from 0.25 is OFF", kTonePretime, 1, {kKeyDown}, 0, " OFF", false},
      {"pretime 1.5 typed", kTonePretime, 0, Typed("1.5 "), 6, "1.50", false},
      {"pretime OFF typed", kTonePretime, 6, Typed("OFF "), 0, " OFF", false},
      {"pretime 0 typed", kTonePretime, 6, Typed("0   "), 0, " OFF", false},
      {"pretime 4.1 refused", kTonePretime, 6, Typed("4.1 "), 6, "1.50", true},
      {"pretime 0.3 refused", kTonePretime, 6, Typed("0.3 "), 6, "1.50", true},
      {"tone 1 1000 Hz", kFirstTone, 1, Typed("1000   "), 5, "   1000", false},
      {"tone 1 3000 Hz", kFirstTone, 5, Typed("3000   "), 85, "   3000", false},
      {"tone 1 1010 Hz refused", kFirstTone, 5, Typed("1010   "), 5, "   1000", true},
      {"tone 1 875 Hz refused", kFirstTone, 5, Typed("875    "), 5, "   1000", true},
      {"tone 1 cannot be off", kFirstTone, 5, Typed("NO TONE"), 5, "   1000", true},
      {"tone 1 Up from 3000 is 900", kFirstTone, 85, {kKeyUp}, 1, "    900", false},
      {"tone 1 Down from 900 is 3000", kFirstTone, 1, {kKeyDown}, 85, "   3000", false},
      {"tone 2 off", tone2, 5, Typed("no tone"), 0, "NO TONE", false},
      {"tone 2 Up from NO TONE is 900", tone2, 0, {kKeyUp}, 1, "    900", false},
      {"tone 2 Down from NO TONE is 3000", tone2, 0, {kKeyDown}, 85, "   3000", false},
      {"tone 2 Up from 3000 is NO TONE", tone2, 85, {kKeyUp}, 0, "NO TONE", false},
      {"tone 2 Down from 900 is NO TONE", tone2, 1, {kKeyDown}, 0, "NO TONE", false},
      {"tone 2 Up from 1000", tone2, 5, {kKeyUp}, 6, "   1025", false},
  };
  for (const EntryCase& c : cases) {
    // A refused case expects CodeplugUnchanged even right after an accepted one, so each case
    // starts from a freshly loaded codeplug with the system chosen again.
    LoadCodeplug(kUhfAdvanced);
    UseSystem(SignallingType::kSingleTone);
    codeplug::SingleToneSettings& s = Settings();
    std::uint16_t* stored = c.field == kToneDuration ? &s.duration
                            : c.field == kTonePretime
                                ? &s.pretime
                                : &s.tones[static_cast<std::size_t>(c.field - kFirstTone)];
    *stored = static_cast<std::uint16_t>(c.stored);
    Reload();
    // Beeps are counted per case; without this a refusal would add to the count of the next one.
    display.ResetBeeps();
    Tabs(c.field - 1);
    for (BiosKey k : c.keys) keys.Press(k);
    // The check holds references to c and stored, so Run has to come within the same pass of the
    // loop.
    keys.Then([&] {
      EXPECT_EQ(*stored, c.expected) << c.name;
      EXPECT_EQ(Value(At(c.field), static_cast<int>(c.shown.size())), c.shown) << c.name;
      EXPECT_EQ(display.beeps(), c.refused ? 1 : 0) << c.name;
      EXPECT_EQ(rs.codeplug_state, c.refused ? shell::CodeplugUnchanged : shell::CodeplugChanged)
          << c.name;
    });
    PressF(10);
    Run();
  }
}

TEST_F(SingleToneScreenTest, FlagsStepAndWrap) {
  Tabs(2);
  // The flag starts as Enabled, so Up wraps it to 0; the next one starts as Disabled and Down
  // wraps it to 1.
  keys.Press(kKeyUp).Then([&] { EXPECT_EQ(Settings().talk_inhibit_alert_tone, 0); });
  keys.Press(kKeyTab).Press(kKeyDown).Then([&] {
    EXPECT_EQ(Settings().tone_display, 1);
    EXPECT_EQ(Value(At(kToneDisplay), 8), " Enabled");
  });
  PressF(10);
  Run();
}

TEST_F(SingleToneScreenTest, OutOfRangeSettingsAreRepairedOnFilling) {
  // Values on both sides of each limit: pretime 16 stays 4.00 but 17 shows OFF, and tone 85 stays
  // 3000 while 86 falls back. The fallback for tone 1 is 1000, for tone 3 NO TONE. A stored 0 in
  // tone 1 still shows NO TONE, though typing that is refused.
  const struct {
    std::uint16_t duration, pretime, tone1, tone3;
    std::string duration_shown, pretime_shown, tone1_shown, tone3_shown;
  } cases[] = {
      {0, 17, 90, 86, "2.0", " OFF", "   1000", "NO TONE"},
      {20, 16, 85, 85, "2.0", "4.00", "   3000", "   3000"},
      {254, 0, 0, 0, "2.0", " OFF", "NO TONE", "NO TONE"},
      {255, 1, 1, 1, "TST", "0.25", "    900", "    900"},
  };
  // The codeplug is not reloaded between rows, so each row sets all four values it checks.
  for (const auto& c : cases) {
    codeplug::SingleToneSettings& s = Settings();
    s.duration = c.duration;
    s.pretime = c.pretime;
    s.tones[0] = c.tone1;
    s.tones[2] = c.tone3;
    keys.Then([&] {
      EXPECT_EQ(Value(At(kToneDuration), 3), c.duration_shown) << c.duration;
      EXPECT_EQ(Value(At(kTonePretime), 4), c.pretime_shown) << c.pretime;
      EXPECT_EQ(Value(At(kFirstTone), 7), c.tone1_shown) << c.tone1;
      EXPECT_EQ(Value(At(kFirstTone + 2), 7), c.tone3_shown) << c.tone3;
    });
    PressF(10);
    Run();
  }
}

}  // namespace
}  // namespace zn::editor
