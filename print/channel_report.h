// CHANNEL INFORMATION: one row per mode of the codeplug in memory, with both frequencies and the
// squelch type and code of each direction.
#pragma once

#include <string>

#include "codeplug/codeplug_image.h"
#include "shell/run_state.h"

namespace zn::print {

// Prints the report; the header names the codeplug's radio, and the run's model, serial number
// and radio software version are put back afterwards, also when the printer fails.
void PrintChannelInformation(shell::RunState& rs, const codeplug::CodeplugImage& image,
                             shell::KeyBarSet set);

// The printed forms of one mode's values.
std::string ReportFrequency(float khz);                  // "450.0250", or " Blank  "
std::string ReportSquelchType(codeplug::SquelchType t);  // "CSQ", "TTQ" or "DTQ"
std::string ReportCode(codeplug::SquelchType t, const codeplug::SquelchCode& code);

}  // namespace zn::print
