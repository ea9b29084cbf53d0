/*
 * Converts the modes of a codeplug to channel CSV text and back. Export writes one row for each
 * decoded mode. Import parses the text, maps the header to columns and reads every row into a
 * ChannelRow, gathering faults and notes in one ChannelFindings; the image is changed only when no
 * fault was found. Then the number of modes is set first and the rows are applied second, since a
 * row can only be written to a mode that exists. EncodeImported afterwards puts the changed modes
 * into the raw bytes.
 */
#include "tools/codeplug/channel_csv.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>

#include "codeplug/codeplug_codec.h"
#include "codeplug/digital_code.h"
#include "codeplug/mode_block.h"
#include "codeplug/mode_operations.h"
#include "codeplug/number_text.h"
#include "codeplug/scan_list.h"
#include "codeplug/tone_code.h"
#include "editor/frequency_entry.h"
#include "tools/codeplug/channel_findings.h"
#include "tools/codeplug/channel_squelch.h"
#include "tools/codeplug/csv_table.h"

namespace zn::codeplug_tool {
namespace {

using namespace zn::codeplug;

// The order is shared by kColumnNames and by the field array in ExportRow; a column added or moved
// here must be changed in both.
enum Column {
  kLocation,
  kName,
  kFrequency,
  kDuplex,
  kOffset,
  kTone,
  kRToneFreq,
  kCToneFreq,
  kDtcsCode,
  kDtcsPolarity,
  kRxDtcsCode,
  kCrossMode,
  kMode,
  kTStep,
  kSkip,
  kPower,
  kComment,
  kColumnCount,
};

// The views cover string literals, so data() ends in a zero byte, which the %s conversions in the
// fault messages rely on.
constexpr std::array<std::string_view, kColumnCount> kColumnNames = {
    "Location",  "Name",      "Frequency", "Duplex",       "Offset",     "Tone",
    "rToneFreq", "cToneFreq", "DtcsCode",  "DtcsPolarity", "RxDtcsCode", "CrossMode",
    "Mode",      "TStep",     "Skip",      "Power",        "Comment"};

constexpr long long kHzPerMhz = 1'000'000;
// A transmit frequency further than this from the receive frequency is written as a split: no
// repeater of these bands shifts by more.
constexpr long long kLargestShiftHz = 10 * kHzPerMhz;
constexpr int kZoneDisplayModes = 32;

// Frequencies are compared as whole hertz, not as floats. The product is formed in double, so
// 148146.25 kHz gives exactly 148146250.
long long HzOf(float khz) {
  return std::llround(static_cast<double>(khz) * 1000.0);
}

std::string MhzText(long long hz) {
  // The remainder is padded to six digits: 148145000 gives 148.145000, and 600000 gives 0.600000.
  // The value must not be negative, or both parts could carry a sign.
  return FormatText("%lld.%06lld", hz / kHzPerMhz, hz % kHzPerMhz);
}

std::string ModeName(int m) {
  return FormatText("MODE%4d", m);
}

// The channel grid a frequency is on, as an export writes it in TStep.
std::string_view StepText(long long hz) {
  // 148145000 divides by 5000 and gives 5.00; 148146250 leaves 1250 and gives 6.25. A frequency on
  // both grids is reported as 5.00.
  return hz % 5000 == 0 ? "5.00" : "6.25";
}

// ---- Export ----

struct Transmit {
  std::string duplex;
  std::string offset;
};

// A stored transmit frequency of zero means that the mode does not transmit. Otherwise the
// distance from the receive frequency chooses the form: 146.94 MHz receive with 146.34 transmit
// gives "-" and 0.600000, while a distance above 10 MHz gives "split" with the transmit frequency
// itself in the Offset column.
Transmit TransmitColumns(const ModeRecord& mode) {
  if (mode.transmit_frequency == 0.0f) return {"off", MhzText(0)};
  const long long rx = HzOf(mode.receive_frequency);
  const long long tx = HzOf(mode.transmit_frequency);
  if (tx == rx) return {"", MhzText(0)};
  if (std::llabs(tx - rx) <= kLargestShiftHz)
    return {tx > rx ? "+" : "-", MhzText(std::llabs(tx - rx))};
  return {"split", MhzText(tx)};
}

std::string ExportRow(const CodeplugImage& image, int m) {
  const ModeRecord& mode = image.personality.mode(m);
  const Transmit transmit = TransmitColumns(mode);
  // Transmit is the first side and receive the second, the same order in which the import reads
  // the polarity letters and the cross mode.
  const SquelchColumns squelch = SquelchColumnsOf(SideOf(mode.transmit_squelch, mode.transmit_code),
                                                  SideOf(mode.receive_squelch, mode.receive_code));
  const long long rx = HzOf(mode.receive_frequency);
  // The two empty strings at the end are Power and Comment, for which a mode has no value. A mode
  // that is not scanned is marked S under Skip.
  const std::array<std::string, kColumnCount> fields = {
      std::to_string(m),
      ModeName(m),
      MhzText(rx),
      transmit.duplex,
      transmit.offset,
      squelch.tone,
      squelch.r_tone,
      squelch.c_tone,
      squelch.dtcs_code,
      squelch.polarity,
      squelch.rx_dtcs_code,
      squelch.cross_mode,
      "FM",
      std::string(StepText(rx)),
      mode.op_select_scan ? "" : "S",
      "",
      "",
  };
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i == 0 ? "" : ",") + CsvField(fields[i]);
  return line + "\r\n";
}

// ---- Import ----

std::string Upper(std::string_view text) {
  std::string upper(TrimBlanks(text));
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

using ColumnIndex = std::array<int, kColumnCount>;  // -1: the file has no such column

std::optional<Column> ColumnNamed(std::string_view name) {
  for (int c = 0; c < kColumnCount; ++c) {
    if (Upper(name) == Upper(kColumnNames[c])) return static_cast<Column>(c);
  }
  return std::nullopt;
}

// The columns of the header; a column named twice is a fault (which one is meant is unknown), a
// name the import does not read is noted once.
ColumnIndex IndexColumns(const CsvRecord& header, ChannelFindings& findings) {
  // Starting from -1 lets a missing column be told from column 0. When a name is repeated the
  // first position stays and the fault gives both, counted from 1. Blank header cells are passed
  // over without a note.
  ColumnIndex index;
  index.fill(-1);
  std::vector<std::string> unknown;
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    const std::optional<Column> c = ColumnNamed(header.fields[i]);
    if (!c) {
      if (!TrimBlanks(header.fields[i]).empty()) unknown.emplace_back(TrimBlanks(header.fields[i]));
    } else if (index[*c] >= 0) {
      findings.Fault(header.row, FormatText("row %d, column %s: the header names %s twice "
                                            "(columns %d and %zu)",
                                            header.row, kColumnNames[*c].data(),
                                            kColumnNames[*c].data(), index[*c] + 1, i + 1));
    } else {
      index[*c] = static_cast<int>(i);
    }
  }
  if (unknown.size() == 1) {
    findings.Note("column " + unknown[0] + " is not one the import reads: its values are not used");
  } else if (!unknown.empty()) {
    std::string names;
    for (std::size_t i = 0; i < unknown.size(); ++i) {
      // Three unknown names A, B and C are joined as "A, B and C".
      names += (i == 0 ? "" : i + 1 == unknown.size() ? " and " : ", ") + unknown[i];
    }
    findings.Note("columns " + names + " are not ones the import reads: their values are not used");
  }
  return index;
}

// The columns whose values the radio has no place for: a value other than the one an export
// writes is noted, with the rows that give one.
constexpr std::string_view kNameNotKept =
    "column Name: not kept (%s): the radio names its modes by number";
constexpr std::string_view kNarrowFm =
    "column Mode: NFM in %s is sent as FM: the radio sends FM only";
constexpr std::string_view kStepNotKept =
    "column TStep: not kept (%s): a mode's step follows from its frequency";
constexpr std::string_view kPowerNotKept =
    "column Power: not kept (%s): the codeplug holds no power for each mode";
constexpr std::string_view kCommentNotKept =
    "column Comment: not kept (%s): the codeplug holds no comments";
constexpr std::string_view kOffsetNotUsed =
    "column Offset: not used (%s): with Duplex empty a mode transmits on its receive frequency";

// What one row asks of its mode.
struct ChannelRow {
  int row = 0;
  int location = 0;
  float receive_khz = 0.0f;
  float transmit_khz = 0.0f;
  Side receive;
  Side transmit;
  std::optional<std::uint8_t> scan;  // nothing: the file has no Skip column
};

// Reads the columns of one record, adding a fault line for every value the checks refuse and a
// note for every value it leaves unused.
class RowReader {
 public:
  RowReader(const CsvRecord& record, const ColumnIndex& index, const CodeplugImage& image,
            ChannelFindings& findings)
      : record_(record), index_(index), image_(image), findings_(findings) {}

