// The modes as rows of the channel CSV that radio programming tools exchange, and a CSV of that
// kind brought into a codeplug. Every value is checked with the editor's own field checks for the
// codeplug's range; a different number of rows adds or deletes modes at the end through the mode
// utility's operations, so the HOME MODE, the scan lists and the data mode stay consistent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "codeplug/codeplug_image.h"

namespace zn::codeplug_tool {

inline constexpr std::string_view kChannelCsvHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment";

// The header and one row per mode, each line ended by CRLF.
std::string ExportChannelCsv(const codeplug::CodeplugImage& image);

struct ChannelImport {
  // One line per fault, "row 3, column Frequency: ..."; when there is any, nothing changed.
  std::vector<std::string> faults;
  // What the mode operations did beside the modes (a HOME MODE set back to mode 1, ...).
  std::vector<std::string> notes;
  // What the file gives that the import does not use, once each: columns it does not read,
  // values the radio has no place for (a Name, a Mode of NFM...), and a separator other than
  // the comma. They do not stop the import.
  std::vector<std::string> remarks;
};

// Only the modes change: their frequencies, squelch, scan flag and count. A setting whose row
// gives what the mode already holds keeps its stored form.
ChannelImport ImportChannelCsv(std::string_view csv, codeplug::CodeplugImage& image);

// EncodeCodeplug over the bytes the image was read from, so that bytes the codec does not write
// stay as they were; the mode blocks are blanked first, so nothing of a deleted mode is left.
int EncodeImported(codeplug::CodeplugImage& image);

}  // namespace zn::codeplug_tool
