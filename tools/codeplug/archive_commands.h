// zn410-codeplug archive list, save, get, check and rebuild: the archive's own operations
// (archive/) on a folder named on the command line. Exit status 0 done (check: clean), 1 refused,
// failed or (check) with findings, with the reason on standard error.
#pragma once

#include <optional>
#include <string>

namespace zn::codeplug_tool {

// The records as a table, or with `csv` as comma-separated values with a header line.
int ListArchiveCommand(const std::string& folder, bool csv);
// Saves the codeplug of an image file; without `customer` a radio already archived keeps its
// customer, a new one gets none.
int SaveArchiveCommand(const std::string& folder, const std::string& image_file,
                       const std::optional<std::string>& customer);
// Writes the archived image of a serial number whole to `output`.
int GetArchiveCommand(const std::string& folder, const std::string& serial,
                      const std::string& output);
// One line a finding on standard output, and a summary line on standard error.
int CheckArchiveCommand(const std::string& folder);
// A new index from the data files; one line for each file left out.
int RebuildArchiveCommand(const std::string& folder);

// Why a customer name or ID cannot go into the index (empty when it can): at most 15 characters,
// each a printable ASCII character, as the save screen's field takes them.
std::string CustomerRefusal(const std::string& customer);

}  // namespace zn::codeplug_tool
