// Programming the codeplug in memory into the radio on the bus: the PROGRAM RADIO CODEPLUG screen
// and its block loop, which refuses a radio whose serial number is not the codeplug's.
#pragma once

#include "codeplug/codeplug_image.h"
#include "codeplug/result_codes.h"
#include "link/bus_link.h"
#include "shell/run_state.h"

namespace zn::transfer {

// Where programming was started from: the Get/Save menu (key-bar set 9, tag ":PGM CPLUG") or the
// control-head screen (key-bar set 10, tag ":PROGRAM CODEPLUG").
enum class ProgramVariant { kGetSave, kControlHead };

// The whole screen: encodes the decoded records into image.raw and writes all 320 blocks; on
// success the codeplug state becomes unchanged. Failures are shown here (error-message box 12
// when there is no codeplug in the Get/Save variant, ShowRadioError otherwise). Ends with
// LeaveScreen(caller_set).
void ProgramCodeplug(shell::RunState& rs, link::BusLink& bus, codeplug::CodeplugImage& image,
                     shell::KeyBarSet caller_set, ProgramVariant variant);

// The block loop of transfer/core (WriteRadioImage) with its serial-number check against
// rs.radio_serial and the run state's block size, drawing the block line and the progress bar
// into the body window. 0, or the bus status, 30 (another radio's serial number,
// unless `force`) or 40. After a bus failure inside the loop the connection is left as it stands.
codeplug::RadioErrorCode WriteImageToRadio(shell::RunState& rs, link::BusLink& bus,
                                           const codeplug::RawImage& raw, bool force);

// Encodes the codeplug and writes it to the radio, which must carry its serial number; a failure
// is shown with ShowRadioError, success leaves the codeplug unchanged. The screen is already up.
void EncodeAndWrite(shell::RunState& rs, link::BusLink& bus, codeplug::CodeplugImage& image);

}  // namespace zn::transfer
