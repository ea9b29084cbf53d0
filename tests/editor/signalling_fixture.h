// Screen tests of the signalling screens: an advanced-head (model class 2) codeplug as a read
// leaves it, with the system under test set up and programmed first where a test needs it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "codeplug/dtmf.h"
#include "codeplug/pulse_code.h"
#include "editor_fixture.h"
#include "shell/fields.h"

namespace zn::editor {

inline constexpr shell::KeyBarSet kRadioWideSet{
    3};  // the radio-wide screen opens the signalling screen
inline constexpr shell::KeyBarSet kSignallingSet{5};  // which opens the options screens

class SignallingTest : public EditorTest {
 protected:
  SignallingTest() {
    LoadCodeplug(kUhfAdvanced);
    rs.menu_id = shell::kChangeViewMenuId;  // the CHANGE/VIEW menu's key bars
  }

  // The codeplug of a radio programmed with `type` and its defaults, as reading it back gives.
  void UseSystem(codeplug::SignallingType type, std::string_view serial = kTestSerial) {
    image.personality.serial_number = std::string(serial);
    image.signalling_type = type;
    if (type == codeplug::SignallingType::kPulseCode) {
      codeplug::ApplyPulseCodeDefaults(image.radio_wide, serial);
    }
    if (type == codeplug::SignallingType::kDtmf) {
      codeplug::ApplyDtmfDefaults(image.radio_wide.dtmf, serial);
    }
    Reload();
  }

  // Where a field of a screen's table shows its value.
  template <class Row>
  static Place PlaceOf(std::span<const Row> table, int n) {
    const shell::FieldDescriptor& look = table[static_cast<std::size_t>(n - 1)].look;
    return {6 + look.row, 1 + shell::ValueColumn(look)};
  }

  void Retype(std::string_view text) {
    keys.Type(text);
    keys.Press(kKeyEnter);
  }
  void Tabs(int n) {
    for (int i = 0; i < n; ++i) keys.Press(kKeyTab);
  }
  bool Shows(std::string_view text) const { return Screen().find(text) != std::string::npos; }
  bool ShowsBox(int n) const { return Shows("Msg " + std::to_string(n) + " line 1"); }
  // The codeplug's signalling block as encoding it now writes it.
  codeplug::SignallingBlock EncodedBlock() {
    codeplug::CodeplugImage copy = image;
    codeplug::BlankRawImage(copy.raw);
    EXPECT_EQ(codeplug::EncodeCodeplug(copy), 0);
    codeplug::SignallingBlock block{};
    for (int i = 0; i < codeplug::kSignallingBlockSize; ++i) {
      block[static_cast<std::size_t>(i)] =
          copy.raw[static_cast<std::size_t>(codeplug::kSignallingBlockOffset + i)];
    }
    return block;
  }
};

}  // namespace zn::editor
