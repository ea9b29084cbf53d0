// The fields of the MODE SLAVED SCAN LIST screen: the mode shown, the list it is slaved to, the
// blank lists left, and the eight members of that list.
#pragma once

#include <span>
#include <string>

#include "codeplug/codeplug_image.h"
#include "shell/field_screen.h"

namespace zn::editor {

enum ScanListField : int {
  kScanMode = 1,
  kListNumber = 2,
  kSelectedMode = 3,
  kPriority = 4,
  kBlankLists = 5,
  kFirstBlankList = 6,
  kFirstMember = 7,
  kLastMember = 14,
};
inline constexpr int kScanListFieldCount = 14;

// What the screen works on: the mode shown (from 1) and the modes there are.
struct ScanListContext {
  codeplug::CodeplugImage& image;
  int mode = 1;
  int mode_count = 1;
};
using ScanListRow = shell::FieldRow<ScanListContext>;

std::span<const ScanListRow> ScanListFieldTable();

// The list (1 to 34) mode m is slaved to, or 0 when its scan flag is clear.
int SlavedList(const codeplug::CodeplugImage& image, int mode);
// Lists 1 to 32 with no member, and the first of them (0 when none); 33 and 34 never count.
int BlankListCount(const codeplug::RadioWideRecord& r);
int FirstBlankList(const codeplug::RadioWideRecord& r);

}  // namespace zn::editor
