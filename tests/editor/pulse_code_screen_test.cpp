/*
 * Plays scripted keys into the PULSE-CODE options screen and compares the cells it draws with the
 * settings held in the codeplug image. A test queues its keys and its checks first; nothing
 * happens until Run() starts the screen, which works through the queue in order. F10 therefore
 * ends each script, and expectations about the state left behind come after Run(). One test skips
 * the keyboard and calls the entry checks directly, and the last one follows the IDs into the
 * encoded block and back.
 */
#include "editor/pulse_code_screen.h"

#include <gtest/gtest.h>

#include "editor/pulse_code_checks.h"
#include "editor/pulse_code_fields.h"
#include "signalling_fixture.h"

namespace zn::editor {
namespace {

using codeplug::SignallingType;

class PulseCodeScreenTest : public SignallingTest {
 protected:
  // Tests that loop over cases call Fresh() again, because a stored entry would otherwise carry
  // over: after "0012" stores 12, the next case expects 305 to be still there.
  PulseCodeScreenTest() { Fresh(); }
  // A radio of 20 modes programmed with the PULSE-CODE defaults of serial number ...0305.
  void Fresh(std::string_view serial = "7760000305") {
    LoadCodeplug(kUhfAdvanced, 8, 20);
    UseSystem(SignallingType::kPulseCode, serial);
  }
  void Run() { PulseCodeScreen(rs, image, kSignallingSet); }
  // Looks the position up in the screen's own field table, so the tests name fields and need no
  // row and column numbers.
  static Place At(int field) { return PlaceOf(PulseCodeFieldTable(), field); }
  // Refers straight into the image, so a check sees what the screen has stored up to that moment;
  // take a copy to keep values across a reload.
  codeplug::PulseCodeSettings& Settings() { return image.radio_wide.pulse_code; }
};

TEST_F(PulseCodeScreenTest, DefaultsAsTheScreenShowsThem) {
  keys.Then([&] {
    EXPECT_EQ(Trimmed(8, 26, 53), "PULSE-CODE SIGNALING OPTIONS");
    EXPECT_EQ(Value(At(kUnitId), 4), "0305");
    EXPECT_EQ(Value(At(kGroupId), 2), "01");
    EXPECT_EQ(Value(At(kFleetId), 1), "1");
    EXPECT_EQ(Value(At(kSystemDelay), 8), "  500 mS");
    EXPECT_EQ(Value(At(kHoldoffDelay), 8), "No Delay");
    EXPECT_EQ(Value(At(kPulseUnmute), 9), " TQ Or ID");
    EXPECT_EQ(Value(At(kPttId), 8), " Enabled");
    EXPECT_EQ(Value(At(kEmergencySwitch), 8), "Disabled");
    EXPECT_EQ(Editing(), At(kUnitId));
    EXPECT_FALSE(Shows("PULSE CODE SIGNALING.")) << "never shown";
  });
  PressF(10);
  Run();
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged) << "a visit that only looks";
}

// The default comes from the last four characters of the serial number. Letters count as 0, so
// X1Y2 gives 0102, and 0000 becomes 9999 because a unit ID of zero is not accepted.
TEST_F(PulseCodeScreenTest, DefaultUnitIdFromTheSerialNumber) {
  const struct {
    std::string_view serial;
    std::string shown;
  } cases[] = {{"7760000305", "0305"}, {"7760000000", "9999"}, {"776000X1Y2", "0102"}};
  for (const auto& c : cases) {
    Fresh(c.serial);
    keys.Then([&] { EXPECT_EQ(Value(At(kUnitId), 4), c.shown) << c.serial; });
    PressF(10);
    Run();
  }
}

// An ID needs a digit in every position of its field: "0012" is stored as 12, but "12  " and " 12
// " are refused although they hold a number. Zero is refused for the unit and accepted for the
// group. A refused entry leaves the defaults 305, 1 and 1 in place, beeps once and does not mark
// the codeplug as changed.
TEST_F(PulseCodeScreenTest, IdEntriesAreBoundedByTheirFields) {
  const struct {
    int tabs;  // from UNIT ID
    std::string typed;
    int unit, group, fleet;  // stored after
    bool refused;
  } cases[] = {
      {0, "0012", 12, 1, 1, false}, {0, "12  ", 305, 1, 1, true},   {0, "-123", 305, 1, 1, true},
      {0, "0000", 305, 1, 1, true}, {0, "9999", 9999, 1, 1, false}, {0, " 12 ", 305, 1, 1, true},
      {0, "12AB", 305, 1, 1, true}, {1, "42", 305, 42, 1, false},   {1, "5 ", 305, 1, 1, true},
      {1, "-1", 305, 1, 1, true},   {1, "00", 305, 0, 1, false},    {2, "7", 305, 1, 7, false},
      {2, "X", 305, 1, 1, true},    {2, "-", 305, 1, 1, true},
  };
  for (const auto& c : cases) {
    Fresh();
    display.ResetBeeps();
    Tabs(c.tabs);
    Retype(c.typed);
    keys.Then([&] {
      EXPECT_EQ(Settings().unit_id, c.unit) << c.typed;
      EXPECT_EQ(Settings().group_id, c.group) << c.typed;
      EXPECT_EQ(Settings().fleet_id, c.fleet) << c.typed;
      EXPECT_EQ(StatusLine(1), c.refused ? "Not A Valid Entry." : "") << c.typed;
      EXPECT_EQ(display.beeps(), c.refused ? 1 : 0) << c.typed;
      EXPECT_EQ(rs.codeplug_state, c.refused ? shell::CodeplugUnchanged : shell::CodeplugChanged)
          << c.typed;
    });
    PressF(10);
    Run();
  }
}

// Calls the checks without the screen, which allows texts longer than the fields, such as "10000".
// The limits follow from one BCD digit to four bits: two bytes hold a unit ID up to 9999, one byte
// a group up to 99, and four bits a fleet up to 9. A refusal shows as spent.
TEST_F(PulseCodeScreenTest, IdChecksRefuseWhatTheBcdBytesCannotHold) {
  PulseCodeContext c{.image = image, .mode_count = 20};
  for (std::string_view text : {"10000", "-123", "0", "99999"}) {
    EXPECT_TRUE(CheckUnitId(c, text).spent) << text;
  }
  for (std::string_view text : {"100", "-1"}) {
    EXPECT_TRUE(CheckGroupId(c, text).spent) << text;
  }
  EXPECT_TRUE(CheckFleetId(c, "10").spent);
  // Still the default, so none of the refused texts above was stored.
  EXPECT_EQ(Settings().unit_id, 305);
  const shell::Checked accepted = CheckUnitId(c, "9999");
  EXPECT_TRUE(accepted.stored && !accepted.spent && accepted.done == shell::KeyDone::kStay);
  EXPECT_EQ(Settings().unit_id, 9999);
}

// Upper and lower case are alike, and the text need not be complete: "tq and" is enough for TQ And
// ID. "tq" alone is refused because both choices begin that way, and "xq and" because neither
// does.
TEST_F(PulseCodeScreenTest, UnmuteConditionMatchesItsFirstThreeLetters) {
  const struct {
    std::string typed;
    int stored;
    bool refused;
  } cases[] = {
      {"tq and", 1, false}, {"TQ AND ID", 1, false}, {"tq       ", 0, true}, {"xq and", 0, true}};
  for (const auto& c : cases) {
    Fresh();
    display.ResetBeeps();
    Tabs(5);
    Retype(c.typed);
    keys.Then([&] {
      EXPECT_EQ(Settings().unmute_condition, c.stored) << c.typed;
      EXPECT_EQ(Value(At(kPulseUnmute), 9), c.refused ? " TQ Or ID" : "TQ And ID") << c.typed;
      EXPECT_EQ(display.beeps(), c.refused ? 1 : 0) << c.typed;
    });
    PressF(10);
    Run();
  }
}

// Mode steering shows only with the emergency switch on, and data mode only with both on. The case
// {0, 1} matters most: a steering value left in the image must not bring up either field while the
// switch is off.
TEST_F(PulseCodeScreenTest, EmergencySwitchAndModeSteeringShowTheirFields) {
  const struct {
    std::uint8_t emergency;
    std::uint8_t steering;
    bool steering_shown;
    bool data_mode_shown;
  } cases[] = {{0, 0, false, false}, {0, 1, false, false}, {1, 0, true, false}, {1, 1, true, true}};
  for (const auto& c : cases) {
    image.radio_wide.emergency_switch = c.emergency;
    image.radio_wide.mode_steering = c.steering;
    keys.Then([&] {
      // The int braces make the flags print as digits; a std::uint8_t would go to the stream as a
      // character.
      EXPECT_EQ(Shows("MODE STEERING"), c.steering_shown) << int{c.emergency} << int{c.steering};
      EXPECT_EQ(Shows("DATA MODE"), c.data_mode_shown) << int{c.emergency} << int{c.steering};
    });
    PressF(10);
    Run();
  }
}

// The same rule while the screen is open: the fields come and go with each step. Tab reaches MODE
// STEERING only because the step before it has just made the field appear.
TEST_F(PulseCodeScreenTest, StepsShowAndHideTheSteeringFields) {
  Tabs(7);  // EMERGENCY SWITCH
  keys.Press(kKeyUp).Then([&] {
    EXPECT_EQ(image.radio_wide.emergency_switch, 1);
    EXPECT_TRUE(Shows("MODE STEERING...."));
    EXPECT_FALSE(Shows("DATA MODE"));
  });
  keys.Press(kKeyTab).Press(kKeyDown).Then([&] {
    EXPECT_EQ(image.radio_wide.mode_steering, 1);
    EXPECT_EQ(Value(At(kModeSteering), 9), "Data Mode");
    EXPECT_TRUE(Shows("DATA MODE"));
  });
  keys.Press(kKeyShiftTab).Press(kKeyDown).Then([&] {
    EXPECT_EQ(image.radio_wide.emergency_switch, 0);
    EXPECT_FALSE(Shows("MODE STEERING"));
    EXPECT_FALSE(Shows("DATA MODE"));
  });
  PressF(10);
  Run();
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
}

// The emergency switch and the F/R control head are not left on together. F2 in the box accepts
// the change, which turns the switch on and the head off; F10 declines and both keep their values.
// The F10 queued at the end of each case is a separate one that leaves the screen.
TEST_F(PulseCodeScreenTest, EmergencySwitchAsksBeforeTurningTheFrHeadOff) {
  const struct {
    int answer;
    std::uint8_t emergency;
    std::uint8_t fr_head;
  } cases[] = {{2, 1, 0}, {10, 0, 1}};
  for (const auto& c : cases) {
    Fresh();
    image.radio_wide.fr_control_head = 1;
    Tabs(7);
    keys.Press(kKeyUp).Then([&] { EXPECT_TRUE(ShowsBox(31)); });
    PressF(c.answer);
    keys.Then([&] {
      EXPECT_EQ(image.radio_wide.emergency_switch, c.emergency) << c.answer;
      EXPECT_EQ(image.radio_wide.fr_control_head, c.fr_head) << c.answer;
      EXPECT_EQ(Value(At(kEmergencySwitch), 8), c.emergency ? " Enabled" : "Disabled");
      EXPECT_EQ(Editing(), At(kEmergencySwitch));
    });
    PressF(10);
    Run();
  }
  // Without the F/R head there is nothing to ask.
  Fresh();
  Tabs(7);
  keys.Press(kKeyUp).Then([&] {
    EXPECT_FALSE(ShowsBox(31));
    EXPECT_EQ(image.radio_wide.emergency_switch, 1);
  });
  PressF(10);
  Run();
}

// A system delay counts in steps of 100 mS, so Up from 5 gives 6, shown as 600 mS. The holdoff
// delay runs from 0, No Delay, to 15, shown as 1.5 S, and wraps at both ends.
TEST_F(PulseCodeScreenTest, DelaysStepThroughTheirChoicesAndWrap) {
  Tabs(3);  // SYSTEM DELAY, 500 mS
  keys.Press(kKeyUp).Then([&] {
    EXPECT_EQ(Settings().system_delay, 6);
    EXPECT_EQ(Value(At(kSystemDelay), 8), "  600 mS");
  });
  keys.Press(kKeyTab).Press(kKeyDown).Then([&] {
    EXPECT_EQ(Settings().receive_holdoff_delay, 15);
    EXPECT_EQ(Value(At(kHoldoffDelay), 8), "   1.5 S");
  });
  keys.Press(kKeyUp).Then([&] { EXPECT_EQ(Settings().receive_holdoff_delay, 0); });
  // Two fields back from the holdoff delay is FLEET ID, where a step only beeps. The count of one
  // also shows that none of the steps before it beeped.
  keys.Press(kKeyShiftTab).Press(kKeyShiftTab).Press(kKeyUp).Then([&] {
    EXPECT_EQ(display.beeps(), 1) << "the IDs are typed, not stepped";
  });
  PressF(10);
  Run();
}

// Data mode is stored as the number shown, from 1 to the mode count. Up from 19 gives 20, the next
// Up is refused instead of wrapping, and 0 is refused as well. Unlike an ID, it may be typed with
// a blank: "3 " is stored as 3.
TEST_F(PulseCodeScreenTest, DataModeStepsAndIsCheckedAgainstTheModeCount) {
  // Both flags have to be on, or DATA MODE is hidden and nine Tabs do not reach it.
  image.radio_wide.emergency_switch = 1;
  image.radio_wide.mode_steering = 1;
  Settings().data_mode = 19;
  Tabs(9);
  keys.Press(kKeyUp).Then([&] { EXPECT_EQ(Settings().data_mode, 20); });
  keys.Press(kKeyUp).Then([&] {
    EXPECT_EQ(Settings().data_mode, 20) << "21 of 20 modes";
    EXPECT_EQ(StatusLine(1), "Not A Valid Entry.");
  });
  Retype("3 ");
  keys.Then([&] {
    EXPECT_EQ(Settings().data_mode, 3);
    EXPECT_EQ(Value(At(kDataMode), 2), " 3");
  });
  Retype(" 0");
  keys.Then([&] { EXPECT_EQ(Settings().data_mode, 3); });
  PressF(10);
  Run();
}

// Opening the screen repairs the image without a key being pressed. The delays go back to their
// defaults, 20 to 5 and 16 to 0, while data mode 50 comes down to the last of the 20 modes,
// although its field is hidden with the emergency switch off.
TEST_F(PulseCodeScreenTest, OutOfRangeSettingsAreRepairedOnOpening) {
  image.radio_wide.pulse_code_signaling = 0;
  Settings().system_delay = 20;
  Settings().receive_holdoff_delay = 16;
  Settings().data_mode = 50;
  keys.Then([&] {
    EXPECT_EQ(Value(At(kSystemDelay), 8), "  500 mS");
    EXPECT_EQ(Value(At(kHoldoffDelay), 8), "No Delay");
  });
  PressF(10);
  Run();
  EXPECT_EQ(image.radio_wide.pulse_code_signaling, 1);
  EXPECT_EQ(Settings().system_delay, 5);
  EXPECT_EQ(Settings().receive_holdoff_delay, 0);
  EXPECT_EQ(Settings().data_mode, 20);
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged) << "the repairs change what is programmed";
}

// Each accepted entry moves the cursor to the next field, so three entries in a row fill unit,
// group and fleet. Unit 0305 becomes the bytes 03 and 05, group 42 the byte 42, and fleet 7 the
// low four bits of byte 8.
TEST_F(PulseCodeScreenTest, IdsGoIntoTheBlockAsBcdAndComeBack) {
  Retype("0305");
  Retype("42");
  Retype("7");
  PressF(10);
  Run();
  const codeplug::SignallingBlock block = EncodedBlock();
  EXPECT_EQ(block[6], 0x03);
  EXPECT_EQ(block[7], 0x05);
  EXPECT_EQ(block[8], 0xE7);
  EXPECT_EQ(block[9], 0x42);
  EXPECT_EQ(block[18], 0x2E);
  // A copy, not a reference: Settings() points into the image that Reload() fills again, and
  // comparing that with itself would prove nothing.
  const codeplug::PulseCodeSettings entered = Settings();
  Reload();
  EXPECT_EQ(Settings(), entered);
  EXPECT_EQ(image.signalling_type, SignallingType::kPulseCode);
}

}  // namespace
}  // namespace zn::editor
