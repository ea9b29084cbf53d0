/*
 * Turns the squelch of a mode's two directions into the text columns of a channel CSV row. SideOf
 * reduces each stored type and code to a Side; SquelchColumnsOf then compares the transmit and
 * receive Sides and picks the Tone value that describes the pair. Neither keeps any state.
 */
#include "tools/codeplug/channel_squelch.h"

#include "codeplug/digital_code.h"
#include "codeplug/number_text.h"
#include "codeplug/tone_code.h"

namespace zn::codeplug_tool {
namespace {

// Whole-number arithmetic keeps the tenth exact: 885 gives 88.5.
std::string ToneText(int tenths) {
  return codeplug::FormatText("%d.%d", tenths / 10, tenths % 10);
}

const char* CrossName(const Side& side) {
  switch (side.kind) {
    case Side::Kind::kTone:
      return "Tone";
    case Side::Kind::kCode:
      return "DTCS";
    default:
      return "";
  }
}

}  // namespace

Side SideOf(codeplug::SquelchType type, const codeplug::SquelchCode& code) {
  using codeplug::SquelchType;
  if (type == SquelchType::kTq) {
    if (const auto tenths = codeplug::ToneTenthsOfCode(code)) {
      return {Side::Kind::kTone, *tenths, {}, false};
    }
  } else if (type == SquelchType::kDtq || type == SquelchType::kInvertedDtq) {
    if (const auto digits = codeplug::DigitalDigitsOfCode(code)) {
      return {Side::Kind::kCode, 0, *digits, type == SquelchType::kInvertedDtq};
    }
  }
  return {};
}

SquelchColumns SquelchColumnsOf(const Side& transmit, const Side& receive) {
  using Kind = Side::Kind;
  // A column that no branch sets keeps its default, such as 88.5 or 023.
  SquelchColumns columns;
  columns.polarity = std::string(transmit.reversed ? "R" : "N") + (receive.reversed ? "R" : "N");
  if (transmit.kind == Kind::kNone && receive.kind == Kind::kNone) return columns;
  if (transmit.kind == Kind::kTone && receive.kind == Kind::kNone) {
    columns.tone = "Tone";
    columns.r_tone = ToneText(transmit.tenths);
  } else if (transmit.kind == Kind::kTone && receive.kind == Kind::kTone &&
             transmit.tenths == receive.tenths) {
    columns.tone = "TSQL";
    columns.c_tone = ToneText(receive.tenths);
  } else if (transmit.kind == Kind::kCode && receive.kind == Kind::kCode &&
             transmit.digits == receive.digits) {
    // Only the digits are compared, so 023 sent normal and received inverted is still DTCS, with
    // polarity NR.
    columns.tone = "DTCS";
    columns.dtcs_code = transmit.digits;
  } else {
    // Left for unequal tones or codes, mixed kinds and a squelch on receive only: carrier with a
    // 100.0 Hz receive tone gives "->Tone".
    columns.tone = "Cross";
    columns.cross_mode = std::string(CrossName(transmit)) + "->" + CrossName(receive);
    if (transmit.kind == Kind::kTone) columns.r_tone = ToneText(transmit.tenths);
    if (transmit.kind == Kind::kCode) columns.dtcs_code = transmit.digits;
    if (receive.kind == Kind::kTone) columns.c_tone = ToneText(receive.tenths);
    if (receive.kind == Kind::kCode) columns.rx_dtcs_code = receive.digits;
  }
  return columns;
}

}  // namespace zn::codeplug_tool
