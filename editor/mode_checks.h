// What the mode screen does with an edited text: Up and Down step it by the field's rule, and
// the field check stores it in the mode or refuses it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "codeplug/codeplug_image.h"
#include "editor/mode_fields.h"

namespace zn::editor {

// Up (`up`) or Down on field n: the stepped text, or nothing for a field the arrows do not step.
std::optional<std::string> StepModeField(const ModeView& view, int n, std::string_view text,
                                         bool up);

enum class ModeCheck {
  kRefused,    // nothing stored
  kAccepted,   // stored; the field (and a tone's code field) shows the new value
  kShowAgain,  // stored; the mode is to be shown again, as a new squelch type shows other fields
  kGoto,       // no change: view.mode is the mode asked for, to be shown with the cursor on field 3
};

// The field check of field n for `text`; the values of the view follow what was stored.
ModeCheck CheckModeField(codeplug::CodeplugImage& image, ModeView& view, int n,
                         std::string_view text);

}  // namespace zn::editor
