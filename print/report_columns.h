// The column headings of a tabular report: each heading at its column, then a rule of dashes
// under it.
#pragma once

#include <span>
#include <string_view>

#include "shell/run_state.h"

namespace zn::print {

struct ReportColumn {
  int at;  // the printed column of the heading and of the values under it
  std::string_view heading;
  int rule;  // the dashes under the heading
};

// The headings on one line and their rules on the next; each line ends once.
void PrintColumnHeadings(shell::RunState& rs, std::span<const ReportColumn> columns);

}  // namespace zn::print
