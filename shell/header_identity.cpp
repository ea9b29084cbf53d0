/*
 * Copies a radio's serial and model number into the run state; storing a model redraws the
 * header's model line at once, while a serial number alone draws nothing.
 */
#include "shell/header_identity.h"

#include <string>

#include "shell/header.h"

namespace zn::shell {

void ShowRadioIdentity(RunState& rs, const codeplug::PersonalityRecord& personality) {
  rs.radio_serial = personality.serial_number;
  ShowRadioModel(rs, personality.model_number);
}

void ShowRadioModel(RunState& rs, std::string_view model_number) {
  rs.model_number = std::string(model_number);
  DrawModelLine(rs);
}

void TakeRadioSerial(RunState& rs, const codeplug::PersonalityRecord& personality) {
  rs.radio_serial = personality.serial_number;
}

}  // namespace zn::shell
