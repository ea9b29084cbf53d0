/*
 * Prints table headings in two passes over the same columns, names first and dashes second,
 * because each printed line must be finished before the next.
 */
#include "print/report_columns.h"

#include "shell/print_layer.h"

namespace zn::print {

void PrintColumnHeadings(shell::RunState& rs, std::span<const ReportColumn> columns) {
  for (const ReportColumn& c : columns) {
    shell::PadToColumn(rs, c.at);
    shell::PrintText(rs, c.heading);
  }
  shell::PrintLineEnd(rs);
  for (const ReportColumn& c : columns) {
    shell::PadToColumn(rs, c.at);
    shell::PrintRepeat(rs, '-', c.rule);
  }
  shell::PrintLineEnd(rs);
}

}  // namespace zn::print
