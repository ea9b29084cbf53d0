/*
 * Drives the MTQ screen with queued keys and checks, then looks at the entries left in the image.
 * A test loads a model, writes entries straight into the image where it needs them, queues its
 * keys and Then() checks, and lets Run() play the script. Much of it turns on the difference
 * between the squelch type and code shown and the ones stored, which part ways while a code field
 * shows its blank form. The longest test also sends edited entries through encoding and decoding
 * and compares both sides.
 */
#include "editor/mtq_screen.h"

#include <gtest/gtest.h>

#include "codeplug/digital_code.h"
#include "codeplug/mtq_entry.h"
#include "codeplug/tone_code.h"
#include "editor_fixture.h"

namespace zn::editor {
namespace {

using codeplug::SquelchType;
using platform::CharKey;

constexpr Place kNumberPlace{10, 8};
constexpr Place kEnabledPlace{10, 24};
constexpr Place kNamePlace{12, 26};
constexpr int kRxTypeRow = 14;
constexpr int kTxTypeRow = 17;
constexpr int kTypeColumn = 25;
// A code row shows either a tone in columns 24 to 28 with its two-character code at 30, or a
// digital code in columns 28 to 30. The two overlap, so a read makes sense only for the squelch
// type on show.
constexpr int kToneColumn = 24;
constexpr int kToneCodeColumn = 30;
constexpr int kDigitalColumn = 28;
constexpr std::string_view kVhfAdvanced = "V57QRN5SC8_W";  // range 6

class MtqScreenTest : public EditorTest {
 protected:
  MtqScreenTest() { Load(kUhfAdvanced, 8); }
  void Load(std::string_view model, codeplug::RangeCode range) {
    LoadCodeplug(model, range);
    image.radio_wide.mtq = 1;
    // Enables the entries because a disabled one hides the fields the tests read. Loading comes
    // first, so entries set before a call to Load() do not count on surviving it.
    image.radio_wide.mtq_enabled.fill(1);
    rs.menu_id = shell::kChangeViewMenuId;
  }
  // True when the screen opened (a model without MTQ is refused with a box).
  bool Run() {
    return MtqScreen(rs, image, shell::keybar::change_view::kRadioWide) != shell::KeyDone::kSpent;
  }

  // k counts from 1, unlike the index of mtq_enabled, where entry 2 is element 1. The reference
  // points into the image, so a check inside Then() reads the value of that moment.
  codeplug::MtqEntry& Entry(int k) { return image.personality.mtq(k); }
  void SetRx(int k, SquelchType type, std::string code) {
    Entry(k).receive_squelch = type;
    Entry(k).receive_code = std::move(code);
  }
  void SetTx(int k, SquelchType type, std::string code) {
    Entry(k).transmit_squelch = type;
    Entry(k).transmit_code = std::move(code);
  }
  // The code row of a direction: the label and value of whichever code field shows.
  std::string CodeRow(bool rx) const { return Trimmed(rx ? 15 : 18, 5, 31); }
  std::string Type(bool rx) const { return Value(TypePlace(rx), 7); }
  std::string Tone(bool rx) const { return Value({rx ? 15 : 18, kToneColumn}, 5); }
  std::string ToneCode(bool rx) const { return Row(rx ? 15 : 18, kToneCodeColumn, 31); }
  Place TypePlace(bool rx) const { return {rx ? kRxTypeRow : kTxTypeRow, kTypeColumn}; }
  Place TonePlace(bool rx) const { return {rx ? 15 : 18, kToneColumn}; }
  Place DigitalPlace(bool rx) const { return {rx ? 15 : 18, kDigitalColumn}; }