  bool Has(Column c) const { return index_[c] >= 0; }
  std::string Field(Column c) const {
    const int i = index_[c];
    // A missing column and a record shorter than the header both read as empty text; callers that
    // must tell a missing column apart use Has.
    if (i < 0 || i >= static_cast<int>(record_.fields.size())) return {};
    return std::string(TrimBlanks(record_.fields[static_cast<std::size_t>(i)]));
  }
  void Fault(Column c, const std::string& message) {
    findings_.Fault(record_.row, FormatText("row %d, column %s: %s", record_.row,
                                            kColumnNames[c].data(), message.c_str()));
    ok_ = false;
  }
  // Unlike Fault this leaves ok_ as it is, so a row with unused values is still imported.
  void Unused(std::string_view note) { findings_.Unused(record_.row, note); }
  bool ok() const { return ok_; }

  // The editor's entry function alone decides whether the text is accepted. What follows a refusal
  // serves only to choose the message, going from empty text through no number and out of range to
  // off the channel grid.
  std::optional<float> Frequency(Column c, const std::string& text, Direction direction) {
    const RangeCode range = image_.radio_wide.range_code;
    const FrequencyEntry entry = editor::EnterShownFrequency(text, direction, range);
    if (entry.accepted) return entry.khz;
    const std::optional<double> mhz = ReadNumber(text);
    const RangeWindow window = RangeWindowOf(range);
    if (text.empty()) {
      Fault(c, "a frequency is needed");
    } else if (!mhz) {
      // The window limits are in tenths of a MHz, hence the factor 10 in the next test: 148.145
      // MHz is compared as 1481.45.
      Fault(c, "\"" + text + "\" is not a number of MHz");
    } else if (*mhz * 10.0 < window.low || *mhz * 10.0 > window.high) {
      Fault(c, FormatText("%s MHz is outside %s MHz", text.c_str(), RangeText(range).c_str()));
    } else {
      Fault(c, text + " MHz is not on the 5 kHz or 6.25 kHz channel grid");
    }
    return std::nullopt;
  }

