/*
 * Drives the screen that selects the signalling type and checks how the type is read, stepped and
 * left in the codeplug. Scripts are queued first and played by Run, which shares the image and
 * rs.codeplug_state with the tests. F8 opens the options of the type shown, so a script needs one
 * F10 for an options screen and another for this one. Leaving counts as a step of its own: the
 * defaults of a newly chosen system are filled in then, unless an options screen was opened first.
 */
#include "editor/signalling_screen.h"

#include <gtest/gtest.h>

#include "codeplug/mode_block.h"
#include "codeplug/raw_image.h"
#include "signalling_fixture.h"

namespace zn::editor {
namespace {

using codeplug::SignallingType;

constexpr Place kTypePlace{10, 28};
constexpr int kPulseCodeBit = 0x80;  // image byte 0x021 bit 7: PULSE CODE SIGNALING

class SignallingScreenTest : public SignallingTest {
 protected:
  void Run() { SignallingScreen(rs, image, kRadioWideSet); }
  std::string Type() const { return Value(kTypePlace, 11); }
  // Steps the type field from BLANK to choice 1 + n.
  void SelectFromBlank(int n) {
    for (int i = 0; i < n; ++i) keys.Press(kKeyUp);
  }
  // A read of a radio whose signalling block ends in `type_byte`, with PULSE CODE SIGNALING as
  // `pulse_code_bit` says.
  void ReadRadioWith(std::uint8_t type_byte, bool pulse_code_bit) {
    UseSystem(SignallingType::kPulseCode);
    codeplug::RawImage& raw = image.raw;
    raw[codeplug::kSignallingTypeOffset] = type_byte;
    raw[0x021] = static_cast<std::uint8_t>((raw[0x021] & ~kPulseCodeBit) |
                                           (pulse_code_bit ? kPulseCodeBit : 0));
    // The checksums must follow the edits, or the decode below would not return 0. The first
    // covers 0x000 to 0x02D, with the bit at 0x021, and the second 0x08D to 0x189.
    raw[0x02E] = codeplug::ImageChecksum(raw, 0x000, 0x02E);
    raw[0x18A] = codeplug::ImageChecksum(raw, 0x08D, 0x18A - 0x08D);
    ASSERT_EQ(codeplug::DecodeCodeplug(image).code, 0);
    // The decode is part of the set-up; a change found after Run then comes from opening the
    // screen.
    rs.codeplug_state = shell::CodeplugUnchanged;
  }
};

TEST_F(SignallingScreenTest, TypeByteAndPulseCodeBitGiveTheType) {
  // A type byte that names a system wins over the bit: 0x2A stays SNGL TONE with the bit set. With
  // 0x2D, 0x00 and 0xFF the bit decides between PULSE-CODE and BLANK. 0x2E without the bit decodes
  // as PULSE-CODE, but the screen turns it into BLANK on opening and marks the codeplug changed.
  const struct {
    std::uint8_t type_byte;
    bool pulse_code_bit;
    SignallingType decoded;
    std::string shown;
    bool changed;  // opening turned PULSE-CODE into BLANK
  } cases[] = {
      {0x2E, true, SignallingType::kPulseCode, "PULSE-CODE ", false},
      {0x2E, false, SignallingType::kPulseCode, "     BLANK ", true},
      {0x2D, true, SignallingType::kPulseCode, "PULSE-CODE ", false},
      {0x2D, false, SignallingType::kNone, "     BLANK ", false},
      {0x00, true, SignallingType::kPulseCode, "PULSE-CODE ", false},
      {0x00, false, SignallingType::kNone, "     BLANK ", false},
      {0xFF, true, SignallingType::kPulseCode, "PULSE-CODE ", false},
      {0xFF, false, SignallingType::kNone, "     BLANK ", false},
      {0x2B, false, SignallingType::kPageTone, " PAGE TONE ", false},
      {0x2A, true, SignallingType::kSingleTone, " SNGL TONE ", false},
  };
  for (const auto& c : cases) {
    ReadRadioWith(c.type_byte, c.pulse_code_bit);
    EXPECT_EQ(image.signalling_type, c.decoded) << int{c.type_byte} << c.pulse_code_bit;
    keys.Then([&] {
      EXPECT_EQ(Type(), c.shown) << int{c.type_byte} << c.pulse_code_bit;
      EXPECT_EQ(Trimmed(8, 30, 56), "SIGNALING OPTION SELECTIONS");
      EXPECT_EQ(Editing(), kTypePlace);
    });
    PressF(10);
    Run();
    EXPECT_EQ(rs.codeplug_state, c.changed ? shell::CodeplugChanged : shell::CodeplugUnchanged)
        << int{c.type_byte} << c.pulse_code_bit;
  }
}

TEST_F(SignallingScreenTest, ArrowsStepThroughTheFiveTypesAndWrap) {
  const std::string_view order[] = {"PULSE-CODE ", "      DTMF ", " SNGL TONE ", " PAGE TONE ",
                                    "     BLANK "};
  for (int i = 0; i < 5; ++i) {
    // The enum value is the number of steps from BLANK, 0 to 4, and (i + 1) % 5 brings the fifth
    // step back to 0. i is copied because the checks run after the loop.
    keys.Press(kKeyUp).Then([&, i] {
      EXPECT_EQ(Type(), std::string(order[i]));
      EXPECT_EQ(static_cast<int>(image.signalling_type), (i + 1) % 5);
    });
  }
  keys.Press(kKeyDown).Then([&] { EXPECT_EQ(image.signalling_type, SignallingType::kPageTone); });
  keys.Press(kKeyDown).Press(kKeyDown).Press(kKeyDown).Press(kKeyDown);
  PressF(10);
  Run();
  EXPECT_EQ(image.signalling_type, SignallingType::kNone);
  EXPECT_EQ(display.beeps(), 0);
}

TEST_F(SignallingScreenTest, F8OpensTheOptionsOfTheSelectedType) {
  // F8 has three outcomes: a beep on BLANK, which has no options, message 29 for SNGL TONE on the
  // clamshell and handheld models, and an options screen in the other cases. F10 leaves the
  // options and F2 closes the box, and both lead back to the type field.
  const struct {
    std::string_view model;
    int steps;          // from BLANK
    std::string title;  // of the options screen; empty: it does not open
    int box;
    int beeps;
  } cases[] = {
      {kUhfAdvanced, 0, "", 0, 1},
      {kUhfAdvanced, 1, "PULSE-CODE SIGNALING OPTIONS", 0, 0},
      {kUhfAdvanced, 2, "DTMF SIGNALING OPTIONS", 0, 0},
      {kUhfAdvanced, 3, "SINGLETONE SIGNALING OPTIONS", 0, 0},
      {kUhfClamshell, 3, "", 29, 0},
      {kUhfHandheld, 3, "", 29, 0},
      {kUhfAdvanced, 4, "PAGE TONE II SIGNALING OPTIONS", 0, 0},
  };
  for (const auto& c : cases) {
    LoadCodeplug(c.model);
    display.ResetBeeps();
    SelectFromBlank(c.steps);
    PressF(8);
    if (!c.title.empty()) {
      keys.Then([&] { EXPECT_TRUE(Shows(c.title)) << c.title; });
      PressF(10);
    }
    if (c.box != 0) {
      keys.Then([&] { EXPECT_TRUE(ShowsBox(c.box)) << c.model; });
      PressF(2);
    }
    keys.Then([&] {
      EXPECT_EQ(Trimmed(8, 30, 56), "SIGNALING OPTION SELECTIONS") << c.steps;
      EXPECT_EQ(display.beeps(), c.beeps) << c.steps;
      EXPECT_EQ(StatusLine(1), "");
      EXPECT_EQ(Editing(), kTypePlace);
    });
    PressF(10);
    Run();
  }
}

TEST_F(SignallingScreenTest, ChangingOnlyTheTypeChangesTheCodeplug) {
  for (int steps : {1, 2, 3, 4}) {
    LoadCodeplug(kUhfAdvanced);
    SelectFromBlank(steps);
    keys.Then([&] { EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged) << steps; });
    PressF(10);
    Run();
  }
  // Back to where it was: the type was still changed twice.
  LoadCodeplug(kUhfAdvanced);
  // The state does not come from comparing types: a step marks the codeplug changed, and the step
  // back does not undo that.
  keys.Press(kKeyUp).Press(kKeyDown);
  PressF(10);
  Run();
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
}

TEST_F(SignallingScreenTest, AVisitThatOnlyLooksChangesNothing) {
  for (SignallingType type : {SignallingType::kNone, SignallingType::kPulseCode,
                              SignallingType::kDtmf, SignallingType::kPageTone}) {
    LoadCodeplug(kUhfAdvanced);
    UseSystem(type);
    const codeplug::RadioWideRecord before = image.radio_wide;
    // BLANK has no options screen to close, so the first F10 would already leave the signalling
    // screen.
    if (type != SignallingType::kNone) {
      PressF(8);  // the options screen, and F10 back
      PressF(10);
    }
    PressF(10);
    Run();
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged) << static_cast<int>(type);
    EXPECT_TRUE(image.radio_wide == before) << static_cast<int>(type);
  }
}

