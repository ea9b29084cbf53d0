// What the single-tone screen does with an edited text: Up and Down step it through its values
// and words ("TST", " OFF", "NO TONE"), and the field check stores it or refuses it.
#pragma once

#include <string_view>

#include "editor/single_tone_fields.h"

namespace zn::editor {

shell::Stepped StepDuration(const SingleToneContext& c, std::string_view text, bool up);
shell::Stepped StepPretime(const SingleToneContext& c, std::string_view text, bool up);
shell::Stepped StepFirstTone(const SingleToneContext& c, std::string_view text, bool up);
shell::Stepped StepOtherTone(const SingleToneContext& c, std::string_view text, bool up);
shell::Checked CheckDuration(SingleToneContext& c, std::string_view text);
shell::Checked CheckPretime(SingleToneContext& c, std::string_view text);

template <SingleToneField F>
shell::Stepped StepToneFlag(const SingleToneContext& c, std::string_view text, bool up);
template <SingleToneField F>
shell::Checked CheckToneFlag(SingleToneContext& c, std::string_view text);

// Tone k (1 to 9): k 1 cannot be switched off.
template <int K>
shell::Checked CheckTone(SingleToneContext& c, std::string_view text);

}  // namespace zn::editor
