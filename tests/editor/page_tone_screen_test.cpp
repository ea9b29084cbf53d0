/*
 * Drives the page-tone options screen with scripted keystrokes and checks what it shows, stores
 * and encodes. Tests queue their keys first, with checks hung between them by Then, and the screen
 * works through that queue once Run is called, so a check sees the screen and the image as they
 * stand at its point in the script. The script has to end in F10, which leaves the screen.
 * Expectations written after Run look at what the visit left behind in the image.
 */
#include "editor/page_tone_screen.h"

#include <gtest/gtest.h>

#include "editor/page_tone_fields.h"
#include "signalling_fixture.h"

namespace zn::editor {
namespace {

using codeplug::SignallingType;

// The constructor programs the radio before the test body runs. The table of typed tones calls
// Fresh again for each row, so that one row's edits do not reach the next.
class PageToneScreenTest : public SignallingTest {
 protected:
  PageToneScreenTest() { Fresh(); }
  // A radio programmed with the PAGE TONE defaults.
  void Fresh() {
    LoadCodeplug(kUhfAdvanced);
    UseSystem(SignallingType::kPageTone);
  }
  void Run() { PageToneScreen(rs, image, kSignallingSet); }
  // Looks the place up by field number in the screen's own table, so the tests need no coordinates
  // for the fields.
  static Place At(int field) { return PlaceOf(PageToneFieldTable(), field); }
  codeplug::PageToneSettings& Settings() { return image.radio_wide.page_tone; }
};

TEST_F(PageToneScreenTest, DefaultsAsTheScreenShowsThem) {
  keys.Then([&] {
    EXPECT_EQ(Trimmed(8, 23, 52), "PAGE TONE II SIGNALING OPTIONS");
    EXPECT_TRUE(Shows("INDIVIDUAL/GROUP ID"));
    EXPECT_EQ(Value(At(kToneA), 6), " 358.6");
    EXPECT_EQ(Value(At(kToneB), 6), " 903.3");
    EXPECT_EQ(Value(At(kToneC), 6), "   0.0");
    EXPECT_EQ(Value(At(kCallFormat), 14), "           A-B");
    EXPECT_EQ(Value(At(kCallType), 10), "Call Alert");
    EXPECT_EQ(Editing(), At(kToneA));
    EXPECT_FALSE(Shows("ACK PRETIME"));
    EXPECT_FALSE(Shows("ACK STRIP"));
  });
  PressF(10);
  Run();
  // Nothing was typed, so this also shows that the defaults need no repair when the screen fills
  // its fields.
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
}

// The nonzero words in the table are 1944000 divided by the tone, to the nearest whole number:
// 1000.0 gives 1944, and 358.6 gives 5421 (5421.08 before rounding). A refused entry leaves the
// default word in place. Zero is accepted for tone C but refused for A and B.
TEST_F(PageToneScreenTest, TonesAreTypedAndStoredAsWords) {
  const struct {
    int field;
    std::string typed;
    std::uint16_t word;  // stored after
    std::string shown;
    bool refused;
  } cases[] = {
      {kToneA, "1000  ", 1944, "1000.0", false}, {kToneA, "2470.0", 787, "2470.0", false},
      {kToneA, "2470  ", 787, "2470.0", false},  {kToneA, "2470.1", 5421, " 358.6", true},
      {kToneA, "287.9 ", 5421, " 358.6", true},  {kToneA, "288   ", 6750, " 288.0", false},
      {kToneA, "0     ", 5421, " 358.6", true},  {kToneB, "358.6 ", 5421, " 358.6", false},
      {kToneB, "0     ", 2152, " 903.3", true},  {kToneB, "9OO   ", 2152, " 903.3", true},
      {kToneC, "0     ", 0, "   0.0", false},    {kToneC, "1500  ", 1296, "1500.0", false},
      {kToneC, "100   ", 0, "   0.0", true},
  };
  for (const auto& c : cases) {
    Fresh();
    // Tone C is 0 by default, so typing 0 over it would change nothing. Starting from 1944 gives
    // this row a change to detect.
    if (c.field == kToneC && c.typed == "0     ") {
      Settings().tone_c = 1944;
      Reload();
    }
    display.ResetBeeps();
    // Counts on the three tone fields being numbered in Tab order, with the cursor starting on
    // tone A.
    Tabs(c.field - kToneA);
    Retype(c.typed);
    codeplug::PageToneSettings& s = Settings();
    // A reference, not a copy: the check runs inside Run, after the typing, and has to read the
    // word as it is then.
    const std::uint16_t& word = c.field == kToneA   ? s.tone_a
                                : c.field == kToneB ? s.tone_b
                                                    : s.tone_c;
    keys.Then([&] {
      EXPECT_EQ(word, c.word) << c.typed;
      EXPECT_EQ(Value(At(c.field), 6), c.shown) << c.typed;
      EXPECT_EQ(display.beeps(), c.refused ? 1 : 0) << c.typed;
      EXPECT_EQ(rs.codeplug_state, c.refused ? shell::CodeplugUnchanged : shell::CodeplugChanged)
          << c.typed;
    });
    PressF(10);
    Run();
  }
}

// Word 787 works out at 2470.14, which would read 2470.1, a text the screen refuses. It is shown
// as 2470.0, so entering the displayed text again is accepted and gives back 787.
TEST_F(PageToneScreenTest, TheHighestToneShowsAsItIsTyped) {
  Settings().tone_a = 787;
  keys.Then([&] { EXPECT_EQ(Value(At(kToneA), 6), "2470.0"); });
  Retype("2470.0");  // the text as shown: nothing changes
  keys.Then([&] {
    EXPECT_EQ(display.beeps(), 0);
    EXPECT_EQ(Settings().tone_a, 787);
  });
  PressF(10);
  Run();
  EXPECT_EQ(PageToneText(788), "2467.0");
  EXPECT_EQ(PageToneText(6750), " 288.0");
  // 6750 is the largest word with a tone, 288.0; one above it reads as no tone.
  EXPECT_EQ(PageToneText(6751), "   0.0");
}

TEST_F(PageToneScreenTest, CallTypeDecidesUnmuteConditionAndToneAcknowledge) {
  Settings().tone_acknowledge = 1;
  keys.Then([&] {
    EXPECT_TRUE(Shows("TONE ACKNOWLEDGE."));
    EXPECT_TRUE(Shows("ACK DURATION (sec)."));
    EXPECT_TRUE(Shows("ACK FREQUENCY (Hz)."));
    EXPECT_TRUE(Shows("CHANNEL SENSE."));
    EXPECT_FALSE(Shows("UNMUTE CONDITION"));
  });
  Tabs(4);  // CALL TYPE
  keys.Press(kKeyUp).Then([&] {
    EXPECT_EQ(Settings().call_type, 1);
    EXPECT_EQ(Settings().tone_acknowledge, 0) << "a SelCall sends no acknowledge";
    EXPECT_EQ(Value(At(kCallType), 10), "   SelCall");
    EXPECT_TRUE(Shows("UNMUTE CONDITION."));
    EXPECT_FALSE(Shows("TONE ACKNOWLEDGE"));
    EXPECT_FALSE(Shows("ACK DURATION"));
  });
  keys.Press(kKeyTab).Press(kKeyUp).Then([&] { EXPECT_EQ(Settings().unmute_condition, 1); });
  // Up wraps from SelCall back to Call Alert. The switch clears in both directions, so returning
  // brings the TONE ACKNOWLEDGE field back but not the value it had.
  keys.Press(kKeyShiftTab).Press(kKeyUp).Then([&] {
    EXPECT_EQ(Settings().call_type, 0);
    EXPECT_EQ(Settings().unmute_condition, 0) << "a Call Alert has no unmute condition";
    EXPECT_FALSE(Shows("UNMUTE CONDITION"));
    EXPECT_TRUE(Shows("TONE ACKNOWLEDGE."));
    EXPECT_FALSE(Shows("ACK DURATION")) << "the acknowledge was cleared";
  });
  PressF(10);
  Run();
}

// Durations are stored in half seconds, so 5 shows as 2.5 and 3.5 is 7, the last choice.
// Frequencies are stored as hundreds above 500: 3 shows as 800, and 1500 is 10, the last choice.
// Up from either last choice wraps to 0.
TEST_F(PageToneScreenTest, ToneAcknowledgeShowsItsSettings) {
  Tabs(6);  // TONE ACKNOWLEDGE
  keys.Press(kKeyUp).Then([&] {
    EXPECT_EQ(Settings().tone_acknowledge, 1);
    EXPECT_TRUE(Shows("ACK DURATION (sec)."));
  });
  keys.Press(kKeyTab).Press(kKeyUp).Then([&] {
    EXPECT_EQ(Settings().ack_duration, 5);
    EXPECT_EQ(Value(At(kAckDuration), 3), "2.5");
  });
  Retype("3.5");
  // Retype ends by moving on to the next field, so Shift-Tab is needed to come back before
  // stepping.
  keys.Press(kKeyShiftTab).Press(kKeyUp).Then([&] {
    EXPECT_EQ(Settings().ack_duration, 0) << "Up from 3.5 is 0.0";
  });
  keys.Press(kKeyTab).Press(kKeyDown).Then([&] {
    EXPECT_EQ(Settings().ack_frequency, 3);
    EXPECT_EQ(Value(At(kPageAckFrequency), 4), " 800");
  });
  Retype("1500");
  keys.Press(kKeyShiftTab).Press(kKeyUp).Then([&] {
    EXPECT_EQ(Settings().ack_frequency, 0);
    EXPECT_EQ(Value(At(kPageAckFrequency), 4), " 500");
  });
  Retype("1550");
  keys.Then([&] { EXPECT_EQ(Settings().ack_frequency, 0) << "not a multiple of 100"; });
  PressF(10);
  Run();
}

TEST_F(PageToneScreenTest, CallFormatStepsThroughTheEightFormats) {
  Tabs(3);
  for (int format = 1; format <= 8; ++format) {
    // The format is captured by value because the checks run inside Run, when the loop is long
    // over. The eighth Up wraps to 0, hence the remainder.
    keys.Press(kKeyUp).Then([&, format] { EXPECT_EQ(Settings().call_format, format % 8); });
  }
  keys.Press(kKeyDown).Then([&] {
    EXPECT_EQ(Settings().call_format, 7);
    EXPECT_EQ(Value(At(kCallFormat), 14), "A-B/A-C/LG B/C");
  });
  keys.Press(kKeyDown).Then([&] {
    EXPECT_EQ(Settings().call_format, 6);
    EXPECT_EQ(Value(At(kCallFormat), 14), "  A-B/LONG B/C");
  });
  PressF(10);
  Run();
}

// The values go straight into the image, past the entry checks. Tone word 100 is below the lowest,
// 787, and 7000 is above the highest, 6750, so both tones return to their defaults. Tone C
// differs: it shows 0.0 while its stored 500 stays.
TEST_F(PageToneScreenTest, OutOfRangeSettingsAreRepairedOnFilling) {
  codeplug::PageToneSettings& s = Settings();
  s.tone_a = 100;
  s.tone_b = 7000;
  s.tone_c = 500;
  s.call_format = 9;
  s.ack_duration = 8;
  s.ack_frequency = 11;
  s.ack_pretime = 126;
  // Without the acknowledge the duration and frequency fields are hidden, and their repaired
  // values could not be read from the screen.
  s.tone_acknowledge = 1;
  keys.Then([&] {
    EXPECT_EQ(Value(At(kToneA), 6), " 358.6");
    EXPECT_EQ(Value(At(kToneB), 6), " 903.3");
    EXPECT_EQ(Value(At(kToneC), 6), "   0.0");
    EXPECT_EQ(Value(At(kCallFormat), 14), "           A-B");
    EXPECT_EQ(Value(At(kAckDuration), 3), "2.0");
    EXPECT_EQ(Value(At(kPageAckFrequency), 4), " 900");
  });
  PressF(10);
  Run();
  EXPECT_EQ(s.tone_a, 5421);
  EXPECT_EQ(s.tone_b, 2152);
  EXPECT_EQ(s.tone_c, 500) << "tone C is kept";
  EXPECT_EQ(s.ack_pretime, 0);
}

// SelCall moves the byte from 0x20 to 0x40, and its unmute condition adds 0x10, giving 0x50.
TEST_F(PageToneScreenTest, ByteThirteenByCallTypeAndUnmuteCondition) {
  const struct {
    std::uint8_t call_type, unmute;
    std::uint8_t byte13;
  } cases[] = {{0, 0, 0x20}, {1, 0, 0x40}, {1, 1, 0x50}};
  for (const auto& c : cases) {
    Settings().call_type = c.call_type;
    Settings().unmute_condition = c.unmute;
    PressF(10);
    Run();
    EXPECT_EQ(EncodedBlock()[13], c.byte13) << int{c.call_type} << int{c.unmute};
  }
  // A Call Alert never keeps an unmute condition: the screen clears it.
  Settings().call_type = 0;
  Settings().unmute_condition = 1;
  PressF(10);
  Run();
  EXPECT_EQ(EncodedBlock()[13], 0x20);
}

}  // namespace
}  // namespace zn::editor
