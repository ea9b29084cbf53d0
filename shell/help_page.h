// One help page on the screen: the body, the page indicator in the header's tag window, and the
// live values of the program information topic.
#pragma once

#include "shell/help_file.h"
#include "shell/run_state.h"

namespace zn::shell {

// Page `p` of `count`: the body cleared and the page's lines written, each with one leading
// blank and cut to the body's 78 columns; a 15th and later line overwrites body row 15, so the
// body never scrolls. A topic of one page has no indicator and the prompt "Press F10 To Return
// To Menu".
void ShowHelpPage(RunState& rs, HelpBytes page, int p, int count);
// The program's version and build date and the radio's model, serial number, software and band,
// written over the first page of topic 1901.
void WriteProgramInformation(RunState& rs);

}  // namespace zn::shell
