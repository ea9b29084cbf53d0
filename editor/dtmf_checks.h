// What the DTMF screen does with an edited text: Up and Down step it, and the field check stores
// it in the DTMF settings or refuses it.
#pragma once

#include <string_view>

#include "editor/dtmf_fields.h"

namespace zn::editor {

// The choice fields: the flags, the call options, the unmute condition, the timings, the ack
// tone and the two digits.
template <DtmfField F>
shell::Stepped StepDtmfChoice(const DtmfContext& c, std::string_view text, bool up);
template <DtmfField F>
shell::Checked CheckDtmfChoice(DtmfContext& c, std::string_view text);

// The IDs: the characters of choices 5 to 19 and "D", at least 2, ending at the first blank.
template <DtmfField F>
shell::Checked CheckDtmfId(DtmfContext& c, std::string_view text);
// The smart tone and wild card digits: one of those characters.
template <DtmfField F>
shell::Checked CheckDtmfDigit(DtmfContext& c, std::string_view text);

}  // namespace zn::editor
