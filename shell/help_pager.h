// One help topic on the screen and its paging keys.
#pragma once

#include "shell/run_state.h"

namespace zn::shell {

// What HelpPager ends with besides F10.
inline constexpr int kHelpTopicMissing = 1;
inline constexpr int kHelpFileMissing = 11;
inline constexpr int kHelpFileDamaged = 12;  // there, but damaged or unreadable

// Shows `topic` and handles PgUp, PgDn, F1 (next page, then the enclosing menu's topic and back),
// Home, F2 keyboard help, F9 program information and F5 print; `set` is the key bar the printer
// layer restores after F5. Returns KeyF10 (for Esc too), kHelpFileMissing when the help file
// is not there ("Help File Not Found." is shown), kHelpFileDamaged when it is there but damaged
// or unreadable ("Help File ZN410.HLP Is Damaged." and the reason), or kHelpTopicMissing when the
// topic is not in it ("No HELP Available." for a second). The file is read on every call; nothing
// is kept.
int HelpPager(RunState& rs, Topic topic, KeyBarSet set);

}  // namespace zn::shell