  // Works out the transmit frequency from Duplex and Offset. Empty copies the receive frequency,
  // OFF gives 0, SPLIT takes Offset as the frequency itself, and a sign adds or subtracts it. The
  // results of SPLIT and of a sign pass through Frequency, so they meet the same range and grid
  // checks as a typed value.
  std::optional<float> TransmitFrequency(float receive_khz) {
    const std::string duplex = Upper(Field(kDuplex));
    const std::string offset = Field(kOffset);
    if (duplex.empty()) {
      const std::optional<double> shift = ReadNumber(offset);
      // An offset without a direction is not a fault; it is noted as unused unless it is zero, the
      // value an export writes here.
      if (!offset.empty() && (!shift || *shift != 0.0)) Unused(kOffsetNotUsed);
      return receive_khz;
    }
    if (duplex == "OFF") return 0.0f;
    if (duplex == "SPLIT") {
      // An offset that starts with 0, such as 0.000000, gets its own message instead of the one
      // for a frequency out of range.
      if (!offset.empty() && offset[0] == '0') {
        Fault(kOffset, "a split needs the transmit frequency");
        return std::nullopt;
      }
      return Frequency(kOffset, offset, Direction::kTransmit);
    }
    if (duplex != "+" && duplex != "-") {
      Fault(kDuplex, "\"" + Field(kDuplex) + "\" is not one of +, -, split, off or empty");
      return std::nullopt;
    }
    const std::optional<double> mhz = ReadNumber(offset);
    // Negative numbers are refused because the direction comes from Duplex alone, and the upper
    // limit keeps the rounding below well within range.
    if (!mhz || *mhz < 0.0 || *mhz > 1000.0) {
      Fault(kOffset, "\"" + offset + "\" is not an offset in MHz");
      return std::nullopt;
    }
    // The shift is worked in whole hertz: 146.94 MHz with "-" and 0.6 gives 146940000 - 600000 =
    // 146340000, which is passed on as the text 146.340000.
    const long long shift = std::llround(*mhz * kHzPerMhz) * (duplex == "+" ? 1 : -1);
    const long long hz = HzOf(receive_khz) + shift;
    // This must come before MhzText, which cannot write a negative value properly.
    if (hz <= 0) {
      Fault(kOffset, "the transmit frequency would be below 0 MHz");
      return std::nullopt;
    }
    return Frequency(kOffset, MhzText(hz), Direction::kTransmit);
  }

