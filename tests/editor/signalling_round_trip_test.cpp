// A codeplug set up through each options screen, as the technician leaves it, encodes into the
// signalling block and decodes back to the same settings and type.
#include <gtest/gtest.h>

#include "editor/signalling_screen.h"
#include "signalling_fixture.h"

namespace zn::editor {
namespace {

using codeplug::SignallingType;

class SignallingRoundTripTest : public SignallingTest {
 protected:
  // Selects the type (Up `steps` times from BLANK), opens its options with F8, runs `edit` there,
  // and leaves both screens.
  template <class Edit>
  void SetUpThroughTheScreens(int steps, Edit edit) {
    image.personality.serial_number = "7760000305";
    for (int i = 0; i < steps; ++i) keys.Press(kKeyUp);
    PressF(8);
    edit();
    PressF(10);
    PressF(10);
    SignallingScreen(rs, image, kRadioWideSet);
    EXPECT_EQ(rs.codeplug_state, shell::CodeplugChanged);
  }
  // Encodes and decodes: the settings and type come back, and the block is the one given.
  void ExpectRoundTrip(SignallingType type, const codeplug::SignallingBlock& expected) {
    const codeplug::RadioWideRecord entered = image.radio_wide;
    EXPECT_EQ(EncodedBlock(), expected);
    Reload();
    EXPECT_EQ(image.signalling_type, type);
    const codeplug::RadioWideRecord& back = image.radio_wide;
    switch (type) {
      case SignallingType::kPulseCode:
        EXPECT_EQ(back.pulse_code, entered.pulse_code);
        EXPECT_EQ(back.emergency_switch, entered.emergency_switch);
        EXPECT_EQ(back.mode_steering, entered.mode_steering);
        break;
      case SignallingType::kDtmf:
        EXPECT_EQ(back.dtmf, entered.dtmf);
        break;
      case SignallingType::kSingleTone:
        EXPECT_EQ(back.single_tone, entered.single_tone);
        break;
      default:
        EXPECT_EQ(back.page_tone, entered.page_tone);
        break;
    }
  }
};

TEST_F(SignallingRoundTripTest, PulseCode) {
  LoadCodeplug(kUhfAdvanced, 8, 20);
  SetUpThroughTheScreens(1, [&] {
    Retype("1234");                     // UNIT ID
    Retype("56");                       // GROUP ID
    Retype("3");                        // FLEET ID
    keys.Press(kKeyUp).Press(kKeyTab);  // SYSTEM DELAY 600 mS
    keys.Press(kKeyUp).Press(kKeyTab);  // RECEIVE HOLDOFF 100 mS
    Retype("tq and");                   // UNMUTE CONDITION
    keys.Press(kKeyUp).Press(kKeyTab);  // PTT ID off
    keys.Press(kKeyUp).Press(kKeyTab);  // EMERGENCY SWITCH on
    keys.Press(kKeyUp).Press(kKeyTab);  // MODE STEERING Data Mode
    Retype("17");                       // DATA MODE
  });
  EXPECT_EQ(image.radio_wide.emergency_switch, 1);
  EXPECT_EQ(image.radio_wide.mode_steering, 1);
  ExpectRoundTrip(SignallingType::kPulseCode, {0x16, 0x00, 0, 0, 17, 0, 0x12, 0x34, 0xE3, 0x56, 0,
                                               0, 0, 0x10, 0, 0, 0, 0, 0x2E});
}

TEST_F(SignallingRoundTripTest, Dtmf) {
  SetUpThroughTheScreens(2, [&] {
    keys.Press(kKeyTab).Press(kKeyUp).Press(kKeyUp);  // CALL OPTIONS Sel Call
    keys.Press(kKeyTab);
    Retype("12*#");  // INDIVIDUAL ID, after the default 0305
    Retype("9ABCD   ");
    keys.Press(kKeyUp).Press(kKeyTab);    // FADE RESISTANCE 70 mS
    keys.Press(kKeyDown).Press(kKeyTab);  // INTERDIGIT TIME 1.75 Sec
    keys.Press(kKeyUp).Press(kKeyTab);    // EXTRA DIGIT LOCKOUT
    keys.Press(kKeyTab);
    keys.Press(kKeyUp).Press(kKeyTab);  // WILD CARD FEATURE
    keys.Press(kKeyUp).Press(kKeyTab);  // UNMUTE CONDITION TQ And ID
    Retype("7");                        // WILD CARD DIGIT
  });
  const codeplug::DtmfSettings& s = image.radio_wide.dtmf;
  EXPECT_EQ(s.individual_id_length, 4);
  EXPECT_EQ(s.group_id_length, 5);
  ExpectRoundTrip(SignallingType::kDtmf, {0x91, 0xD2, 0xEB, 0xFC, 0x00, 0, 0, 0, 0x54, 0x37, 0x44,
                                          0xB6, 0x00, 0x33, 0, 0, 0, 0, 0x2C});
}

TEST_F(SignallingRoundTripTest, SingleTone) {
  SetUpThroughTheScreens(3, [&] {
    Retype("TST");
    Retype("0.75");
    keys.Press(kKeyUp).Press(kKeyTab);  // TALK INHIBIT ALERT TONE off
    keys.Press(kKeyUp).Press(kKeyTab);  // TONE DISPLAY on
    Retype("3000   ");
    Retype("900    ");
  });
  ExpectRoundTrip(SignallingType::kSingleTone,
                  {85, 1, 0, 0, 0, 0, 0, 0, 0, 255, 3, 0x01, 0, 0, 0, 0, 0, 0, 0x2A});
}

TEST_F(SignallingRoundTripTest, PageTone) {
  SetUpThroughTheScreens(4, [&] {
    Retype("1000  ");                   // TONE A, word 1944 = 0x0798
    Retype("2470  ");                   // TONE B, word 787 = 0x0313
    Retype("288   ");                   // TONE C, word 6750 = 0x1A5E
    keys.Press(kKeyUp).Press(kKeyTab);  // CALL FORMAT A-B/A-C
    keys.Press(kKeyTab);
    keys.Press(kKeyUp).Press(kKeyTab);  // QUALIFY MESSAGE
    keys.Press(kKeyUp).Press(kKeyTab);  // TONE ACKNOWLEDGE
    Retype("1.5");                      // ACK DURATION
    Retype("1200");                     // ACK FREQUENCY
    keys.Press(kKeyUp);                 // CHANNEL SENSE
  });
  ExpectRoundTrip(SignallingType::kPageTone, {0x07, 0x98, 0x03, 0x13, 0x1A, 0x5E, 1, 0x80, 0x73,
                                              0x44, 0, 0, 0, 0x20, 0, 0, 0, 0, 0x2B});
  // The other tone system was not written and holds its defaults after the read.
  EXPECT_EQ(image.radio_wide.single_tone.tones[0], 5);
  EXPECT_EQ(image.radio_wide.single_tone.duration, 4);
}

}  // namespace
}  // namespace zn::editor
