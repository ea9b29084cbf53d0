/*
 * Runs the import in a fixed order: check the names, load and decode the base image, read the CSV,
 * apply it, encode, write, then decode the result again for the count. Each step returns on its
 * first failure, so nothing reaches the output before the CSV has been accepted and the image
 * encoded.
 */
#include "tools/codeplug/import_command.h"

#include <iostream>
#include <memory>

#include "codeplug/codeplug_codec.h"
#include "codeplug/number_text.h"
#include "platform/file_io.h"
#include "tools/codeplug/channel_csv.h"
#include "tools/codeplug/codeplug_text.h"
#include "tools/codeplug/counted.h"
#include "tools/codeplug/image_file.h"
#include "tools/codeplug/output_path.h"
#include "tools/codeplug/tool_exit.h"

namespace zn::codeplug_tool {
namespace {

// A channel file of every mode a codeplug can hold is a few kilobytes.
constexpr std::size_t kLargestCsvBytes = 1 << 20;

// The usage faults: names missing, an output that is an input or cannot take an image.
int CheckNames(const std::string& csv, const std::string& into, const std::string& output) {
  // The output is tested for being empty first, so the later checks have a real name to work on.
  if (into.empty() || output.empty()) return Fail("import needs --into and -o", kExitUsage);
  if (const auto refusal = OutputRefusal(output, OutputKind::kImage)) {
    return Fail(*refusal, kExitUsage);
  }
  // Both inputs are compared, so the base image cannot be updated in place.
  if (SameFile(output, into) || SameFile(output, csv)) {
    return Fail("will not write over an input file: give a new name to -o", kExitUsage);
  }
  return 0;
}

}  // namespace

// Decodes a copy, so the caller's raw image is untouched. A count of 0 is a valid answer, which is
// why failure is -1.
int WrittenModeCount(const codeplug::RawImage& raw) {
  const auto image = std::make_unique<codeplug::CodeplugImage>();
  image->raw = raw;
  if (codeplug::DecodeCodeplug(*image).code != 0) return -1;
  return image->personality.decoded_modes;
}

int ImportChannelFile(const std::string& csv_path, const std::string& into,
                      const std::string& output) {
  // A nonzero result is the exit status itself and is passed on as it is.
  if (const int usage = CheckNames(csv_path, into, output)) return usage;
  codeplug::CodeplugImage image;
  std::string error;
  if (!LoadCodeplugFile(into, image, error)) return Fail(error);
  // One byte more than the limit is asked for, so a file of exactly 1048576 bytes passes while a
  // longer one shows itself by the extra byte.
  const platform::ReadResult csv = platform::FileIo().ReadPrefix(csv_path, kLargestCsvBytes + 1);
  if (csv.error != 0) {
    return Fail("cannot read " + csv_path + ": " + platform::ErrorText(csv.error));
  }
  if (csv.bytes.size() > kLargestCsvBytes)
    return Fail(csv_path + " is too large for a channel file");
  const ChannelImport result =
      ImportChannelCsv({reinterpret_cast<const char*>(csv.bytes.data()), csv.bytes.size()}, image);
  // All faults are printed before giving up, so a user can mend the CSV in one go; a single fault
  // is enough to stop the write.
  for (const std::string& fault : result.faults) std::cerr << csv_path << ": " << fault << "\n";
  if (!result.faults.empty()) {
    return Fail(Counted(result.faults.size(), "fault") + ": " + output + " not written");
  }
  for (const std::string& remark : result.remarks) {
    std::cerr << csv_path << ": note: " << remark << "\n";
  }
  // The import changes the decoded image, but the file is written from image.raw, so the encode
  // has to come between the two.
  const int encoded = EncodeImported(image);
  if (encoded != 0) return Fail("cannot encode the codeplug: result " + ResultText(encoded));
  if (const int written = WriteOutput(output, {image.raw.data(), codeplug::kImageSize})) {
    return written;
  }
  // Notes wait until the write has succeeded and go to standard output, while remarks went to
  // standard error before it.
  for (const std::string& note : result.notes) std::cout << note << "\n";
  // The count comes from the encoded bytes, not from the import's own tally. A failure here is
  // reported with the new file already in place.
  const int modes = WrittenModeCount(image.raw);
  if (modes < 0) return Fail(output + " was written but does not decode");
  std::cout << "Wrote " << output << ": " << Counted(static_cast<std::size_t>(modes), "mode")
            << "\n";
  return 0;
}

}  // namespace zn::codeplug_tool
