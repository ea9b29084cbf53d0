// What the radio-wide scan options screen does with an edited text: the choice fields step
// through their choices and store the position in the range; the hangtimes step by a quarter
// second and take seconds in quarter steps.
#pragma once

#include <string_view>

#include "editor/scan_options_fields.h"

namespace zn::editor {

template <ScanOptionsField F>
shell::Stepped StepScanChoice(const ScanOptionsContext& c, std::string_view text, bool up);
template <ScanOptionsField F>
shell::Checked CheckScanChoice(ScanOptionsContext& c, std::string_view text);

shell::Stepped StepHangtime(const ScanOptionsContext& c, std::string_view text, bool up);
template <ScanOptionsField F>
shell::Checked CheckHangtime(ScanOptionsContext& c, std::string_view text);

}  // namespace zn::editor
