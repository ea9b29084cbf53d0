/*
 * Runs the archive operations for the command line and turns their results into text and an exit
 * status. Each command calls one main archive function, which reports a problem in a refusal
 * string; a refusal ends the command through Fail before any result is printed. Results go to
 * standard output, while notes and the check summary go to standard error, so the output can be
 * piped on. The small helpers at the top shape index records, whose fields may carry trailing
 * blanks, into table or CSV lines.
 */
#include "tools/codeplug/archive_commands.h"

#include <algorithm>
#include <iostream>
#include <span>
#include <vector>

#include "archive/archive_check.h"
#include "archive/archive_folder.h"
#include "archive/index_entry.h"
#include "archive/index_rebuild.h"
#include "archive/radio_archive.h"
#include "platform/clock.h"
#include "platform/file_error.h"
#include "platform/whole_file.h"
#include "tools/codeplug/counted.h"
#include "tools/codeplug/csv_table.h"
#include "tools/codeplug/image_file.h"
#include "tools/codeplug/tool_exit.h"

namespace zn::codeplug_tool {
namespace {

std::string TrimRight(std::string text) {
  // For a text that is empty or all blanks the search gives npos, and npos + 1 wraps to 0, so the
  // whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Prefers the path the archive finds for the name. When it finds none, the path is built from the
// disk form of the name, so that a message about a failed write can still name a file.
std::filesystem::path InFolder(const std::string& folder, const std::string& name) {
  return archive::DataFilePath(folder, name)
      .value_or(archive::FolderPath(folder) / archive::DiskName(name));
}

// The order here must match the headings of both PrintTable and PrintCsv, which take the fields
// one after another.
std::vector<std::string> Fields(const archive::ArchiveIndexEntry& e) {
  return {e.serial, e.model, e.date, e.customer, e.file_name};
}

void PrintTable(const std::vector<archive::ArchiveIndexEntry>& entries) {
  constexpr const char* kHeading =
      "SERIAL      MODEL             DATE        CUSTOMER         FILE";
  std::cout << kHeading << "\n";
  for (const archive::ArchiveIndexEntry& e : entries) {
    std::string line;
    // No padding is added here: the columns line up only if the fields already have their full
    // width. A customer of 15 characters and the two blanks make the 17 columns the heading
    // allows.
    for (const std::string& field : Fields(e)) line += field + "  ";
    std::cout << TrimRight(line) << "\n";
  }
}

void PrintCsv(const std::vector<archive::ArchiveIndexEntry>& entries) {
  std::cout << "Serial,Model,Date,Customer,File\r\n";
  for (const archive::ArchiveIndexEntry& e : entries) {
    std::string line;
    for (const std::string& field : Fields(e)) {
      line += (line.empty() ? "" : ",") + CsvField(TrimRight(field));
    }
    std::cout << line << "\r\n";
  }
}

std::string Today() {
  return archive::ListDateOf(platform::SystemClock().LocalTime());
}

}  // namespace

std::string CustomerRefusal(const std::string& customer) {
  if (customer.size() > archive::kCustomerLength) {
    return "--customer takes at most " + std::to_string(archive::kCustomerLength) + " characters";
  }
  // An empty name passes, since all_of holds for an empty range. The casts give bytes from 0x80 up
  // their positive value, so they are refused whether or not char is signed.
  const bool printable = std::all_of(customer.begin(), customer.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) <= 0x7E;
  });
  return printable ? "" : "--customer takes printable ASCII characters only";
}

int ListArchiveCommand(const std::string& folder, bool csv) {
  const archive::ArchiveListing listing = archive::ListArchive(folder);
  if (!listing.refusal.empty()) return Fail(listing.refusal);
  if (csv) {
    PrintCsv(listing.entries);
  } else {
    PrintTable(listing.entries);
  }
  return 0;
}