TEST_F(SignallingScreenTest, LeavingASelectedSystemUnopenedGivesItsDefaults) {
  image.personality.serial_number = "7760000305";
  SelectFromBlank(1);
  PressF(10);
  Run();
  EXPECT_EQ(image.radio_wide.pulse_code_signaling, 1);
  // The IDs come from the serial number: its ending 0305 gives unit ID 305 here, and below the
  // four DTMF digits 0, 3, 0, 5, of which index 1 is the 3.
  EXPECT_EQ(image.radio_wide.pulse_code.unit_id, 305);
  EXPECT_EQ(image.radio_wide.pulse_code.group_id, 1);

  LoadCodeplug(kUhfAdvanced);
  image.personality.serial_number = "7760000305";
  SelectFromBlank(2);
  PressF(10);
  Run();
  const codeplug::DtmfSettings& dtmf = image.radio_wide.dtmf;
  EXPECT_EQ(dtmf.individual_id_length, 4);
  EXPECT_EQ(dtmf.individual_id[1], 3);
  EXPECT_EQ(dtmf.group_id_length, 2);
}

// What counts is whether an options screen was opened during this visit, not which one: F8 on PAGE
// TONE is enough for DTMF to be left without defaults.
TEST_F(SignallingScreenTest, AfterF8LeavingAnotherSystemGivesNoDefaults) {
  SelectFromBlank(4);  // PAGE TONE
  PressF(8);
  PressF(10);
  keys.Press(kKeyDown).Press(kKeyDown);  // DTMF
  PressF(10);
  Run();
  EXPECT_EQ(image.signalling_type, SignallingType::kDtmf);
  EXPECT_EQ(image.radio_wide.dtmf, codeplug::DtmfSettings{}) << "no DTMF defaults";
}

