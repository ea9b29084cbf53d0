// What the MODE UTILITY screen does with an edited field: Up and Down step the operation, and the
// checks take the mode numbers and the number of modes to add, or refuse them.
#pragma once

#include <string_view>

#include "editor/mode_utility_fields.h"

namespace zn::editor {

// UTILITY: a new operation has its fields prepared; F8 waits until it has been set up.
shell::Checked CheckOperation(ModeUtilityContext& c, std::string_view text);
shell::Stepped StepOperation(const ModeUtilityContext& c, std::string_view text, bool up);

// A mode number from 1 to the mode count; the mode to copy to must differ from the one copied.
template <ModeUtilityField F>
shell::Checked CheckModeNumber(ModeUtilityContext& c, std::string_view text);
// At least one mode, and no more than the model's limit leaves room for.
shell::Checked CheckAddCount(ModeUtilityContext& c, std::string_view text);

}  // namespace zn::editor
