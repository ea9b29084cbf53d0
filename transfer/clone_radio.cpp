#include "transfer/clone_radio.h"

#include <optional>
#include <string>

#include "codeplug/codeplug_codec.h"
#include "codeplug/model_table.h"
#include "codeplug/raw_image.h"
#include "codeplug/result_codes.h"
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/menus.h"
#include "shell/catalogue/prompts.h"
#include "shell/header_identity.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "transfer/bus_error_display.h"
#include "transfer/program_codeplug.h"
#include "transfer/radio_error.h"
#include "transfer/transfer_screen.h"

namespace zn::transfer {
namespace {

constexpr std::string_view kCloneTag = ":CLONE RADIO";
constexpr std::string_view kCloneTitle = "CLONE RADIO";
constexpr int kTitleColumn = 34;

// What the clone takes from the target radio.
struct TargetIdentity {
  std::string serial_number;
  codeplug::AlignmentBytes alignment{};
};

// The outcome of checking the target: a code to show, a silent cancel, or the target's identity.
struct TargetCheck {
  codeplug::RadioErrorCode status = codeplug::kNoRadioError;
  bool cancelled = false;
  TargetIdentity target;
};

TargetCheck Failed(codeplug::RadioErrorCode status) {
  return TargetCheck{status, false, {}};
}

codeplug::RadioErrorCode BusCode(const link::BusLink& bus) {
  return RadioErrorOf(bus.status());
}

bool SamePowerAndBand(std::string_view ours, std::string_view theirs) {
  return codeplug::PowerCharacter(ours) == codeplug::PowerCharacter(theirs) &&
         codeplug::BandCharacter(ours) == codeplug::BandCharacter(theirs);
}

// The control-head question; false when the user called the clone off.
bool AcceptOtherControlHead(shell::RunState& rs) {
  const shell::KeyCode answer =
      shell::ErrorMessageBox(rs, shell::box::kOtherControlHead, shell::kBoxContinueAbort);
  return answer != shell::KeyF10 && answer != shell::KeyEsc;
}

// Reads the target's serial number and alignment bytes; neither is kept unless both arrive.
TargetCheck ReadTargetIdentity(link::BusLink& bus) {
  TargetCheck check;
  const std::optional<std::string> serial = bus.ReadRadioSerial();
  if (!serial) return Failed(BusCode(bus));
  if (bus.ReadBlock(codeplug::RadioAddressOfOffset(codeplug::kAlignmentOffset),
                    check.target.alignment) != link::BusStatus::kOk) {
    return Failed(BusCode(bus));
  }
  check.target.serial_number = *serial;
  return check;
}

TargetCheck CheckTarget(shell::RunState& rs, link::BusLink& bus,
                        const codeplug::CodeplugImage& image) {
  const std::optional<std::string> model = bus.ReadRadioModel();
  if (!model) {
    ShowBusError(rs, bus.status());
    return Failed(BusCode(bus));
  }
  if (!SamePowerAndBand(rs.model_number, *model)) return Failed(codeplug::kModelsDoNotMatch);
  if (codeplug::ControlHeadDigit(rs.model_number) != codeplug::ControlHeadDigit(*model) &&
      !AcceptOtherControlHead(rs)) {
    return TargetCheck{codeplug::kNoRadioError, true, {}};
  }
  const std::optional<std::uint8_t> band_byte = bus.ReadByte(link::kBandByteAddress);
  if (!band_byte) return Failed(BusCode(bus));
  const codeplug::RangeCode range = codeplug::RangeCodeOfBandByte(*band_byte);
  if (range == 0 || range != image.radio_wide.range_code) {
    return Failed(codeplug::kModelsDoNotMatch);
  }
  return ReadTargetIdentity(bus);
}

// From here on the codeplug in memory describes the target radio, and is not yet in it.
void AdoptTarget(shell::RunState& rs, codeplug::CodeplugImage& image,
                 const TargetIdentity& target) {
  image.personality.serial_number = target.serial_number;
  image.radio_wide.alignment = target.alignment;
  shell::TakeRadioSerial(rs, image.personality);
  rs.codeplug_state = shell::CodeplugChanged;
}

void Clone(shell::RunState& rs, link::BusLink& bus, codeplug::CodeplugImage& image) {
  shell::ShowPrompt(rs, shell::prompt::kPleaseWait);
  const TargetCheck check = CheckTarget(rs, bus, image);
  if (check.cancelled) return;
  if (check.status != 0) {
    ShowRadioError(rs, check.status);
    return;
  }
  AdoptTarget(rs, image, check.target);
  EncodeAndWrite(rs, bus, image);
}

}  // namespace

void CloneRadio(shell::RunState& rs, link::BusLink& bus, codeplug::CodeplugImage& image,
                shell::KeyBarSet caller_set) {
  codeplug::BlankRawImage(image.raw);
  const TransferScreen screen(rs, shell::keybar::get_save::kClone, kCloneTag, caller_set,
                              kCloneTitle, kTitleColumn);
  if (rs.codeplug_state == shell::NoCodeplug) {
    shell::ErrorMessageBox(rs, shell::box::kNoCodeplugToClone, shell::kBoxContinue);
  } else {
    Clone(rs, bus, image);
  }
}

}  // namespace zn::transfer
