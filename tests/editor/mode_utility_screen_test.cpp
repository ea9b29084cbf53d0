/*
 * Plays scripted keys into the mode utility screen and checks what it shows and what it does to
 * the codeplug. A test loads a codeplug, queues keys along with Then() checks that run at their
 * point in the sequence, ends with a key that leaves the screen, and calls Run() to work through
 * the queue. Statements outside Then() run while the script is still being built, so they cannot
 * see the screen react. Locals captured by reference have to live until Run() returns. Afterwards
 * the mode order, the records and the changed flag tell whether an operation was carried out.
 */
#include "editor/mode_utility_screen.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codeplug/mode_operations.h"
#include "editor_fixture.h"

namespace zn::editor {
namespace {

using platform::kKeyDel;

// Where the values stand on the screen (body column + 1, body row + 6).
constexpr Place kUtilityPlace{11, 25};
constexpr Place kFirstNumberPlace{13, 33};  // Insert After / Mode To Copy From / Delete / Move
constexpr Place kFirstNamePlace{14, 28};
// Operations share rows: row 15 holds a name from column 28 under ADD and a number from column 33
// under COPY and MOVE, so a place has a meaning only together with the selected operation.
constexpr Place kNewNamePlace{15, 28};       // ADD
constexpr Place kSecondNumberPlace{15, 33};  // Mode To Copy To / MOVE's Insert After Mode
constexpr Place kAddCopyFromPlace{16, 33};   // ADD
constexpr Place kAddCopyFromNamePlace{17, 28};
constexpr Place kAddCountPlace{19, 33};

// Padded to 11 characters because the operation is shown right-aligned and the tests compare the
// full width, leading blanks included.
constexpr std::string_view kAdd = "   ADD MODE";
constexpr std::string_view kCopy = "  COPY MODE";
constexpr std::string_view kDelete = "DELETE MODE";
constexpr std::string_view kMove = "  MOVE MODE";

class ModeUtilityScreenTest : public EditorTest {
 protected:
  ModeUtilityScreenTest() {
    LoadCodeplug(kUhfHandheld, 8, 5);
    rs.menu_id = shell::kChangeViewMenuId;
  }
  shell::KeyDone Run() { return ModeUtilityScreen(rs, image, shell::keybar::change_view::kMode); }

