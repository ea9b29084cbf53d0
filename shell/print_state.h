// The printer layer's part of the run state: the status of the job in progress, where its next
// character stands, and the output collected for it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace zn::shell {

// The job's status: 0 ready, 2 aborted by F10, or the printer's status bits (01h time-out, 08h
// I/O error, 20h out of paper; platform/printer.h).
inline constexpr int kPrintReady = 0;
inline constexpr int kPrintAborted = 2;

struct PrintState {
  int status = kPrintReady;
  int column = 1;      // where the next character goes, 1-based
  int line_count = 0;  // line ends since the last form feed or page header
  // The destination ("|lp", a device or a file); empty: ZN410_PRINTER, else LPT1.TXT.
  std::string destination;
  // The job's output, sent whole to the destination when the job ends.
  std::string job;
  std::array<std::string, 2> kept_prompt;
  // The first line a print command wrote on its standard error when a send last failed (lp's
  // "No default destination"), shown under the printer error; empty for none.
  std::string reason;
  // Told of every failed send with its reason, for the support trace; may be empty.
  std::function<void(std::string_view)> report;
};

}  // namespace zn::shell
