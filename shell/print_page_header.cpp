// The page header above every printed report.
#include <array>
#include <string>

#include "codeplug/model_table.h"
#include "shell/padded_number.h"
#include "shell/print_layer.h"

namespace zn::shell {
namespace {

constexpr std::string_view kProgramLine = "HALVERON Radio Service Software";
constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
// Date and time end flush with the rule at column 78: the 9 characters of "07 Mar 95" start at 70,
// the 5 of "14:30" at 74.
constexpr int kDateColumn = 70;
constexpr int kTimeColumn = 74;
constexpr int kRadioColumn = 55;
constexpr int kSecondTitleColumn = 59;
constexpr std::size_t kFirstTitleLength = 65;
constexpr std::size_t kSecondTitleLength = 41;

std::string DateText(const platform::WallTime& t) {
  // A month outside 1 to 12 is printed as January, which keeps the lookup inside the table. Month
  // 3 takes three letters from offset 6, "Mar".
  const int month = (t.month >= 1 && t.month <= 12) ? t.month : 1;
  return NumberText(static_cast<std::uint32_t>(t.day), 2, '0') + " " +
         std::string(kMonths.substr(static_cast<std::size_t>(month - 1) * 3, 3)) + " " +
         NumberText(static_cast<std::uint32_t>(t.year % 100), 2, '0');
}

std::string TimeText(const platform::WallTime& t) {
  return NumberText(static_cast<std::uint32_t>(t.hour), 2, '0') + ":" +
         NumberText(static_cast<std::uint32_t>(t.minute), 2, '0');
}

// Text at `column` when there is any; nothing (no trailing blanks) when it is empty.
void AtColumn(RunState& rs, int column, std::string_view text) {
  if (text.empty()) return;
  PadToColumn(rs, column);
  PrintText(rs, text);
}

// Band and power come from the model number; an empty word leaves its line without trailing
// blanks. The last line has no line end of its own because PrintRule begins with one.
void RadioLines(RunState& rs) {
  const auto words = codeplug::HeaderWordsOf(rs.model_number);
  PrintText(rs, "Model:    " + rs.model_number);
  PrintLineEnd(rs);
  PrintText(rs, "Serial:   " + rs.radio_serial);
  AtColumn(rs, kRadioColumn, words.band);
  PrintLineEnd(rs);
  PrintText(rs, "Software: " + rs.radio_software_version);
  AtColumn(rs, kRadioColumn, words.power);
  PrintRule(rs);
}

}  // namespace

void PrintPageHeader(RunState& rs, std::string_view first_title, std::string_view second_title,
                     bool radio_lines) {
  // The clock is read once, so the date and the time on the next line belong to the same moment.
  const platform::WallTime now = rs.clock.LocalTime();
  rs.print.column = 0;
  rs.print.line_count = 0;
  // The carriage return sets the column to 1, so the program line gets its one-blank margin and
  // starts in column 2.
  PrintCR(rs);
  PrintText(rs, kProgramLine);
  AtColumn(rs, kDateColumn, DateText(now));
  PrintLineEnd(rs);
  PrintText(rs, rs.model_description);
  AtColumn(rs, kTimeColumn, TimeText(now));
  PrintLineEnd(rs);
  PrintText(rs, "Version  " + rs.software_version);
  PrintRule(rs);
  if (radio_lines) RadioLines(rs);
  PrintText(rs, first_title.substr(0, kFirstTitleLength));
  // With radio lines above it, the second title lines up under the band and power at column 55;
  // without them it starts at column 59.
  AtColumn(rs, radio_lines ? kRadioColumn : kSecondTitleColumn,
           second_title.substr(0, kSecondTitleLength));
  PrintRule(rs);
}

}  // namespace zn::shell
