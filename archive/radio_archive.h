// One radio into and out of an archive folder without a screen, for the command line: the
// folder's listing, a save (the data file written whole, the previous version kept, the radio
// recorded, all under the index lock) and a get (the data file of a serial number, checked to be
// a whole image that decodes). A `refusal` says why nothing was done; it is empty otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_faults.h"
#include "archive/archive_index.h"
#include "archive/index_entry.h"
#include "codeplug/codeplug_image.h"

namespace zn::archive {

struct ArchiveListing {
  std::string refusal;                     // the folder or its index cannot be read
  std::vector<ArchiveIndexEntry> entries;  // in the index's order
};

// Every record of the folder's index.
ArchiveListing ListArchive(std::string_view folder_text, const FileFaults* faults = nullptr);

// The customer the index holds for a radio, or nothing when it lists no such radio.
std::optional<std::string> ArchivedCustomer(std::string_view folder_text, std::string_view serial,
                                            const FileFaults* faults = nullptr);

struct ArchiveSave {
  std::string refusal;  // the codeplug, the folder, its index or its disk cannot take the save
  RecordOutcome outcome = RecordOutcome::kFailed;
  std::string file_name;           // the data file the index names for the radio
  int file_error = 0;              // errno: the data file was not written, the index is unchanged
  bool previous_not_kept = false;  // ... because the previous version could not be kept
  int index_error = 0;             // errno: the data file was written, its record was not
};

// Saves the codeplug as the save screen does: encoded from its decoded records and recorded
// under its serial and model number with `date` ("MM-DD-YYYY") and `customer`. The data file is
// written first, while the index is held alone, so that no record names a file that is not
// whole. A folder without an index is refused; no index is made here.
ArchiveSave SaveToArchiveFolder(std::string_view folder_text, codeplug::CodeplugImage& image,
                                std::string_view date, std::string_view customer,
                                const FileFaults* faults = nullptr);

struct ArchiveGet {
  std::string refusal;              // the folder or its index cannot be read, the radio is not
                                    // listed, or its file gives no whole image that decodes
  std::string file_name;            // the radio's data file, when the index lists it
  std::vector<std::uint8_t> image;  // the data file's 2,560 bytes, when nothing was refused
  std::vector<std::string> notes;   // what the decode informs of (checksums, markers)
};

// The data file the index names for `serial`, as the get screen takes it: refused unless it is
// a regular file of the folder holding exactly an image that decodes.
ArchiveGet GetFromArchiveFolder(std::string_view folder_text, std::string_view serial,
                                const FileFaults* faults = nullptr);

}  // namespace zn::archive
