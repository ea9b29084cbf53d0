/*
 * Runs the radio-wide scan options screen on scripted keys and checks its fields, the values they
 * store and the changed state of the codeplug. Keys and checks are queued first, F10 ends the
 * script, and Run then plays it, so each queued check sees the screen as the keys before it left
 * it. The table tests reload the codeplug and run the screen once per case. Fields are reached by
 * counting Tabs from Home, which ties the tests to the screen's Tab order.
 */
#include "editor/scan_options_screen.h"

#include <vector>

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace zn::editor {
namespace {

using platform::CharKey;

// The value places, screen row and column, in the screen's Tab order from NON-PRIORITY MODES.
constexpr Place kNonPriorityPlace{13, 28};
constexpr Place kPriorityModePlace{14, 28};
constexpr Place kSampleRatePlace{15, 34};
constexpr Place kAlertTonePlace{16, 30};
constexpr Place kCarrierScanPlace{17, 30};
constexpr Place kHangUpBoxPlace{18, 29};
constexpr Place kHoleSizePlace{19, 30};
constexpr Place kRxHangtimePlace{13, 66};
constexpr Place kTxHangtimePlace{14, 66};
// Seven Tabs from Home reach RX HANGTIME, after the seven fields of the left column; TX HANGTIME
// is one Tab further.
constexpr int kRxHangtimeTabs = 7;
constexpr std::string_view kClassZeroScan = "V58QRN5PB4_W";  // CLAMSHELL w/SCAN

class ScanOptionsScreenTest : public EditorTest {
 protected:
  ScanOptionsScreenTest() {
    LoadCodeplug(kUhfAdvanced);
    rs.menu_id = shell::kChangeViewMenuId;
  }
  void Run() { RadioWideScanScreen(rs, image, shell::KeyBarSet{3}); }
  // Home first, so that tabs counts from NON-PRIORITY MODES wherever the cursor stood: 0 is that
  // field and 6 the hole size.
  void GoToField(int tabs) {
    keys.Press(kKeyHome);
    for (int i = 0; i < tabs; ++i) keys.Press(kKeyTab);
  }
  // A hangtime typed over the whole field, as the editor overwrites and does not clear.
  static std::vector<platform::BiosKey> Typed(std::string_view text) {
    std::vector<platform::BiosKey> out;
    std::string padded(text);
    // Fills the text up to the field's eight columns. Without the blanks, 10 typed over "    2.00"
    // would leave "10  2.00". Text longer than eight characters would be cut here.
    padded.resize(8, ' ');
    for (char c : padded) out.push_back(CharKey(c));
    out.push_back(kKeyEnter);
    return out;
  }
};

TEST_F(ScanOptionsScreenTest, TitleTagAndFields) {
  keys.Then([&] {
    EXPECT_EQ(Trimmed(8, 31, 53), "RADIO-WIDE SCAN OPTIONS");
    // The underline is as long as the title, 23 characters, drawn with the horizontal line
    // character of code page 437.
    EXPECT_EQ(Row(9, 31, 53), std::string(23, '\xC4'));
    EXPECT_NE(TagLine().find(":RW SCAN"), std::string::npos) << TagLine();
    EXPECT_EQ(Trimmed(12, 5, 20), "CHANNEL SCAN");
    EXPECT_EQ(Row(13, 6, 37), "NON-PRIORITY MODES.... Op Select");
    EXPECT_EQ(Row(14, 42, 73), "TX HANGTIME (seconds)...Disabled");
    EXPECT_EQ(Screen().find("SERIAL NUMBER"), std::string::npos) << "never shown";
    EXPECT_EQ(Editing(), kNonPriorityPlace);
    EXPECT_EQ(PromptLine(1), "Use UP/DOWN Arrows To Select.");
  });
  PressF(10);
  Run();
}

// One hangtime edit: the count of quarter seconds before and after it, and the eight columns then
// shown. A refused entry gives the status line message and one beep. The two flags are separate
// because Up at the top value is neither refused nor a change.
struct HangtimeCase {
  std::string name;
  std::uint16_t stored;
  std::vector<platform::BiosKey> keys;
  std::uint16_t expected;
  std::string shown;
  bool refused;
  bool changed;
};

TEST_F(ScanOptionsScreenTest, HangtimesAreQuarterSeconds) {
  // A time must be a whole number of quarter seconds up to 255 of them: 63.75 * 4 = 255 is taken,
  // 64 * 4 = 256 is too large and 0.3 * 4 = 1.2 is not whole. The arrows differ at the two ends,
  // as Up stops at 63.75 but Down from Disabled goes round to 63.75.
  const HangtimeCase cases[] = {
      {"0.25 is stored as 1", 0, Typed("0.25"), 1, "    0.25", false, true},
      {"63.75 is stored as 255", 0, Typed("63.75"), 255, "   63.75", false, true},
      {"a whole number of seconds", 0, Typed("10"), 40, "   10.00", false, true},
      {"0 is Disabled", 8, Typed("0"), 0, "Disabled", false, true},
      {"D gives Disabled", 8, Typed("D"), 0, "Disabled", false, true},
      {"0.3 is refused", 8, Typed("0.3"), 8, "    2.00", true, false},
      {"64 is refused", 8, Typed("64"), 8, "    2.00", true, false},
      {"a negative time is refused", 8, Typed("-1"), 8, "    2.00", true, false},
      {"a number is the whole text", 8, Typed("1 2"), 8, "    2.00", true, false},
      {"Up at 63.75 stays", 255, {kKeyUp}, 255, "   63.75", false, false},
      {"Up from 2.00", 8, {kKeyUp}, 9, "    2.25", false, true},
      {"Down from 0.25 is Disabled", 1, {kKeyDown}, 0, "Disabled", false, true},
      {"Up from Disabled", 0, {kKeyUp}, 1, "    0.25", false, true},
      {"Down from Disabled", 0, {kKeyDown}, 255, "   63.75", false, true},
  };
  for (const HangtimeCase& c : cases) {
    for (const bool rx : {true, false}) {
      // Each pass needs an unchanged codeplug to start from, or the state left by an earlier edit
      // would fail the cases that expect no change.
      LoadCodeplug(kUhfAdvanced);
      std::uint16_t& stored = rx ? image.radio_wide.rx_hangtime : image.radio_wide.tx_hangtime;
      std::uint16_t& other = rx ? image.radio_wide.tx_hangtime : image.radio_wide.rx_hangtime;
      stored = c.stored;
      // A value that no case expects, so an edit that reached the wrong hangtime would show.
      other = 3;
      // Beeps add up over the runs, and the check below expects only those of this pass.
      display.ResetBeeps();
      GoToField(kRxHangtimeTabs + (rx ? 0 : 1));
      for (const auto& k : c.keys) keys.Press(k);
      keys.Then([&] {
        EXPECT_EQ(stored, c.expected) << c.name;
        EXPECT_EQ(other, 3) << c.name;
        EXPECT_EQ(Value(rx ? kRxHangtimePlace : kTxHangtimePlace, 8), c.shown) << c.name;
        EXPECT_EQ(StatusLine(1), c.refused ? "Not A Valid Entry." : "") << c.name;
        EXPECT_EQ(display.beeps(), c.refused ? 1 : 0) << c.name;
        EXPECT_EQ(rs.codeplug_state, c.changed ? shell::CodeplugChanged : shell::CodeplugUnchanged)
            << c.name;
      });
      PressF(10);
      // The queued check refers to locals of this pass, so the screen has to run before the pass
      // ends.
      Run();
    }
  }
}

TEST_F(ScanOptionsScreenTest, ChoiceFieldsStepWrapAndStoreTheirPosition) {
  using R = codeplug::RadioWideRecord;
  const struct {
    int tabs;
    // A pointer to member lets one loop read and set a different option of the record in each
    // case.
    std::uint8_t R::*option;
    Place place;
    std::string first;  // shown for 0
    std::string second;
  } cases[] = {
      {0, &R::non_priority_modes, kNonPriorityPlace, " Op Select", "Mode Slave"},
      {1, &R::priority_mode, kPriorityModePlace, " Op Select", "  Sel Mode"},
      {2, &R::priority_sample_rate, kSampleRatePlace, " Low", "High"},
      {3, &R::priority_alert_tone, kAlertTonePlace, "Disabled", " Enabled"},
      {4, &R::carrier_squelch_scan, kCarrierScanPlace, "Disabled", " Enabled"},
      {5, &R::hang_up_box_operation, kHangUpBoxPlace, " CSQ Scan", "Stop Scan"},
  };
  for (const auto& c : cases) {
    LoadCodeplug(kUhfAdvanced);
    // Starting from 0 fixes the sequence below: Up gives 1, Up again wraps to 0, and Down from 0
    // wraps to 1.
    image.radio_wide.*c.option = 0;
    // Both texts of a case are padded to the same length, so the width of the first serves for the
    // second too.
    const int width = static_cast<int>(c.first.size());
    GoToField(c.tabs);
    keys.Press(kKeyUp).Then([&] {
      EXPECT_EQ(image.radio_wide.*c.option, 1) << c.second;
      EXPECT_EQ(Value(c.place, width), c.second);
      EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
    });
    keys.Press(kKeyUp).Then([&] {
      EXPECT_EQ(image.radio_wide.*c.option, 0) << c.first;
      EXPECT_EQ(Value(c.place, width), c.first);
    });
    keys.Press(kKeyDown).Then([&] { EXPECT_EQ(image.radio_wide.*c.option, 1) << c.second; });
    PressF(10);
    Run();
    EXPECT_EQ(display.beeps(), 0);
  }
}

TEST_F(ScanOptionsScreenTest, EnablingMinimumHoleSizeTellsOfItAndStoresIt) {
  GoToField(6);
  // The option is already stored while the message is on the screen.
  keys.Press(kKeyUp).Then([&] {
    EXPECT_NE(Screen().find("Msg 28 line 1"), std::string::npos);
    EXPECT_EQ(image.radio_wide.minimum_hole_size, 1);
  });
  // F2 closes the message, after which the field can be checked and the next key reaches it.
  PressF(2);
  keys.Then([&] { EXPECT_EQ(Value(kHoleSizePlace, 8), " Enabled"); });
  keys.Press(kKeyDown).Then([&] {
    EXPECT_EQ(Screen().find("Msg 28 line 1"), std::string::npos) << "disabling says nothing";
    EXPECT_EQ(image.radio_wide.minimum_hole_size, 0);
  });
  PressF(10);
  Run();
}

TEST_F(ScanOptionsScreenTest, ClassZeroModelsShowThePriorityChoicesViewOnly) {
  LoadCodeplug(kClassZeroScan);
  // Copied before the run, so the end of the test can show that the keys pressed in the view-only
  // fields stored nothing.
  const std::uint8_t non_priority = image.radio_wide.non_priority_modes;
  const std::uint8_t priority = image.radio_wide.priority_mode;
  keys.Then([&] {
    EXPECT_EQ(Value(kNonPriorityPlace, 10), "Mode Slave");
    EXPECT_EQ(Value(kPriorityModePlace, 10), "  Sel Mode");
    EXPECT_EQ(PromptLine(1), "View Only. Field May NOT Be Changed.");
  });
  // The arrows do nothing here and Tab still moves on, so the prompt now belongs to PRIORITY MODE,
  // which is view only as well.
  keys.Press(kKeyUp).Press(kKeyDown).Press(kKeyTab).Then(
      [&] { EXPECT_EQ(PromptLine(1), "View Only. Field May NOT Be Changed."); });
  keys.Press(kKeyUp).Press(kKeyUp).Then([&] {
    EXPECT_EQ(Value(kPriorityModePlace, 10), "  Sel Mode");
    EXPECT_EQ(display.beeps(), 0);
  });
  // The third field, the sample rate, can be edited again, so the limit covers just the two
  // priority choices.
  keys.Press(kKeyTab).Then([&] { EXPECT_EQ(PromptLine(1), "Use UP/DOWN Arrows To Select."); });
  PressF(10);
  Run();
  EXPECT_EQ(image.radio_wide.non_priority_modes, non_priority);
  EXPECT_EQ(image.radio_wide.priority_mode, priority);
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
}

TEST_F(ScanOptionsScreenTest, HomeTabAndOtherKeys) {
  // 2 3 4 5 6 7 8 10 11, then round again.
  for (int i = 0; i < 9; ++i) keys.Press(kKeyTab);
  keys.Then([&] { EXPECT_EQ(Editing(), kNonPriorityPlace); });
  // Shift-Tab from the first field wraps backwards to the last, TX HANGTIME.
  keys.Press(kKeyShiftTab).Then([&] { EXPECT_EQ(Editing(), kTxHangtimePlace); });
  keys.Press(kKeyHome).Then([&] { EXPECT_EQ(Editing(), kNonPriorityPlace); });
  // Seven function keys give seven beeps and no status message, and the codeplug stays unchanged.
  for (int f : {2, 3, 4, 6, 7, 8, 9}) PressF(f);
  keys.Then([&] {
    EXPECT_EQ(display.beeps(), 7);
    EXPECT_EQ(StatusLine(1), "");
  });
  PressF(10);
  Run();
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
}

}  // namespace
}  // namespace zn::editor
