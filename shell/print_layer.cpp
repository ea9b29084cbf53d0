/*
 * Gathers a report's characters in rs.print.job and sends them to the printer in one piece at the
 * end. PrintStart probes the printer and empties the job, the print calls add to it through
 * PrintChar, and PrintEnd delivers it and reports the outcome. The shared rs.print.status gates
 * the output: once it is not kPrintReady, PrintChar stores nothing, while the column goes on
 * counting. PrintEnd must follow even a PrintStart that gave false, since it shows the error.
 */
#include "shell/print_layer.h"

#include <algorithm>
#include <chrono>
#include <span>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "platform/printer.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/prompts.h"
#include "shell/catalogue/status_messages.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/messages.h"

namespace zn::shell {
namespace {

constexpr auto kPrinterWait = std::chrono::milliseconds(5000);

// Parsed anew for each probe and each send, so a job follows the setting as it stands at that
// moment.
platform::PrinterDestination Destination(const RunState& rs) {
  return platform::ParsePrinterDestination(rs.print.destination.empty()
                                               ? platform::PrinterDestinationFromEnvironment()
                                               : rs.print.destination);
}

// A command's reason as status line 2 shows it: the status area is narrow, so the program's name
// before it ("lp: ") and a leading "Error - " or "error: " go (the trace keeps the whole line).
std::string ShownReason(std::string_view reason) {
  // Only a first word without blanks counts as a program's name: "lp: Error - No default
  // destination" ends as " No default destination", while "cannot open: x" keeps its start.
  const std::size_t colon = reason.find(": ");
  if (colon != std::string_view::npos &&
      reason.substr(0, colon).find(' ') == std::string_view::npos) {
    reason.remove_prefix(colon + 2);
  }
  for (std::string_view word : {"Error - ", "error: ", "Error: "}) {
    if (reason.starts_with(word)) reason.remove_prefix(word.size());
  }
  return " " + std::string(reason);
}

// Status message n, with the print command's own reason for the last failure on line 2.
void ShowPrinterStatus(RunState& rs, bool blink, Status n) {
  ShowStatus(rs, blink, false, n);
  if (rs.print.reason.empty()) return;
  SetStatusLines(rs, rs.status_lines[0], ShownReason(rs.print.reason));
  ShowStatus(rs, blink, false, status::kKept);
}

void NotReadyPause(RunState& rs) {
  ShowPrinterStatus(rs, true, status::kPrinterNotReady);
  Beep(rs);
  Delay(rs, kPrinterWait);
}

// A function key has no character, so ch must be 0 as well as the scan code matching.
bool IsF10(const platform::BiosKey& key) {
  return key.ch == 0 && key.scan == platform::scan::kF10;
}

// F10 while a job is being sent ends the send; other keys are dropped, as while printing.
bool F10Pressed(RunState& rs) {
  // Reads only while a key is waiting, so the send is not held up. Keys typed after the F10 stay
  // in the queue.
  while (rs.keyboard.KeyAvailable()) {
    const auto key = rs.keyboard.WaitKey(std::nullopt);
    if (key && IsF10(*key)) return true;
  }
  return false;
}

// What the trace says of a failed send: the destination, the status bits and the reason.
std::string FailureReport(const platform::PrinterDestination& destination, int result,
                          std::string_view reason) {
  // A command's target gets its "|" back: target "lp" with status 8 and reason "x" gives "printer
  // |lp: status 8: x".
  const bool command = destination.kind == platform::PrinterKind::kCommand;
  std::string line = "printer " + std::string(command ? "|" : "") + destination.target +
                     ": status " + std::to_string(result);
  if (!reason.empty()) line += ": " + std::string(reason);
  return line;
}

int Send(RunState& rs) {
  const auto& job = rs.print.job;
  const platform::PrinterDestination destination = Destination(rs);
  const int result = platform::SendPrintJob(
      destination, std::span(reinterpret_cast<const std::uint8_t*>(job.data()), job.size()),
      platform::kPrinterTimeLimit, [&rs] { return F10Pressed(rs); }, &rs.print.reason);
  // Clearing here matters when the second try succeeds: otherwise the first try's reason would
  // still appear under "Print Complete."
  if (result == platform::kPrinterReady || result == platform::kPrinterAborted) {
    rs.print.reason.clear();
  } else if (rs.print.report) {
    // Tested first because calling an empty std::function throws.
    rs.print.report(FailureReport(destination, result, rs.print.reason));
  }
  return result;
}

// Sends the collected output (what was printed before an F10, too), with one more try unless
// the user ended the send with F10.
void Deliver(RunState& rs) {
  // Nothing was collected when PrintStart failed; the status bits it left then choose PrintEnd's
  // message.
  if (rs.print.job.empty()) return;
  int result = Send(rs);
  if (result == platform::kPrinterAborted) {
    rs.print.status = kPrintAborted;
    rs.print.job.clear();
    return;
  }
  if (result != platform::kPrinterReady) {
    NotReadyPause(rs);
    result = Send(rs);
  }
  // Written only on failure, so a report cut short by F10 still ends as aborted when its collected
  // part is sent well.
  if (result != platform::kPrinterReady) rs.print.status = result;
  rs.print.job.clear();
}

// Out of paper wins over other bits: 28h gives the paper message, 08h alone the general one.
Status OutcomeMessage(int status) {
  if (status == kPrintReady) return status::kPrintComplete;
  if (status == kPrintAborted || (status & platform::kPrinterOutOfPaper) == 0) {
    return status::kPrintErrorAborted;
  }
  return status::kPaperOutAborted;
}

void LeftMargin(RunState& rs) {
  while (rs.print.column < 2) {
    PrintChar(rs, ' ');
    ++rs.print.column;
  }
}

}  // namespace

int PrinterStatus(RunState& rs) {
  return platform::PrinterReady(Destination(rs));
}

bool PrintStart(RunState& rs) {
  PrintState& p = rs.print;
  // Saved before anything can return, since PrintEnd puts these lines back after a failed start
  // too.
  p.kept_prompt = rs.prompt_lines;
  p.job.clear();
  p.reason.clear();
  p.column = 1;
  p.line_count = 0;
  p.status = PrinterStatus(rs);
  if (p.status != kPrintReady) {
    NotReadyPause(rs);
    p.status = PrinterStatus(rs);
    if (p.status != kPrintReady) return false;
  }
  ShowStatus(rs, true, false, status::kPrinting);
  ShowPrompt(rs, prompt::kPressF10ToAbort);
  DrawKeyBar(rs, keybar::kBlank);
  Refresh(rs);
  return true;
}

void PrintEnd(RunState& rs, KeyBarSet set) {
  // Comes before the message because delivery can still change the status.
  Deliver(rs);
  ShowPrinterStatus(rs, false, OutcomeMessage(rs.print.status));
  rs.prompt_lines = rs.print.kept_prompt;
  ShowPrompt(rs, prompt::kKept);
  DrawKeyBar(rs, set);
}

void PrintChar(RunState& rs, char c) {
  PrintState& p = rs.print;
  if (p.status == kPrintReady && rs.keyboard.KeyAvailable()) {
    const auto key = rs.keyboard.WaitKey(std::nullopt);
    if (key && IsF10(*key)) {
      p.status = kPrintAborted;
      // Pushed straight into the job, as the status just set would make the test below reject it.
      // The character being printed is lost.
      p.job.push_back('\f');
    }
  }
  if (p.status == kPrintReady) p.job.push_back(c == '\0' ? ' ' : c);
}

void PrintRepeat(RunState& rs, char c, int n) {
  LeftMargin(rs);
  for (int i = 0; i < n; ++i) PrintChar(rs, c);
  // A negative n prints nothing and must not move the column back.
  rs.print.column += std::max(n, 0);
}

void PadToColumn(RunState& rs, int column) {
  // The column moves even when PrintChar stores nothing, so the loop also ends in an aborted job.
  // After "MODE 1" on a new line the column is 8, and padding to 40 adds 32 blanks.
  while (rs.print.column < column) {
    PrintChar(rs, ' ');
    ++rs.print.column;
  }
}

// Every character counts as one column, so line ends belong in PrintLineEnd and not in the text.
void PrintText(RunState& rs, std::string_view text) {
  LeftMargin(rs);
  for (char c : text) PrintChar(rs, c);
  rs.print.column += static_cast<int>(text.size());
}

void PrintLineEnd(RunState& rs, int n) {
  for (int i = 0; i < n; ++i) {
    PrintChar(rs, '\r');
    PrintChar(rs, '\n');
    ++rs.print.line_count;
  }
  rs.print.column = 1;
}

// Without a line feed the next text prints over the same line, and the line count stays as it is.
void PrintCR(RunState& rs) {
  PrintChar(rs, '\r');
  rs.print.column = 1;
}

void PrintFormFeed(RunState& rs) {
  PrintChar(rs, '\f');
  rs.print.column = 1;
  rs.print.line_count = 0;
}

void PrintRule(RunState& rs) {
  PrintLineEnd(rs);
  PrintRepeat(rs, '-', kRuleLength);
  PrintLineEnd(rs);
}

void EndPrintedPage(RunState& rs) {
  PrintCR(rs);
  PrintFormFeed(rs);
}

}  // namespace zn::shell
