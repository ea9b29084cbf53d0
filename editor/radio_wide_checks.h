// What the radio-wide screen does with an edited text, field by field: Up and Down step it by
// the field's rule, and the field check stores it in the codeplug or refuses it.
#pragma once

#include <string_view>

#include "editor/radio_wide_fields.h"
#include "shell/catalogue/boxes.h"

namespace zn::editor {

// The numeric options: the word that stands for 0 ("OFF", "INF"), the arrows' step and top.
shell::Stepped StepTimeOut(const RadioWideContext& c, std::string_view text, bool up);
shell::Stepped StepHomeMode(const RadioWideContext& c, std::string_view text, bool up);
shell::Stepped StepHorn(const RadioWideContext& c, std::string_view text, bool up);
shell::Stepped StepLights(const RadioWideContext& c, std::string_view text, bool up);
shell::Checked CheckTimeOut(RadioWideContext& c, std::string_view text);
shell::Checked CheckHomeMode(RadioWideContext& c, std::string_view text);
shell::Checked CheckHorn(RadioWideContext& c, std::string_view text);
shell::Checked CheckLights(RadioWideContext& c, std::string_view text);

// The flags ("Disabled"/" Enabled"); enabling one the codeplug cannot have gives its box.
template <RadioWideField F>
shell::Stepped StepFlag(const RadioWideContext& c, std::string_view text, bool up);
template <RadioWideField F>
shell::Checked CheckFlag(RadioWideContext& c, std::string_view text);

shell::Stepped StepUnmuting(const RadioWideContext& c, std::string_view text, bool up);
shell::Checked CheckUnmuting(RadioWideContext& c, std::string_view text);

}  // namespace zn::editor
