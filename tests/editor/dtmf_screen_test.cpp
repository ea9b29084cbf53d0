/*
 * Drives the DTMF options screen with scripted keys and compares what it shows with the settings
 * and encoded block it leaves. Each case prepares a radio, queues keys and checks, then calls Run,
 * which works through the queue until F10 closes the screen. The settings belong to the shared
 * image, so changes made in one Run are still there for the next unless Fresh rebuilds the
 * codeplug. Which fields exist depends on the settings, so the number of tabs to a field does too.
 */
#include "editor/dtmf_screen.h"

#include <gtest/gtest.h>

#include "editor/dtmf_fields.h"
#include "editor/signalling_screen.h"
#include "signalling_fixture.h"

namespace zn::editor {
namespace {

using codeplug::SignallingType;

// With Call Alert on and the acknowledge tone sounding, the cursor visits fields 1 to 10, 15, 16.
constexpr int kTabsToIndividualId = 2;
// Tabs are counted from field 1, so field 10 is 9 away. Fields 11 to 14 are skipped, which puts
// field 16 just 11 away.
constexpr int kTabsToAckDuration = 9;
constexpr int kTabsToChannelSense = 11;

// Starts each test from Fresh; tests that loop over cases call it again where a case must not
// inherit settings from the one before.
class DtmfScreenTest : public SignallingTest {
 protected:
  DtmfScreenTest() { Fresh(); }
  // A radio programmed with the DTMF defaults of serial number ...0305.
  void Fresh() {
    // Must come first, since it replaces the whole image, including what UseSystem sets.
    LoadCodeplug(kUhfAdvanced);
    UseSystem(SignallingType::kDtmf, "7760000305");
  }
  void Run() { DtmfScreen(rs, image, kSignallingSet); }
  static Place At(int field) { return PlaceOf(DtmfFieldTable(), field); }
  codeplug::DtmfSettings& Settings() { return image.radio_wide.dtmf; }
  // A DTMF radio answering Call Alerts, as read.
  void UseCallAlert() {
    Settings().call_alert = 1;
    // Also marks the codeplug unchanged, so a later changed state comes from the screen.
    Reload();
  }
};

TEST_F(DtmfScreenTest, DefaultsWhenOpenedWithNothingSetUp) {
  // Loaded without UseSystem, so the DTMF settings are still empty and opening the screen has to
  // fill them in.
  LoadCodeplug(kUhfAdvanced);
  image.personality.serial_number = "7760000305";
  image.signalling_type = SignallingType::kDtmf;
  Reload();
  PressF(8);
  keys.Then([&] {
    EXPECT_TRUE(Shows("DTMF SIGNALING OPTIONS"));
    EXPECT_EQ(Value(At(kInterconnect), 8), "Disabled");
    EXPECT_EQ(Value(At(kCallOptions), 10), "  Disabled");
    EXPECT_FALSE(Shows("INDIVIDUAL ID")) << "nothing more while DTMF does nothing";
  });
  PressF(10);
  // The second F10 closes the signalling screen that F8 was pressed in.
  PressF(10);
  SignallingScreen(rs, image, kRadioWideSet);
  const codeplug::DtmfSettings& s = Settings();
  EXPECT_EQ(s.individual_id, (std::array<std::uint16_t, 8>{10, 3, 10, 5, 0, 0, 0, 0}));
  EXPECT_EQ(s.individual_id_length, 4);
  EXPECT_EQ(s.group_id, (std::array<std::uint16_t, 8>{10, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(s.group_id_length, 2);
  EXPECT_EQ(s.fade_resistance, 2);
  EXPECT_EQ(s.wild_card_digit, 12);
  EXPECT_EQ(s.interdigit_time, 7);
  EXPECT_EQ(s.smart_tone_digit, 11);
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged) << "the defaults change what is programmed";
}

TEST_F(DtmfScreenTest, IdsAreStoredAsNibblesWithTheirLengths) {
  UseCallAlert();
  keys.Then([&] { EXPECT_EQ(Value(At(kIndividualId), 8), "0305    "); });
  Tabs(kTabsToIndividualId);
  Retype("1234    ");
  // No tab in between: finishing the individual ID has already moved the cursor to the group ID.
  Retype("56      ");
  PressF(10);
  Run();
  const codeplug::SignallingBlock block = EncodedBlock();
  // The two IDs share bytes, group digit above individual digit, so 56 over 1234 starts 0x51 0x62.
  // Byte 8 holds the lengths 2 and 4.
  const std::array<std::uint8_t, 9> expected = {0x51, 0x62, 0x03, 0x04, 0, 0, 0, 0, 0x24};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(block[i], expected[i]) << i;
  EXPECT_EQ(block[18], 0x2C);
}

// What follows the first blank is dropped, so "12 45" is stored as 12 with length 2. Fewer than
// two digits before that blank, or a character DTMF lacks, is refused with a beep and the old ID
// 0305 stays.
TEST_F(DtmfScreenTest, IdEntryEndsAtTheFirstBlank) {
  const struct {
    std::string typed;
    std::string shown;
    std::uint16_t length;  // stored on leaving
    bool refused;
  } cases[] = {
      {"12 45", "12      ", 2, false},   {"12345678", "12345678", 8, false},
      {"1       ", "0305    ", 4, true}, {" 2345678", "0305    ", 4, true},
      {"12X", "0305    ", 4, true},      {"*#abcd", "*#ABCD  ", 6, false},
  };
  for (const auto& c : cases) {
    Fresh();
    UseCallAlert();
    const codeplug::DtmfSettings before = Settings();
    // The display outlives each pass, and the check below expects this entry's beeps alone.
    display.ResetBeeps();
    Tabs(kTabsToIndividualId);
    Retype(c.typed);
    keys.Then([&] {
      EXPECT_EQ(Value(At(kIndividualId), 8), c.shown) << c.typed;
      EXPECT_EQ(display.beeps(), c.refused ? 1 : 0) << c.typed;
      EXPECT_EQ(rs.codeplug_state, c.refused ? shell::CodeplugUnchanged : shell::CodeplugChanged)
          << c.typed;
    });
    PressF(10);
    Run();
    EXPECT_EQ(Settings().individual_id_length, c.length) << c.typed;
    if (c.refused) {
      EXPECT_EQ(Settings(), before) << c.typed << ": a refusal stores nothing";
    }
  }
}

TEST_F(DtmfScreenTest, DigitFieldsShowTheirCharacter) {
  const struct {
    std::uint16_t code;
    std::string shown;
  } cases[] = {{1, "1"}, {0, "D"}, {10, "0"}, {11, "*"}, {15, "C"}};
  for (const auto& c : cases) {
    Fresh();
    UseCallAlert();
    // The digit field is there only while the wild card feature is on.
    Settings().wild_card = 1;
    Settings().wild_card_digit = c.code;
    keys.Then([&] { EXPECT_EQ(Value(At(kWildCardDigit), 1), c.shown) << c.code; });
    PressF(10);
    Run();
  }
}

TEST_F(DtmfScreenTest, DigitEntryTakesOneDtmfCharacter) {
  const struct {
    std::string typed;
    std::uint16_t stored;
    bool refused;
  } cases[] = {
      {"d", 0, false}, {"7", 7, false}, {"#", 12, false}, {"X", 12, true}, {" ", 12, true}};
  for (const auto& c : cases) {
    Fresh();
    Settings().sel_call = 1;
    Settings().wild_card = 1;
    // Typing # stores this same 12, so for that case the missing beep is what tells acceptance
    // from refusal.
    Settings().wild_card_digit = 12;
    Reload();
    display.ResetBeeps();
    Tabs(10);  // 1 to 9, then 13 UNMUTE CONDITION and 14 WILD CARD DIGIT
    Retype(c.typed);
    keys.Then([&] {
      EXPECT_EQ(Settings().wild_card_digit, c.stored) << c.typed;
      EXPECT_EQ(display.beeps(), c.refused ? 1 : 0) << c.typed;
    });
    PressF(10);
    Run();
  }
}

TEST_F(DtmfScreenTest, NoAckHidesTheAcknowledgeFields) {
  UseCallAlert();
  keys.Then([&] {
    EXPECT_TRUE(Shows(" ACK FREQUENCY"));
    EXPECT_TRUE(Shows(" ACK CHANNEL SENSE"));
  });
  Tabs(kTabsToAckDuration);
  // The default duration is 4 and each Down takes off one, so four presses reach 0, which is No
  // ACK.
  for (int i = 0; i < 4; ++i) keys.Press(kKeyDown);
  keys.Then([&] {
    EXPECT_EQ(Settings().ack_tone_duration, 0);
    EXPECT_EQ(Value(At(kAckToneDuration), 7), " No ACK");
    EXPECT_FALSE(Shows(" ACK FREQUENCY"));
    EXPECT_FALSE(Shows(" ACK CHANNEL SENSE"));
  });
  PressF(10);
  Run();
}

TEST_F(DtmfScreenTest, AckChannelSenseIsStoredInverted) {
  UseCallAlert();
  Tabs(kTabsToChannelSense);
  keys.Then([&] { EXPECT_EQ(Value(At(kAckChannelSense), 8), " Enabled"); });
  // Up turns Enabled into Disabled, which sets the bit; a second Up wraps round and clears it.
  keys.Press(kKeyUp).Then([&] { EXPECT_EQ(EncodedBlock()[12], 0x01); });
  keys.Press(kKeyUp).Then([&] { EXPECT_EQ(EncodedBlock()[12], 0x00); });
  PressF(10);
  Run();
}

TEST_F(DtmfScreenTest, InterconnectWithoutSmartToneHasNoCallOptions) {
  Settings().telephone_interconnect = 1;
  // Contradicts the interconnect setting above on purpose: the screen must show Disabled and also
  // clear the stored value.
  Settings().call_alert = 1;
  keys.Press(kKeyTab).Then([&] {
    EXPECT_EQ(Value(At(kCallOptions), 10), "  Disabled");
    EXPECT_EQ(PromptLine(1), "View Only. Field May NOT Be Changed.");
  });
  keys.Press(kKeyUp).Then([&] {
    EXPECT_EQ(display.beeps(), 1);
    EXPECT_EQ(Value(At(kCallOptions), 10), "  Disabled");
  });
  PressF(10);
  Run();
  EXPECT_EQ(Settings().call_alert, 0);
  EXPECT_EQ(Settings().sel_call, 0);
  // With smart tone the call options come back.
  Settings().smart_tone = 1;
  // A second visit to the screen with the settings the first one left. Up now goes from Disabled
  // to Call Alert and then to Sel Call, and the two flags are not on together.
  keys.Press(kKeyTab).Then([&] { EXPECT_EQ(PromptLine(1), "Use UP/DOWN Arrows To Select Type."); });
  keys.Press(kKeyUp).Then([&] { EXPECT_EQ(Settings().call_alert, 1); });
  keys.Press(kKeyUp).Then([&] {
    EXPECT_EQ(Settings().call_alert, 0);
    EXPECT_EQ(Settings().sel_call, 1);
    EXPECT_TRUE(Shows(" UNMUTE CONDITION"));
  });
  PressF(10);
  Run();
}

TEST_F(DtmfScreenTest, FieldsShownBySettings) {
  const struct {
    std::uint8_t interconnect, alert, sel, smart, wild;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
  } cases[] = {
      {0, 0, 0, 0, 0, {}, {" INDIVIDUAL ID", " SMART TONE FEATURE", " WILD CARD FEATURE"}},
      {0,
       1,
       0,
       0,
       0,
       {" INDIVIDUAL ID", " WILD CARD FEATURE", " ACK TONE DURATION", " ACK FREQUENCY"},
       {" SMART TONE FEATURE", " UNMUTE CONDITION", " WILD CARD DIGIT"}},
      {0,
       0,
       1,
       0,
       1,
       {" WILD CARD FEATURE", " UNMUTE CONDITION", " WILD CARD DIGIT"},
       {" ACK TONE DURATION", " ACK FREQUENCY", " SMART TONE FEATURE"}},
      {1,
       0,
       0,
       0,
       0,
       {" INDIVIDUAL ID", " SMART TONE FEATURE"},
       {" SMART TONE DIGIT", " WILD CARD FEATURE", " UNMUTE CONDITION"}},
      {1, 0, 0, 1, 0, {" SMART TONE FEATURE", " SMART TONE DIGIT"}, {" ACK TONE DURATION"}},
  };
  for (const auto& c : cases) {
    // All five are set for each case because the previous Run's settings are still in the image.
    codeplug::DtmfSettings& s = Settings();
    s.telephone_interconnect = c.interconnect;
    s.call_alert = c.alert;
    s.sel_call = c.sel;
    s.smart_tone = c.smart;
    s.wild_card = c.wild;
    keys.Then([&] {
      // A shown label must be followed by its dot leader, while a hidden one must not appear in
      // any form.
      for (const std::string& label : c.shown) EXPECT_TRUE(Shows(label + ".")) << label;
      for (const std::string& label : c.hidden) EXPECT_FALSE(Shows(label)) << label;
    });
    PressF(10);
    Run();
  }
}

// The values go straight into the record without Reload, so the screen itself has to mend them.
// With both call options on, Call Alert wins. ID lengths are brought into the range 2 to 8, so 12
// becomes 8 and 1 becomes 2.
TEST_F(DtmfScreenTest, SettingsOutOfRangeAreReplacedOnOpening) {
  Settings().call_alert = 1;
  Settings().sel_call = 1;
  Settings().ack_frequency = 15;
  Settings().ack_tone_duration = 9;
  Settings().individual_id_length = 12;
  Settings().group_id_length = 1;
  keys.Then([&] {
    EXPECT_EQ(Value(At(kCallOptions), 10), "Call Alert");
    EXPECT_EQ(Value(At(kAckToneDuration), 7), "2.0 Sec");
    EXPECT_EQ(Value(At(kDtmfAckFrequency), 7), " 900 Hz");
    EXPECT_EQ(Value(At(kDtmfGroupId), 8), "01      ");
  });
  PressF(10);
  Run();
  EXPECT_EQ(Settings().sel_call, 0);
  EXPECT_EQ(Settings().individual_id_length, 8);
  EXPECT_EQ(Settings().group_id_length, 2);
}

}  // namespace
}  // namespace zn::editor
