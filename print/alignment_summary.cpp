/*
 * Turns a block of 69 alignment bytes into one printed page. The block comes from the codeplug
 * image or, through the caller's callbacks, from the radio; both ways meet in SummarizeAlignment,
 * which does the arithmetic, and PrintAlignmentPage, which lays the results out. Both ways also
 * put the model and serial number into the shared RunState before the page is printed, because the
 * header names the radio from there.
 */
#include "print/alignment_summary.h"

#include <algorithm>

#include "codeplug/number_text.h"
#include "print/kept_radio.h"
#include "shell/catalogue/boxes.h"
#include "shell/input.h"
#include "shell/message_box.h"
#include "shell/print_layer.h"

namespace zn::print {
namespace {

using codeplug::FormatText;

constexpr int kToneDeviations = 1;
constexpr int kPowerSet = 3;
constexpr int kWarp = 34;
constexpr int kVcoDeviation = 35;
// The two tables are interleaved: for k from 0 to 15 the power points are bytes 36, 38 ... 66 and
// the deviation points bytes 37, 39 ... 67, all within the 69-byte block.
constexpr int kPowerPoints = 36;      // + 2k
constexpr int kDeviationPoints = 37;  // + 2k
constexpr int kMostPower = 126;
constexpr int kMostDeviation = 63;
constexpr int kMostWarp = 189;
constexpr int kValueColumn = 45;

// A point is added to its base unless that would go past the limit; then it counts as 0.
std::array<int, 16> AbsolutePoints(const AlignmentWork& b, int first, int base, int limit) {
  std::array<int, 16> points{};
  for (std::size_t k = 0; k < points.size(); ++k) {
    const int point = b[static_cast<std::size_t>(first) + 2 * k];
    // With base 100 and limit 126, a point of 26 gives 126, but 27 would pass the limit and gives
    // 100. A base already above the limit leaves every point equal to the base.
    points[k] = point <= limit - base ? point + base : base;
  }
  return points;
}

int Spread(const std::array<int, 16>& v) {
  const auto [low, high] = std::minmax_element(v.begin(), v.end());
  return *high - *low;
}

void Line(shell::RunState& rs, std::string_view text, int ends = 1) {
  shell::PrintText(rs, text);
  shell::PrintLineEnd(rs, ends);
}

void ValueLine(shell::RunState& rs, std::string_view label, const std::string& value,
               const std::string& range, int ends = 1) {
  shell::PrintText(rs, label);
  shell::PadToColumn(rs, kValueColumn);
  shell::PrintText(rs, value);
  shell::PrintText(rs, range);
  shell::PrintLineEnd(rs, ends);
}

struct PointColumns {
  int point;
  int value;
};
constexpr std::array<PointColumns, 4> kPointColumns = {{{3, 12}, {21, 28}, {46, 53}, {62, 69}}};

void PrintPointTable(shell::RunState& rs, const std::array<int, 16>& values, int digits) {
  shell::PrintLineEnd(rs);
  for (const auto& c : kPointColumns) {
    shell::PadToColumn(rs, c.point);
    shell::PrintText(rs, "POINT");
    shell::PadToColumn(rs, c.value);
    shell::PrintText(rs, "VALUE");
  }
  shell::PrintLineEnd(rs);
  for (const auto& c : kPointColumns) {
    shell::PadToColumn(rs, c.point);
    shell::PrintRepeat(rs, '-', 5);
    shell::PadToColumn(rs, c.value);
    shell::PrintRepeat(rs, '-', 5);
  }
  shell::PrintLineEnd(rs);
  for (int r = 1; r <= 4; ++r) {
    for (int col = 0; col < 4; ++col) {
      // Points run down the columns, not across: the first row shows 1, 5, 9 and 13. They count
      // from 1, hence the point - 1 when indexing values.
      const int point = r + 4 * col;
      shell::PadToColumn(rs, kPointColumns[static_cast<std::size_t>(col)].point);
      shell::PrintText(rs, FormatText("%3d", point));
      shell::PadToColumn(rs, kPointColumns[static_cast<std::size_t>(col)].value);
      shell::PrintText(rs,
                       FormatText(" %0*d", digits, values[static_cast<std::size_t>(point - 1)]));
    }
    shell::PrintLineEnd(rs);
  }
}

// Asks after a failed exchange; false when the user gives the report up with F10.
bool TryAgain(shell::RunState& rs) {
  shell::Beep(rs);
  // Every answer but F10 means another try.
  return shell::ErrorMessageBox(rs, shell::box::kNoRadioResponse, shell::kBoxContinueQuit) !=
         shell::KeyF10;
}

// The radio's identity and block, or nothing when the user gave up.
std::optional<AlignmentWork> GatherFromRadio(shell::RunState& rs,
                                             const RadioAlignmentSource& radio) {
  for (;;) {
    const std::optional<RadioIdentity> id = radio.identify(rs);
    if (id) {
      rs.model_number = id->model;
      rs.radio_serial = id->serial;
      rs.radio_software_version.assign(1, 'O');  // the radio answered
      std::optional<AlignmentWork> block = radio.read_block(rs);
      // Closed before the block is looked at, so that a failed block read is followed by a close
      // too. The next try then starts again from identify.
      radio.close(rs);
      if (block) return block;
    }
    if (!TryAgain(rs)) return std::nullopt;
  }
}

}  // namespace

AlignmentSummary SummarizeAlignment(const AlignmentWork& b) {
  AlignmentSummary s;
  // One past the limit stands for every larger byte, so 200 is reported as 64. Only this field is
  // capped; the deviation points below are built on the byte as it is.
  s.vco = std::min<int>(b[kVcoDeviation], kMostDeviation + 1);
  // One byte holds both values, each stored inverted in four bits: 0x3A gives tq 15 - 3 = 12 and
  // dtq 15 - 10 = 5.
  s.tq = 15 - (b[kToneDeviations] >> 4);
  s.dtq = 15 - (b[kToneDeviations] & 0x0F);
  s.warp = std::min<int>(b[kWarp], kMostWarp + 1);
  s.power_set = b[kPowerSet];
  s.power = AbsolutePoints(b, kPowerPoints, s.power_set, kMostPower);
  s.deviation = AbsolutePoints(b, kDeviationPoints, b[kVcoDeviation], kMostDeviation);
  // The wider the points lie apart, the less room is left for their common base: deviation points
  // from 30 to 45 have a spread of 15, which gives an upper end of 48. Points never lie below
  // their base, so neither upper end can become negative.
  s.vco_upper = kMostDeviation - Spread(s.deviation);
  s.power_upper = kMostPower - Spread(s.power);
  return s;
}

AlignmentWork AlignmentOfImage(const codeplug::CodeplugImage& image) {
  AlignmentWork work{};
  // Takes the first 69 bytes; copy_n checks no bounds, so the image's alignment area must be at
  // least that long.
  std::copy_n(image.radio_wide.alignment.begin(), work.size(), work.begin());
  return work;
}

void PrintAlignmentPage(shell::RunState& rs, const AlignmentSummary& s, shell::KeyBarSet set) {
  if (shell::PrintStart(rs)) {
    shell::PrintPageHeader(rs, "ALIGNMENT SUMMARY", "", true);
    shell::PrintLineEnd(rs, 2);
    shell::PrintText(rs, "DEVIATION ADJUSTMENT:");
    shell::PadToColumn(rs, 40);
    Line(rs, "RELATIVE VALUE (Min - Max)");
    Line(rs, "--------------------");
    // The upper ends for VCO and TX power set come from the summary because they depend on the
    // points; the other ranges are fixed text.
    ValueLine(rs, "     VCO ", FormatText("%02d", s.vco), FormatText("   (0 - %02d)", s.vco_upper));
    ValueLine(rs, "     TQ  ", FormatText("%02d", s.tq), "   (0 - 15)");
    ValueLine(rs, "     DTQ ", FormatText("%02d", s.dtq), "   (0 - 15)", 3);
    ValueLine(rs, "REFERENCE FREQUENCY WARP:", FormatText("%03d", s.warp), "   (0 - 189)");
    Line(rs, "------------------------", 3);
    ValueLine(rs, "TX POWER SET:", FormatText("%03d", s.power_set),
              FormatText("   (0 - %03d)", s.power_upper));
    Line(rs, "------------", 3);
    Line(rs, "                 TX POWER CALIBRATION POINTS:  (0 - 126)");
    Line(rs, "                 ---------------------------------------");
    PrintPointTable(rs, s.power, 3);
    shell::PrintLineEnd(rs, 2);
    shell::PrintText(rs, "                TX DEVIATION CALIBRATION POINTS:");
    shell::PadToColumn(rs, 52);
    Line(rs, "(0 - 63)");
    Line(rs, "                -----------------------------------------");
    PrintPointTable(rs, s.deviation, 2);
    shell::EndPrintedPage(rs);
  }
  // Runs even when PrintStart returned false and no page was printed.
  shell::PrintEnd(rs, set);
}

void PrintAlignmentFromImage(shell::RunState& rs, const codeplug::CodeplugImage& image,
                             shell::KeyBarSet set) {
  // Must be constructed before the assignments below, while rs still holds the run's own radio
  // values.
  KeptRadio kept(rs);
  rs.model_number = image.personality.model_number;
  rs.radio_serial = image.personality.serial_number;
  PrintAlignmentPage(rs, SummarizeAlignment(AlignmentOfImage(image)), set);
}

void PrintAlignmentFromRadio(shell::RunState& rs, const RadioAlignmentSource& radio,
                             shell::KeyBarSet set) {
  // Declared ahead of the exchange because GatherFromRadio overwrites the radio values in rs even
  // when the block read then fails and the user gives up.
  KeptRadio kept(rs);
  const std::optional<AlignmentWork> block = GatherFromRadio(rs, radio);
  if (block) PrintAlignmentPage(rs, SummarizeAlignment(*block), set);
}

}  // namespace zn::print
