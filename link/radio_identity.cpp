// Reading who the radio is: its serial number and its model.
#include <algorithm>

#include "codeplug/image_layout.h"
#include "codeplug/serial_number.h"
#include "link/bus_link.h"
#include "link/frame/radio_command.h"

namespace zn::link {
namespace {

constexpr std::size_t kSerialLength = 10;

}  // namespace

std::optional<std::string> BusLink::ReadRadioSerial() {
  Begin();
  NormalSpeed();
  if (AccessRadio() != BusStatus::kOk) return std::nullopt;
  std::array<std::uint8_t, kSerialLength> bytes{};
  if (ReadBlock(kSerialNumberAddress, bytes) != BusStatus::kOk) return std::nullopt;
  return std::string(bytes.begin(), bytes.end());
}

// The status is the caller's to show: this reads quietly.
std::optional<std::string> BusLink::ReadRadioModel() {
  Begin();
  NormalSpeed();
  if (SimpleCommand(kAccessRadio, false) != BusStatus::kOk) return std::nullopt;
  flags_.access = true;
  std::uint8_t code = 0;
  if (ReadMemory(kModelCodeAddress, 1, {&code, 1}, false) != BusStatus::kOk) return std::nullopt;
  if (code == codeplug::kUnprogrammedModelCode) return std::string(kBlankModel);
  const codeplug::ModelLookup model = codeplug::LookUpModel(code);
  if (!model.found) return std::string(kInvalidModel);
  radio_range_code_ = model.range_code;
  return model.model_number;
}

bool BusLink::CheckRadioSerial(std::string_view expected) {
  Begin();
  NormalSpeed();
  std::optional<std::string> serial;
  if (AccessRadio() == BusStatus::kOk) serial = ReadRadioSerial();
  // The same number whether the radio fills it with 0x00 or with blanks.
  if (serial && codeplug::SameSerial(*serial, expected)) return true;
  CloseConnection(CloseForm::kRead);
  return false;
}

}  // namespace zn::link
