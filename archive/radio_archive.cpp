/*
 * Lists, saves and fetches archived radios without a screen, handing failures back as text or
 * errno values in the result. Each call opens its own index through OpenFolder, so nothing is
 * shared between calls. A save goes from encoding through the name, index and disk checks to
 * RecordRadio, which calls back to write the data file. A get goes from serial number to index
 * record, to file name, to the probed image.
 */
#include "archive/radio_archive.h"

#include <algorithm>
#include <cerrno>
#include <span>

#include "archive/archive_folder.h"
#include "archive/archive_names.h"
#include "archive/data_file_probe.h"
#include "archive/data_files.h"
#include "codeplug/codeplug_codec.h"
#include "codeplug/decode_text.h"
#include "codeplug/raw_image.h"
#include "platform/disk_space.h"
#include "platform/file_error.h"

namespace zn::archive {
namespace {

// What a save needs free: the image and a record, as the save screen asks.
constexpr std::uint64_t kSaveSpace = kSavedImageSize + 60;

// Opens the folder's index; the reason it cannot be used, or empty.
std::string OpenFolder(ArchiveIndex& index, std::string_view folder_text) {
  const ArchiveOpen open = index.OpenArchive(folder_text);
  const std::string folder = FolderPath(folder_text).string();
  switch (open.result) {
    // An index without records is usable too: a listing of it is empty and a save can add the
    // first radio.
    case kArchiveOpened:
    case kArchiveEmpty:
      return {};
    case kPathNotUsable:
      return "the folder " + folder + " does not exist";
    case kIndexInvalid:
      return open.full_path.string() + " is not a valid archive index";
    default:
      if (index.last_error() == ENOENT) {
        return folder + " holds no archive index (make one with: zn410-codeplug index " + folder +
               ")";
      }
      return "cannot read " + open.full_path.string() + ": " + open.message[1];
  }
}

// Unknown free space is no refusal; the write itself then shows whether there is room. With an
// image of 2,560 bytes the need is 2,620, so 2,619 free bytes are refused and 2,620 pass.
std::string DiskRefusal(std::string_view folder_text) {
  const auto free = platform::DiskFreeBytes(FolderPath(folder_text));
  if (!free || *free >= kSaveSpace) return {};
  return "Insufficient Disk Space: " + std::to_string(*free) + " bytes free in " +
         FolderPath(folder_text).string() + ", " + std::to_string(kSaveSpace) + " needed";
}

}  // namespace

ArchiveListing ListArchive(std::string_view folder_text, const FileFaults* faults) {
  ArchiveListing listing;
  ArchiveIndex index(faults);
  if (!(listing.refusal = OpenFolder(index, folder_text)).empty()) return listing;
  for (int start = 0; start <= index.last_record(); start += static_cast<int>(kPageSize)) {
    const IndexPage page = index.ReadIndexPage(start);
    // Within the range up to last_record() an empty page means a failed read. Entries of earlier
    // pages stay in the listing, so callers must look at the refusal before using them.
    if (page.empty()) {
      listing.refusal = "cannot read " + index.path().string() + ": " +
                        platform::ErrorText(index.last_error() ? index.last_error() : EIO);
      return listing;
    }
    listing.entries.insert(listing.entries.end(), page.begin(), page.end());
  }
  return listing;
}

// An unusable folder, an unlisted serial number and a failed read all give nothing; a listed radio
// with a blank customer still gives a string.
std::optional<std::string> ArchivedCustomer(std::string_view folder_text, std::string_view serial,
                                            const FileFaults* faults) {
  ArchiveIndex index(faults);
  if (!OpenFolder(index, folder_text).empty()) return std::nullopt;
  const SerialSearch found = index.FindSerial(PadSerial(serial));
  std::string customer;
  if (found.result != 0 || index.ReadIndexCustomer(found.record, customer) != 0) {
    return std::nullopt;
  }
  return customer;
}

ArchiveSave SaveToArchiveFolder(std::string_view folder_text, codeplug::CodeplugImage& image,
                                std::string_view date, std::string_view customer,
                                const FileFaults* faults) {
  ArchiveSave save;
  // Blanking first keeps old raw bytes out of the encoded image. The caller's raw image is
  // overwritten even when the save is refused later.
  codeplug::BlankRawImage(image.raw);
  if (const int code = codeplug::EncodeCodeplug(image); code != 0) {
    save.refusal = "the codeplug does not encode: result " + codeplug::ResultText(code);
    return save;
  }
  const ArchiveIndexEntry entry{PadSerial(image.personality.serial_number),
                                Fit(image.personality.model_number, kModelLength), "",
                                std::string(date), Fit(customer, kCustomerLength)};
  // Checked before the index is opened, so a serial number that cannot form a data-file name
  // leaves the folder untouched.
  if (!IsDataFileName(DataFileName(entry.serial))) {
    save.refusal = "the serial number \"" + entry.serial + "\" gives no data-file name";
    return save;
  }
  ArchiveIndex index(faults);
  if (!(save.refusal = OpenFolder(index, folder_text)).empty()) return save;
  if (!(save.refusal = DiskRefusal(folder_text)).empty()) return save;
  const std::span<const std::uint8_t> bytes(image.raw.data(), kSavedImageSize);
  // Records whether the callback ran, which tells a failure before the data file was written from
  // one after it.
  bool written_first = false;
  const RecordedRadio recorded = index.RecordRadio(entry, [&](const std::string& name) {
    written_first = true;
    save.file_name = name;
    const platform::KeptCommit written = WriteDataFileKept(folder_text, name, bytes, true, faults);
    save.previous_not_kept = written.not_kept;
    return written.error;
  });
  save.outcome = recorded.outcome;
  save.file_error = recorded.step_error;
  // A nonzero step_error is the data file's own failure and is already in file_error. What remains
  // is a failure of the index, either before the write (a refusal) or after it (index_error).
  if (recorded.outcome != RecordOutcome::kFailed || recorded.step_error != 0) return save;
  if (!written_first) {
    save.refusal = "cannot record the radio in " + index.path().string() + ": " +
                   (recorded.error != 0 ? platform::ErrorText(recorded.error)
                                        : std::string("the index is full or unreadable"));
  } else {
    // EIO stands in when no errno is known, so that index_error is not left at 0, which would read
    // as no error.
    save.index_error = recorded.error != 0 ? recorded.error : EIO;
  }
  return save;
}

ArchiveGet GetFromArchiveFolder(std::string_view folder_text, std::string_view serial,
                                const FileFaults* faults) {
  ArchiveGet get;
  ArchiveIndex index(faults);
  if (!(get.refusal = OpenFolder(index, folder_text)).empty()) return get;
  // The serial number is padded just as a save pads it, so that both look for the same text.
  const SerialSearch found = index.FindSerial(PadSerial(serial));
  if (found.result != 0) {
    get.refusal = "no radio " + std::string(serial) + " in " + index.path().string();
    return get;
  }
  // Set before the probe, so a refused get still tells which file was at fault.
  get.file_name = found.file_name;
  const DataFileProbe probe = ProbeDataFile(folder_text, found.file_name, faults);
  std::vector<std::string> lines;
  for (const ArchiveFinding& finding : probe.findings) {
    lines.push_back(finding.name + ": " + finding.text);
  }
  if (!probe.image) {  // a file that gives no image has one finding, which says why
    get.refusal = lines.empty() ? DiskName(found.file_name) + ": no image" : lines.front();
    return get;
  }
  get.notes = std::move(lines);
  const codeplug::RawImage& raw = probe.image->raw;
  // Takes the same leading kSavedImageSize bytes of the raw image that a save writes.
  get.image.assign(raw.begin(), raw.begin() + kSavedImageSize);
  return get;
}

}  // namespace zn::archive