  // Returns nothing after a fault, but a default Side when the entry is accepted and stands for no
  // tone. Callers need the difference, since the second is a valid row. Tones are held in tenths
  // of a hertz, so 88.5 Hz is 885.
  std::optional<Side> Tone(Column c) {
    const std::string text = Field(c);
    const ToneEntry entry = EnterTone(text);
    if (!entry.accepted) {
      Fault(c, "\"" + text + "\" is not a tone (40.0 Hz or more, or a code such as 7A)");
      return std::nullopt;
    }
    const std::optional<int> tenths = ToneTenthsOfCode(entry.code);
    return tenths ? Side{Side::Kind::kTone, *tenths, {}, false} : Side{};
  }

  // Works as Tone does for digital codes, except that the digits are taken back from the accepted
  // code and not from the typed text.
  std::optional<Side> Code(Column c, bool reversed) {
    const std::string text = Field(c);
    const DigitalCodeEntry entry = EnterDigitalCode(text);
    if (!entry.accepted) {
      Fault(c, "\"" + text + "\" is not one of the digital codes");
      return std::nullopt;
    }
    const std::optional<std::string> digits = DigitalDigitsOfCode(entry.code);
    return digits ? Side{Side::Kind::kCode, 0, *digits, reversed} : Side{};
  }

  // Transmit then receive: N normal, R reversed.
  std::optional<std::pair<bool, bool>> Polarity() {
    // A file without the column counts as normal both ways, whereas a column that is present but
    // empty in this row is a fault.
    const std::string text = Has(kDtcsPolarity) ? Upper(Field(kDtcsPolarity)) : "NN";
    const auto reversed = [](char c) -> std::optional<bool> {
      if (c == 'N') return false;
      if (c == 'R') return true;
      return std::nullopt;
    };
    // These test whether a letter was recognised, not what it means: for N the optional holds
    // false but still counts as true here. "NR" therefore gives normal transmit and reversed
    // receive.
    if (text.size() == 2 && reversed(text[0]) && reversed(text[1])) {
      return std::pair{*reversed(text[0]), *reversed(text[1])};
    }
    Fault(kDtcsPolarity, "\"" + Field(kDtcsPolarity) + "\" is not two letters N or R");
    return std::nullopt;
  }

