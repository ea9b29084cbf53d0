/*
 * Decodes a codeplug image while a status line shows, then puts each finding before the user in
 * turn. Only after that does the result code count: nonzero shows the radio error, zero copies the
 * serial and model numbers into the run state. Findings therefore appear even when the decode
 * fails, and a failure leaves the run state's identity and codeplug state as they were.
 */
#include "codeplug/transfer/decode_into_memory.h"

#include "codeplug/codeplug_codec.h"
#include "link/radio_error.h"
#include "shell/header.h"
#include "shell/input.h"
#include "shell/message_box.h"
#include "shell/messages.h"

namespace zn::codeplug {
namespace {

constexpr int kDecodingMessage = 4;

void ShowFinding(shell::RunState& rs, const DecodeFinding& finding) {
  if (finding.kind == DecodeFinding::Kind::kReceiveToneTooHigh ||
      finding.kind == DecodeFinding::Kind::kTransmitToneTooHigh) {
    const auto lines = ToneFindingLines(finding);
    shell::SetStatusLines(rs, lines[0], lines[1]);
    shell::ShowStatus(rs, true, true, -1);
  } else if (finding.kind == DecodeFinding::Kind::kModeChecksum) {
    shell::MessageBox(rs, kModeChecksumText, ModeChecksumLine(finding.number), "", "",
                      shell::kBoxContinue);
  } else {
    shell::ErrorMessageBox(rs, finding.number, shell::kBoxContinue);
  }
}

// Runs after a decode with code 0, since it reads the personality the decode filled; the model
// line is drawn last to show the new numbers.
void AdoptIdentity(shell::RunState& rs, const CodeplugImage& image) {
  rs.codeplug_state = shell::CodeplugUnchanged;
  rs.radio_serial = image.personality.serial_number;
  rs.model_number = image.personality.model_number;
  shell::DrawModelLine(rs);
}

}  // namespace

int DecodeIntoMemory(shell::RunState& rs, CodeplugImage& image) {
  shell::ShowStatus(rs, true, false, kDecodingMessage);
  shell::Refresh(rs);
  const DecodeResult result = DecodeCodeplug(image);
  for (const DecodeFinding& finding : result.findings) ShowFinding(rs, finding);
  shell::ClearStatus(rs);
  if (result.code != 0) {
    link::ShowRadioError(rs, result.code);
  } else {
    AdoptIdentity(rs, image);
  }
  return result.code;
}

}  // namespace zn::codeplug
