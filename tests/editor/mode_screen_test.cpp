/*
 * Drives the MODE CONFIGURATION screen through scripts of keys and checks queued before Run is
 * called. Tests prepare the mode records directly, move to a field with Home and Tab, type or step
 * a value, and compare the screen with the record behind it. Which fields exist depends on the
 * mode's squelch types and on the scan and signalling settings, so the number of Tabs to a field
 * changes with them. An accepted entry marks the codeplug changed, while a refused one beeps and
 * leaves the record as it was.
 */
#include "editor/mode_screen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/mode_fields.h"
#include "editor_fixture.h"

namespace zn::editor {
namespace {

using codeplug::SquelchType;
using platform::kKeyDel;
using platform::kKeyLeft;
using platform::kKeyRight;

// Places are row first, then the first column of the value.
constexpr Place kModePlace{9, 9};
constexpr Place kRxFrequencyPlace{13, 28};
constexpr Place kTxFrequencyPlace{14, 28};
constexpr Place kRxTypePlace{16, 28};
constexpr Place kRxCodePlace{17, 29};
// On the same row as the tone: the five cells of "192.8" fill columns 29 to 33, and the
// two-character code follows at 34.
constexpr Place kRxTqCodePlace{17, 34};
constexpr Place kTxTypePlace{18, 28};
constexpr Place kTxCodePlace{19, 29};
constexpr Place kOpSelectPlace{13, 69};
constexpr Place kSignalingPlace{14, 69};

class ModeScreenTest : public EditorTest {
 protected:
  // Twenty modes, 25 kHz apart from 450.0250 MHz, so the frequency shown also tells which mode is
  // up: mode 20 is at 450.5000.
  ModeScreenTest() {
    LoadCodeplug(kUhfAdvanced, 8, 20);
    rs.menu_id = shell::kChangeViewMenuId;
  }
  void Run() { ModeScreen(rs, image, shell::KeyBarSet{2}); }

