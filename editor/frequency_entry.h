// A frequency typed into a mode's frequency field. The field is as wide as the shown form, MHz
// with four decimals, which cannot hold a 6.25 kHz channel such as 451.65625 MHz: it is shown
// as 451.6562. So a four-decimal entry that lies within 50 Hz of a 6.25 kHz channel, and on
// neither grid itself, means that channel; 451.6562 and 451.6563 both give 451.65625 MHz. Every
// other entry is checked exactly as typed.
#pragma once

#include <string_view>

#include "codeplug/frequency.h"
#include "shell/catalogue/prompts.h"

namespace zn::editor {

// The prompt of a frequency field, an example of the range's frequencies; the 860 MHz one for a
// range outside the table.
shell::Prompt FrequencyPromptOf(codeplug::RangeCode range_code);

codeplug::FrequencyEntry EnterShownFrequency(std::string_view text, codeplug::Direction direction,
                                             codeplug::RangeCode range_code);

}  // namespace zn::editor
