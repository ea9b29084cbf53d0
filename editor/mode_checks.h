// What the mode screen does with an edited text, field by field: Up and Down step it by the
// field's rule, and the field check stores it in the mode or refuses it.
#pragma once

#include <string_view>

#include "editor/mode_fields.h"

namespace zn::editor {

// MODE: a mode number (blank for the one shown) that the screen goes to.
shell::Checked CheckGoto(ModeContext& c, std::string_view text);

template <ModeField F>
shell::Checked CheckFrequency(ModeContext& c, std::string_view text);
template <ModeField F>
shell::Checked CheckSquelchType(ModeContext& c, std::string_view text);
template <ModeField F>
shell::Checked CheckTone(ModeContext& c, std::string_view text);
template <ModeField F>
shell::Checked CheckDigitalCode(ModeContext& c, std::string_view text);
template <ModeField F>
shell::Checked CheckOption(ModeContext& c, std::string_view text);

shell::Stepped StepSquelchType(const ModeContext& c, std::string_view text, bool up);
shell::Stepped StepOption(const ModeContext& c, std::string_view text, bool up);
shell::Stepped StepTone(const ModeContext& c, std::string_view text, bool up);
shell::Stepped StepDigitalCode(const ModeContext& c, std::string_view text, bool up);

}  // namespace zn::editor
