/*
 * Describes the fields for tying a mode to a scan list and editing the members of that list. Most
 * of it rests on SlavedList, which works out the list of the mode shown from that mode's scan flag
 * and pointer; the fill, access and check functions ask it anew each time, so no copy can go
 * stale. The mode shown is kept in the context and changed by CheckMode, while CheckList and
 * CheckMember write to the codeplug.
 */
#include "editor/scan_list_fields.h"

#include <algorithm>
#include <array>
#include <optional>

#include "codeplug/number_text.h"

namespace zn::editor {
namespace {

using Ctx = ScanListContext;
using codeplug::FormatText;

constexpr std::uint8_t kSelMode = 1;
// Each label width goes with its value: 18 plus a two-character mode number and 14 plus the six
// characters of "Op Sel" both come to 20, so the two forms end in the same column.
constexpr int kSelModeLabel = 18;
constexpr int kOpSelectLabel = 14;
constexpr std::string_view kOpSelectText = "Op Sel";

shell::FieldDescriptor Look(std::string_view label, int pad, int column, int row, int access,
                            shell::Prompt prompt) {
  return {
      .label = shell::PadLabel(label, static_cast<std::size_t>(pad)),
      .column = column,
      .row = row,
      .access = access,
      .upper_case = true,
      .typing = true,
      .layout = shell::kValueAfterLabel,
      .prompt = prompt,
      .help_topic = shell::topic::kScanList,
  };
}

std::string Two(int v) {
  return FormatText("%2d", v);
}

bool IsSlaved(const Ctx& c) {
  return SlavedList(c.image, c.mode) != 0;
}

bool SelModePriority(const Ctx& c) {
  return c.image.radio_wide.priority_mode == kSelMode;
}

// The mode must be slaved to a list: SlavedList gives 0 otherwise, and the index would wrap far
// past the table. Test IsSlaved first, as CheckMember does.
codeplug::ScanList& ListOf(Ctx& c) {
  return c.image.radio_wide.scan_lists[static_cast<std::size_t>(SlavedList(c.image, c.mode) - 1)];
}

// A blank text stands for 0; otherwise a whole number from 0 to `top`.
std::optional<int> NumberUpTo(std::string_view text, int top) {
  const std::string_view trimmed = codeplug::TrimBlanks(text);
  if (trimmed.empty()) return 0;
  const std::optional<long> v = codeplug::ReadWholeNumber(trimmed);
  if (!v || *v < 0 || *v > top) return std::nullopt;
  return static_cast<int>(*v);
}

std::string ModeValue(const Ctx& c) {
  return Two(c.mode);
}
std::string ListValue(const Ctx& c) {
  return Two(SlavedList(c.image, c.mode));
}
std::string SelectedValue(const Ctx& c) {
  return IsSlaved(c) ? Two(c.mode) : "  ";
}
std::string PriorityLabel(const Ctx& c) {
  return shell::PadLabel("PRIORITY", SelModePriority(c) ? kSelModeLabel : kOpSelectLabel);
}
std::string PriorityValue(const Ctx& c) {
  const std::string shown = SelModePriority(c) ? Two(c.mode) : std::string(kOpSelectText);
  // The blanks are as wide as the text they replace, 2 or 6, so the field keeps its width when the
  // mode has no list.
  return IsSlaved(c) ? shown : std::string(shown.size(), ' ');
}
std::string BlankListsValue(const Ctx& c) {
  return Two(BlankListCount(c.image.radio_wide));
}
std::string FirstBlankValue(const Ctx& c) {
  return Two(FirstBlankList(c.image.radio_wide));
}

// A fill function receives only the context, so the field number is a template argument and each
// member field has a function of its own.
template <int Field>
std::string MemberValue(const Ctx& c) {
  const int list = SlavedList(c.image, c.mode);
  if (list == 0) return "  ";
  // Members are stored as mode numbers counted from 1, with 0 for an empty entry, unlike
  // scan_pointer, which counts from 0.
  const int member = c.image.radio_wide.scan_lists[static_cast<std::size_t>(list - 1)]
                                                  [static_cast<std::size_t>(Field - kFirstMember)];
  return member == 0 ? "  " : Two(member);
}
// Without a list there is nowhere to store a member, so the fields are only shown; CheckMember
// refuses in the same case.
int MemberAccess(const Ctx& c) {
  return IsSlaved(c) ? shell::kFieldEditable : shell::kFieldShown;
}

// GOTO MODE: two blanks stay on the mode shown.
shell::Checked CheckMode(Ctx& c, std::string_view text) {
  const std::optional<int> mode = NumberUpTo(text, c.mode_count);
  if (!mode) return shell::Refused();
  // Only the context changes here; going to another mode writes nothing to the codeplug.
  if (*mode != 0) c.mode = *mode;
  return shell::Moved(kListNumber);
}

// 0 takes the mode out of scanning and keeps its pointer; n slaves it to list n.
shell::Checked CheckList(Ctx& c, std::string_view text) {
  const std::optional<int> list = NumberUpTo(text, codeplug::kEditableScanLists);
  if (!list) return shell::Refused();
  if (*list == 0) {
    // Only the flag is cleared. SlavedList tests it before the pointer, so the kept pointer has no
    // effect until a list is entered again.
    c.image.personality.mode(c.mode).op_select_scan = 0;
  } else {
    // Lists are entered from 1 and stored from 0: list 3 is kept as pointer 2, and SlavedList adds
    // the 1 back.
    c.image.radio_wide.aux(c.mode).scan_pointer = static_cast<std::uint16_t>(*list - 1);
    c.image.personality.mode(c.mode).op_select_scan = 1;
  }
  // A new list also changes the selected mode, the priority and the members, so one accepted text
  // would not be enough.
  return shell::Refilled();
}

// Any mode there is may be entered, in as many entries and lists as wanted; 0 empties one.
template <int Field>
shell::Checked CheckMember(Ctx& c, std::string_view text) {
  const std::optional<int> mode = NumberUpTo(text, c.mode_count);
  if (!mode || !IsSlaved(c)) return shell::Refused();
  ListOf(c)[static_cast<std::size_t>(Field - kFirstMember)] = static_cast<std::uint16_t>(*mode);
  // The first member entered makes a blank list used, and clearing the last makes it blank again,
  // so the two blank-list fields can change too.
  return shell::Refilled();
}

template <int Field>
ScanListRow MemberRow() {
  // The field kFirstMember becomes MEMBER 1 on row 7, the next one MEMBER 2 on row 8, and so on.
  const int row = 7 + Field - kFirstMember;
  const std::string label = "MEMBER " + std::to_string(Field - kFirstMember + 1);
  return {.id = Field,
          .look = Look(label, 16, 57, row, shell::kFieldEditable, shell::prompt::kClear),
          .fill = MemberValue<Field>,
          .access = MemberAccess,
          .check = CheckMember<Field>};
}

// The member rows are written out one by one because a template argument must be a constant.
// Another member needs a row here as well as a larger kScanListFieldCount.
const std::array<ScanListRow, kScanListFieldCount>& Table() {
  static const std::array<ScanListRow, kScanListFieldCount> table = {{
      {.id = kScanMode,
       .look = Look("MODE", 20, 3, 4, shell::kFieldShown, shell::prompt::kEnterValue),
       .fill = ModeValue,
       .check = CheckMode,
       .check_unchanged = true},
      {.id = kListNumber,
       .look = Look("LIST # (0=Disable)", 20, 3, 5, shell::kFieldEditable,
                    shell::prompt::kSelectFunctionKey),
       .fill = ListValue,
       .check = CheckList},
      {.id = kSelectedMode,
       .look = Look("SELECTED MODE", 18, 55, 4, shell::kFieldShown, shell::prompt::kClear),
       .fill = SelectedValue},
      {.id = kPriority,
       .look = Look("PRIORITY", kOpSelectLabel, 55, 5, shell::kFieldShown, shell::prompt::kClear),
       .fill = PriorityValue,
       .label = PriorityLabel},
      {.id = kBlankLists,
       .look = Look("# of Blank Lists", 18, 30, 5, shell::kFieldShown, shell::prompt::kClear),
       .fill = BlankListsValue},
      {.id = kFirstBlankList,
       .look = Look("First Blank List", 18, 30, 6, shell::kFieldShown, shell::prompt::kClear),
       .fill = FirstBlankValue},
      MemberRow<7>(),
      MemberRow<8>(),
      MemberRow<9>(),
      MemberRow<10>(),
      MemberRow<11>(),
      MemberRow<12>(),
      MemberRow<13>(),
      MemberRow<14>(),
  }};
  return table;
}

bool IsEmpty(const codeplug::ScanList& list) {
  return std::all_of(list.begin(), list.end(), [](std::uint16_t m) { return m == 0; });
}

}  // namespace

std::span<const ScanListRow> ScanListFieldTable() {
  return Table();
}

// Returns the list number counted from 1, or 0 when the mode scans no list; callers subtract 1
// before indexing scan_lists.
int SlavedList(const codeplug::CodeplugImage& image, int mode) {
  if (image.personality.mode(mode).op_select_scan == 0) return 0;
  // A pointer beyond the table (an image made elsewhere) is shown as no list, never read past it.
  const int list = image.radio_wide.aux(mode).scan_pointer + 1;
  // The bound is the size of the whole table, not kEditableScanLists, the limit for a number
  // entered in CheckList.
  return list <= codeplug::kScanListCount ? list : 0;
}

// Only the editable lists are counted, the same range that FirstBlankList searches, so the two
// fields agree: a count of 0 goes with a first blank list of 0.
int BlankListCount(const codeplug::RadioWideRecord& r) {
  const auto lists = std::span(r.scan_lists).first(codeplug::kEditableScanLists);
  return static_cast<int>(std::count_if(lists.begin(), lists.end(), IsEmpty));
}

// With lists 1 and 2 in use and list 3 empty the result is 3, a number that can be entered in the
// LIST field as it stands.
int FirstBlankList(const codeplug::RadioWideRecord& r) {
  for (int list = 1; list <= codeplug::kEditableScanLists; ++list) {
    if (IsEmpty(r.scan_lists[static_cast<std::size_t>(list - 1)])) return list;
  }
  return 0;
}

}  // namespace zn::editor
