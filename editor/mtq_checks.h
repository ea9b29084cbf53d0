// What the MTQ screen does with an edited text: the enabled flag and the squelch types step and
// are stored at once; a tone or a digital code typed into its field is checked and stored; the
// blank form ("B" or "CSQ") only changes what a code field shows.
#pragma once

#include <string_view>

#include "codeplug/frequency.h"
#include "editor/mtq_fields.h"

namespace zn::editor {

shell::Stepped StepMtqEnabled(const MtqContext& c, std::string_view text, bool up);
shell::Checked CheckMtqEnabled(MtqContext& c, std::string_view text);

template <codeplug::Direction D>
shell::Stepped StepMtqType(const MtqContext& c, std::string_view text, bool up);
template <codeplug::Direction D>
shell::Checked CheckMtqType(MtqContext& c, std::string_view text);
template <codeplug::Direction D>
shell::Checked CheckMtqTone(MtqContext& c, std::string_view text);
template <codeplug::Direction D>
shell::Checked CheckMtqDigital(MtqContext& c, std::string_view text);

// GOTO MTQ #: a whole number from 1 to the entry count makes that entry the one shown.
bool GotoMtqEntry(MtqContext& c, std::string_view text);

}  // namespace zn::editor