  // One side of a cross mode: "Tone", "DTCS" or nothing.
  std::optional<Side> CrossSide(std::string_view kind, Column tone, Column code, bool reversed) {
    if (kind.empty()) return Side{};
    if (kind == "TONE") return Tone(tone);
    // The caller has already limited the kinds to empty, TONE and DTCS, so DTCS is what remains
    // here.
    return Code(code, reversed);
  }

  // Fills both sides of the row from the Tone column, which decides which other columns are read;
  // values in the rest are ignored. Each path that returns false has recorded a fault, which is
  // why ReadRow can ignore the result and ask ok() instead.
  bool Squelch(ChannelRow& row) {
    const std::string tone = Upper(Field(kTone));
    // These start out holding values, because an empty optional means failure further down: an
    // empty Tone column must end as carrier on both sides, and a cross mode without DTCS must not
    // fail for want of a polarity.
    std::optional<std::pair<bool, bool>> polarity{{false, false}};
    std::optional<Side> tx = Side{};
    std::optional<Side> rx = Side{};
    if (tone.empty()) {
    } else if (tone == "TONE") {
      tx = Tone(kRToneFreq);
    } else if (tone == "TSQL") {
      // One tone serves both directions, and a bad value gives a single fault because the column
      // is read once.
      tx = rx = Tone(kCToneFreq);
    } else if (tone == "DTCS") {
      polarity = Polarity();
      if (!polarity) return false;
      tx = Code(kDtcsCode, polarity->first);
      // The receive side repeats the transmit digits with its own polarity. If the entry stood for
      // no code, both sides stay carrier.
      if (tx && tx->kind == Side::Kind::kCode) rx = Side{tx->kind, 0, tx->digits, polarity->second};
    } else if (tone == "CROSS") {
      const std::string cross = Upper(Field(kCrossMode));
      const std::size_t arrow = cross.find("->");
      const auto known = [](std::string_view kind) {
        return kind.empty() || kind == "TONE" || kind == "DTCS";
      };
      // For "TONE->DTCS" the arrow is at 4, so left is "TONE" and right begins at 6 with "DTCS".
      // Either side may be empty, as in "->DTCS", but not both.
      const std::string left = arrow == std::string::npos ? "" : cross.substr(0, arrow);
      const std::string right = arrow == std::string::npos ? "" : cross.substr(arrow + 2);
      if (arrow == std::string::npos || !known(left) || !known(right) ||
          (left.empty() && right.empty())) {
        Fault(kCrossMode, "\"" + Field(kCrossMode) + "\" is not a cross mode such as Tone->DTCS");
        return false;
      }
      // Polarity is read only when a side needs it, so a bad value in that column does not refuse
      // a row of tones alone.
      if (left == "DTCS" || right == "DTCS") polarity = Polarity();
      if (!polarity) return false;
      tx = CrossSide(left, kRToneFreq, kDtcsCode, polarity->first);
      rx = CrossSide(right, kCToneFreq, kRxDtcsCode, polarity->second);
    } else {
      Fault(kTone, "\"" + Field(kTone) + "\" is not one of Tone, TSQL, DTCS, Cross or empty");
      return false;
    }
    if (!tx || !rx) return false;
    row.transmit = *tx;
    row.receive = *rx;
    return true;
  }

  void Location(ChannelRow& row, int position) {
    if (!Has(kLocation)) {
      // Without a Location column the rows number the modes in file order, starting at 1.
      row.location = position;
      return;
    }
    // After a fault the location stays 0, which names no mode; the row is then dropped by ReadRow,
    // so 0 does not reach ApplyRow.
    const std::optional<long> n = ReadWholeNumber(Field(kLocation));
    const int ceiling = ModeCeiling(image_);
    if (!n || *n < 1 || *n > ceiling) {
      Fault(kLocation, FormatText("\"%s\" is not a mode number from 1 to %d",
                                  Field(kLocation).c_str(), ceiling));
      return;
    }
    row.location = static_cast<int>(*n);
  }