  // The receive frequency of mode m tells which mode of the loaded codeplug it was.
  std::vector<int> Modes() const {
    // The window's low edge is held in steps of 100 kHz, and loaded mode n is expected n times 25
    // kHz above it. The edge is that of range 8, so the result holds only for codeplugs loaded
    // with that range.
    const float low_khz = 100.0f * static_cast<float>(codeplug::RangeWindowOf(8).low);
    std::vector<int> modes;
    for (int m = 1; m <= codeplug::ModeCount(image); ++m) {
      const float khz = image.personality.mode(m).receive_frequency;
      // Adding 0.5 rounds before the cast drops the fraction: 74.99 kHz above the edge gives
      // 2.9996 + 0.5 and still counts as mode 3, where the bare cast would say 2.
      modes.push_back(static_cast<int>((khz - low_khz) / 25.0f + 0.5f));
    }
    return modes;
  }
  // Up on UTILITY `n` times: from COPY the next operations are DELETE, MOVE and ADD.
  void StepUp(int n) {
    // One press gives DELETE, two MOVE and three ADD, provided the codeplug allows them; with a
    // single mode DELETE drops out and MOVE and ADD come one press sooner.
    for (int i = 0; i < n; ++i) keys.Press(kKeyUp);
  }
  // Types `text` over a three-character field and goes on with Enter.
  void Enter(std::string_view text) {
    keys.Type(text);
    // Del clears what the typed text did not cover: typing 2 over 005 and pressing Del twice
    // leaves just the 2.
    for (std::size_t i = text.size(); i < 3; ++i) keys.Press(kKeyDel);
    keys.Press(kKeyEnter);
  }
  bool Shows(std::string_view text) const { return Screen().find(text) != std::string::npos; }
  void ExpectRefused(const std::string& what) {
    // Expects one beep in total, not one more than before, so a test with several refusals has to
    // reset the count in between.
    EXPECT_EQ(StatusLine(1), "Not A Valid Entry.") << what;
    EXPECT_EQ(display.beeps(), 1) << what;
  }
};

TEST_F(ModeUtilityScreenTest, OpensOnCopyWithItsFieldsBlank) {
  keys.Then([&] {
    EXPECT_EQ(Trimmed(8, 34, 45), "MODE UTILITY");
    // 0xC4 is the horizontal line character of code page 437; twelve of them underline the twelve
    // columns of the title.
    EXPECT_EQ(Row(9, 34, 45), std::string(12, '\xC4'));
    EXPECT_EQ(rs.screen_tag, ":UTILITY");
    EXPECT_EQ(Row(11, 5, 35), "UTILITY.............  COPY MODE");
    EXPECT_EQ(Row(12, 5, 35), "Mode Type..........Conventional");
    EXPECT_EQ(Row(13, 5, 35), "Mode To Copy From..............");
    EXPECT_EQ(Row(14, 6, 35), "Name..........................");
    EXPECT_EQ(Row(15, 5, 35), "Mode To Copy To................");
    EXPECT_FALSE(Shows("Copy Scan List"));
    EXPECT_FALSE(Shows("New Mode Name"));
    EXPECT_EQ(Editing(), kUtilityPlace);
    EXPECT_EQ(PromptLine(1), "Use UP/DOWN Arrows To Select Type.");
    EXPECT_NE(Trimmed(24).find("EXECUTE"), std::string::npos);
  });
  PressF(10);
  Run();
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
}

TEST_F(ModeUtilityScreenTest, ArrowsStepThroughTheOperationsThereAreRoomAndModesFor) {
  // Upwards the full cycle is COPY, DELETE, MOVE, ADD and back to COPY. DELETE is left out when
  // one mode remains, and ADD when the model is full, here at 16 modes on the clamshell. Each row
  // ends on COPY to prove that the selection wraps.
  const struct {
    std::string name;
    std::string_view model;
    int modes;
    bool up;
    std::vector<std::string_view> shown;  // after each arrow, from COPY
  } cases[] = {
      {"five modes, up", kUhfHandheld, 5, true, {kDelete, kMove, kAdd, kCopy}},
      {"five modes, down", kUhfHandheld, 5, false, {kAdd, kMove, kDelete, kCopy}},
      {"one mode: no DELETE", kUhfHandheld, 1, true, {kMove, kAdd, kCopy}},
      {"one mode, down", kUhfHandheld, 1, false, {kAdd, kMove, kCopy}},
      {"at the limit: no ADD", kUhfClamshell, 16, true, {kDelete, kMove, kCopy}},
      {"at the limit, down", kUhfClamshell, 16, false, {kMove, kDelete, kCopy}},
  };
  for (const auto& c : cases) {
    LoadCodeplug(c.model, 8, c.modes);
    for (std::string_view op : c.shown) {
      // op is captured by value because the inner loop's variable is gone when Run() plays the
      // check; c is still alive, since Run() is called in the same pass.
      keys.Press(c.up ? kKeyUp : kKeyDown).Then([&, op] {
        EXPECT_EQ(Value(kUtilityPlace, 11), op) << c.name;
        EXPECT_EQ(Editing(), kUtilityPlace) << c.name;
      });
    }
    PressF(10);
    Run();
    EXPECT_EQ(display.beeps(), 0) << c.name;
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged) << c.name;
  }
}

TEST_F(ModeUtilityScreenTest, EachOperationShowsItsOwnFields) {
  StepUp(3);  // ADD: after the last mode, one copy of a mode still to be typed
  keys.Then([&] {
    EXPECT_EQ(Row(13, 5, 35), "Insert After Mode...........005");
    EXPECT_EQ(Row(14, 6, 35), "Name..................MODE   5");
    EXPECT_EQ(Row(15, 5, 35), "New Mode Name..........MODE   6");
    EXPECT_EQ(Row(16, 5, 35), "Copy From Mode.................");
    EXPECT_EQ(Value(kAddCopyFromNamePlace, 8), "        ");
    EXPECT_EQ(Row(19, 5, 35), "Number of Modes to Add......001");
    EXPECT_FALSE(Shows("Copy Scan List"));
  });
  keys.Press(kKeyEnter).Then([&] {
    EXPECT_EQ(Editing(), kFirstNumberPlace);
    EXPECT_EQ(PromptLine(1), "Enter MODE #.");
  });
  // The cursor skips the name fields, which follow from the numbers. Enter may pass a blank Copy
  // From Mode without a beep; the blank is refused when F8 is pressed.
  keys.Press(kKeyEnter).Then([&] { EXPECT_EQ(Editing(), kAddCopyFromPlace); });
  keys.Press(kKeyEnter).Then([&] { EXPECT_EQ(Editing(), kAddCountPlace); });
  keys.Press(kKeyEnter).Then([&] { EXPECT_EQ(Editing(), kUtilityPlace); });
  StepUp(2);  // DELETE
  keys.Then([&] {
    EXPECT_EQ(Row(13, 5, 35), "Mode To Delete.................");
    EXPECT_FALSE(Shows("Insert After"));
    EXPECT_FALSE(Shows("Number of Modes"));
  });
  keys.Press(kKeyUp).Then([&] {  // MOVE
    EXPECT_EQ(Row(13, 5, 35), "Mode To Move...................");
    EXPECT_EQ(Row(15, 5, 35), "Insert After Mode..............");
  });
  keys.Press(kKeyTab).Then([&] { EXPECT_EQ(Editing(), kFirstNumberPlace); });
  keys.Press(kKeyTab).Then([&] { EXPECT_EQ(Editing(), kSecondNumberPlace); });
  PressF(10);
  Run();
  EXPECT_EQ(display.beeps(), 0);
}

TEST_F(ModeUtilityScreenTest, ModeNumbersAndCountsOutsideTheCodeplugAreRefused) {
  // A mode number has to lie between 1 and the mode count. The number of modes to add is at least
  // 1 and may not take the total past 99: with 5 loaded, 94 makes 99 and passes, while 95 makes
  // 100 and is refused.
  const struct {
    std::string name;
    int ups;     // from COPY
    int enters;  // from UTILITY to the field
    std::string_view typed;
    bool refused;
    Place number;
    // A refused entry puts back what the operation started with: blanks, or the 005 and 001 that
    // ADD fills in by itself.
    std::string_view shown;  // the number field afterwards
  } cases[] = {
      {"delete mode 0", 1, 1, "0", true, kFirstNumberPlace, "   "},
      {"delete above the count", 1, 1, "6", true, kFirstNumberPlace, "   "},
      {"delete a letter", 1, 1, "A", true, kFirstNumberPlace, "   "},
      {"delete the last", 1, 1, "5", false, kFirstNumberPlace, "005"},
      {"copy from mode 0", 0, 1, "0", true, kFirstNumberPlace, "   "},
      {"move after mode 0", 2, 2, "0", true, kSecondNumberPlace, "   "},
      {"move after the last", 2, 2, "5", false, kSecondNumberPlace, "005"},
      {"add after above the count", 3, 1, "6", true, kFirstNumberPlace, "005"},
      {"add no modes", 3, 3, "0", true, kAddCountPlace, "001"},
      {"add up to 99 modes", 3, 3, "94", false, kAddCountPlace, "094"},
      {"add past 99 modes", 3, 3, "95", true, kAddCountPlace, "001"},
  };
  for (const auto& c : cases) {
    LoadCodeplug(kUhfHandheld, 8, 5);
    display.ResetBeeps();
    StepUp(c.ups);
    for (int i = 0; i < c.enters; ++i) keys.Press(kKeyEnter);
    keys.Type(c.typed);
    for (std::size_t i = c.typed.size(); i < 3; ++i) keys.Press(kKeyDel);
    keys.Press(kKeyEnter).Then([&] {
      EXPECT_EQ(Value(c.number, 3), c.shown) << c.name;
      if (c.refused) {
        ExpectRefused(c.name);
        EXPECT_EQ(Editing(), c.number) << c.name;
      } else {
        EXPECT_EQ(display.beeps(), 0) << c.name;
        EXPECT_NE(Editing(), c.number) << c.name;
      }
    });
    PressF(10);
    Run();
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged) << c.name;
  }
}

