#include "print/channel_report.h"

#include "codeplug/number_text.h"
#include "print/kept_radio.h"
#include "print/report_columns.h"
#include "shell/print_layer.h"

namespace zn::print {
namespace {

using codeplug::FormatText;
using codeplug::SquelchType;

constexpr std::array<ReportColumn, 7> kColumns = {{
    {1, "CHANNEL", 7},
    {12, "RX FREQ", 7},
    {24, "TX FREQ", 7},
    {36, "TX SQUELCH", 10},
    {48, "TX CODE", 7},
    {60, "RX SQUELCH", 10},
    {72, "RX CODE", 7},
}};

// Where each value of a mode's row starts.
constexpr int kModeColumn = 4;
constexpr int kRxFrequencyColumn = 12;
constexpr int kTxFrequencyColumn = 24;
// The three-letter type starts two columns inside its heading (36), so it stands nearer the middle
// of the wide heading; the RX pair, 60 and 62, does the same.
constexpr int kTxTypeColumn = 38;
constexpr int kTxCodeColumn = 49;
constexpr int kRxTypeColumn = 62;
constexpr int kRxCodeColumn = 73;

void PrintHeadings(shell::RunState& rs) {
  PrintColumnHeadings(rs, kColumns);
  shell::PrintLineEnd(rs);
}

void PrintModeRow(shell::RunState& rs, const codeplug::ModeRecord& m, int n) {
  const auto at = [&](int column, const std::string& text) {
    shell::PadToColumn(rs, column);
    shell::PrintText(rs, text);
  };
  at(kModeColumn, FormatText("%2d", n));
  at(kRxFrequencyColumn, ReportFrequency(m.receive_frequency));
  at(kTxFrequencyColumn, ReportFrequency(m.transmit_frequency));
  at(kTxTypeColumn, ReportSquelchType(m.transmit_squelch));
  at(kTxCodeColumn, ReportCode(m.transmit_squelch, m.transmit_code));
  at(kRxTypeColumn, ReportSquelchType(m.receive_squelch));
  at(kRxCodeColumn, ReportCode(m.receive_squelch, m.receive_code));
  shell::PrintLineEnd(rs, 2);
}

}  // namespace

std::string ReportFrequency(float khz) {
  // The negated test catches NaN as well as zero and negative values.
  if (!(khz > 0.0f)) return " Blank  ";
  // Kilohertz become megahertz with four decimals: 450025 prints as 450.0250.
  return FormatText("%3.4f", static_cast<double>(khz) / 1000.0);
}

std::string ReportSquelchType(SquelchType t) {
  switch (t) {
    case SquelchType::kTq:
      return "TTQ";
    case SquelchType::kDtq:
    case SquelchType::kInvertedDtq:
      return "DTQ";
    // Every type without a case of its own prints as CSQ, and ReportCode gives it the code "Blank"
    // to match.
    default:
      return "CSQ";
  }
}

// A tone is kept in tenths of a Hz and printed in Hz; a digital code as it is stored.
std::string ReportCode(SquelchType t, const codeplug::SquelchCode& code) {
  switch (t) {
    case SquelchType::kTq: {
      const std::optional<long> tenths = codeplug::ReadWholeNumber(code);
      // A tone code that does not read as a whole number is printed as text, without its blanks,
      // rather than dropped.
      if (!tenths) return std::string(codeplug::TrimBlanks(code));
      // A stored 1273 prints as 127.3.
      return FormatText("%3.1f", static_cast<double>(*tenths) / 10.0);
    }
    case SquelchType::kDtq:
    case SquelchType::kInvertedDtq:
      return code;
    default:
      return "Blank";
  }
}

void PrintChannelInformation(shell::RunState& rs, const codeplug::CodeplugImage& image,
                             shell::KeyBarSet set) {
  KeptRadio kept(rs);
  if (shell::PrintStart(rs)) {
    rs.model_number = image.personality.model_number;
    rs.radio_serial = image.personality.serial_number;
    rs.radio_software_version.clear();
    shell::PrintPageHeader(rs, "CHANNEL INFORMATION", "", true);
    shell::PrintLineEnd(rs, 2);
    PrintHeadings(rs);
    for (int n = 1; n <= image.personality.decoded_modes; ++n) {
      PrintModeRow(rs, image.personality.mode(n), n);
    }
    shell::EndPrintedPage(rs);
  }
  shell::PrintEnd(rs, set);
}

}  // namespace zn::print
