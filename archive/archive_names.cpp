#include "archive/archive_names.h"

#include <algorithm>

#include "codeplug/number_text.h"
#include "codeplug/serial_number.h"

namespace zn::archive {
namespace {

constexpr std::size_t kBaseLength = 8;
constexpr std::size_t kDotPosition = 8;

bool IsNameCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x20 && u <= 0x7E && c != '/' && c != '\\';
}

}  // namespace

std::string Fit(std::string_view text, std::size_t width) {
  std::string fitted(text.substr(0, std::min(text.size(), width)));
  fitted.resize(width, ' ');
  return fitted;
}

std::string PadSerial(std::string_view serial) {
  return codeplug::BlankFilledSerial(serial);
}

std::string DataFileName(std::string_view serial) {
  // The padding must come first: substr(7, 3) throws on a text shorter than seven characters.
  const std::string s = PadSerial(serial);
  return "A" + s.substr(0, 7) + "." + s.substr(7, 3);
}

std::string WithLetter(std::string_view name, char letter) {
  std::string renamed(name);
  if (!renamed.empty()) renamed[0] = letter;
  return renamed;
}

std::string PreviousVersionName(std::string_view name) {
  return WithLetter(name, 'B');
}

bool IsDataFileName(std::string_view name) {
  // The length is tested before index 0 and index 8 are read, so a short or empty name is refused
  // without reading past its end.
  if (name.size() != kDataFileNameLength) return false;
  if (name[0] != 'A' && name[0] != 'a') return false;
  if (name[kDotPosition] != '.') return false;
  return std::all_of(name.begin(), name.end(), IsNameCharacter);
}

std::string DiskName(std::string_view name) {
  if (name.size() != kDataFileNameLength || name[kDotPosition] != '.') return std::string(name);
  const std::string base(codeplug::TrimRight(name.substr(0, kBaseLength)));
  const std::string extension(codeplug::TrimRight(name.substr(kDotPosition + 1)));
  return extension.empty() ? base : base + "." + extension;
}

std::optional<std::string> DataFileNameOfEntry(std::string_view entry) {
  const std::size_t dot = entry.find('.');
  const std::string_view base = entry.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : entry.substr(dot + 1);
  constexpr std::size_t kExtensionLength = kDataFileNameLength - kDotPosition - 1;
  const auto plain = [](std::string_view part) {
    return part.find_first_of(" .") == std::string_view::npos;
  };
  if (base.empty() || base.size() > kBaseLength || extension.size() > kExtensionLength ||
      !plain(base) || !plain(extension)) {
    return std::nullopt;
  }
  std::string name = Fit(base, kBaseLength) + "." + Fit(extension, kExtensionLength);
  if (!IsDataFileName(name)) return std::nullopt;
  return name;
}

bool SameDataFileName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && UpperAscii(a) == UpperAscii(b);
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return upper;
}

}  // namespace zn::archive