  void Skip(ChannelRow& row) {
    // Leaving scan without a value makes ApplyRow keep the setting the mode already has.
    if (!Has(kSkip)) return;
    const std::string skip = Upper(Field(kSkip));
    if (skip.empty() || skip == "S") {
      row.scan = skip.empty() ? 1 : 0;
    } else {
      Fault(kSkip, "\"" + Field(kSkip) + "\" is not S or empty");
    }
  }

  // An empty value passes as FM. NFM is accepted with a note, while other modes refuse the row,
  // since they could not be sent as asked.
  void Mode() {
    const std::string mode = Upper(Field(kMode));
    if (mode == "NFM") Unused(kNarrowFm);
    if (!mode.empty() && mode != "FM" && mode != "NFM") {
      Fault(kMode, "\"" + Field(kMode) + "\" is not FM: the radio sends FM only");
    }
  }

  // Name, TStep, Power and Comment: the radio keeps none of them.
  void Unkept(const ChannelRow& row) {
    const std::string name = Field(kName);
    // The name an export gives this mode is not worth a note, so an exported file comes back
    // without one.
    if (!name.empty() && name != TrimBlanks(ModeName(row.location))) Unused(kNameNotKept);
    const std::optional<double> step = ReadNumber(Field(kTStep));
    // The grid text is always 5.00 or 6.25, so this number can be used below without a test. Steps
    // are compared in hundredths: "5" and "5.00" are both 500, while "12.5" gives 1250 and is
    // noted.
    const std::optional<double> grid = ReadNumber(StepText(HzOf(row.receive_khz)));
    if (!Field(kTStep).empty() &&
        (!step || std::llround(*step * 100) != std::llround(*grid * 100))) {
      Unused(kStepNotKept);
    }
    if (!Field(kPower).empty()) Unused(kPowerNotKept);
    if (!Field(kComment).empty()) Unused(kCommentNotKept);
  }