TEST_F(ModeUtilityScreenTest, ANumberNamesItsModeAndCopyToItselfIsRefused) {
  keys.Press(kKeyEnter);
  Enter("3");
  keys.Then([&] {
    EXPECT_EQ(Value(kFirstNumberPlace, 3), "003");
    EXPECT_EQ(Value(kFirstNamePlace, 8), "MODE   3");
    EXPECT_EQ(Editing(), kSecondNumberPlace);
  });
  // Copying a mode onto itself is caught when the target is typed, before any F8. The field goes
  // blank and keeps the cursor, so the 4 typed next lands in the same field.
  Enter("3");
  keys.Then([&] {
    ExpectRefused("copy 3 to 3");
    EXPECT_EQ(Value(kSecondNumberPlace, 3), "   ");
  });
  Enter("4");
  PressF(10);
  Run();
  EXPECT_EQ(Modes(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
}

TEST_F(ModeUtilityScreenTest, AddAfterAModeNamesTheNewMode) {
  StepUp(3);
  keys.Press(kKeyEnter);
  Enter("2");
  keys.Then([&] {
    EXPECT_EQ(Value(kFirstNamePlace, 8), "MODE   2");
    // The new name comes from the position the mode will take, 2 + 1 = 3, although a MODE   3
    // exists already.
    EXPECT_EQ(Value(kNewNamePlace, 8), "MODE   3");
  });
  Enter("4");
  keys.Then([&] { EXPECT_EQ(Value(kAddCopyFromNamePlace, 8), "MODE   4"); });
  PressF(10);
  Run();
}

// F8 carries each operation out, shows "Please Wait." for a second, and sets the operation up
// again from the new count with the cursor on UTILITY.
TEST_F(ModeUtilityScreenTest, ExecuteCarriesTheOperationOutAndSetsItUpAgain) {
  const struct {
    std::string name;
    int ups;
    std::vector<std::string> typed;  // into the operation's fields, in order
    // Given in the original mode numbers. COPY overwrites its target, so the count stays at five
    // and old mode 4 is lost. MOVE reads its target in the numbering before the move: mode 2 after
    // mode 4 gives 1, 3, 4, 2, 5.
    std::vector<int> modes;
    // ADD is set up to append again, so its number is the new count: 5 + 2 gives 007 and 5 + 1
    // gives 006. The other operations start blank.
    std::string first_number;  // the first number field once set up again
  } cases[] = {
      {"delete mode 2", 1, {"2"}, {1, 3, 4, 5}, "   "},
      {"two copies of mode 1 after mode 3", 3, {"3", "1", "2"}, {1, 2, 3, 1, 1, 4, 5}, "007"},
      {"add after the last", 3, {"5", "2", "1"}, {1, 2, 3, 4, 5, 2}, "006"},
      {"copy mode 1 to mode 4", 0, {"1", "4"}, {1, 2, 3, 1, 5}, "   "},
      {"move mode 2 after mode 4", 2, {"2", "4"}, {1, 3, 4, 2, 5}, "   "},
  };
  for (const auto& c : cases) {
    LoadCodeplug(kUhfHandheld, 8, 5);
    display.ResetBeeps();
    StepUp(c.ups);
    keys.Press(kKeyEnter);
    for (const std::string& t : c.typed) Enter(t);
    std::vector<platform::Duration> waits;
    platform::TimePoint shown{};
    keys.Then([&] {
      // Times the message from the first presented screen that shows it to the first that no
      // longer does. A zero time point in shown means nothing is being timed, so further screens
      // with the message do not restart the measurement.
      display.WatchPresents([&](const platform::Screen& s) {
        const bool waiting = testing::RowTrimmed(s, 4, 42, 79) == "Please Wait.";
        if (waiting && shown == platform::TimePoint{}) shown = clock.Now();
        if (!waiting && shown != platform::TimePoint{}) {
          waits.push_back(clock.Now() - shown);
          shown = {};
        }
      });
    });
    PressF(8);
    keys.Then([&] {
      // Has to come before the assertion: a failing ASSERT returns from the lambda and would leave
      // the watcher holding references to locals of this pass.
      display.WatchPresents(nullptr);
      ASSERT_EQ(waits.size(), 1u) << c.name;
      EXPECT_GE(waits[0], std::chrono::seconds(1)) << c.name;
      EXPECT_LT(waits[0], std::chrono::milliseconds(1300)) << c.name;
      EXPECT_EQ(StatusLine(1), "") << c.name;
      EXPECT_EQ(Editing(), kUtilityPlace) << c.name;
      EXPECT_EQ(Value(kFirstNumberPlace, 3), c.first_number) << c.name;
      EXPECT_EQ(display.beeps(), 0) << c.name;
    });
    PressF(10);
    Run();
    EXPECT_EQ(Modes(), c.modes) << c.name;
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged) << c.name;
  }
}

TEST_F(ModeUtilityScreenTest, ExecuteRefusesAnOperationWhoseFieldsAreBlank) {
  const struct {
    std::string name;
    int ups;
    std::vector<std::string> typed;
    // The first blank field that F8 needs, which need not be the one being edited: ADD starts with
    // its position and count filled in, so the cursor jumps from there to Copy From Mode.
    Place fault;
  } cases[] = {
      {"copy from nothing", 0, {}, kFirstNumberPlace},
      {"copy to nothing", 0, {"2"}, kSecondNumberPlace},
      {"delete nothing", 1, {}, kFirstNumberPlace},
      {"move nothing", 2, {}, kFirstNumberPlace},
      {"move after nothing", 2, {"2"}, kSecondNumberPlace},
      {"add a copy of nothing", 3, {}, kAddCopyFromPlace},
  };
  for (const auto& c : cases) {
    LoadCodeplug(kUhfHandheld, 8, 5);
    display.ResetBeeps();
    StepUp(c.ups);
    keys.Press(kKeyEnter);
    for (const std::string& t : c.typed) Enter(t);
    PressF(8);
    keys.Then([&] {
      ExpectRefused(c.name);
      EXPECT_EQ(Editing(), c.fault) << c.name;
    });
    PressF(10);
    Run();
    EXPECT_EQ(Modes(), (std::vector<int>{1, 2, 3, 4, 5})) << c.name;
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged) << c.name;
  }
}

