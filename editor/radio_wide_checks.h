// What the radio-wide screen does with an edited text: Up and Down step it by the field's rule,
// and the field check stores it in the codeplug or refuses it.
#pragma once

#include <string>
#include <string_view>

#include "codeplug/codeplug_image.h"
#include "shell/fields.h"
#include "shell/match_choice.h"

namespace zn::editor {

// Error-message boxes the arrows can raise.
inline constexpr int kEmergencySwitchBox = 26;  // F/R CONTROL HEAD with the emergency switch on
inline constexpr int kTooManyModesBox = 27;     // ZONE/MODE DISPLAY with more than 32 modes

struct RadioWideStep {
  std::string text;
  int box = 0;  // an error-message box to show, 0 for none
};

// Up (`up`) or Down on field n whose edit text is `text`; the codeplug is not changed.
RadioWideStep StepRadioWideField(const codeplug::CodeplugImage& image,
                                 const shell::ChoiceList& choices,
                                 const shell::FieldDescriptor& field, int n, std::string_view text,
                                 bool up);

// The field check: on success the value is stored in the codeplug and `shown` is the text the
// field shows from now on; false refuses the text and changes nothing.
bool CheckRadioWideField(codeplug::CodeplugImage& image, const shell::ChoiceList& choices, int n,
                         std::string_view text, std::string& shown);

}  // namespace zn::editor
