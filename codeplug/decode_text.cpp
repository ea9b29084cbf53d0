/*
 * Turns result codes and decode findings into single lines of text. Result codes go through a
 * switch that falls back to the bare number, while findings are sorted by kind: tones and mode
 * checksums reuse the codec's own wording, and numbered messages take theirs from a small table.
 * Unknown numbers still give a line.
 */
#include "codeplug/decode_text.h"

#include "codeplug/number_text.h"

namespace zn::codeplug {

std::string ResultText(int code) {
  switch (code) {
    case 0:
      return "0 (done)";
    case 21:
      return "21 (Radio Not Supported)";
    case 51:
      return "51 (Error in Radio Code Plug: mode count outside 1 to 99)";
    case 90:
      return "90 (Bad Frequency)";
    case 93:
    case 94:
      return std::to_string(code) + " (Operation Was Aborted: unknown squelch type)";
    case 100:
      return "100 (Operation Was Aborted: model code not in the model table)";
    case 102:
    case 103:
      return std::to_string(code) + " (Operation Was Aborted: no model code)";
    default:
      return std::to_string(code);
  }
}

std::string FindingText(const DecodeFinding& finding) {
  if (finding.kind == DecodeFinding::Kind::kReceiveToneTooHigh ||
      finding.kind == DecodeFinding::Kind::kTransmitToneTooHigh) {
    const auto lines = ToneFindingLines(finding);
    return lines[0] + " " + lines[1];
  }
  if (finding.kind == DecodeFinding::Kind::kModeChecksum) {
    // Mode 7 gives "Checksum error in personality 07".
    return std::string(kModeChecksumText) + " " + ModeChecksumLine(finding.number);
  }
  // The order follows message numbers 40 to 45, so a further message needs both its place here and
  // a higher bound below.
  static const char* const kWhat[] = {"personality area marker",   "radio area marker",
                                      "model class bits at 0x020", "header checksum at 0x02E",
                                      "band byte at 0x03B",        "band constants at 0x084"};
  // Message 43 gives index 3, the header checksum; 39 gives -1 and 46 gives 6, and both are shown
  // as "?".
  const int index = finding.number - 40;
  const char* what = index >= 0 && index < 6 ? kWhat[index] : "?";
  return FormatText("error message %d (%s)", finding.number, what);
}

}  // namespace zn::codeplug
