/*
 * Checks that the radio on the bus fits the codeplug, takes over its identity and programs it.
 * CheckCloneTarget only reads from the radio and does not touch the codeplug, so a failed or
 * cancelled check leaves the image as it was. CloneImage adopts the serial number and alignment
 * only after that, then hands the image to ProgramImage.
 */
#include "transfer/core/radio_clone.h"

#include <optional>

#include "codeplug/model_table.h"
#include "codeplug/result_codes.h"
#include "transfer/core/radio_image_write.h"

namespace zn::transfer {
namespace {

TargetCheck Failed(int status) {
  return TargetCheck{status, false, {}};
}

int BusCode(const link::BusLink& bus) {
  return link::StatusNumber(bus.status());
}

bool SamePowerAndBand(std::string_view ours, std::string_view theirs) {
  return codeplug::PowerCharacter(ours) == codeplug::PowerCharacter(theirs) &&
         codeplug::BandCharacter(ours) == codeplug::BandCharacter(theirs);
}

// Reads the target's serial number and alignment bytes; neither is kept unless both arrive.
TargetCheck ReadTargetIdentity(link::BusLink& bus) {
  TargetCheck check;
  const std::optional<std::string> serial = bus.ReadRadioSerial();
  if (!serial) return Failed(BusCode(bus));
  // The bytes go straight into the local check; on failure a fresh result from Failed replaces it,
  // so a partial read is dropped.
  if (bus.ReadBlock(codeplug::RadioAddressOfOffset(codeplug::kAlignmentOffset),
                    check.target.alignment) != link::BusStatus::kOk) {
    return Failed(BusCode(bus));
  }
  check.target.serial_number = *serial;
  return check;
}

}  // namespace

TargetCheck CheckCloneTarget(link::BusLink& bus, std::string_view model_number,
                             codeplug::RangeCode range, TransferHost& host) {
  const std::optional<std::string> model = bus.ReadRadioModel();
  if (!model) {
    host.ModelNotRead(bus.status());
    return Failed(BusCode(bus));
  }
  if (!SamePowerAndBand(model_number, *model)) return Failed(codeplug::kModelsDoNotMatch);
  // A different control head is the one mismatch the host may accept; power, band and range are
  // not open to it.
  if (codeplug::ControlHeadDigit(model_number) != codeplug::ControlHeadDigit(*model) &&
      !host.AcceptOtherControlHead()) {
    return TargetCheck{0, true, {}};
  }
  const std::optional<std::uint8_t> band_byte = bus.ReadByte(link::kBandByteAddress);
  if (!band_byte) return Failed(BusCode(bus));
  const codeplug::RangeCode target_range = codeplug::RangeCodeOfBandByte(*band_byte);
  // A target range of 0 is refused by itself, even if the codeplug's own range code were 0 too.
  if (target_range == 0 || target_range != range) return Failed(codeplug::kModelsDoNotMatch);
  return ReadTargetIdentity(bus);
}

void AdoptTarget(codeplug::CodeplugImage& image, const CloneTarget& target) {
  image.personality.serial_number = target.serial_number;
  image.radio_wide.alignment = target.alignment;
}

TransferResult CloneImage(link::BusLink& bus, codeplug::CodeplugImage& image,
                          std::string_view model_number, TransferHost& host, int block_size) {
  const TargetCheck check = CheckCloneTarget(bus, model_number, image.radio_wide.range_code, host);
  // A cancelled check has status 0, so it must be tested before the status or the clone would go
  // on with an empty identity.
  if (check.cancelled) return TransferResult{.cancelled = true};
  if (check.status != 0) return TransferResult{.status = check.status};
  AdoptTarget(image, check.target);
  host.TargetAdopted(image);
  // After the adoption this serial number is the target's own.
  return ProgramImage(bus, image, image.personality.serial_number, host, block_size);
}

}  // namespace zn::transfer
