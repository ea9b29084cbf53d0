/*
 * Builds the codeplug images, index entries and plain files that archive tests start from, and
 * reads results back as bytes. SampleCodeplug is the root: SampleImage cuts the saved bytes out of
 * it, and MarkedImage chooses the serial number it is built with. MarkOf goes the other way by
 * building the image again and comparing, so the same serial must give the same bytes on every
 * call.
 */
#include "archive/archive_test_files.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "archive/archive_names.h"
#include "codeplug/codeplug_codec.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/image_layout.h"
#include "codeplug/raw_image.h"

namespace zn::testing {

Bytes ReadBytes(const std::filesystem::path& path) {
  // A file that cannot be opened comes back empty, just like a file of no bytes.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

codeplug::CodeplugImage SampleCodeplug(std::string_view serial, std::string_view model, int range) {
  codeplug::CodeplugImage image;
  if (codeplug::BuildDefaultCodeplug(image, model, range, serial) != 0) {
    throw std::runtime_error("no default codeplug for the sample model");
  }
  // Blanking has to come before encoding, which fills this same raw image.
  codeplug::BlankRawImage(image.raw);
  if (codeplug::EncodeCodeplug(image) != 0) throw std::runtime_error("sample does not encode");
  return image;
}

Bytes SampleImage(std::string_view serial) {
  const codeplug::CodeplugImage image = SampleCodeplug(serial);
  return Bytes(image.raw.begin(), image.raw.begin() + archive::kSavedImageSize);
}

Bytes MarkedImage(int mark) {
  char serial[16];
  // The remainder keeps the serial at ten characters, so marks are distinct from 0 to 999999;
  // 1000042 gives 776M000042, the same as 42.
  std::snprintf(serial, sizeof serial, "776M%06d", mark % 1000000);
  return SampleImage(serial);
}

int MarkOf(const Bytes& bytes) {
  constexpr std::size_t kMarkAt = codeplug::kSerialNumberOffset + 4;
  // The length is checked first so the digits can be cut out without reading past the end.
  if (bytes.size() != archive::kSavedImageSize) return -1;
  const std::string digits(bytes.begin() + kMarkAt, bytes.begin() + kMarkAt + 6);
  if (digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  const int mark = std::stoi(digits);
  // The digits alone prove little: one changed byte elsewhere in the image must also give -1.
  return MarkedImage(mark) == bytes ? mark : -1;
}

archive::ArchiveIndexEntry SampleEntry(std::string_view serial, std::string_view customer,
                                       std::string_view date) {
  archive::ArchiveIndexEntry e;
  e.serial = archive::PadSerial(serial);
  e.model = archive::Fit("V58QRN5PB4_W", archive::kModelLength);
  e.date = std::string(date);
  e.customer = archive::Fit(customer, archive::kCustomerLength);
  return e;
}

std::string NumberedSerial(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "776A%06d", n % 1000000);
  return text;
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, so sorting lets callers compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace zn::testing