TEST_F(ModeUtilityScreenTest, ExecuteWaitsUntilANewOperationIsSetUp) {
  keys.Press(kKeyUp);  // DELETE, not yet set up
  // F8 is ignored, without beep or message, until the cursor has left UTILITY after an arrow. This
  // is why the other tests press Enter between StepUp() and the fields.
  PressF(8);
  keys.Then([&] {
    EXPECT_EQ(display.beeps(), 0);
    EXPECT_EQ(StatusLine(1), "");
    EXPECT_EQ(Editing(), kUtilityPlace);
  });
  keys.Press(kKeyTab);  // set up
  Enter("5");
  PressF(8);
  PressF(10);
  Run();
  EXPECT_EQ(Modes(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ModeUtilityScreenTest, AddStopsAtTheModelsLimit) {
  LoadCodeplug(kUhfClamshell);
  SetModeCount(15);  // a clamshell image always holds its 16 modes
  StepUp(3);
  keys.Press(kKeyEnter);
  Enter("15");
  Enter("1");
  keys.Then([&] { EXPECT_EQ(Value(kAddCountPlace, 3), "001"); });
  PressF(8);
  keys.Then([&] {
    EXPECT_EQ(Value(kUtilityPlace, 11), kAdd);
    EXPECT_EQ(Value(kFirstNumberPlace, 3), "016");
  });
  PressF(8);  // 16 of 16: one more is too many
  keys.Then([&] {
    // A full model gets its own message instead of the usual refusal, and ADD stays selected until
    // an arrow is pressed.
    EXPECT_EQ(StatusLine(1), "Maximum Modes Reached For This Model.");
    EXPECT_EQ(display.beeps(), 1);
  });
  keys.Press(kKeyUp).Then([&] { EXPECT_EQ(Value(kUtilityPlace, 11), kCopy); });
  // With room left, Down from COPY would reach ADD; at 16 modes it goes straight to MOVE.
  keys.Press(kKeyDown).Then([&] { EXPECT_EQ(Value(kUtilityPlace, 11), kMove); });
  PressF(10);
  Run();
  EXPECT_EQ(codeplug::ModeCount(image), 16);
}

TEST_F(ModeUtilityScreenTest, AddCountBeyondTheLimitIsRefused) {
  LoadCodeplug(kUhfClamshell);
  SetModeCount(5);
  StepUp(3);
  keys.Press(kKeyEnter).Press(kKeyEnter).Press(kKeyEnter);
  // 5 + 12 = 17 is one more than the clamshell holds, while the 11 typed later makes exactly 16.
  // The check happens as the count is entered, with no F8 involved.
  Enter("12");
  keys.Then([&] {
    ExpectRefused("5 + 12 of 16");
    EXPECT_EQ(Value(kAddCountPlace, 3), "001");
  });
  Enter("11");
  keys.Then([&] { EXPECT_EQ(Value(kAddCountPlace, 3), "011"); });
  PressF(10);
  Run();
}

// Boxes 33 and 34 ask before the data or HOME mode is deleted; F10 leaves everything as it was,
// F2 deletes it and box 23 or 24 tells that mode 1 took its place.
TEST_F(ModeUtilityScreenTest, DeletingTheDataOrHomeModeAsksFirst) {
  const struct {
    std::string name;
    std::string_view model;
    codeplug::SignallingType type;
    int home;
    int data;
    std::vector<int> asks;   // the boxes, in order
    // When one mode is both, the questions come data first (33) and home second (34), but the
    // notices come home first (23) and data second (24).
    std::vector<int> tells;  // after the delete
  } cases[] = {
      {"data mode with PULSE-CODE",
       kUhfHandheld,
       codeplug::SignallingType::kPulseCode,
       1,
       2,
       {33},
       {24}},
      {"home mode of class 2", kUhfAdvanced, codeplug::SignallingType::kNone, 2, 1, {34}, {23}},
      {"both", kUhfAdvanced, codeplug::SignallingType::kPulseCode, 2, 2, {33, 34}, {23, 24}},
      {"home mode of class 1 is not asked",
       kUhfHandheld,
       codeplug::SignallingType::kNone,
       2,
       1,
       {},
       {23}},
      {"data mode without PULSE-CODE", kUhfHandheld, codeplug::SignallingType::kDtmf, 1, 2, {}, {}},
  };
  for (const auto& c : cases) {
    // Runs a case once per box with F10 as the answer there, then once more accepting them all.
    // For {33, 34} that is F10 in 33, then F2 in 33 and F10 in 34, then F2 twice; a case without
    // boxes runs once.
    for (int refused = 0; refused < static_cast<int>(c.asks.size()) + 1; ++refused) {
      // refused < asks: F10 in box `refused`; otherwise F2 to every box
      const bool abandons = refused < static_cast<int>(c.asks.size());
      const std::string name = c.name + (abandons ? " F10 in box " + std::to_string(refused) : "");
      LoadCodeplug(c.model, 8, 5);
      image.signalling_type = c.type;
      // home_mode counts from 0 and data_mode from 1, so mode 2 is stored as 1 here and as 2 on
      // the next line.
      image.radio_wide.home_mode = static_cast<std::uint16_t>(c.home - 1);
      image.radio_wide.pulse_code.data_mode = static_cast<std::uint16_t>(c.data);
      image.radio_wide.scan_lists[0] = {2, 3, 0, 0, 0, 0, 0, 0};
      rs.codeplug_state = shell::CodeplugUnchanged;
      const codeplug::CodeplugImage before = image;
      StepUp(1);
      keys.Press(kKeyEnter);
      Enter("2");
      PressF(8);
      for (int i = 0; i <= refused && i < static_cast<int>(c.asks.size()); ++i) {
        const int box = c.asks[static_cast<std::size_t>(i)];
        keys.Then([&, box] {
          EXPECT_TRUE(Shows("Msg " + std::to_string(box) + " line 1")) << name << Screen();
        });
        PressF(i == refused ? 10 : 2);
      }
      if (!abandons) {
        for (int box : c.tells) {
          keys.Then([&, box] {
            EXPECT_TRUE(Shows("Msg " + std::to_string(box) + " line 1")) << name << Screen();
          });
          PressF(2);
        }
      }
      // No box may be open here, or the F10 below would answer it instead of leaving the screen.
      keys.Then([&] { EXPECT_FALSE(Shows("Msg ")) << name; });
      PressF(10);
      Run();
      if (abandons) {
        EXPECT_EQ(image.personality, before.personality) << name;
        EXPECT_EQ(image.radio_wide, before.radio_wide) << name;
        EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged) << name;
      } else {
        EXPECT_EQ(Modes(), (std::vector<int>{1, 3, 4, 5})) << name;
        EXPECT_EQ(image.radio_wide.home_mode + 1, c.home == 2 ? 1 : c.home) << name;
        // The data mode returns to 1 in the DTMF case as well, where no box mentions it.
        EXPECT_EQ(image.radio_wide.pulse_code.data_mode, 1) << name;
        // Deleted mode 2 has left the list, and old mode 3, now numbered 2, has moved up into the
        // first slot with a 0 behind it.
        EXPECT_EQ(image.radio_wide.scan_lists[0], (codeplug::ScanList{2, 0, 0, 0, 0, 0, 0, 0}))
            << name;
        EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged) << name;
      }
    }
  }
}

