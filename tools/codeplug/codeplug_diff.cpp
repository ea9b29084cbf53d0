/*
 * Compares two codeplugs and returns the differences as text. SettingsDiff has both images turned
 * into setting groups and lets GroupDiff match the settings by name, while BytesDiff walks the raw
 * bytes without decoding. Both only build a string; printing is left to the caller, which can take
 * an empty one as no difference.
 */
#include "tools/codeplug/codeplug_diff.h"

#include <algorithm>
#include <map>

#include "codeplug/image_layout.h"
#include "codeplug/number_text.h"
#include "tools/codeplug/codeplug_settings.h"

namespace zn::codeplug_tool {
namespace {

constexpr const char* kAbsent = "(none)";

std::string Difference(const std::string& name, const std::string& a, const std::string& b) {
  return "  " + name + ": " + a + " -> " + b + "\n";
}

// The settings of one group in both codeplugs: those of A in their order, then those only B has.
std::string GroupDiff(const SettingGroup& a, const SettingGroup& b) {
  // Names must be unique within a group: a second entry would overwrite the first here. The map
  // points into b's settings, so no value is copied.
  std::map<std::string, const std::string*> b_values;
  for (const Setting& s : b.settings) b_values[s.name] = &s.value;
  std::string lines;
  for (const Setting& s : a.settings) {
    const auto found = b_values.find(s.name);
    if (found == b_values.end()) {
      lines += Difference(s.name, s.value, kAbsent);
    } else {
      if (*found->second != s.value) lines += Difference(s.name, s.value, *found->second);
      // What stays in the map after this loop are the settings only B has.
      b_values.erase(found);
    }
  }
  for (const Setting& s : b.settings) {
    if (b_values.count(s.name) != 0) lines += Difference(s.name, kAbsent, s.value);
  }
  // The title is added only when a setting below it differs.
  return lines.empty() ? lines : a.title + "\n" + lines;
}

}  // namespace

std::string SettingsDiff(const codeplug::CodeplugImage& a, const codeplug::CodeplugImage& b) {
  const std::vector<SettingGroup> a_groups = CodeplugSettings(a);
  const std::vector<SettingGroup> b_groups = CodeplugSettings(b);
  std::string text;
  // Both lists hold the same groups in the same order.
  for (std::size_t g = 0; g < std::min(a_groups.size(), b_groups.size()); ++g) {
    text += GroupDiff(a_groups[g], b_groups[g]);
  }
  return text;
}

std::string BytesDiff(const codeplug::RawImage& a, const codeplug::RawImage& b) {
  std::string text;
  for (std::size_t offset = 0; offset < codeplug::kImageSize; ++offset) {
    if (a[offset] == b[offset]) continue;
    text += codeplug::FormatText("0x%03zX (radio 0x%04X): %02X -> %02X\n", offset,
                                 codeplug::RadioAddressOfOffset(static_cast<int>(offset)),
                                 a[offset], b[offset]);
  }
  return text;
}

}  // namespace zn::codeplug_tool
