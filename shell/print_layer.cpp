#include "shell/print_layer.h"

#include <algorithm>
#include <chrono>
#include <span>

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

platform::PrinterDestination Destination(const RunState& rs) {
  return platform::ParsePrinterDestination(rs.print.destination.empty()
                                               ? platform::PrinterDestinationFromEnvironment()
                                               : rs.print.destination);
}

void NotReadyPause(RunState& rs) {
  ShowStatus(rs, true, false, status::kPrinterNotReady);
  Beep(rs);
  Delay(rs, kPrinterWait);
}

bool IsF10(const platform::BiosKey& key) {
  return key.ch == 0 && key.scan == platform::scan::kF10;
}

// F10 while a job is being sent ends the send; other keys are dropped, as while printing.
bool F10Pressed(RunState& rs) {
  while (rs.keyboard.KeyAvailable()) {
    const auto key = rs.keyboard.WaitKey(std::nullopt);
    if (key && IsF10(*key)) return true;
  }
  return false;
}

int Send(RunState& rs) {
  const auto& job = rs.print.job;
  return platform::SendPrintJob(
      Destination(rs), std::span(reinterpret_cast<const std::uint8_t*>(job.data()), job.size()),
      platform::kPrinterTimeLimit, [&rs] { return F10Pressed(rs); });
}

// Sends the collected output (what was printed before an F10, too), with one more try unless
// the user ended the send with F10.
void Deliver(RunState& rs) {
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
  if (result != platform::kPrinterReady) rs.print.status = result;
  rs.print.job.clear();
}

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
  p.kept_prompt = rs.prompt_lines;
  p.job.clear();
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
  Deliver(rs);
  ShowStatus(rs, false, false, OutcomeMessage(rs.print.status));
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
      p.job.push_back('\f');
    }
  }
  if (p.status == kPrintReady) p.job.push_back(c == '\0' ? ' ' : c);
}

void PrintRepeat(RunState& rs, char c, int n) {
  LeftMargin(rs);
  for (int i = 0; i < n; ++i) PrintChar(rs, c);
  rs.print.column += std::max(n, 0);
}

void PadToColumn(RunState& rs, int column) {
  while (rs.print.column < column) {
    PrintChar(rs, ' ');
    ++rs.print.column;
  }
}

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
