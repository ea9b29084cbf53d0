// A help topic on the printer: two help pages to a sheet under one "HELP PRINT" header.
#pragma once

#include "shell/help_file.h"
#include "shell/run_state.h"

namespace zn::shell {

// Prints every page of `topic` as it stands in the file, whole lines, from column 2; `set` is
// the key bar shown afterwards.
void HelpPrint(RunState& rs, const HelpTopic& topic, KeyBarSet set);

}  // namespace zn::shell
