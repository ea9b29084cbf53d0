// Screen tests of the editor: a headless run state with a decoded codeplug in memory, as reading
// a radio leaves it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "codeplug/codeplug_codec.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/frequency.h"
#include "codeplug/raw_image.h"
#include "platform/keys.h"
#include "support/shell_fixture.h"

namespace zn::editor {

using platform::FunctionKey;
using platform::kKeyDown;
using platform::kKeyEnter;
using platform::kKeyEsc;
using platform::kKeyHome;
using platform::kKeyShiftTab;
using platform::kKeyTab;
using platform::kKeyUp;

inline constexpr std::uint8_t kEditAttribute = 0x70;  // black on light grey: the field being edited

// Where a field lies: the screen row and the first screen column of its value.
struct Place {
  int row;
  int column;
  friend bool operator==(const Place&, const Place&) = default;
};

inline constexpr std::string_view kUhfClamshell = "V58QRN5PB1_W";  // range 8, 450 to 470 MHz
inline constexpr std::string_view kUhfAdvanced = "V58QRN5SC8_W";
inline constexpr std::string_view kUhfHandheld = "V58QRN5SC6_W";
inline constexpr std::string_view kTestSerial = "7760000123";

class EditorTest : public testing::ShellTest {
 protected:
  // Every key and check of the script was used: a screen that left early fails its test.
  void TearDown() override { EXPECT_EQ(keys.remaining(), 0u) << Screen(); }

  // Builds the codeplug of `model` on `range`, encodes and decodes it, so the records are exactly
  // what a read of such a radio gives. Mode m receives and transmits m x 25 kHz above the lower
  // end of the range (450.0250 MHz for mode 1 on range 8).
  // `modes` sets the mode count (0 keeps the default codeplug's, which the model may raise).
  void LoadCodeplug(std::string_view model = kUhfClamshell, codeplug::RangeCode range = 8,
                    int modes = 0) {
    image = codeplug::CodeplugImage{};
    ASSERT_EQ(codeplug::BuildDefaultCodeplug(image, model, range, kTestSerial), 0);
    codeplug::PersonalityRecord& p = image.personality;
    const float low_khz = 100.0f * static_cast<float>(codeplug::RangeWindowOf(range).low);
    for (int m = 1; m <= codeplug::kMaxModes; ++m) {
      p.mode(m) = p.mode(1);
      p.mode(m).receive_frequency = low_khz + 25.0f * static_cast<float>(m);
      p.mode(m).transmit_frequency = p.mode(m).receive_frequency;
    }
    if (modes > 0) SetModeCount(modes);
    Reload();
  }

  // Encodes and decodes the records as they stand, as programming and reading back would.
  void Reload() {
    codeplug::BlankRawImage(image.raw);
    ASSERT_EQ(codeplug::EncodeCodeplug(image), 0);
    ASSERT_EQ(codeplug::DecodeCodeplug(image).code, 0);
    rs.codeplug_state = shell::CodeplugUnchanged;
    rs.model_number = image.personality.model_number;
    rs.radio_serial = image.personality.serial_number;
  }

  // Sets the mode counts directly, as an edited codeplug may have them.
  void SetModeCount(int n) {
    image.personality.decoded_modes = image.personality.defined_modes = n;
  }

  void PressF(int n) { keys.Press(FunctionKey(n)); }

  // The value as it stands, with the dots over its leading blanks read as blanks.
  std::string Value(Place p, int width) const {
    std::string text = Row(p.row, p.column, p.column + width - 1);
    for (char& c : text) {
      if (c != '.') break;
      c = ' ';
    }
    return text;
  }
  // The place of the field being edited, or {0, 0}.
  Place Editing() const {
    for (int row = 7; row <= 21; ++row) {
      for (int column = 2; column <= 79; ++column) {
        if (screen.At(column, row).attr == kEditAttribute) return {row, column};
      }
    }
    return {0, 0};
  }

  codeplug::CodeplugImage image;
};

}  // namespace zn::editor
