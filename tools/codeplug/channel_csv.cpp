/*
 * Turns the modes of a codeplug image into channel CSV rows and reads such rows back into an
 * image. Export derives each row from the stored record, with frequencies in whole Hz and squelch
 * as a transmit and a receive side. Import first reads the rows into ChannelRow values and
 * collects faults in one list; the mode count and the records change only when that list is empty,
 * so a refused file leaves the image as it was. EncodeImported is a separate last step that writes
 * the image's raw bytes.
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
#include "tools/codeplug/channel_squelch.h"
#include "tools/codeplug/csv_table.h"

namespace zn::codeplug_tool {
namespace {

using namespace zn::codeplug;

// The order is shared by kColumnNames, the fields array in ExportRow and the result of
// IndexColumns. A new column goes before kColumnCount and at the same position in both lists.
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

constexpr std::array<std::string_view, kColumnCount> kColumnNames = {
    "Location",  "Name",      "Frequency", "Duplex",       "Offset",     "Tone",
    "rToneFreq", "cToneFreq", "DtcsCode",  "DtcsPolarity", "RxDtcsCode", "CrossMode",
    "Mode",      "TStep",     "Skip",      "Power",        "Comment"};

constexpr long long kHzPerMhz = 1'000'000;
// A transmit frequency further than this from the receive frequency is written as a split: no
// repeater of these bands shifts by more.
constexpr long long kLargestShiftHz = 10 * kHzPerMhz;
constexpr int kZoneDisplayModes = 32;

// Rounds to whole Hz so that frequencies can be compared exactly: 146940.0 kHz becomes 146940000.
long long HzOf(float khz) {
  return std::llround(static_cast<double>(khz) * 1000.0);
}

// Six decimals keep each Hz: 146340000 becomes 146.340000. The remainder would carry a minus sign
// too, so hz must not be negative.
std::string MhzText(long long hz) {
  return FormatText("%lld.%06lld", hz / kHzPerMhz, hz % kHzPerMhz);
}

std::string ModeName(int m) {
  return FormatText("MODE%4d", m);
}

// ---- Export ----

struct Transmit {
  std::string duplex;
  std::string offset;
};

// A stored transmit frequency of 0 stands for a mode that does not transmit, so it is tested
// before a difference is taken. Receiving on 146.94 and transmitting on 146.34 gives - and
// 0.600000; more than 10 MHz apart gives split and the transmit frequency itself.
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
  const SquelchColumns squelch = SquelchColumnsOf(SideOf(mode.transmit_squelch, mode.transmit_code),
                                                  SideOf(mode.receive_squelch, mode.receive_code));
  const long long rx = HzOf(mode.receive_frequency);
  // Positions follow Column; an entry left out would still compile and shift the later ones. TStep
  // depends on the receive frequency: 146.00625 MHz leaves 1250 Hz when divided by 5000, so it
  // gets 6.25.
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
      rx % 5000 == 0 ? "5.00" : "6.25",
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

// Matches names without regard to case or outer blanks. The first of two equal headers wins, and
// unknown headers are passed over.
ColumnIndex IndexColumns(const CsvRecord& header) {
  ColumnIndex index;
  index.fill(-1);
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    for (int c = 0; c < kColumnCount; ++c) {
      if (index[c] < 0 && Upper(header.fields[i]) == Upper(kColumnNames[c])) {
        index[c] = static_cast<int>(i);
      }
    }
  }
  return index;
}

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

// Reads the columns of one record, adding a fault line for every value the checks refuse.
class RowReader {
 public:
  RowReader(const CsvRecord& record, const ColumnIndex& index, const CodeplugImage& image,
            std::vector<std::string>& faults)
      : record_(record), index_(index), image_(image), faults_(faults) {}

  bool Has(Column c) const { return index_[c] >= 0; }
  // A missing column and a short record both read as blank, so a row without Duplex is simplex and
  // one without Tone has no squelch on either side.
  std::string Field(Column c) const {
    const int i = index_[c];
    if (i < 0 || i >= static_cast<int>(record_.fields.size())) return {};
    return std::string(TrimBlanks(record_.fields[static_cast<std::size_t>(i)]));
  }
  // Nothing sets ok_ back to true, so each record needs a reader of its own.
  void Fault(Column c, const std::string& message) {
    faults_.push_back(
        FormatText("row %d, column %s: %s", record_.row, kColumnNames[c].data(), message.c_str()));
    ok_ = false;
  }
  bool ok() const { return ok_; }

  // The editor's own entry rule decides; the tests after it only pick the message for a refused
  // text. The channel grid is the cause that remains once blank, non-numeric and out-of-range
  // texts are ruled out.
  std::optional<float> Frequency(Column c, const std::string& text, Direction direction) {
    const RangeCode range = image_.radio_wide.range_code;
    const FrequencyEntry entry = editor::EnterShownFrequency(text, direction, range);
    if (entry.accepted) return entry.khz;
    const std::optional<double> mhz = ReadNumber(text);
    // The limits are in tenths of a MHz, hence the factor 10 below: 148.145 MHz is compared as
    // 1481.45.
    const RangeWindow window = RangeWindowOf(range);
    if (text.empty()) {
      Fault(c, "a frequency is needed");
    } else if (!mhz) {
      Fault(c, "\"" + text + "\" is not a number of MHz");
    } else if (*mhz * 10.0 < window.low || *mhz * 10.0 > window.high) {
      Fault(c, FormatText("%s MHz is outside %s MHz", text.c_str(), RangeText(range).c_str()));
    } else {
      Fault(c, text + " MHz is not on the 5 kHz or 6.25 kHz channel grid");
    }
    return std::nullopt;
  }

  std::optional<float> TransmitFrequency(float receive_khz) {
    const std::string duplex = Upper(Field(kDuplex));
    const std::string offset = Field(kOffset);
    if (duplex.empty()) return receive_khz;
    if (duplex == "OFF") return 0.0f;
    if (duplex == "SPLIT") {
      // Export writes 0.000000 as the offset of simplex rows, so a leading 0 is caught here with
      // its own message.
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
    if (!mhz || *mhz < 0.0 || *mhz > 1000.0) {
      Fault(kOffset, "\"" + offset + "\" is not an offset in MHz");
      return std::nullopt;
    }
    // Adds in whole Hz and sends the sum through Frequency as text, so a shifted result meets the
    // same range and grid rules as a typed one: 146.94 with - and 0.6 becomes 146.340000.
    const long long shift = std::llround(*mhz * kHzPerMhz) * (duplex == "+" ? 1 : -1);
    const long long hz = HzOf(receive_khz) + shift;
    if (hz <= 0) {
      Fault(kOffset, "the transmit frequency would be below 0 MHz");
      return std::nullopt;
    }
    return Frequency(kOffset, MhzText(hz), Direction::kTransmit);
  }

  std::optional<Side> Tone(Column c) {
    const std::string text = Field(c);
    const ToneEntry entry = EnterTone(text);
    if (!entry.accepted) {
      Fault(c, "\"" + text + "\" is not a tone (40.0 Hz or more, or a code such as 7A)");
      return std::nullopt;
    }
    // An accepted code can still have no tone frequency; that gives an empty Side and no fault.
    const std::optional<int> tenths = ToneTenthsOfCode(entry.code);
    return tenths ? Side{Side::Kind::kTone, *tenths, {}, false} : Side{};
  }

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
    // Without the column both sides are normal, but a column that is there must be filled in: a
    // blank field is a fault.
    const std::string text = Has(kDtcsPolarity) ? Upper(Field(kDtcsPolarity)) : "NN";
    const auto reversed = [](char c) -> std::optional<bool> {
      if (c == 'N') return false;
      if (c == 'R') return true;
      return std::nullopt;
    };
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
    // Squelch has already refused other kinds, so what is left here is DTCS.
    return Code(code, reversed);
  }

  bool Squelch(ChannelRow& row) {
    const std::string tone = Upper(Field(kTone));
    // Starts filled, so that an empty value further down can only mean that Polarity refused the
    // text.
    std::optional<std::pair<bool, bool>> polarity{{false, false}};
    std::optional<Side> tx = Side{};
    std::optional<Side> rx = Side{};
    if (tone.empty()) {
    } else if (tone == "TONE") {
      tx = Tone(kRToneFreq);
    } else if (tone == "TSQL") {
      tx = rx = Tone(kCToneFreq);
    } else if (tone == "DTCS") {
      polarity = Polarity();
      if (!polarity) return false;
      tx = Code(kDtcsCode, polarity->first);
      // DtcsCode serves both directions, each with its own polarity: NR transmits normal and
      // receives reversed. If the entry yields no digits, receive stays empty as well.
      if (tx && tx->kind == Side::Kind::kCode) rx = Side{tx->kind, 0, tx->digits, polarity->second};
    } else if (tone == "CROSS") {
      const std::string cross = Upper(Field(kCrossMode));
      const std::size_t arrow = cross.find("->");
      const auto known = [](std::string_view kind) {
        return kind.empty() || kind == "TONE" || kind == "DTCS";
      };
      // Left of the arrow is transmit, right is receive: Tone->DTCS takes rToneFreq for transmit
      // and RxDtcsCode for receive. One half may be blank, as in ->DTCS, but not both.
      const std::string left = arrow == std::string::npos ? "" : cross.substr(0, arrow);
      const std::string right = arrow == std::string::npos ? "" : cross.substr(arrow + 2);
      if (arrow == std::string::npos || !known(left) || !known(right) ||
          (left.empty() && right.empty())) {
        Fault(kCrossMode, "\"" + Field(kCrossMode) + "\" is not a cross mode such as Tone->DTCS");
        return false;
      }
      // Polarity is read only when a side is DTCS, so its text cannot refuse a Tone->Tone row.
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

  // Without a Location column the order of the rows numbers the modes from 1.
  void Location(ChannelRow& row, int position) {
    if (!Has(kLocation)) {
      row.location = position;
      return;
    }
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
    if (!Has(kSkip)) return;
    const std::string skip = Upper(Field(kSkip));
    if (skip.empty() || skip == "S") {
      row.scan = skip.empty() ? 1 : 0;
    } else {
      Fault(kSkip, "\"" + Field(kSkip) + "\" is not S or empty");
    }
  }

  // Only checks the value; nothing of it goes into the row.
  void Mode() {
    const std::string mode = Upper(Field(kMode));
    if (!mode.empty() && mode != "FM" && mode != "NFM") {
      Fault(kMode, "\"" + Field(kMode) + "\" is not FM: the radio sends FM only");
    }
  }

 private:
  const CsvRecord& record_;
  const ColumnIndex& index_;
  const CodeplugImage& image_;
  std::vector<std::string>& faults_;
  bool ok_ = true;
};

// Goes on after a failed check so that one import lists the row's other faults too; only the
// transmit frequency is left out when the receive frequency, which a shift needs, was refused. The
// single results need no test, since each refusal goes through Fault and shows in ok().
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
  return row;
}

// Locations name the modes 1 to the row count, each once.
void CheckLocations(const std::vector<ChannelRow>& rows, std::vector<std::string>& faults) {
  std::map<int, int> first_row;  // location: the row that gives it first
  const int count = static_cast<int>(rows.size());
  for (const ChannelRow& row : rows) {
    // emplace leaves an earlier entry alone, so it still names the first row. Unique locations up
    // to count cover each mode: with three rows, 1, 2, 2 is a repeat and 1, 2, 4 leaves a gap.
    const auto [it, added] = first_row.emplace(row.location, row.row);
    if (!added) {
      faults.push_back(FormatText("row %d, column Location: mode %d is given again (row %d)",
                                  row.row, row.location, it->second));
    } else if (row.location > count) {
      faults.push_back(FormatText(
          "row %d, column Location: mode %d leaves a gap: %d rows give the modes 1 to %d", row.row,
          row.location, count, count));
    }
  }
}

void CheckCount(const CodeplugImage& image, const std::vector<CsvRecord>& records,
                std::vector<std::string>& faults) {
  // The header is records[0], so the first row over a limit of n is records[n + 1].
  const int rows = static_cast<int>(records.size()) - 1;
  const int ceiling = ModeCeiling(image);
  if (rows < 1) {
    faults.push_back("row 2: no mode rows; a codeplug holds at least one mode");
  } else if (rows > ceiling) {
    faults.push_back(FormatText("row %d, column Location: the %s takes at most %d modes",
                                records[static_cast<std::size_t>(ceiling) + 1].row,
                                image.personality.model_number.c_str(), ceiling));
  } else if (rows > ModeCount(image) && rows > kZoneDisplayModes &&
             image.radio_wide.zone_mode_display != 0) {
    // Reached only when the file adds modes: a codeplug already over this limit can be imported at
    // the same or a smaller size.
    faults.push_back(FormatText(
        "row %d, column Location: ZONE/MODE DISPLAY is enabled, which shows at most %d modes",
        records[kZoneDisplayModes + 1].row, kZoneDisplayModes));
  }
}

// Adds copies of the last mode or deletes modes at the end until the codeplug holds `count`.
void SetModeCount(CodeplugImage& image, int count, ChannelImport& result) {
  const int before = ModeCount(image);
  if (count > before) AddModes(image, before, before, count - before);
  // Deletes from the end, so the modes that stay keep their numbers. Home and data mode are read
  // before each removal because RemoveMode may reset them; home_mode counts from 0 and is shown
  // from 1, while data_mode is shown as stored.
  for (int m = before; m > count; --m) {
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
  if (SideOf(type, code) == side) return;  // the stored form stays
  switch (side.kind) {
    case Side::Kind::kTone:
      type = SquelchType::kTq;
      // Four digits in tenths of a Hz: 88.5 Hz has tenths 885 and becomes 0885.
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
  // Compares whole Hz, as the export prints them, so a row that gives the same frequency leaves
  // the stored float untouched.
  if (HzOf(khz) != HzOf(stored)) stored = khz;
}

// SetModeCount must have run, so that the mode at location exists. Settings without a column keep
// their values, which in an added mode are those of the former last mode.
void ApplyRow(const ChannelRow& row, CodeplugImage& image) {
  ModeRecord& mode = image.personality.mode(row.location);
  ApplyFrequency(row.receive_khz, mode.receive_frequency);
  ApplyFrequency(row.transmit_khz, mode.transmit_frequency);
  ApplySide(row.receive, mode.receive_squelch, mode.receive_code);
  ApplySide(row.transmit, mode.transmit_squelch, mode.transmit_code);
  if (row.scan) mode.op_select_scan = *row.scan;
}

}  // namespace

std::string ExportChannelCsv(const CodeplugImage& image) {
  std::string csv = std::string(kChannelCsvHeader) + "\r\n";
  for (int m = 1; m <= image.personality.decoded_modes; ++m) csv += ExportRow(image, m);
  return csv;
}

ChannelImport ImportChannelCsv(std::string_view csv, CodeplugImage& image) {
  ChannelImport result;
  const CsvParse parse = ParseCsv(csv);
  if (parse.fault) {
    result.faults.push_back(
        FormatText("row %d: %s", parse.fault->row, parse.fault->message.c_str()));
    return result;
  }
  if (parse.records.empty()) {
    result.faults.push_back("row 1: the file is empty; it needs the header row");
    return result;
  }
  const ColumnIndex index = IndexColumns(parse.records.front());
  if (index[kFrequency] < 0) {
    result.faults.push_back("row 1, column Frequency: the header has no Frequency column");
    return result;
  }
  // A wrong count does not stop the import yet: the rows are still read, so that their faults are
  // listed too.
  CheckCount(image, parse.records, result.faults);
  std::vector<ChannelRow> rows;
  for (std::size_t r = 1; r < parse.records.size(); ++r) {
    RowReader reader(parse.records[r], index, image, result.faults);
    // Record 0 is the header, so r is also the mode number of a row when there is no Location
    // column.
    if (auto row = ReadRow(reader, parse.records[r].row, static_cast<int>(r))) rows.push_back(*row);
  }
  // Needs all the rows: refused ones are not in the list, so the count would be too small and gaps
  // would be reported wrongly.
  if (result.faults.empty()) CheckLocations(rows, result.faults);
  if (!result.faults.empty()) return result;
  SetModeCount(image, static_cast<int>(rows.size()), result);
  for (const ChannelRow& row : rows) ApplyRow(row, image);
  return result;
}

// Blanks the bytes from the mode blocks up to the scan block before encoding, so that no old mode
// data remains where the encoder writes nothing. Filling afterwards would wipe the new blocks. raw
// must already reach kScanBlockOffset.
int EncodeImported(CodeplugImage& image) {
  std::fill(image.raw.begin() + kModeBlocksOffset, image.raw.begin() + kScanBlockOffset,
            std::uint8_t{0xFF});
  return EncodeCodeplug(image);
}

}  // namespace zn::codeplug_tool
