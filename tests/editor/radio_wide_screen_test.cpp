/*
 * Runs the RADIO-WIDE CONFIGURATION screen against a scripted keyboard, for several radio models.
 * Keys and checks are queued first and played in order once Run() starts the screen, so each check
 * sees the display and the image as they stand after the keys before it. F10 closes every script,
 * because the screen returns only when it is left. Most tests go through a table of cases and load
 * the codeplug anew for each, which keeps stored values from leaking into the next.
 */
#include "editor/radio_wide_screen.h"

#include <vector>

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace zn::editor {
namespace {

using platform::CharKey;

// Row and column where the value of a field begins; Value() reads from there, and Editing() is
// compared with it to find the cursor.
constexpr Place kTimeOutPlace{17, 34};
constexpr Place kHomeModePlace{13, 71};
constexpr Place kHornPlace{15, 70};
constexpr Place kLightsPlace{16, 70};
constexpr Place kFrHeadPlace{17, 65};
constexpr Place kZonePlace{18, 65};
constexpr Place kAudiblePlace{19, 29};
constexpr Place kUnmutingPlace{12, 66};

class RadioWideScreenTest : public EditorTest {
 protected:
  RadioWideScreenTest() {
    LoadCodeplug(kUhfAdvanced);
    rs.menu_id = shell::kChangeViewMenuId;  // the CHANGE/VIEW menu opens the screen
  }
  void Run() { RadioWideScreen(rs, image, shell::KeyBarSet{2}); }

  // Home goes to TIME OUT TIMER; each Tab to the next field the cursor can take.
  void GoToField(int tabs) {
    // Starting from Home makes the count independent of where the cursor was. The count holds for
    // the advanced model; other models have fewer fields.
    keys.Press(kKeyHome);
    for (int i = 0; i < tabs; ++i) keys.Press(kKeyTab);
  }
  void Retype(std::string_view text) {
    keys.Type(text);
    keys.Press(kKeyEnter);
  }
};

// Power goes with the model and the band limits with the range code. The two V24 rows differ only
// in range and so only in the band line, while V67 and V57 share range 6 and differ only in power,
// 40 W against 100 W.
TEST_F(RadioWideScreenTest, ModelInformationByModelAndRange) {
  const struct {
    std::string_view model;
    codeplug::RangeCode range;
    std::string power_line;
    std::string band_line;
  } cases[] = {
      {"V58QRN5SC8_W", 8, "V58QRN5SC8_W..............100 W", "UHF...........450.0 - 470.0 MHz"},
      {"V98QRN5SC8_W", 7, "V98QRN5SC8_W...............30 W", "UHF...........403.0 - 430.0 MHz"},
      {"V67QRN5SC8_W", 6, "V67QRN5SC8_W...............40 W", "HIGH BAND.....144.0 - 174.0 MHz"},
      {"V57QRN5SC8_W", 6, "V57QRN5SC8_W..............100 W", "HIGH BAND.....144.0 - 174.0 MHz"},
      {"V24QRN5SC8_W", 2, "V24QRN5SC8_W..............110 W", "BAND..........029.7 - 036.0 MHz"},
      {"V24QRN5SC8_W", 3, "V24QRN5SC8_W..............110 W", "BAND..........036.0 - 042.0 MHz"},
  };
  for (const auto& c : cases) {
    LoadCodeplug(c.model, c.range);
    keys.Then([&] {
      EXPECT_EQ(Row(12, 6, 36), c.power_line) << c.model;
      EXPECT_EQ(Row(13, 6, 36), c.band_line) << c.model;
      EXPECT_EQ(Row(14, 6, 36), "MODES........................." + std::string("1"));
      EXPECT_EQ(Trimmed(8, 29, 52), "RADIO-WIDE CONFIGURATION");
      // Columns 29 to 52 are 24 cells, filled with the line-drawing character of the PC character
      // set.
      EXPECT_EQ(Row(9, 29, 52), std::string(24, '\xC4'));
    });
    PressF(10);
    // Comes after the checks are queued but still before Run(), so they already see the count of
    // 1.
    SetModeCount(1);
    Run();
  }
}

// The model class decides which fields are drawn and also which the cursor can take. Both are
// checked, since a hidden field that still stopped the cursor would leave the screen looking
// right.
TEST_F(RadioWideScreenTest, FieldsShownAndVisitedByModelClass) {
  const struct {
    std::string_view model;
    bool class_two_fields;
    bool zone_display;
    int fields_visited;
  } cases[] = {
      {kUhfClamshell, false, false, 5},  // 6 7 8 9 14
      {kUhfHandheld, false, true, 6},    // and 15
      {kUhfAdvanced, true, true, 10},    // and 10 to 13
  };
  for (const auto& c : cases) {
    LoadCodeplug(c.model);
    keys.Then([&] {
      const std::string text = Screen();
      EXPECT_EQ(text.find("HOME MODE") != std::string::npos, c.class_two_fields) << c.model;
      EXPECT_EQ(text.find("MTQ...") != std::string::npos, c.class_two_fields) << c.model;
      EXPECT_EQ(text.find("HORN DURATION") != std::string::npos, c.class_two_fields);
      EXPECT_EQ(text.find("LIGHTS DURATION") != std::string::npos, c.class_two_fields);
      EXPECT_EQ(text.find("ZONE/MODE DISPLAY") != std::string::npos, c.zone_display) << c.model;
      EXPECT_EQ(Editing(), kTimeOutPlace);
    });
    // Starts at 1 because the cursor already stands on the first field. With 5 fields, four Tabs
    // must land elsewhere and the fifth must come back to TIME OUT TIMER, so one field more or
    // less fails.
    for (int i = 1; i < c.fields_visited; ++i) {
      keys.Press(kKeyTab).Then([&] { EXPECT_FALSE(Editing() == kTimeOutPlace) << c.model; });
    }
    keys.Press(kKeyTab).Then([&] { EXPECT_EQ(Editing(), kTimeOutPlace) << c.model; });
    PressF(10);
    Run();
  }
}

// One number field, one entry and its outcome. The stored and the shown value are given separately
// because they differ for some fields: home mode 19 shows as 20.
struct NumberCase {
  std::string name;
  int tabs;    // from TIME OUT TIMER
  int stored;  // before
  std::vector<platform::BiosKey> keys;
  int expected;  // stored after
  std::string shown;
  bool refused;
};

// Covers the number fields, each with its own scale. The time-out moves by 15 and wraps between
// 255 and OFF, but Up from 245 would give 260 and is refused. Home mode is stored one below the
// number shown. Horn is stored as shown, with 0 for INF. Lights are stored as three times the
// number shown, so 85 becomes 255 and 86 would pass that limit.
TEST_F(RadioWideScreenTest, NumberFieldsStepCheckAndStore) {
  using platform::kKeyDown;
  using platform::kKeyUp;
  // Ends with Enter, which has the typed text checked and stored.
  const auto typed = [](std::string_view text) {
    std::vector<platform::BiosKey> out;
    for (char c : text) out.push_back(CharKey(c));
    out.push_back(kKeyEnter);
    return out;
  };
  const NumberCase cases[] = {
      {"time-out 0 shows OFF, Up 15", 0, 0, {kKeyUp}, 15, " 15", false},
      {"time-out Up from 255 is OFF", 0, 255, {kKeyUp}, 0, "OFF", false},
      {"time-out Down from OFF is 255", 0, 0, {kKeyDown}, 255, "255", false},
      {"time-out Down from 15 is OFF", 0, 15, {kKeyDown}, 0, "OFF", false},
      {"time-out takes 100", 0, 60, typed("100"), 100, "100", false},
      {"time-out Up from 245 is refused", 0, 245, {kKeyUp}, 245, "245", true},
      {"time-out 256 is refused", 0, 60, typed("256"), 60, " 60", true},
      {"time-out OFF typed", 0, 60, typed("off"), 0, "OFF", false},
      {"home mode 20 of 20", 4, 0, typed("20"), 19, "20", false},
      {"home mode 21 of 20 is refused", 4, 0, typed("21"), 0, " 1", true},
      {"home mode 0 is refused", 4, 3, typed("0 "), 3, " 4", true},
      {"home mode Up", 4, 3, {kKeyUp}, 4, " 5", false},
      {"horn INF Up is 1", 6, 0, {kKeyUp}, 1, "  1", false},
      {"horn Up from 255 is INF", 6, 255, {kKeyUp}, 0, "INF", false},
      {"horn Down from INF is 255", 6, 0, {kKeyDown}, 255, "255", false},
      {"lights 85 is stored as 255", 7, 15, typed("85 "), 255, " 85", false},
      {"lights 86 is refused", 7, 15, typed("86 "), 15, "  5", true},
      {"lights Down from INF is 85", 7, 0, {kKeyDown}, 255, " 85", false},
      {"lights Down from 1 is INF", 7, 3, {kKeyDown}, 0, "INF", false},
      {"lights INF typed", 7, 15, typed("INF"), 0, "INF", false},
  };
  // Indexed by the number of Tabs, like the field pointers below; the empty entries are fields
  // that are not numbers.
  const Place places[] = {kTimeOutPlace, {}, {}, {}, kHomeModePlace, {}, kHornPlace, kLightsPlace};
  for (const NumberCase& c : cases) {
    LoadCodeplug(kUhfAdvanced);
    SetModeCount(20);
    codeplug::RadioWideRecord& r = image.radio_wide;
    // Points into the image loaded for this case. Only 0, 4, 6 and 7 have a target, so a case with
    // another number of Tabs would go through a null pointer.
    std::uint16_t* field[] = {&r.time_out_timer, nullptr, nullptr,          nullptr,
                              &r.home_mode,      nullptr, &r.horn_duration, &r.lights_duration};
    *field[c.tabs] = static_cast<std::uint16_t>(c.stored);
    display.ResetBeeps();
    GoToField(c.tabs);
    for (const auto& k : c.keys) keys.Press(k);
    const Place place = places[c.tabs];
    keys.Then([&] {
      EXPECT_EQ(*field[c.tabs], c.expected) << c.name;
      // The expected text also sets how many cells are read, so its leading blanks count: 60 must
      // appear as " 60".
      EXPECT_EQ(Value(place, static_cast<int>(c.shown.size())), c.shown) << c.name;
      EXPECT_EQ(StatusLine(1), c.refused ? "Not A Valid Entry." : "") << c.name;
      EXPECT_EQ(display.beeps(), c.refused ? 1 : 0) << c.name;
      EXPECT_EQ(rs.codeplug_state, c.refused ? shell::CodeplugUnchanged : shell::CodeplugChanged)
          << c.name;
    });
    PressF(10);
    Run();
  }
}

// There is no Enter here: Up first takes over the typed 100 and then adds 15. The result need not
// be a multiple of 15.
TEST_F(RadioWideScreenTest, TypedTimeOutIsAnyValueAndStepsFromThere) {
  keys.Type("100").Press(kKeyUp).Then([&] {
    EXPECT_EQ(image.radio_wide.time_out_timer, 115);
    EXPECT_EQ(Value(kTimeOutPlace, 3), "115");
  });
  PressF(10);
  Run();
}

// Home mode counts from 0, so with 12 modes the highest stored value is 11, shown as 12. The
// screen also writes that back to the image in place of 40, without any entry.
TEST_F(RadioWideScreenTest, StoredHomeModeBeyondTheLastModeShowsTheLastMode) {
  SetModeCount(12);
  image.radio_wide.home_mode = 40;
  keys.Then([&] { EXPECT_EQ(Value(kHomeModePlace, 2), "12"); });
  PressF(10);
  Run();
  EXPECT_EQ(image.radio_wide.home_mode, 11);
}

// Horn goes up to 255 and lights up to a stored 255, so 300 and 999 lie outside both ranges. Only
// the shown values, 3 and 5, are checked here.
TEST_F(RadioWideScreenTest, StoredDurationsOutOfRangeShowTheirDefaults) {
  image.radio_wide.horn_duration = 300;
  image.radio_wide.lights_duration = 999;
  keys.Then([&] {
    EXPECT_EQ(Value(kHornPlace, 3), "  3");
    EXPECT_EQ(Value(kLightsPlace, 3), "  5");
  });
  PressF(10);
  Run();
}

// Tries both sides of the limit. With 32 modes the step is stored; with 33 a box comes up instead,
// the field stays Disabled and the codeplug counts as unchanged.
TEST_F(RadioWideScreenTest, ZoneModeDisplayCannotBeEnabledWithMoreThan32Modes) {
  for (int modes : {32, 33}) {
    LoadCodeplug(kUhfAdvanced);
    SetModeCount(modes);
    display.ResetBeeps();
    GoToField(9);
    keys.Press(kKeyUp);
    // F2 is queued only where a box waits for it, because the screen itself answers F2 with a
    // beep.
    if (modes == 33) {
      keys.Then([&] { EXPECT_NE(Screen().find("Msg 27 line 1"), std::string::npos); });
      PressF(2);
    }
    keys.Then([&] {
      EXPECT_EQ(image.radio_wide.zone_mode_display, modes == 32 ? 1 : 0) << modes;
      EXPECT_EQ(Value(kZonePlace, 8), modes == 32 ? " Enabled" : "Disabled") << modes;
    });
    PressF(10);
    Run();
    EXPECT_EQ(rs.codeplug_state, modes == 32 ? shell::CodeplugChanged : shell::CodeplugUnchanged);
  }
}

// The emergency switch is on before the screen opens, so the step that would enable the F/R
// control head brings up a box and stores nothing. Down serves as well as Up, since a field with
// two values wraps.
TEST_F(RadioWideScreenTest, FrControlHeadCannotBeEnabledWithTheEmergencySwitch) {
  image.signalling_type = codeplug::SignallingType::kPulseCode;
  image.radio_wide.emergency_switch = 1;
  GoToField(8);
  keys.Press(kKeyDown).Then([&] { EXPECT_NE(Screen().find("Msg 26 line 1"), std::string::npos); });
  PressF(2);
  keys.Then([&] { EXPECT_EQ(Value(kFrHeadPlace, 8), "Disabled"); });
  keys.Press(kKeyEnter);  // the next field takes the cursor as usual
  keys.Then([&] { EXPECT_EQ(Editing(), kZonePlace); });
  PressF(10);
  Run();
  EXPECT_EQ(image.radio_wide.fr_control_head, 0);
}

// Audible tones start enabled, so the first Up turns them off and the second on again. Unmuting
// starts at 0, and three Ups go through 1 and 2 back to 0; Down from there wraps to 2.
TEST_F(RadioWideScreenTest, FlagAndChoiceFieldsStepAndWrap) {
  GoToField(2);
  keys.Press(kKeyUp).Then([&] {
    EXPECT_EQ(image.radio_wide.audible_tones, 0);
    EXPECT_EQ(Value(kAudiblePlace, 8), "Disabled");
  });
  keys.Press(kKeyUp).Then([&] { EXPECT_EQ(image.radio_wide.audible_tones, 1); });
  keys.Press(kKeyTab);
  const std::string_view unmuting[] = {"And/Std", " And/Or", "Std/Std"};
  for (int i = 0; i < 3; ++i) {
    // i is captured by value because the check runs only inside Run(), when the loop is over and
    // its i is gone. The labels may be captured by reference, as they outlive Run().
    keys.Press(kKeyUp).Then([&, i] {
      EXPECT_EQ(image.radio_wide.unmuting_type, (i + 1) % 3);
      EXPECT_EQ(Value(kUnmutingPlace, 7), std::string(unmuting[i]));
    });
  }
  keys.Press(kKeyDown).Then([&] { EXPECT_EQ(image.radio_wide.unmuting_type, 2); });
  PressF(10);
  Run();
  EXPECT_EQ(display.beeps(), 0);
}

// F3 and F7 depend on the radio: F3 opens its screen only with MTQ on, and F7 is refused on the
// clamshell model. Either way the user must end up on the radio-wide screen again.
TEST_F(RadioWideScreenTest, FurtherScreensKeepTheirRefusals) {
  const struct {
    std::string_view model;
    int key;
    std::uint8_t mtq;
    int box;                 // 0: no box
    std::string_view opens;  // the title of the screen the key opens; empty: the key only beeps,
                             // its screen is not here yet
  } cases[] = {
      {kUhfAdvanced, 3, 0, 52, ""},
      {kUhfAdvanced, 3, 1, 0, "MTQ Configuration"},
      {kUhfClamshell, 7, 0, 53, ""},
      {"V58QRN5PB4_W", 7, 0, 0, "RADIO-WIDE SCAN OPTIONS"},
      {kUhfAdvanced, 7, 0, 0, "RADIO-WIDE SCAN OPTIONS"},
  };
  for (const auto& c : cases) {
    LoadCodeplug(c.model);
    image.radio_wide.mtq = c.mtq;
    display.ResetBeeps();
    PressF(c.key);
    // A box is closed with F2 and an opened screen with F10. The closing key has to match, because
    // a spare F10 would leave the radio-wide screen before the last check is made.
    if (c.box != 0) {
      keys.Then([&] {
        EXPECT_NE(Screen().find("Msg " + std::to_string(c.box) + " line 1"), std::string::npos);
      });
      PressF(2);
    }
    if (!c.opens.empty()) {
      keys.Then([&] { EXPECT_NE(Screen().find(c.opens), std::string::npos) << c.opens; });
      PressF(10);
    }
    keys.Then([&] {
      const bool beeped = c.box == 0 && c.opens.empty();
      EXPECT_EQ(display.beeps(), beeped ? 1 : 0) << c.model << " F" << c.key;
      EXPECT_EQ(Trimmed(8, 29, 52), "RADIO-WIDE CONFIGURATION");
    });
    PressF(10);
    Run();
  }
}

// The first F10 only closes the options screen, and the second leaves the radio-wide screen. The
// tag line must lose its added part on the way back.
TEST_F(RadioWideScreenTest, F8OpensTheSignallingOptionsAndComesBack) {
  PressF(8);
  keys.Then([&] {
    EXPECT_EQ(Trimmed(8, 30, 56), "SIGNALING OPTION SELECTIONS");
    EXPECT_EQ(TagLine(), " :RADIO:SIG OPT");
  });
  PressF(10);
  keys.Then([&] {
    EXPECT_EQ(Trimmed(8, 29, 52), "RADIO-WIDE CONFIGURATION");
    EXPECT_EQ(TagLine(), " :RADIO");
    EXPECT_EQ(display.beeps(), 0);
  });
  PressF(10);
  Run();
}

// Four keys without a function give one beep each. They leave no message on the status line and do
// not mark the codeplug as changed.
TEST_F(RadioWideScreenTest, OtherKeysBeepWithAnEmptyStatusArea) {
  for (int f : {2, 4, 6, 9}) PressF(f);
  keys.Then([&] {
    EXPECT_EQ(display.beeps(), 4);
    EXPECT_EQ(StatusLine(1), "");
  });
  PressF(10);
  Run();
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
}

}  // namespace
}  // namespace zn::editor