int SaveArchiveCommand(const std::string& folder, const std::string& image_file,
                       const std::optional<std::string>& customer) {
  codeplug::CodeplugImage image;
  std::string error;
  if (!LoadCodeplugFile(image_file, image, error)) return Fail(error);
  const std::string serial = image.personality.serial_number;
  // A customer given on the command line wins even when it is empty, which is how a kept name can
  // be removed; the archive is asked only when the option is absent.
  const std::string kept =
      customer ? *customer : archive::ArchivedCustomer(folder, serial).value_or("");
  const archive::ArchiveSave save = archive::SaveToArchiveFolder(folder, image, Today(), kept);
  if (!save.refusal.empty()) return Fail(save.refusal);
  const std::string file = InFolder(folder, save.file_name).string();
  // The two errors leave different states, so they are told apart: after a file error the archive
  // is unchanged, while after an index error the image is in the folder without its record.
  if (save.file_error != 0) {
    return Fail("cannot write " + file + ": " + platform::ErrorText(save.file_error) +
                (save.previous_not_kept ? " (keeping the previous version)" : "") +
                "; the archive is as it was");
  }
  if (save.index_error != 0) {
    return Fail(file +
                " was written, but its record was not: " + platform::ErrorText(save.index_error));
  }
  std::cout << "Saved " << TrimRight(image.personality.model_number) << " serial "
            << TrimRight(serial) << " as " << file << " ("
            << (save.outcome == archive::RecordOutcome::kUpdated ? "record updated, the image "
                                                                   "before kept"
                                                                 : "record added")
            << ")\n";
  return 0;
}

int GetArchiveCommand(const std::string& folder, const std::string& serial,
                      const std::string& output) {
  const archive::ArchiveGet get = archive::GetFromArchiveFolder(folder, serial);
  if (!get.refusal.empty()) return Fail(get.refusal);
  // Notes do not stop the command: the image is still written and the status can still be 0.
  for (const std::string& note : get.notes) std::cerr << "zn410-codeplug: " << note << "\n";
  // ReplaceFile gives 0 on success and otherwise an error number, so the branch is taken only on
  // failure.
  if (const int failure = platform::ReplaceFile(output, get.image, nullptr, 0644)) {
    return Fail("cannot write " + output + ": " + platform::ErrorText(failure));
  }
  std::cout << "Wrote " << output << ": serial " << serial << " from "
            << InFolder(folder, get.file_name).string() << "\n";
  return 0;
}

int CheckArchiveCommand(const std::string& folder) {
  const archive::ArchiveCheck check = archive::CheckArchive(folder);
  if (!check.refusal.empty()) return Fail(check.refusal);
  for (const archive::ArchiveFinding& f : check.findings) {
    std::cout << (check.folder / f.name).string() << ": " << f.text << "\n";
  }
  // The findings are the output, one a line; the count goes beside them.
  std::cerr << check.folder.string() << ": "
            << Counted(static_cast<std::size_t>(check.records), "record") << ", "
            << Counted(static_cast<std::size_t>(check.data_files), "data file") << ", "
            << (check.findings.empty() ? std::string("no findings")
                                       : Counted(check.findings.size(), "finding"))
            << "\n";
  // Findings make the exit status a failure even though the check itself ran to its end, so a
  // script can test for them.
  return check.findings.empty() ? 0 : kExitFailed;
}

int RebuildArchiveCommand(const std::string& folder) {
  const archive::IndexRebuild rebuild = archive::RebuildIndex(folder);
  if (!rebuild.refusal.empty()) return Fail(rebuild.refusal);
  const std::filesystem::path base = archive::FolderPath(folder);
  // Files left out are reported but do not change the exit status, unlike the findings of the
  // check command.
  for (const archive::ArchiveFinding& f : rebuild.left_out) {
    std::cout << (base / f.name).string() << ": not indexed: " << f.text << "\n";
  }
  std::cout << "Rebuilt " << rebuild.index.string() << ": "
            << Counted(rebuild.records.size(), "record") << " (" << rebuild.kept
            << " with the date and customer of the old index)";
  // The old index is named only when there is a path for it.
  if (!rebuild.old_index.empty())
    std::cout << "; the old index kept as " << rebuild.old_index.string();
  std::cout << "\n";
  return 0;
}

}  // namespace zn::codeplug_tool
