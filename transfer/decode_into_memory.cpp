#include "transfer/decode_into_memory.h"

#include "codeplug/codeplug_codec.h"
#include "shell/catalogue/status_messages.h"
#include "shell/header.h"
#include "shell/header_identity.h"
#include "shell/input.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "transfer/radio_error.h"

namespace zn::transfer {

using codeplug::CodeplugImage;
using codeplug::DecodeFinding;

namespace {

void ShowFinding(shell::RunState& rs, const DecodeFinding& finding) {
  if (finding.kind == DecodeFinding::Kind::kReceiveToneTooHigh ||
      finding.kind == DecodeFinding::Kind::kTransmitToneTooHigh) {
    const auto lines = ToneFindingLines(finding);
    shell::SetStatusLines(rs, lines[0], lines[1]);
    shell::ShowStatus(rs, true, true, shell::status::kKept);
  } else if (finding.kind == DecodeFinding::Kind::kModeChecksum) {
    shell::MessageBox(rs, codeplug::kModeChecksumText, codeplug::ModeChecksumLine(finding.number),
                      "", "", shell::kBoxContinue);
  } else {
    shell::ErrorMessageBox(rs, shell::BoxOfDecodeMessage(finding.number), shell::kBoxContinue);
  }
}

void AdoptIdentity(shell::RunState& rs, const CodeplugImage& image) {
  rs.codeplug_state = shell::CodeplugUnchanged;
  shell::ShowRadioIdentity(rs, image.personality);
}

}  // namespace

int DecodeIntoMemory(shell::RunState& rs, CodeplugImage& image) {
  shell::ShowStatus(rs, true, false, shell::status::kDecodingCodeplug);
  shell::Refresh(rs);
  const codeplug::DecodeResult result = codeplug::DecodeCodeplug(image);
  // Shown whatever the result code is, so a decode that failed still tells what it found on the
  // way.
  for (const DecodeFinding& finding : result.findings) ShowFinding(rs, finding);
  // Removes the wait message, or the tone lines that replaced it, before an error is shown.
  shell::ClearStatus(rs);
  if (result.code != 0) {
    ShowRadioError(rs, result.code);
  } else {
    AdoptIdentity(rs, image);
  }
  return result.code;
}

}  // namespace zn::transfer