  codeplug::ModeRecord& Mode(int m) { return image.personality.mode(m); }
  // Writes the record directly, so the codeplug still counts as unchanged and a test can see
  // whether the screen changes it.
  void SetRxTone(int m, std::string code) {
    Mode(m).receive_squelch = SquelchType::kTq;
    Mode(m).receive_code = std::move(code);
  }
  // Types `text` over a field `width` wide, clearing what is left of the old value.
  void TypeOver(std::string_view text, int width) {
    keys.Type(text);
    for (int i = static_cast<int>(text.size()); i < width; ++i) keys.Press(kKeyDel);
  }
  // Home, then Tab `tabs` times: Home is Rx FREQUENCY.
  void GoToField(int tabs) {
    keys.Press(kKeyHome);
    for (int i = 0; i < tabs; ++i) keys.Press(kKeyTab);
  }
  // Holds only if the beeps were reset beforehand and nothing was changed before the refused
  // entry.
  void ExpectRefused(const std::string& what) {
    EXPECT_EQ(StatusLine(1), "Not A Valid Entry.") << what;
    EXPECT_EQ(display.beeps(), 1) << what;
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged) << what;
  }
};

TEST_F(ModeScreenTest, OpensOnModeOneWithTheRangesPrompt) {
  keys.Then([&] {
    EXPECT_EQ(Trimmed(8, 32, 49), "MODE CONFIGURATION");
    EXPECT_EQ(Value(kModePlace, 3), "001");
    EXPECT_EQ(Row(11, 4, 35), "NAME....................MODE 001");
    EXPECT_EQ(Row(13, 4, 35), "Rx FREQUENCY............450.0250");
    EXPECT_EQ(Value(kRxTypePlace, 7), "Carrier");
    EXPECT_EQ(Editing(), kRxFrequencyPlace);
    EXPECT_EQ(PromptLine(1), "Enter Freq. In MHz. Ex: 451.6500");
    EXPECT_EQ(rs.screen_tag, ":MODE");
  });
  PressF(10);
  Run();
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
}

TEST_F(ModeScreenTest, GotoMode) {
  // With 20 modes, 0 and 21 lie just outside the range and 20 is the last that is accepted. An
  // empty entry keeps mode 7.
  const struct {
    std::string typed;
    int mode;
    bool refused;
  } cases[] = {
      {"", 7, false}, {"12", 12, false}, {"20", 20, false},
      {"0", 7, true}, {"21", 7, true},   {"X", 7, true},
  };
  for (const auto& c : cases) {
    LoadCodeplug(kUhfAdvanced, 8, 20);
    // ExpectRefused counts exactly one beep, so beeps from an earlier case must not carry over.
    display.ResetBeeps();
    // Six presses of F4 go from mode 1 to mode 7, so staying put can be told from falling back to
    // mode 1.
    for (int i = 1; i < 7; ++i) PressF(4);
    keys.Press(kKeyTab);  // the cursor leaves Rx FREQUENCY, which GOTO brings it back to
    PressF(2);
    keys.Then([&] {
      EXPECT_EQ(Value(kModePlace, 3), "   ");
      EXPECT_EQ(Editing(), kModePlace);
      EXPECT_EQ(PromptLine(1), "Enter Value.");
    });
    keys.Type(c.typed).Press(kKeyEnter).Then([&] {
      if (c.refused) {
        ExpectRefused(c.typed);
        // After a refusal the cursor stays in the mode number, ready for another try. After a good
        // entry it goes to Rx FREQUENCY.
        EXPECT_EQ(Editing(), kModePlace) << c.typed;
      } else {
        EXPECT_EQ(Value(kModePlace, 3), ModeNumberText(c.mode)) << c.typed;
        EXPECT_EQ(Editing(), kRxFrequencyPlace) << c.typed;
        EXPECT_EQ(display.beeps(), 0);
      }
    });
    if (c.refused) keys.Press(kKeyEnter);  // a blank entry: back on the mode shown
    keys.Then([&] { EXPECT_EQ(Value(kModePlace, 3), ModeNumberText(c.mode)) << c.typed; });
    PressF(10);
    Run();
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
  }
}

TEST_F(ModeScreenTest, PreviousAndNextWrapAroundTheModes) {
  // From mode 1, F3 wraps to mode 20, which lies 20 x 25 kHz = 500 kHz above 450 MHz.
  PressF(3);
  keys.Then([&] {
    EXPECT_EQ(Value(kModePlace, 3), "020");
    EXPECT_EQ(Value(kRxFrequencyPlace, 8), "450.5000");
  });
  PressF(4);
  keys.Then([&] {
    EXPECT_EQ(Value(kModePlace, 3), "001");
    EXPECT_EQ(Value(kRxFrequencyPlace, 8), "450.0250");
  });
  PressF(4);
  keys.Then([&] { EXPECT_EQ(Value(kModePlace, 3), "002"); });
  PressF(10);
  Run();
}

TEST_F(ModeScreenTest, SquelchTypeShowsAndHidesTheCodeFields) {
  // The record holds the tone in tenths without a point: "1928" is shown as 192.8, followed by its
  // code 7A.
  SetRxTone(1, "1928");
  GoToField(2);
  keys.Then([&] {
    EXPECT_EQ(Row(17, 5, 35), "Rx CODE.................192.87A");
    EXPECT_EQ(Editing(), kRxTypePlace);
  });
  keys.Press(kKeyUp).Then([&] {  // TTQ to DTQ: the digital field, whose code is no digital code
    EXPECT_EQ(Mode(1).receive_squelch, SquelchType::kDtq);
    EXPECT_EQ(Trimmed(17, 5, 35), "Rx CODE.................Blk");
    // The field shows Blk, but the record keeps the tone text. Stepping past a type by arrow
    // therefore loses no code.
    EXPECT_EQ(Mode(1).receive_code, "1928");
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
  });
  keys.Press(kKeyDown).Press(kKeyDown).Then([&] {  // back to TTQ, then Carrier
    EXPECT_EQ(Mode(1).receive_squelch, SquelchType::kCarrier);
    EXPECT_EQ(Trimmed(17, 2, 40), "");
    EXPECT_EQ(Mode(1).receive_code, "1928");
  });
  // The Rx code is hidden under Carrier, so one Tab goes from the Rx type straight to the Tx type.
  keys.Press(kKeyTab).Then([&] { EXPECT_EQ(Editing(), kTxTypePlace); });
  // Up runs from Carrier to TTQ, DTQ and INV.DTQ, so Down from Carrier wraps to the last of them.
  keys.Press(kKeyDown).Then([&] {  // Carrier wraps to INV.DTQ
    EXPECT_EQ(Mode(1).transmit_squelch, SquelchType::kInvertedDtq);
    EXPECT_EQ(Trimmed(19, 5, 31), "Tx CODE.................Blk");
  });
  keys.Press(kKeyTab).Then([&] { EXPECT_EQ(Editing(), kTxCodePlace); });
  PressF(10);
  Run();
}

TEST_F(ModeScreenTest, CursorOnAHiddenCodeFieldStepsBackToTheSquelchType) {
  SetRxTone(1, "1928");  // mode 2 is carrier
  GoToField(3);
  keys.Then([&] { EXPECT_EQ(Editing(), kRxCodePlace); });
  // Mode 2 has no Rx code field for the cursor to stay on, so it moves to the type field that
  // hides it.
  PressF(4);
  keys.Then([&] {
    EXPECT_EQ(Value(kModePlace, 3), "002");
    EXPECT_EQ(Editing(), kRxTypePlace);
  });
  PressF(10);
  Run();
}

TEST_F(ModeScreenTest, DigitalCodeTypedAfterTheTypeChangeReplacesTheToneText) {
  SetRxTone(1, "1928");
  GoToField(2);
  // Up turns TTQ into DTQ and Tab enters the digital code field, while the record still holds
  // "1928".
  keys.Press(kKeyUp).Press(kKeyTab);
  TypeOver("31", 3);
  keys.Press(kKeyEnter).Then([&] {
    // Stored with a leading zero to make three digits, in place of the tone text.
    EXPECT_EQ(Mode(1).receive_code, "031");
    EXPECT_EQ(Value(kRxCodePlace, 3), "031");
  });
  PressF(10);
  Run();
}

TEST_F(ModeScreenTest, ToneEntry) {
  // A tone can be typed as its frequency or as its two-character code: "7A" and 192.8 are the same
  // tone. Records hold four digits, so 67 becomes "0670". A tone such as 101.5 that has no code
  // shows "--".
  const struct {
    std::string typed;
    bool refused;
    std::string shown;
    std::string tq_code;
    std::string stored;
  } cases[] = {
      {"7A", false, "192.8", "7A", "1928"},    {"100", false, "100.0", "1Z", "1000"},
      {"101.5", false, "101.5", "--", "1015"}, {"67", false, " 67.0", "XZ", "0670"},
      {"B", false, "Blank", "--", "Blank"},    {"35", true, "151.4", "5Z", "1514"},
      {"QQ", true, "151.4", "5Z", "1514"},
  };
  for (const auto& c : cases) {
    LoadCodeplug(kUhfAdvanced);
    // The old value is a real tone with a code of its own, so a refused entry can be seen to keep
    // 151.4, 5Z and "1514" together.
    SetRxTone(1, "1514");
    display.ResetBeeps();
    GoToField(3);
    TypeOver(c.typed, 5);
    keys.Press(kKeyEnter).Then([&] {
      EXPECT_EQ(Value(kRxCodePlace, 5), c.shown) << c.typed;
      EXPECT_EQ(Value(kRxTqCodePlace, 2), c.tq_code) << c.typed;
      EXPECT_EQ(Mode(1).receive_code, c.stored) << c.typed;
      if (c.refused) ExpectRefused(c.typed);
    });
    PressF(10);
    Run();
    EXPECT_EQ(rs.codeplug_state, c.refused ? shell::CodeplugUnchanged : shell::CodeplugChanged);
  }
}

TEST_F(ModeScreenTest, ArrowsStepTonesAndDigitalCodesThroughTheirTables) {
  // Blank is not a stop on the way round: from the last tone, 250.3, Up goes straight to the
  // first, 67.0. From Blank, Up gives the first tone and Down the last. Digital codes run from 023
  // to 754 in the same manner.
  const struct {
    SquelchType type;
    std::string code;
    bool up;
    std::string shown;
    std::string stored;
  } cases[] = {
      {SquelchType::kTq, "Blank", true, " 67.0", "0670"},
      {SquelchType::kTq, "Blank", false, "250.3", "2503"},
      {SquelchType::kTq, "2503", true, " 67.0", "0670"},
      {SquelchType::kTq, "1000", true, "103.5", "1035"},
      {SquelchType::kDtq, "754", true, "023", "023"},
      {SquelchType::kDtq, "023", false, "754", "754"},
      {SquelchType::kInvertedDtq, "032", true, "043", "043"},
      {SquelchType::kDtq, "Blk", true, "023", "023"},
  };
  for (const auto& c : cases) {
    LoadCodeplug(kUhfAdvanced);
    Mode(1).receive_squelch = c.type;
    Mode(1).receive_code = c.code;
    GoToField(3);
    keys.Press(c.up ? kKeyUp : kKeyDown).Then([&] {
      // The width comes from the expected text, as a tone takes five cells and a digital code
      // three.
      EXPECT_EQ(Value(kRxCodePlace, static_cast<int>(c.shown.size())), c.shown) << c.code;
      EXPECT_EQ(Mode(1).receive_code, c.stored) << c.code;
    });
    PressF(10);
    Run();
  }
  EXPECT_EQ(display.beeps(), 0);
}

TEST_F(ModeScreenTest, DigitalCodeEntry) {
  // 033 has three octal digits and is refused all the same, so the digits alone do not make a code
  // valid. 7A, which the tone field accepts, is refused here too.
  const struct {
    std::string typed;
    bool refused;
    std::string stored;
  } cases[] = {
      {"31", false, "031"}, {"754", false, "754"}, {"B", false, "Blk"},
      {"033", true, "465"}, {"800", true, "465"},  {"7A", true, "465"},
  };
  for (const auto& c : cases) {
    LoadCodeplug(kUhfAdvanced);
    Mode(1).transmit_squelch = SquelchType::kDtq;
    Mode(1).transmit_code = "465";
    display.ResetBeeps();
    // The Rx type is Carrier and its code is hidden, so the stops are Rx and Tx frequency, Rx and
    // Tx type, and then the Tx code.
    GoToField(4);
    TypeOver(c.typed, 3);
    keys.Press(kKeyEnter).Then([&] {
      EXPECT_EQ(Mode(1).transmit_code, c.stored) << c.typed;
      EXPECT_EQ(Value(kTxCodePlace, 3), c.stored) << c.typed;
      if (c.refused) ExpectRefused(c.typed);
    });
    PressF(10);
    Run();
  }
}

TEST_F(ModeScreenTest, FrequencyEntry) {
  // A transmit frequency may be blank, typed as B or 0 and stored as 0.0, but a receive frequency
  // may not. The upper end of the range, 470.0000, still counts as inside, while 470.0050 does
  // not. 451.6510 lies inside the range and is refused all the same.
  const struct {
    int field;  // 0 receive, 1 transmit
    std::string typed;
    bool refused;
    float khz;
    std::string shown;
  } cases[] = {
      {0, "451.6500", false, 451650.0f, "451.6500"},
      {1, "451.6562", false, 451656.25f, "451.6562"},  // a 6.25 kHz channel, as it is shown
      {0, "451.6563", false, 451656.25f, "451.6562"},
      {1, "470.0000", false, 470000.0f, "470.0000"},
      {1, "B", false, 0.0f, "   Blank"},
      {1, "0", false, 0.0f, "   Blank"},
      {0, "B", true, 450025.0f, "450.0250"},
      {0, "451.6510", true, 450025.0f, "450.0250"},
      {0, "470.0050", true, 450025.0f, "450.0250"},
      {0, "449.9950", true, 450025.0f, "450.0250"},
      {1, "999.9", true, 450025.0f, "450.0250"},
      {1, "451.X", true, 450025.0f, "450.0250"},
  };
  for (const auto& c : cases) {
    LoadCodeplug(kUhfAdvanced);
    display.ResetBeeps();
    // The field number serves as the number of Tabs too: 0 stays on Rx FREQUENCY and 1 goes to Tx.
    GoToField(c.field);
    TypeOver(c.typed, 8);
    keys.Press(kKeyEnter).Then([&] {
      const codeplug::ModeRecord& m = Mode(1);
      // Exact comparison is fine here, because a float holds quarters of a kHz such as 451656.25
      // without rounding.
      EXPECT_EQ(c.field == 0 ? m.receive_frequency : m.transmit_frequency, c.khz) << c.typed;
      EXPECT_EQ(Value(c.field == 0 ? kRxFrequencyPlace : kTxFrequencyPlace, 8), c.shown) << c.typed;
      if (c.refused) ExpectRefused(c.typed);
    });
    PressF(10);
    Run();
    EXPECT_EQ(rs.codeplug_state, c.refused ? shell::CodeplugUnchanged : shell::CodeplugChanged);
  }
}

TEST_F(ModeScreenTest, OpSelectScanAndScanListFollowNonPriorityModes) {
  const struct {
    std::uint8_t scan_available;
    std::uint8_t non_priority_modes;
    bool op_select_shown;
    bool box46;
  } cases[] = {
      {1, 0, true, true},    // Op Select: the field, and F6 refused
      {1, 1, false, false},  // Mode Slave: F6 opens the mode's scan list
      {0, 0, false, true},
  };
  for (const auto& c : cases) {
    LoadCodeplug(kUhfAdvanced);
    // Set after the load, which replaces the whole image and would undo them.
    image.radio_wide.scan_available = c.scan_available;
    image.radio_wide.non_priority_modes = c.non_priority_modes;
    display.ResetBeeps();
    keys.Then([&] {
      EXPECT_EQ(Screen().find("OP SELECT SCAN") != std::string::npos, c.op_select_shown);
    });
    PressF(6);
    if (c.box46) {
      keys.Then([&] { EXPECT_NE(Screen().find("Msg 46 line 1"), std::string::npos); });
      // The box must be answered before the script can go on. In the other case F6 opens a screen,
      // which F10 closes.
      PressF(2);
    }
    if (!c.box46) {
      keys.Then([&] { EXPECT_EQ(Trimmed(8, 31, 51), "MODE SLAVED SCAN LIST"); });
      PressF(10);
    }
    // Both paths end back on the mode screen, and the refusal by box does not beep.
    keys.Then([&] {
      EXPECT_EQ(display.beeps(), 0);
      EXPECT_EQ(Trimmed(8, 32, 49), "MODE CONFIGURATION");
    });
    PressF(10);
    Run();
  }
}

TEST_F(ModeScreenTest, OptionsStoreTheirValues) {
  // Gives the codeplug a signalling system, without which the SIGNALING BLOCK field is not shown.
  image.signalling_type = codeplug::SignallingType::kDtmf;
  image.radio_wide.aux(1).signalling_block = codeplug::kModeWithoutSignalling;
  // Starts the option at 0, so that the 1 seen after Up must come from the key.
  Mode(1).op_select_scan = 0;
  GoToField(4);  // 3 4 5 9 13
  keys.Then([&] { EXPECT_EQ(Editing(), kOpSelectPlace); });
  keys.Press(kKeyUp).Then([&] {
    EXPECT_EQ(Mode(1).op_select_scan, 1);
    EXPECT_EQ(Value(kOpSelectPlace, 9), "  Enabled");
  });
  keys.Press(kKeyTab).Press(kKeyUp).Then(
      [&] { EXPECT_EQ(image.radio_wide.aux(1).signalling_block, codeplug::kModeUsesSignalling); });
  // Down undoes what Up did, which shows that the field goes both ways between its two values.
  keys.Press(kKeyDown).Then([&] {
    EXPECT_EQ(image.radio_wide.aux(1).signalling_block, codeplug::kModeWithoutSignalling);
    EXPECT_EQ(Value(kSignalingPlace, 9), " Disabled");
  });
  PressF(10);
  Run();
}

TEST_F(ModeScreenTest, SignalingBlockIsHiddenWithoutASignallingSystem) {
  keys.Then([&] { EXPECT_EQ(Screen().find("SIGNALING BLOCK"), std::string::npos); });
  PressF(10);
  Run();
}

TEST_F(ModeScreenTest, KeysWithoutAMeaningOnlyBeep) {
  GoToField(2);  // Rx SQUELCH TYPE, no typing: the arrows left and right beep in the editor
  PressF(7);
  PressF(9);
  keys.Press(kKeyLeft).Press(kKeyRight);
  keys.Then([&] {
    // One beep each for F7, F9, Left and Right. Unlike on the head type screen, the status line
    // stays empty.
    EXPECT_EQ(display.beeps(), 4);
    EXPECT_EQ(StatusLine(1), "");
    EXPECT_EQ(Editing(), kRxTypePlace);
  });
  // The fifth beep: Up on the frequency field changes nothing.
  keys.Press(kKeyHome).Press(kKeyUp);  // the arrows do not step a frequency
  PressF(10);
  Run();
  EXPECT_EQ(display.beeps(), 5);
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
}

TEST_F(ModeScreenTest, ModeUtilityChangesTheModesTheScreenStepsThrough) {
  // Starting from mode 2 shows below that the utility returns to the mode it was opened from and
  // not to mode 1.
  PressF(4);  // mode 2
  PressF(8);
  keys.Then([&] {
    EXPECT_EQ(rs.screen_tag, ":MODE:UTILITY");
    EXPECT_EQ(Trimmed(8, 34, 45), "MODE UTILITY");
  });
  keys.Press(kKeyUp).Press(kKeyEnter);  // DELETE
  // The mode number field is three wide, so Del clears its last place after "20".
  keys.Type("20").Press(kKeyDel).Press(kKeyEnter);
  PressF(8);
  PressF(10);
  keys.Then([&] {
    EXPECT_EQ(rs.screen_tag, ":MODE");
    EXPECT_EQ(Trimmed(8, 32, 49), "MODE CONFIGURATION");
    EXPECT_EQ(Value(kModePlace, 3), "002");
    // Coming back from the utility puts the cursor on Rx FREQUENCY again.
    EXPECT_EQ(Editing(), kRxFrequencyPlace);
  });
  PressF(3);
  PressF(3);  // from mode 1 to the last, which is now 19
  keys.Then([&] { EXPECT_EQ(Value(kModePlace, 3), "019"); });
  PressF(10);
  Run();
  // One of the 20 modes loaded by the fixture is gone, so the wrap above went by the new count.
  EXPECT_EQ(image.personality.defined_modes, 19);
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
}

}  // namespace
}  // namespace zn::editor
