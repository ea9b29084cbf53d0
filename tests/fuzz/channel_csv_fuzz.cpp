// The channel CSV on any bytes: the RFC 4180 reader and the import into a 5-mode VHF codeplug.
// A record written again field by field reads back the same; an accepted import encodes, and its
// export imports again without a fault and without a change.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "codeplug/codeplug_codec.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/raw_image.h"
#include "tests/fuzz/fuzz_fail.h"
#include "tools/codeplug/channel_csv.h"
#include "tools/codeplug/csv_table.h"

using namespace zn::codeplug;
using namespace zn::codeplug_tool;

namespace {

CodeplugImage Base() {
  CodeplugImage image;
  if (BuildDefaultCodeplug(image, "V67QRN5SC6_W", 6, "776ABCD123") != 0) zn::fuzz::Fail(10);
  image.personality.defined_modes = image.personality.decoded_modes = 5;
  for (int m = 2; m <= 5; ++m) {
    image.personality.mode(m) = image.personality.mode(1);
    image.radio_wide.aux(m) = image.radio_wide.aux(1);
  }
  BlankRawImage(image.raw);
  if (EncodeCodeplug(image) != 0) zn::fuzz::Fail(10);
  return image;
}

void CheckRecordsReadBack(const CsvParse& parse) {
  for (const CsvRecord& record : parse.records) {
    std::string line;
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
      line += (i == 0 ? "" : ",") + CsvField(record.fields[i]);
    }
    const CsvParse again = ParseCsv(line + "\r\n");
    // A record of one empty field is a blank line, which the reader passes over.
    if (line.empty()) continue;
    if (again.fault || again.records.size() != 1) zn::fuzz::Fail(11);
    if (again.records[0].fields != record.fields) zn::fuzz::Fail(12);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckRecordsReadBack(ParseCsv(text));

  static const CodeplugImage base = Base();
  CodeplugImage image = base;
  if (!ImportChannelCsv(text, image).faults.empty()) return 0;
  if (EncodeImported(image) != 0) zn::fuzz::Fail(13);
  CodeplugImage again = image;
  if (!ImportChannelCsv(ExportChannelCsv(image), again).faults.empty()) zn::fuzz::Fail(14);
  if (!(again.personality == image.personality)) zn::fuzz::Fail(15);
  return 0;
}