 private:
  const CsvRecord& record_;
  const ColumnIndex& index_;
  const CodeplugImage& image_;
  ChannelFindings& findings_;
  bool ok_ = true;
};

// Reads on after a fault so that the row's other errors are found in the same run. The transmit
// frequency is the exception: a shift needs a valid receive frequency to start from. Unkept comes
// after the ok() test because it uses the location and the receive frequency.
std::optional<ChannelRow> ReadRow(RowReader& reader, int row_number, int position) {
  ChannelRow row;
  row.row = row_number;
  reader.Location(row, position);
  const std::optional<float> rx =
      reader.Frequency(kFrequency, reader.Field(kFrequency), Direction::kReceive);
  if (rx) {
    row.receive_khz = *rx;
    if (const std::optional<float> tx = reader.TransmitFrequency(*rx)) row.transmit_khz = *tx;
  }
  reader.Squelch(row);
  reader.Mode();
  reader.Skip(row);
  if (!reader.ok()) return std::nullopt;
  reader.Unkept(row);
  return row;
}

// Locations name the modes 1 to the row count, each once.
void CheckLocations(const std::vector<ChannelRow>& rows, ChannelFindings& findings) {
  std::map<int, int> first_row;  // location: the row that gives it first
  const int count = static_cast<int>(rows.size());
  for (const ChannelRow& row : rows) {
    const auto [it, added] = first_row.emplace(row.location, row.row);
    if (!added) {
      findings.Fault(row.row, FormatText("row %d, column Location: mode %d is given again (row %d)",
                                         row.row, row.location, it->second));
    } else if (row.location > count) {
      findings.Fault(row.row, FormatText("row %d, column Location: mode %d leaves a gap: %d rows "
                                         "give the modes 1 to %d",
                                         row.row, row.location, count, count));
    }
  }
}

// A model whose image always carries its mode slots (the radios of class 0) holds that many
// modes whatever its records say: fewer rows could not delete any, and are refused.
void CheckCount(const CodeplugImage& image, const std::vector<CsvRecord>& records,
                ChannelFindings& findings) {
  // The first record is the header, so it is not counted, and a record's index equals its place
  // among the mode rows.
  const int rows = static_cast<int>(records.size()) - 1;
  const int ceiling = ModeCeiling(image);
  const int slots = image.radio_wide.mode_slots;
  const char* model = image.personality.model_number.c_str();
  if (rows < 1) {
    findings.Fault(2, "row 2: no mode rows; a codeplug holds at least one mode");
  } else if (rows > ceiling) {
    // Index ceiling is the last row that fits, so ceiling + 1 is the first one too many and the
    // one to name.
    const int row = records[static_cast<std::size_t>(ceiling) + 1].row;
    findings.Fault(row, FormatText("row %d, column Location: the %s takes at most %d modes", row,
                                   model, ceiling));
  } else if (rows < slots) {
    const int row = records.back().row + 1;
    findings.Fault(row, FormatText("row %d: the %s always holds %d modes: give a row for each "
                                   "(the file gives %d)",
                                   row, model, slots, rows));
  } else if (rows > ModeCount(image) && rows > kZoneDisplayModes &&
             image.radio_wide.zone_mode_display != 0) {
    const int row = records[kZoneDisplayModes + 1].row;
    findings.Fault(row, FormatText("row %d, column Location: ZONE/MODE DISPLAY is enabled, which "
                                   "shows at most %d modes",
                                   row, kZoneDisplayModes));
  }
}

// Adds copies of the last mode or deletes modes at the end until the codeplug holds `count`.
void SetModeCount(CodeplugImage& image, int count, ChannelImport& result) {
  const int before = ModeCount(image);
  if (count > before) AddModes(image, before, before, count - before);
  for (int m = before; m > count; --m) {
    // Both numbers are saved before RemoveMode, which may reset them. The home mode is stored
    // counting from 0 and the data mode from 1, so only the first needs the + 1.
    const int home = image.radio_wide.home_mode + 1;
    const int data = image.radio_wide.pulse_code.data_mode;
    const ModeResets resets = RemoveMode(image, m).resets;
    if (resets.home_mode) {
      result.notes.push_back(
          FormatText("HOME MODE was mode %d, which is deleted: now mode 1", home));
    }
    if (resets.data_mode && image.signalling_type == SignallingType::kPulseCode) {
      result.notes.push_back(
          FormatText("DATA MODE was mode %d, which is deleted: now mode 1", data));
    }
  }
}

void ApplySide(const Side& side, SquelchType& type, SquelchCode& code) {
  // Different stored forms can describe the same side. Returning here keeps the existing one, so
  // importing an unchanged export does not rewrite it.
  if (SideOf(type, code) == side) return;  // the stored form stays
  switch (side.kind) {
    case Side::Kind::kTone:
      type = SquelchType::kTq;
      // The code is four digits in tenths of a hertz: 88.5 Hz is stored as "0885".
      code = FormatText("%04d", side.tenths);
      break;
    case Side::Kind::kCode:
      type = side.reversed ? SquelchType::kInvertedDtq : SquelchType::kDtq;
      code = side.digits;
      break;
    default:
      type = SquelchType::kCarrier;
      code.clear();
      break;
  }
}

void ApplyFrequency(float khz, float& stored) {
  // Equal to the hertz counts as unchanged, and the stored float then keeps its exact bits.
  if (HzOf(khz) != HzOf(stored)) stored = khz;
}

// Changes the frequencies, both squelch sides and, if the file gave it, the scan setting; the
// mode's other settings stay. The location must name an existing mode, which SetModeCount
// provides.
void ApplyRow(const ChannelRow& row, CodeplugImage& image) {
  ModeRecord& mode = image.personality.mode(row.location);
  ApplyFrequency(row.receive_khz, mode.receive_frequency);
  ApplyFrequency(row.transmit_khz, mode.transmit_frequency);
  ApplySide(row.receive, mode.receive_squelch, mode.receive_code);
  ApplySide(row.transmit, mode.transmit_squelch, mode.transmit_code);
  if (row.scan) mode.op_select_scan = *row.scan;
}

}  // namespace