// The home setting does not follow a moved mode: mode 2 ends up in place 4, yet home_mode becomes
// 0, which means mode 1. MOVE gives this notice without asking first.
TEST_F(ModeUtilityScreenTest, MovingTheHomeModeAwayTellsItIsModeOne) {
  image.radio_wide.home_mode = 1;  // mode 2
  StepUp(2);
  keys.Press(kKeyEnter);
  Enter("2");
  Enter("4");
  PressF(8);
  keys.Then([&] { EXPECT_TRUE(Shows("Msg 23 line 1")) << Screen(); });
  PressF(2);
  PressF(10);
  Run();
  EXPECT_EQ(Modes(), (std::vector<int>{1, 3, 4, 2, 5}));
  EXPECT_EQ(image.radio_wide.home_mode, 0);
}

// Box 32: more than 32 modes need ZONE/MODE DISPLAY off. F10 adds nothing; F2 switches the
// display off and adds the modes.
TEST_F(ModeUtilityScreenTest, AddingPast32ModesAsksToSwitchTheZoneDisplayOff) {
  for (const int answer : {10, 2}) {
    LoadCodeplug(kUhfHandheld, 8, 31);
    image.radio_wide.zone_mode_display = 1;
    const codeplug::CodeplugImage before = image;
    StepUp(3);
    keys.Press(kKeyEnter).Press(kKeyEnter);
    Enter("1");
    Enter("2");
    PressF(8);
    keys.Then([&] { EXPECT_TRUE(Shows("Msg 32 line 1")) << Screen(); });
    PressF(answer);
    // Leaves the screen; in the first pass the F10 before it only answered the box.
    PressF(10);
    Run();
    if (answer == 10) {
      EXPECT_EQ(image.personality, before.personality);
      EXPECT_EQ(image.radio_wide, before.radio_wide);
      EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
    } else {
      EXPECT_EQ(codeplug::ModeCount(image), 33);
      EXPECT_EQ(image.radio_wide.zone_mode_display, 0);
      EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
    }
  }
}

