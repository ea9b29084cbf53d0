/*
 * Makes the codeplug agree with a chosen control head and reads the head back from the model
 * number. The table kHeadTypes drives both directions, and ApplyHeadType runs the three steps on
 * one image. Scan options depend on the change from the previous head, whereas the model number
 * and mode capacity depend on the selected head alone.
 */
#include "editor/head_type.h"

#include <algorithm>

namespace zn::editor {
namespace {

constexpr std::size_t kHeadCodeAt = 7;  // position 8, counted from 0
constexpr std::size_t kHeadCodeLength = 3;
constexpr std::uint8_t kModeSlave = 1;
constexpr std::uint8_t kSelMode = 1;

void ClearScanOptionsButScan(codeplug::RadioWideRecord& r) {
  r.non_priority_modes = 0;
  r.priority_mode = 0;
  r.hang_up_box_operation = 0;
  r.priority_sample_rate = 0;
  r.priority_alert_tone = 0;
  r.minimum_hole_size = 0;
}

void EmptyScanLists(codeplug::RadioWideRecord& r) {
  for (auto& list : r.scan_lists) list.fill(0);
}

// A head with scan and its scan list 1 that holds modes 1 to 8, with no mode slaved elsewhere.
void StartScanList(codeplug::CodeplugImage& image) {
  // The list names its modes even when fewer are defined at this point; ApplyHeadModeCapacity,
  // which runs next, fills the slots up to 8 for this head.
  codeplug::RadioWideRecord& r = image.radio_wide;
  EmptyScanLists(r);
  const int defined = std::clamp(image.personality.defined_modes, 0, codeplug::kMaxModes);
  for (int m = 1; m <= defined; ++m) r.aux(m).scan_pointer = 0;
  for (int m = 1; m <= codeplug::kScanListEntries; ++m) {
    r.scan_lists[0][static_cast<std::size_t>(m - 1)] = static_cast<std::uint16_t>(m);
  }
}

}  // namespace

const HeadTypeEntry& HeadTypeInfo(HeadType type) {
  for (const auto& entry : kHeadTypes) {
    if (entry.type == type) return entry;
  }
  return kHeadTypes[0];
}

HeadType HeadTypeOfModel(std::string_view model_number) {
  if (model_number.size() < 10) return HeadType::kClamshell;
  for (const auto& entry : kHeadTypes) {
    if (entry.head_digit == model_number[9]) return entry.type;
  }
  return HeadType::kClamshell;
}

void ApplyHeadModel(codeplug::CodeplugImage& image, HeadType selected) {
  const HeadTypeEntry& head = HeadTypeInfo(selected);
  std::string& model = image.personality.model_number;
  // A model number shorter than 10 characters is padded with blanks first, since replace throws
  // when its start lies past the end. The code's last character lands at index 9, where
  // HeadTypeOfModel looks for it.
  if (model.size() < kHeadCodeAt + kHeadCodeLength)
    model.resize(kHeadCodeAt + kHeadCodeLength, ' ');
  model.replace(kHeadCodeAt, kHeadCodeLength, head.head_code);
  image.radio_wide.model_class = static_cast<std::uint8_t>(head.model_class);
}

void ApplyHeadScanOptions(codeplug::CodeplugImage& image, HeadType selected, HeadType previous) {
  codeplug::RadioWideRecord& r = image.radio_wide;
  // This must come before the switch: for CLAMSHELL w/SCAN, clearing afterwards would wipe the two
  // values set there.
  if (previous == HeadType::kClamshell && selected != HeadType::kClamshell) {
    r.scan_available = 1;
    r.carrier_squelch_scan = 1;
    ClearScanOptionsButScan(r);
  }
  switch (selected) {
    case HeadType::kClamshell:
      ClearScanOptionsButScan(r);
      r.scan_available = 0;
      r.carrier_squelch_scan = 0;
      EmptyScanLists(r);
      break;
    case HeadType::kClamshellWithScan:
      r.non_priority_modes = kModeSlave;
      r.priority_mode = kSelMode;
      // Lists are refilled only on a real change of head, so applying the same head again keeps
      // the lists the user has edited.
      if (selected != previous) StartScanList(image);
      break;
    default:
      break;
  }
}

void ApplyHeadModeCapacity(codeplug::CodeplugImage& image, HeadType selected) {
  codeplug::PersonalityRecord& p = image.personality;
  codeplug::RadioWideRecord& r = image.radio_wide;
  int slots = 1;
  int limit = codeplug::kMaxModes;
  if (selected == HeadType::kClamshell) slots = limit = 16;
  if (selected == HeadType::kClamshellWithScan) slots = limit = 8;
  r.mode_slots = static_cast<std::uint16_t>(slots);
  r.mode_limit = static_cast<std::uint16_t>(limit);
  if (selected == HeadType::kClamshell || selected == HeadType::kClamshellWithScan) {
    // The last decoded mode is copied into the slots still free. With 5 decoded modes and 8 slots,
    // modes 6, 7 and 8 become copies of mode 5; with 20 decoded modes nothing is copied and the
    // count drops to 8. The lower bound of 1 gives the copy a source even when no mode was
    // decoded.
    const int n = std::clamp(p.decoded_modes, 1, codeplug::kMaxModes);
    for (int m = n + 1; m <= slots; ++m) {
      p.mode(m) = p.mode(n);
      r.aux(m) = r.aux(n);
    }
    p.decoded_modes = slots;
    // The data mode has to be one of the counted modes, so a number beyond the slots falls back to
    // mode 1.
    if (r.pulse_code.data_mode > slots) r.pulse_code.data_mode = 1;
  }
  p.defined_modes = p.decoded_modes;
}

void ApplyHeadType(codeplug::CodeplugImage& image, HeadType selected, HeadType previous) {
  ApplyHeadModel(image, selected);
  ApplyHeadScanOptions(image, selected, previous);
  ApplyHeadModeCapacity(image, selected);
}

}  // namespace zn::editor