// The header constant must list its names in the order of Column, since ExportRow writes the
// fields in that order without naming them.
std::string ExportChannelCsv(const CodeplugImage& image) {
  std::string csv = std::string(kChannelCsvHeader) + "\r\n";
  for (int m = 1; m <= image.personality.decoded_modes; ++m) csv += ExportRow(image, m);
  return csv;
}

namespace {

// The rows of a parsed file read against the codeplug, every fault and unused value found.
std::vector<ChannelRow> ReadRows(const CsvParse& parse, const CodeplugImage& image,
                                 ChannelFindings& findings) {
  const ColumnIndex index = IndexColumns(parse.records.front(), findings);
  // Frequency is the one column that must be present; the others have a meaning when missing, such
  // as file order for Location.
  if (index[kFrequency] < 0) {
    findings.Fault(1, "row 1, column Frequency: the header has no Frequency column");
    return {};
  }
  // With a column named twice the rows could be read from the wrong place, so reading stops at the
  // header. A wrong number of rows does not stop it, and faults within the rows are reported as
  // well.
  if (findings.has_faults()) return {};
  CheckCount(image, parse.records, findings);
  std::vector<ChannelRow> rows;
  for (std::size_t r = 1; r < parse.records.size(); ++r) {
    // The position r counts mode rows from 1, while the record's own row number is kept for
    // messages.
    RowReader reader(parse.records[r], index, image, findings);
    if (auto row = ReadRow(reader, parse.records[r].row, static_cast<int>(r))) rows.push_back(*row);
  }
  // A refused row is absent from rows, which would lower the count and report gaps that are not in
  // the file, so locations are checked only when every row was read.
  if (!findings.has_faults()) CheckLocations(rows, findings);
  return rows;
}

// Called only for a separator other than a comma; whatever is not a semicolon is named as tabs.
std::string_view SeparatorName(char separator) {
  return separator == ';' ? "semicolons" : "tabs";
}

}  // namespace

ChannelImport ImportChannelCsv(std::string_view csv, CodeplugImage& image) {
  ChannelImport result;
  ChannelFindings findings;
  const char separator = DetectSeparator(csv);
  if (separator != ',') {
    findings.Note("fields are separated by " + std::string(SeparatorName(separator)));
  }
  const CsvParse parse = ParseCsv(csv, separator);
  std::vector<ChannelRow> rows;
  if (parse.fault) {
    findings.Fault(parse.fault->row,
                   FormatText("row %d: %s", parse.fault->row, parse.fault->message.c_str()));
  } else if (parse.records.empty()) {
    findings.Fault(1, "row 1: the file is empty; it needs the header row");
  } else {
    rows = ReadRows(parse, image, findings);
  }
  // Up to here the image has only been read, so returning with faults leaves the caller's codeplug
  // unchanged.
  if (findings.has_faults()) {
    result.faults = findings.Faults();
    return result;
  }
  result.remarks = findings.Notes();
  // Added modes begin as copies of the last one, so whatever the rows do not set comes from that
  // mode. The rows can follow in any order, as their locations are distinct.
  SetModeCount(image, static_cast<int>(rows.size()), result);
  for (const ChannelRow& row : rows) ApplyRow(row, image);
  return result;
}

// Call this after a successful import. The mode area, up to the scan block, is filled with 0xFF
// before encoding, so that the bytes of deleted modes do not stay behind in the image. The raw
// data must reach at least to kScanBlockOffset, and the result is that of EncodeCodeplug.
int EncodeImported(CodeplugImage& image) {
  std::fill(image.raw.begin() + kModeBlocksOffset, image.raw.begin() + kScanBlockOffset,
            std::uint8_t{0xFF});
  return EncodeCodeplug(image);
}

}  // namespace zn::codeplug_tool