TEST_F(ModeUtilityScreenTest, DeleteOfTheOneModeLeftIsRefused) {
  StepUp(1);
  keys.Press(kKeyEnter);
  // Each pass deletes whichever mode is now second, so four passes reduce five modes to mode 1. F8
  // returns the cursor to UTILITY, and the Enter after it goes back to the number field for the
  // next entry.
  for (int i = 0; i < 4; ++i) {
    Enter("2");
    PressF(8);
    keys.Press(kKeyEnter);
  }
  // DELETE stays selected although the arrows would skip it with one mode left, so F8 itself has
  // to refuse.
  keys.Then([&] { EXPECT_EQ(Value(kUtilityPlace, 11), kDelete); });
  Enter("1");
  PressF(8);
  keys.Then([&] { ExpectRefused("the last mode"); });
  PressF(10);
  Run();
  EXPECT_EQ(Modes(), (std::vector<int>{1}));
}

TEST_F(ModeUtilityScreenTest, KeysWithoutAMeaningAreNotValid) {
  for (const platform::BiosKey key : {FunctionKey(5), kKeyHome, FunctionKey(3)}) {
    // The reset is queued as part of the script. Called directly it would run before any key is
    // handled, and the beeps of the three keys would add up.
    keys.Then([&] { display.ResetBeeps(); });
    keys.Press(key).Then([&] {
      ExpectRefused("a key");
      EXPECT_EQ(Editing(), kUtilityPlace);
    });
  }
  PressF(10);
  Run();
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
}

TEST_F(ModeUtilityScreenTest, EscLeavesForTheMainMenu) {
  keys.Press(kKeyEsc);
  EXPECT_EQ(Run(), shell::KeyDone::kLeaveToMain);
}

}  // namespace
}  // namespace zn::editor
