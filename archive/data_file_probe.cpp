/*
 * Takes one data file through a chain of tests: its name, the kind of entry, the read, the exact
 * length and the decode. The first test that fails adds one finding and returns, so each later
 * step can rely on the earlier ones. Only a file that passes them all gets an image, and the
 * findings beside it are then what the decode reported.
 */
#include "archive/data_file_probe.h"

#include <algorithm>
#include <string>

#include "archive/archive_folder.h"
#include "archive/archive_names.h"
#include "codeplug/codeplug_codec.h"
#include "codeplug/decode_text.h"
#include "codeplug/raw_image.h"
#include "platform/file_error.h"
#include "platform/folder_query.h"
#include "platform/whole_file.h"

namespace zn::archive {
namespace {

// ProbeDataFile has already dealt with kNone and kRegularFile, so the default stands only for the
// kinds left over.
std::string_view WhatItIs(platform::EntryKind kind) {
  switch (kind) {
    case platform::EntryKind::kLink:
      return "a symbolic link";
    case platform::EntryKind::kFolder:
      return "a folder";
    case platform::EntryKind::kPipe:
      return "a pipe";
    case platform::EntryKind::kSocket:
      return "a socket";
    default:
      return "a device";
  }
}

// Meant for a length already found wrong: anything below kSavedImageSize is called truncated and
// all else longer, with no text for a length that fits.
std::string SizeText(std::uint64_t size) {
  const std::string image = " bytes, not " + std::to_string(kSavedImageSize);
  if (size < kSavedImageSize) return std::to_string(size) + image + ": truncated";
  return std::to_string(size) + image + ": longer than a codeplug image";
}

// The findings a decode informs of, but a tone of 1000 Hz or more, which is a setting and no
// damage.
void AddDecodeFindings(const codeplug::DecodeResult& result, const std::string& entry,
                       std::vector<ArchiveFinding>& findings) {
  for (const codeplug::DecodeFinding& finding : result.findings) {
    if (finding.kind == codeplug::DecodeFinding::Kind::kReceiveToneTooHigh ||
        finding.kind == codeplug::DecodeFinding::Kind::kTransmitToneTooHigh) {
      continue;
    }
    findings.push_back({FindingKind::kDataFileDamaged, entry, codeplug::FindingText(finding)});
  }
}

}  // namespace

DataFileProbe ProbeDataFile(std::string_view folder_text, std::string_view name,
                            const FileFaults* faults) {
  DataFileProbe probe;
  const auto path = DataFilePath(folder_text, name);
  // A refused name has no path to take an entry from, so the finding then carries the name as it
  // was passed in.
  const std::string entry = path ? path->filename().string() : std::string(name);
  const auto add = [&](FindingKind kind, std::string text) {
    probe.findings.push_back({kind, entry, std::move(text)});
  };
  if (!path) {
    add(FindingKind::kDataFileMissing, "not a data-file name");
    return probe;
  }
  // The kind is asked before the file is opened, so a folder or a pipe is reported as what it is
  // and not as a failed read.
  const platform::EntryKind kind = platform::KindOfEntry(*path);
  if (kind == platform::EntryKind::kNone) {
    add(FindingKind::kDataFileMissing, "missing");
    return probe;
  }
  if (kind != platform::EntryKind::kRegularFile) {
    add(FindingKind::kDataFileNotRegular,
        std::string(WhatItIs(kind)) + ", not a regular file of the folder");
    return probe;
  }
  // Opened as the folder's own file, never through a link put under its name meanwhile.
  const platform::FileContent file =
      platform::ReadWholeFile(*path, kSavedImageSize, faults, platform::Links::kRefuse);
  // Tested before the length, so a failed read is reported with its reason and not as a wrong
  // size.
  if (file.error != 0) {
    add(FindingKind::kDataFileUnreadable, "cannot be read: " + platform::ErrorText(file.error));
    return probe;
  }
  // The copy below has no bounds check of its own and relies on this test: past it, the file holds
  // exactly kSavedImageSize bytes.
  if (file.too_long || file.size != kSavedImageSize) {
    add(FindingKind::kDataFileWrongSize, SizeText(file.size));
    return probe;
  }
  codeplug::CodeplugImage image;
  // The buffer is blanked first, so any raw bytes beyond the saved image have a defined content
  // when the decode runs.
  codeplug::BlankRawImage(image.raw);
  std::copy(file.bytes.begin(), file.bytes.end(), image.raw.begin());
  const codeplug::DecodeResult result = codeplug::DecodeCodeplug(image);
  if (result.code != 0) {
    add(FindingKind::kDataFileNotDecoded,
        "does not decode: result " + codeplug::ResultText(result.code));
    return probe;
  }
  AddDecodeFindings(result, entry, probe.findings);
  // The image is set only here, so every earlier return leaves it empty and a caller can take its
  // presence as proof of a successful decode.
  probe.image = std::move(image);
  return probe;
}

}  // namespace zn::archive
