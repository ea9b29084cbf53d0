// The printer layer every report prints through: the job's start and end with their messages, the
// column of the next character with its one-blank left margin, line ends, rules, the end of a
// printed sheet, and the F10 abort. A job's output is collected as it is printed and sent to the
// printer whole when the job ends (platform/printer.h).
//
// A report runs:
//   if (PrintStart(rs)) {
//     PrintPageHeader(rs, "CHANNEL INFORMATION", "", true);
//     PrintText(rs, "MODE 1"); PadToColumn(rs, 40); PrintText(rs, "159.4200"); PrintLineEnd(rs);
//     ...
//     EndPrintedPage(rs);
//   }
//   PrintEnd(rs, set);
// Once the job's status is not 0 (F10, or a printer that was not ready) nothing more is printed,
// so a report needs no checks of its own between lines.
#pragma once

#include <string_view>

#include "shell/run_state.h"

namespace zn::shell {

inline constexpr int kRuleLength = 77;

// Whether the printer can take a job now: 0 or its status bits.
int PrinterStatus(RunState& rs);
// Begins a job: a printer that is not ready gets the blinking "Printer ERROR or PAPER OUT.
// ABORTED." for five seconds and one more try; false when it is still not ready. Then "Printing.
// Please Wait.", "Press F10 To Abort." and the blank key bar.
bool PrintStart(RunState& rs);
// Ends the job: sends it (a failed send is tried once more after five seconds), shows "Print
// Complete." or the printer error (with, on line 2, the first line a print command wrote on its
// standard error), puts back the prompt lines and draws key-bar set `set`. Each failed send is
// told to rs.print.report.
void PrintEnd(RunState& rs, KeyBarSet set);

// One character (0 prints a blank); a waiting F10 aborts the job with a form feed, other waiting
// keys are dropped. The column does not move: the calls below keep it.
void PrintChar(RunState& rs, char c);
// The left margin, then `c` `n` times.
void PrintRepeat(RunState& rs, char c, int n);
// Blanks up to `column` (nothing when the column is there or past it).
void PadToColumn(RunState& rs, int column);
// The left margin, then the text.
void PrintText(RunState& rs, std::string_view text);
// `n` times carriage return and line feed; the column becomes 1.
void PrintLineEnd(RunState& rs, int n = 1);
void PrintCR(RunState& rs);
// Column 1 and line count 0.
void PrintFormFeed(RunState& rs);
// A line end, 77 "-" from column 2, a line end.
void PrintRule(RunState& rs);
// The end of every printed sheet: carriage return, form feed.
void EndPrintedPage(RunState& rs);

// The page header: program name and date, model description and time, version, and with
// `radio_lines` the model, serial number and radio software lines; then the two titles. Titles
// are cut to 65 and 41 characters.
void PrintPageHeader(RunState& rs, std::string_view first_title, std::string_view second_title,
                     bool radio_lines);

}  // namespace zn::shell
