#include "codeplug/mode_operations.h"

#include <algorithm>
#include <functional>

namespace zn::codeplug {
namespace {

// The two counts of the personality record, changed together.
void AddToCounts(CodeplugImage& image, int delta) {
  image.personality.defined_modes += delta;
  image.personality.decoded_modes += delta;
}

// Every reference to a mode, as a mode number (0 names no mode), handed to `change`, which gives
// the new number. The HOME MODE is stored as the number minus 1 and changed as a number.
void ForEachReference(CodeplugImage& image, const std::function<int(int)>& change) {
  RadioWideRecord& r = image.radio_wide;
  r.home_mode = static_cast<std::uint16_t>(change(r.home_mode + 1) - 1);
  r.pulse_code.data_mode = static_cast<std::uint16_t>(change(r.pulse_code.data_mode));
  for (ScanList& list : r.scan_lists) {
    for (std::uint16_t& entry : list) {
      if (entry != 0) entry = static_cast<std::uint16_t>(change(entry));
    }
  }
}

// Entries equal to m leave the list; those after them move up and the list ends in zeros.
void RemoveFromScanLists(RadioWideRecord& r, int m) {
  for (ScanList& list : r.scan_lists) {
    const auto end = std::remove(list.begin(), list.end(), static_cast<std::uint16_t>(m));
    std::fill(end, list.end(), std::uint16_t{0});
  }
}

void ClearScanWords(ModeRecord& mode) {
  mode.scan_words.fill(0);
}

bool IsMode(const CodeplugImage& image, int m) {
  return m >= 1 && m <= ModeCount(image);
}

// A saved mode, record and aux together.
struct SavedMode {
  ModeRecord record;
  ModeAux aux;
};

SavedMode Save(const CodeplugImage& image, int m) {
  return {image.personality.mode(m), image.radio_wide.aux(m)};
}

void Place(CodeplugImage& image, int m, const SavedMode& saved) {
  image.personality.mode(m) = saved.record;
  image.radio_wide.aux(m) = saved.aux;
}

// A copy of `saved` at position p; beyond the last mode it is appended at the old count + 1.
int AddCopy(CodeplugImage& image, const SavedMode& saved, int p) {
  if (p > ModeCount(image)) {
    p = ModeCount(image) + 1;
    AddToCounts(image, 1);
  } else {
    InsertModeGap(image, p);
  }
  Place(image, p, saved);
  return p;
}

}  // namespace

int ModeCeiling(const CodeplugImage& image) {
  return std::min<int>(image.radio_wide.mode_limit, kMaxModes);
}

int ModeCount(const CodeplugImage& image) {
  return std::max(image.personality.decoded_modes, image.personality.defined_modes);
}

ModeResets DeleteMode(CodeplugImage& image, int m) {
  const int count = ModeCount(image);
  for (int j = m; j < count; ++j) {
    image.personality.mode(j) = image.personality.mode(j + 1);
    image.radio_wide.aux(j) = image.radio_wide.aux(j + 1);
  }
  AddToCounts(image, -1);
  ModeResets resets;
  resets.home_mode = image.radio_wide.home_mode + 1 == m;
  resets.data_mode = image.radio_wide.pulse_code.data_mode == m;
  RemoveFromScanLists(image.radio_wide, m);
  ForEachReference(image, [m, count](int n) {
    if (n == m) return 1;
    return n > m && n <= count ? n - 1 : n;
  });
  return resets;
}

void InsertModeGap(CodeplugImage& image, int a) {
  const int count = ModeCount(image);
  if (count >= kMaxModes) return;  // no room: the records hold 99 modes at most
  for (int i = count + 1; i > a; --i) {
    image.personality.mode(i) = image.personality.mode(i - 1);
    image.radio_wide.aux(i) = image.radio_wide.aux(i - 1);
  }
  AddToCounts(image, 1);
  // Only numbers that name a mode move: one beyond the last names none before or after.
  ForEachReference(image, [a, count](int n) { return n >= a && n <= count ? n + 1 : n; });
}

ModeOperationOutcome AddModes(CodeplugImage& image, int after, int copy_from, int count) {
  const int modes = ModeCount(image);
  if (modes < 1) return {ModeOperationResult::kNoModes, {}};
  if (count < 1) return {ModeOperationResult::kBadAddCount, {}};
  if (after < 0 || after > modes || !IsMode(image, copy_from)) {
    return {ModeOperationResult::kBadModeNumber, {}};
  }
  if (!AddFits(image, count)) return {ModeOperationResult::kLimitReached, {}};
  const int first = after + 1;
  for (int k = 1; k <= count; ++k) {
    // Each copy goes in front of the one before; a source at or after the insertion point has
    // moved up one place with every copy.
    const int source = first <= copy_from ? copy_from + k - 1 : copy_from;
    AddCopy(image, Save(image, source), first);
  }
  for (int m = first; m < first + count; ++m) ClearScanWords(image.personality.mode(m));
  return {};
}

ModeOperationOutcome CopyMode(CodeplugImage& image, int from, int to) {
  if (ModeCount(image) < 1) return {ModeOperationResult::kNoModes, {}};
  if (!IsMode(image, from) || !IsMode(image, to) || from == to) {
    return {ModeOperationResult::kBadModeNumber, {}};
  }
  Place(image, to, Save(image, from));
  ClearScanWords(image.personality.mode(to));
  return {};
}

ModeOperationOutcome RemoveMode(CodeplugImage& image, int m) {
  const int modes = ModeCount(image);
  if (modes < 1) return {ModeOperationResult::kNoModes, {}};
  if (!IsMode(image, m)) return {ModeOperationResult::kBadModeNumber, {}};
  if (modes == 1) return {ModeOperationResult::kOnlyMode, {}};
  return {ModeOperationResult::kDone, DeleteMode(image, m)};
}

ModeOperationOutcome MoveMode(CodeplugImage& image, int from, int after) {
  const int modes = ModeCount(image);
  if (modes < 1) return {ModeOperationResult::kNoModes, {}};
  if (!IsMode(image, from) || after < 0 || after > modes) {
    return {ModeOperationResult::kBadModeNumber, {}};
  }
  const SavedMode saved = Save(image, from);
  const ModeResets resets = DeleteMode(image, from);
  const int p = after + 1;
  const int target = from < p ? p - 1 : p;
  InsertModeGap(image, target);
  Place(image, target, saved);
  return {ModeOperationResult::kDone, resets};
}

DeleteQuestions QuestionsBeforeDelete(const CodeplugImage& image, int m) {
  const RadioWideRecord& r = image.radio_wide;
  return {
      .data_mode =
          image.signalling_type == SignallingType::kPulseCode && r.pulse_code.data_mode == m,
      .home_mode = r.model_class == 2 && r.home_mode + 1 == m,
  };
}

bool AddAsksZoneModeDisplay(const CodeplugImage& image, int count) {
  constexpr int kZoneDisplayModes = 33;  // the display shows at most 32 modes
  return image.radio_wide.zone_mode_display != 0 &&
         image.personality.decoded_modes + count >= kZoneDisplayModes;
}

bool DeleteOffered(const CodeplugImage& image) {
  return ModeCount(image) > 1;
}

bool AddOffered(const CodeplugImage& image) {
  return ModeCount(image) >= 1 && AddFits(image, 1);
}

bool AddFits(const CodeplugImage& image, int count) {
  return ModeCount(image) + count <= ModeCeiling(image);
}

}  // namespace zn::codeplug