  // To a direction's type field: Home is the name, the receive type follows, then the receive
  // code fields there are (2 for TQ, 1 for DTQ, none for Carrier) and the transmit type.
  void ToType(bool rx, int rx_code_fields = 2) {
    keys.Press(kKeyHome).Press(kKeyTab);
    if (!rx) {
      // One Tab more than there are code fields: three for TQ, past the tone and its code and on
      // to the transmit type.
      for (int i = 0; i <= rx_code_fields; ++i) keys.Press(kKeyTab);
    }
  }
  // Types over the whole field, as the editor overwrites without clearing.
  void Retype(std::string_view text, std::size_t width) {
    std::string padded(text);
    // Blanks wipe the rest of the old value: 67 typed over 192.8 without them would leave 672.8.
    // Taking the larger width keeps longer text from being cut off.
    padded.resize(std::max(width, padded.size()), ' ');
    keys.Type(padded).Press(kKeyEnter);
  }
};

TEST_F(MtqScreenTest, ShowsTheEntryAndTheCodeFieldsOfEachSquelchType) {
  const struct {
    SquelchType type;
    // TQ codes are four characters in tenths of a hertz, so 1928 shows as 192.8. The two
    // characters after the tone are its code, or -- where it has none, as for 101.5. Digital codes
    // are three digits, here with or without a trailing blank.
    std::string code;
    std::string type_text;
    std::string code_row;
  } cases[] = {
      {SquelchType::kTq, "1928", "     TQ", "Code............192.8 7A"},
      {SquelchType::kTq, " 670", "     TQ", "Code.............67.0 XZ"},
      {SquelchType::kTq, "1015", "     TQ", "Code............101.5 --"},
      {SquelchType::kDtq, "023 ", "    DTQ", "Code................023"},
      {SquelchType::kInvertedDtq, "754", "INV.DTQ", "Code................754"},
      {SquelchType::kCarrier, "", "Carrier", ""},
  };
  for (const auto& c : cases) {
    for (const bool rx : {true, false}) {
      Load(kUhfAdvanced, 8);
      SetRx(1, rx ? c.type : SquelchType::kCarrier, rx ? c.code : "");
      SetTx(1, rx ? SquelchType::kCarrier : c.type, rx ? "" : c.code);
      keys.Then([&] {
        EXPECT_EQ(Trimmed(7, 34, 50), "MTQ Configuration");
        EXPECT_EQ(Row(8, 34, 50), std::string(17, '\xC4'));
        EXPECT_NE(TagLine().find(":MTQ"), std::string::npos) << TagLine();
        EXPECT_EQ(Row(10, 4, 31), "MTQ 01.............. Enabled");
        EXPECT_EQ(Row(12, 4, 31), "MTQ Name..............MTQ 01");
        EXPECT_EQ(Row(rx ? kRxTypeRow : kTxTypeRow, 4, 24),
                  rx ? "RX Squelch Type......" : "TX Squelch Type......");
        EXPECT_EQ(Type(rx), c.type_text) << c.code;
        const std::string label = rx ? "Rx " : "Tx ";
        EXPECT_EQ(CodeRow(rx), c.code_row.empty() ? "" : label + c.code_row) << c.code;
        EXPECT_EQ(CodeRow(!rx), "") << "the other direction is carrier";
        EXPECT_EQ(Editing(), kEnabledPlace);
      });
      PressF(10);
      EXPECT_TRUE(Run());
      EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
    }
  }
}

TEST_F(MtqScreenTest, TonesTypedByCodeOrInHz) {
  // The field takes a two-character tone code or a frequency with or without its decimal. 67.0 and
  // 250.3 are the ends of the range, so 66.9 and 250.4 fall just outside.
  const struct {
    std::string typed;
    std::string shown;
    std::string code;
    // Stored text fills up with a zero where the screen shows a blank: 67 becomes 0670 but reads "
    // 67.0".
    std::string stored;  // empty: refused, the entry keeps 1928
    std::string status;
  } cases[] = {
      {"7A", "192.8", "7A", "1928", ""},
      {"100", "100.0", "1Z", "1000", ""},
      {"101.5", "101.5", "--", "1015", ""},
      {"67", " 67.0", "XZ", "0670", ""},
      {"250.3", "250.3", "M7", "2503", ""},
      {"66.9", "192.8", "7A", "", "Value Out Of Range."},
      {"250.4", "192.8", "7A", "", "Value Out Of Range."},
      {"X", "192.8", "7A", "", "Value Out Of Range."},
  };
  for (const auto& c : cases) {
    for (const bool rx : {true, false}) {
      Load(kUhfAdvanced, 8);
      SetRx(1, SquelchType::kTq, "1928");
      SetTx(1, SquelchType::kTq, "1928");
      display.ResetBeeps();
      ToType(rx);
      keys.Press(kKeyTab).Then([&] { EXPECT_EQ(Editing(), TonePlace(rx)) << rx; });
      Retype(c.typed, 5);
      keys.Then([&] {
        const codeplug::MtqEntry& e = Entry(1);
        EXPECT_EQ(rx ? e.receive_code : e.transmit_code, c.stored.empty() ? "1928" : c.stored)
            << c.typed;
        EXPECT_EQ(rx ? e.receive_squelch : e.transmit_squelch, SquelchType::kTq);
        EXPECT_EQ(rx ? e.transmit_code : e.receive_code, "1928") << "the other direction";
        EXPECT_EQ(Tone(rx), c.shown) << c.typed;
        EXPECT_EQ(ToneCode(rx), c.code) << c.typed;
        EXPECT_EQ(StatusLine(1), c.status) << c.typed;
        EXPECT_EQ(display.beeps(), c.stored.empty() ? 1 : 0) << c.typed;
        // Typing 7A yields the 1928 already stored and still counts as a change, while a refused
        // value does not.
        EXPECT_EQ(rs.codeplug_state,
                  c.stored.empty() ? shell::CodeplugUnchanged : shell::CodeplugChanged);
      });
      PressF(10);
      Run();
    }
  }
}

TEST_F(MtqScreenTest, DigitalCodesMustBeStandardCodes) {
  // Missing leading zeros are filled in, so 31 becomes 031. 033 has proper octal digits but is not
  // a standard code; 800 and 7A are not octal numbers at all.
  const struct {
    std::string typed;
    std::string shown;
    std::string stored;  // empty: refused
  } cases[] = {
      {"31", "031", "031"}, {"754", "754", "754"}, {"033", "023", ""},
      {"800", "023", ""},   {"7A", "023", ""},
  };
  for (const auto& c : cases) {
    Load(kUhfAdvanced, 8);
    SetRx(1, SquelchType::kInvertedDtq, "023 ");
    display.ResetBeeps();
    ToType(true);
    keys.Press(kKeyTab);
    Retype(c.typed, 3);
    keys.Then([&] {
      EXPECT_EQ(Entry(1).receive_code, c.stored.empty() ? "023 " : c.stored) << c.typed;
      EXPECT_EQ(Entry(1).receive_squelch, SquelchType::kInvertedDtq);
      EXPECT_EQ(Value(DigitalPlace(true), 3), c.shown) << c.typed;
      EXPECT_EQ(StatusLine(1), c.stored.empty() ? "Not A Valid Code." : "") << c.typed;
      EXPECT_EQ(display.beeps(), c.stored.empty() ? 1 : 0) << c.typed;
    });
    PressF(10);
    Run();
  }
}

// "B" or "CSQ" in a code field shows the blank form and keeps the entry as it was; a squelch
// type stepped to while its code field shows it is stored as Carrier.
TEST_F(MtqScreenTest, TheBlankFormOnlyChangesWhatIsShown) {
  for (const std::string typed : {"B", "CSQ"}) {
    Load(kUhfAdvanced, 8);
    SetRx(1, SquelchType::kTq, "1928");
    SetTx(1, SquelchType::kDtq, "031 ");
    display.ResetBeeps();
    ToType(true);
    keys.Press(kKeyTab);
    Retype(typed, 5);
    keys.Then([&] {
      EXPECT_EQ(Tone(true), "Blank") << typed;
      EXPECT_EQ(ToneCode(true), "--");
      EXPECT_EQ(Entry(1).receive_squelch, SquelchType::kTq);
      EXPECT_EQ(Entry(1).receive_code, "1928");
      EXPECT_EQ(StatusLine(1), "");
      // The blank form beeps once but gives no message, and Enter does not move on to the next
      // field.
      EXPECT_EQ(display.beeps(), 1);
      EXPECT_EQ(Editing(), TonePlace(true)) << "the key was spent";
      EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
    });
    // Stepping away and back to TQ stores the blank form as Carrier.
    keys.Press(kKeyShiftTab).Press(kKeyUp).Press(kKeyDown).Then([&] {
      EXPECT_EQ(Type(true), "     TQ");
      EXPECT_EQ(Tone(true), "Blank");
      // Stepping to a type stores what its code field shows. With Blank there is no tone to store,
      // so the entry becomes Carrier with an empty code although the type field reads TQ.
      EXPECT_EQ(Entry(1).receive_squelch, SquelchType::kCarrier);
      EXPECT_EQ(Entry(1).receive_code, "");
    });
    // Two code fields is still the right number to skip, because the Tab order follows the TQ on
    // show and not the stored Carrier.
    ToType(false);
    keys.Press(kKeyTab);
    Retype(typed, 3);
    keys.Then([&] {
      EXPECT_EQ(Value(DigitalPlace(false), 3), "Blk");
      EXPECT_EQ(Entry(1).transmit_code, "031 ");
    });
    PressF(10);
    Run();
  }
}

TEST_F(MtqScreenTest, SquelchTypesStepWrapAndStoreFromTheCodeFields) {
  SetRx(1, SquelchType::kTq, "1928");
  ToType(true);
  // Up runs from TQ through DTQ, INV.DTQ and Carrier back to TQ, and Down runs the other way. The
  // first step already empties the stored code, so the 1928 that returns with TQ comes from the
  // tone field.
  const struct {
    platform::BiosKey key;
    std::string shown;
    SquelchType stored;
    std::string code;
  } steps[] = {
      {kKeyUp, "    DTQ", SquelchType::kCarrier, ""},  // its code field shows Blk
      {kKeyUp, "INV.DTQ", SquelchType::kCarrier, ""},
      {kKeyUp, "Carrier", SquelchType::kCarrier, ""},
      {kKeyUp, "     TQ", SquelchType::kTq, "1928"},  // the tone shown since the entry came up
      {kKeyDown, "Carrier", SquelchType::kCarrier, ""},
  };
  for (const auto& step : steps) {
    keys.Press(step.key).Then([&] {
      EXPECT_EQ(Type(true), step.shown);
      EXPECT_EQ(Entry(1).receive_squelch, step.stored) << step.shown;
      EXPECT_EQ(Entry(1).receive_code, step.code) << step.shown;
      EXPECT_EQ(Editing(), TypePlace(true));
    });
  }
  keys.Press(kKeyUp).Press(kKeyUp).Press(kKeyTab);
  Retype("23", 3);
  keys.Then([&] {
    EXPECT_EQ(Entry(1).receive_squelch, SquelchType::kDtq);
    EXPECT_EQ(Entry(1).receive_code, "023");
    EXPECT_EQ(Editing(), TypePlace(false)) << "Enter goes on to the transmit type";
  });
  // Goes back over the code field to the receive type. DTQ and INV.DTQ use the same digital code,
  // so the step to INV.DTQ keeps 023.
  keys.Press(kKeyShiftTab).Press(kKeyShiftTab).Press(kKeyUp).Then([&] {
    EXPECT_EQ(Entry(1).receive_squelch, SquelchType::kInvertedDtq);
    EXPECT_EQ(Entry(1).receive_code, "023");
  });
  PressF(10);
  Run();
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
  EXPECT_EQ(display.beeps(), 0);
}

TEST_F(MtqScreenTest, EntryOneCannotBeDisabledTheOthersHideTheirFields) {
  // On the flag of entry 1 the arrow opens box 47 instead of switching, and F2 has to close the
  // box before F4 can go to the next entry.
  keys.Press(kKeyUp).Then([&] { EXPECT_NE(Screen().find("Msg 47 line 1"), std::string::npos); });
  PressF(2);
  keys.Then([&] {
    EXPECT_EQ(Value(kEnabledPlace, 8), " Enabled");
    EXPECT_EQ(image.radio_wide.mtq_enabled[0], 1);
  });
  PressF(4);
  keys.Press(kKeyDown).Then([&] {
    EXPECT_EQ(Value(kNumberPlace, 2), "02");
    EXPECT_EQ(Value(kEnabledPlace, 8), "Disabled");
    EXPECT_EQ(image.radio_wide.mtq_enabled[1], 0);
    // Disabling blanks the rows under the flag but not the flag itself, so an arrow can bring the
    // entry back.
    for (int row = 11; row <= 21; ++row) EXPECT_EQ(Trimmed(row, 2, 79), "") << row;
  });
  // Only the flag can take the cursor now; Home stays on it.
  keys.Press(kKeyTab).Press(kKeyHome).Then([&] { EXPECT_EQ(Editing(), kEnabledPlace); });
  keys.Press(kKeyUp).Then([&] {
    EXPECT_EQ(image.radio_wide.mtq_enabled[1], 1);
    EXPECT_EQ(Value(kNamePlace, 6), "MTQ 02");
  });
  PressF(10);
  Run();
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
}

TEST_F(MtqScreenTest, PreviousNextAndGotoEntry) {
  SetRx(5, SquelchType::kDtq, "031 ");
  // F3 steps back and F4 forward, and both wrap: from 1 to 8 here, and from 8 to 1 below.
  PressF(3);
  keys.Then([&] {
    EXPECT_EQ(Value(kNumberPlace, 2), "08");
    EXPECT_EQ(Value(kNamePlace, 6), "MTQ 08");
  });
  PressF(4);
  keys.Then([&] { EXPECT_EQ(Value(kNumberPlace, 2), "01"); });
  PressF(2);
  keys.Then([&] {
    EXPECT_EQ(Editing(), kNumberPlace);
    EXPECT_EQ(PromptLine(1), "Enter Value.");
  });
  Retype("5", 2);
  keys.Then([&] {
    EXPECT_EQ(Value(kNumberPlace, 2), "05");
    EXPECT_EQ(CodeRow(true), "Rx Code................031");
    EXPECT_EQ(Editing(), kEnabledPlace);
  });
  PressF(2);
  // There are eight entries, so 9 is refused. The cursor returns to the flag instead of staying in
  // the number, and another try needs F2 again.
  Retype("9", 2);
  keys.Then([&] {
    EXPECT_EQ(StatusLine(1), "Not A Valid Entry.");
    EXPECT_EQ(Value(kNumberPlace, 2), "05");
    EXPECT_EQ(Editing(), kEnabledPlace);
  });
  PressF(2);
  keys.Press(kKeyEnter).Then([&] { EXPECT_EQ(Value(kNumberPlace, 2), "05"); });
  PressF(4);
  keys.Then([&] { EXPECT_EQ(Value(kNumberPlace, 2), "06"); });
  PressF(10);
  Run();
  // Moving between entries is no change, and SetRx() wrote to the image without going through the
  // screen.
  EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
}

TEST_F(MtqScreenTest, UndefinedKeysSayWhyAndHomeGoesToTheName) {
  PressF(6);
  keys.Then([&] {
    EXPECT_EQ(StatusLine(1), "Key Not Defined.  See Menu Below.");
    EXPECT_EQ(display.beeps(), 1);
  });
  keys.Press(kKeyHome).Then([&] {
    EXPECT_EQ(Editing(), kNamePlace);
    EXPECT_EQ(PromptLine(1), "View Only. Field May NOT Be Changed.");
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugUnchanged);
  });
  // The arrows count as a change wherever they are pressed, also where they only beep.
  keys.Press(kKeyUp).Then([&] {
    EXPECT_EQ(display.beeps(), 2);
    EXPECT_EQ(Value(kNamePlace, 6), "MTQ 01");
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
  });
  PressF(10);
  Run();
}

TEST_F(MtqScreenTest, OnlyModelsOfClassTwoHaveTheTable) {
  LoadCodeplug(kUhfHandheld);
  keys.Then([&] { EXPECT_NE(Screen().find("Msg 48 line 1"), std::string::npos); });
  PressF(2);
  // No F10 is queued because the screen does not open: F2 closes box 48 and Run() returns.
  EXPECT_FALSE(Run());
  EXPECT_EQ(Screen().find("MTQ Configuration"), std::string::npos);
}

// Entries set through the screen go into the image with the inversion bits of the band and come
// back from it as they were.
TEST_F(MtqScreenTest, EditedEntriesSurviveEncodeAndDecodeWithTheBandsInversionBits) {
  const struct {
    std::string_view model;
    codeplug::RangeCode range;
    // The models differ in bit 0x20, which depends on the band: in range 8 it is set for receive
    // DTQ and clear for receive INV.DTQ, in range 6 the other way round. The remaining bits are
    // the same for both.
    std::uint8_t entry1_bits;  // receive DTQ 023, transmit INV.DTQ 754
    std::uint8_t entry2_bits;  // receive INV.DTQ 023, disabled
  } cases[] = {
      {kUhfAdvanced, 8, 0x80 | 0x08 | 0x20 | 0x02 | 0x10, 0x08},
      {kVhfAdvanced, 6, 0x80 | 0x08 | 0x02 | 0x10, 0x08 | 0x20},
  };
  for (const auto& c : cases) {
    Load(c.model, c.range);
    ToType(true);
    keys.Press(kKeyUp).Press(kKeyUp).Press(kKeyTab);  // Carrier -> TQ -> DTQ
    Retype("23", 3);
    keys.Press(kKeyDown).Press(kKeyTab);  // transmit Carrier -> INV.DTQ
    Retype("754", 3);
    PressF(4);
    ToType(true);
    keys.Press(kKeyDown).Press(kKeyTab);  // Carrier -> INV.DTQ
    Retype("23", 3);
    // Disabling comes last because it hides the type and code fields just filled in.
    keys.Press(kKeyHome).Press(kKeyShiftTab).Press(kKeyDown);  // disabled
    PressF(10);
    Run();
    // Copies are kept because decoding further down writes the records of the image anew.
    const codeplug::PersonalityRecord personality = image.personality;
    const codeplug::RadioWideRecord radio_wide = image.radio_wide;
    EXPECT_EQ(Entry(1).receive_squelch, SquelchType::kDtq) << c.model;
    EXPECT_EQ(Entry(1).transmit_squelch, SquelchType::kInvertedDtq);
    EXPECT_EQ(Entry(2).receive_squelch, SquelchType::kInvertedDtq);
    EXPECT_EQ(radio_wide.mtq_enabled[1], 0);

    // Blanking first makes sure that the bytes checked below come from this encoding and not from
    // the image as loaded.
    codeplug::BlankRawImage(image.raw);
    ASSERT_EQ(codeplug::EncodeCodeplug(image), 0);
    const auto byte = [&](int k, int b) {
      // An entry takes five bytes: the receive code, the transmit code, each high byte first, and
      // the flags. The flags of entry 2 are therefore at kMtqOffset + 5 + 4.
      return image.raw[static_cast<std::size_t>(codeplug::kMtqOffset + 5 * (k - 1) + b)];
    };
    EXPECT_EQ(byte(1, 4), c.entry1_bits) << c.model;
    EXPECT_EQ(byte(2, 4), c.entry2_bits) << c.model;
    // The leading 0 makes these octal literals, so 023 is 19 and is stored as 0, 19. The 0754
    // below is 492, or 1 * 256 + 236, and needs the high byte.
    EXPECT_EQ(byte(1, 0) * 256 + byte(1, 1), 023);  // the code's octal digits
    EXPECT_EQ(byte(1, 2) * 256 + byte(1, 3), 0754);
    const codeplug::RawImage encoded = image.raw;
    ASSERT_EQ(codeplug::DecodeCodeplug(image).code, 0);
    for (int k = 1; k <= codeplug::kMtqEntryCount; ++k) {
      const codeplug::MtqEntry& before = personality.mtq(k);
      const codeplug::MtqEntry& after = Entry(k);
      EXPECT_EQ(after.receive_squelch, before.receive_squelch) << k;
      EXPECT_EQ(after.transmit_squelch, before.transmit_squelch) << k;
      // Compared in the form shown, since the stored text of one code can vary by a trailing
      // blank, as 023 does in the tests above.
      EXPECT_EQ(codeplug::ShownDigitalCode(after.receive_code),
                codeplug::ShownDigitalCode(before.receive_code))
          << k;
      EXPECT_EQ(codeplug::ShownDigitalCode(after.transmit_code),
                codeplug::ShownDigitalCode(before.transmit_code))
          << k;
    }
    EXPECT_EQ(image.radio_wide.mtq_enabled, radio_wide.mtq_enabled);
    codeplug::BlankRawImage(image.raw);
    // Encoding the decoded records again also covers bytes that the comparisons by field do not
    // look at.
    ASSERT_EQ(codeplug::EncodeCodeplug(image), 0);
    EXPECT_EQ(image.raw, encoded) << "the decoded records encode to the same image";
  }
}

}  // namespace
}  // namespace zn::editor