TEST_F(SignallingScreenTest, BlankTakesTheSignallingOffTheBlockAndEveryMode) {
  LoadCodeplug(kUhfAdvanced, 8, 12);
  UseSystem(SignallingType::kDtmf);
  // Gives the modes a value other than 0xFF, so the bytes checked below show that BLANK reached
  // them as well as the signalling block.
  for (int m = 1; m <= 12; ++m) image.radio_wide.aux(m).signalling_block = 0x00;
  keys.Press(kKeyDown).Press(kKeyDown);  // DTMF to BLANK
  PressF(10);
  Run();
  ASSERT_EQ(image.signalling_type, SignallingType::kNone);
  codeplug::BlankRawImage(image.raw);
  ASSERT_EQ(codeplug::EncodeCodeplug(image), 0);
  for (int i = 0; i < codeplug::kSignallingBlockSize; ++i) {
    EXPECT_EQ(image.raw[static_cast<std::size_t>(codeplug::kSignallingBlockOffset + i)], 0xFF) << i;
  }
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(image.raw[static_cast<std::size_t>(codeplug::ModeBlockOffset(m) + 12)], 0xFF) << m;
  }
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
}

TEST_F(SignallingScreenTest, OtherKeysBeepWithAnEmptyStatusArea) {
  // F8 and F10 are left out, as they have a use on this screen.
  for (int f : {2, 3, 4, 6, 7, 9}) PressF(f);
  keys.Then([&] {
    EXPECT_EQ(display.beeps(), 6);
    EXPECT_EQ(StatusLine(1), "");
  });
  PressF(10);
  Run();
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
}

}  // namespace
}  // namespace zn::editor
