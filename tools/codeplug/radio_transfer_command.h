// zn410-codeplug read, program and clone: the full-screen program's transfers (transfer/core) on
// a port named on the command line, with the same rules: the program's serial-number check, the
// clone adopting the target's serial number and alignment, the same retries and statuses.
// Exit status 0 done, 1 refused or failed (the reason on standard error).
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "link/bus_link.h"
#include "platform/clock.h"
#include "tools/codeplug/transfer_report.h"
#include "transfer/core/bus_error_text.h"

namespace zn::codeplug_tool {

// What a transfer command works with: the bus to the radio, the clock it is timed by, its report,
// and where its summary and refusals go.
struct TransferRun {
  link::BusLink& bus;
  platform::Clock& clock;
  TransferReport& report;
  std::function<transfer::PortLabel()> port;  // as it stands when a bus error is told
  std::ostream& out;                          // the summary line
  std::ostream& err;                          // refusals, failures and the decode's notes
};

// Reads the radio's image and writes it whole to `output`, only when all of it arrived and it
// decodes; nothing is written otherwise.
int ReadRadioCommand(TransferRun& run, const std::filesystem::path& output);
// Programs the codeplug of `image_file` into the radio, which must carry its serial number.
int ProgramRadioCommand(TransferRun& run, const std::filesystem::path& image_file);
// Clones the codeplug of `image_file` into the radio, which keeps its serial number and alignment.
int CloneRadioCommand(TransferRun& run, const std::filesystem::path& image_file);

}  // namespace zn::codeplug_tool
