// What the PAGE TONE screen does with an edited text: Up and Down step it, and the field check
// stores it in the PAGE TONE settings or refuses it.
#pragma once

#include <string_view>

#include "editor/page_tone_fields.h"

namespace zn::editor {

// Tones A and B: 288.0 to 2470.0 Hz; tone C also 0 (no tone C).
template <PageToneField F>
shell::Checked CheckPageTone(PageToneContext& c, std::string_view text);

// The choice fields: call format and type, unmute condition and the flags.
template <PageToneField F>
shell::Stepped StepPageChoice(const PageToneContext& c, std::string_view text, bool up);
template <PageToneField F>
shell::Checked CheckPageChoice(PageToneContext& c, std::string_view text);

shell::Stepped StepAckDuration(const PageToneContext& c, std::string_view text, bool up);
shell::Stepped StepAckFrequency(const PageToneContext& c, std::string_view text, bool up);
shell::Stepped StepAckPretime(const PageToneContext& c, std::string_view text, bool up);
shell::Checked CheckAckDuration(PageToneContext& c, std::string_view text);
shell::Checked CheckAckFrequency(PageToneContext& c, std::string_view text);
shell::Checked CheckAckPretime(PageToneContext& c, std::string_view text);

// Shown forms of the acknowledge settings.
std::string AckDurationText(int code);   // code x 0.5 s, one decimal
std::string AckFrequencyText(int code);  // 500 + 100 x code Hz, 4 characters
std::string AckPretimeText(int code);    // code / 62.5 s, one decimal

}  // namespace zn::editor
