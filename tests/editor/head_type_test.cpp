/*
 * Checks the rules that turn one control head into another, straight on a codeplug image with no
 * screen or keys. A test loads a codeplug, sets the fields a head change should touch to telling
 * values, applies the new head and compares the records. The old head is passed in next to the new
 * one, and the outcome depends on both. One helper spoils the scan data beforehand and two others
 * examine it afterwards; two of the three loop over the decoded modes, so the mode count has to be
 * set first.
 */
#include "editor/head_type.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace zn::editor {
namespace {

class HeadTypeTest : public EditorTest {
 protected:
  int ScanPointersNotZero() const {
    int count = 0;
    // Modes are numbered from 1, and those past the decoded count are not looked at.
    for (int m = 1; m <= image.personality.decoded_modes; ++m) {
      if (image.radio_wide.aux(m).scan_pointer != 0) ++count;
    }
    return count;
  }
  bool AllScanListsEmpty() const {
    for (const auto& list : image.radio_wide.scan_lists) {
      for (auto entry : list) {
        if (entry != 0) return false;
      }
    }
    return true;
  }
  // Gives every scan field a value other than zero, so that one the head change forgets to clear
  // shows up.
  void FillScanOptionsAndLists() {
    codeplug::RadioWideRecord& r = image.radio_wide;
    r.scan_available = r.non_priority_modes = r.priority_mode = r.priority_sample_rate = 1;
    r.priority_alert_tone = r.carrier_squelch_scan = r.hang_up_box_operation = 1;
    r.minimum_hole_size = 1;
    for (auto& list : r.scan_lists) list.fill(2);
    for (int m = 1; m <= image.personality.decoded_modes; ++m) r.aux(m).scan_pointer = 5;
  }
};

TEST_F(HeadTypeTest, HeadTypeFollowsTheTenthCharacter) {
  const struct {
    std::string_view model;
    HeadType head;
  } cases[] = {
      {"V58QRN5PB1_W", HeadType::kClamshell}, {"V58QRN5PB4_W", HeadType::kClamshellWithScan},
      {"V58QRN5SC6_W", HeadType::kHandheld},  {"V58QRN5SC8_W", HeadType::kAdvanced},
      {"V58QRN5SC7_W", HeadType::kClamshell}, {"V58QRN5PBX_W", HeadType::kClamshell},
      {"V58QRN5", HeadType::kClamshell},      {"", HeadType::kClamshell},
  };
  for (const auto& c : cases) EXPECT_EQ(HeadTypeOfModel(c.model), c.head) << c.model;
}

TEST_F(HeadTypeTest, ModelNumberAndClassFollowTheHead) {
  const struct {
    HeadType head;
    std::string_view model;
    // Both clamshells share class 0, so the class alone cannot tell them apart; the model number
    // has to.
    int model_class;
  } cases[] = {
      {HeadType::kClamshell, "V58QRN5PB1_W", 0},
      {HeadType::kClamshellWithScan, "V58QRN5PB4_W", 0},
      {HeadType::kHandheld, "V58QRN5SC6_W", 1},
      {HeadType::kAdvanced, "V58QRN5SC8_W", 2},
  };
  for (const auto& c : cases) {
    LoadCodeplug(kUhfClamshell);
    ApplyHeadModel(image, c.head);
    EXPECT_EQ(image.personality.model_number, c.model);
    EXPECT_EQ(image.radio_wide.model_class, c.model_class);
  }
}

TEST_F(HeadTypeTest, ClamshellToClamshellWithScanOnThreeModes) {
  LoadCodeplug(kUhfClamshell);
  SetModeCount(3);
  // Mode 3 gets values of its own, so the comparison below shows that the added modes 4 to 8 are
  // copies of the last mode and not of some other one.
  image.personality.mode(3).receive_frequency = 452000.0f;
  image.radio_wide.aux(3).carried_value_a = 7;
  FillScanOptionsAndLists();
  // The new head comes first and the old one second; swapped, the call would still compile.
  ApplyHeadType(image, HeadType::kClamshellWithScan, HeadType::kClamshell);
  const codeplug::PersonalityRecord& p = image.personality;
  const codeplug::RadioWideRecord& r = image.radio_wide;
  EXPECT_EQ(p.decoded_modes, 8);
  EXPECT_EQ(p.defined_modes, 8);
  for (int m = 4; m <= 8; ++m) {
    EXPECT_EQ(p.mode(m), p.mode(3)) << m;
    EXPECT_EQ(r.aux(m), r.aux(3)) << m;
  }
  // The pointers were 5, also in mode 3 from which the new modes are copied, so they have to be
  // cleared in the copies as well.
  EXPECT_EQ(ScanPointersNotZero(), 0);
  // List 1 ends up holding each mode once, in order: entry 1 is mode 1, entry 8 is mode 8. List
  // numbers count from 1, the array from 0.
  for (int e = 1; e <= 8; ++e) EXPECT_EQ(r.scan_lists[0][e - 1], e);
  for (int list = 2; list <= codeplug::kScanListCount; ++list) {
    for (auto entry : r.scan_lists[list - 1]) EXPECT_EQ(entry, 0);
  }
  EXPECT_EQ(r.mode_slots, 8);
  EXPECT_EQ(r.mode_limit, 8);
  EXPECT_EQ(r.scan_available, 1);
  EXPECT_EQ(r.carrier_squelch_scan, 1);
  EXPECT_EQ(r.non_priority_modes, 1);  // Mode Slave
  EXPECT_EQ(r.priority_mode, 1);       // Sel Mode
  // These four were all set to 1, so the sum would be 4 if none had been cleared.
  EXPECT_EQ(r.priority_sample_rate + r.priority_alert_tone + r.hang_up_box_operation +
                r.minimum_hole_size,
            0);
}

TEST_F(HeadTypeTest, AdvancedWithTwentyModesToClamshellWithScanKeepsEight) {
  LoadCodeplug(kUhfAdvanced);
  SetModeCount(20);
  image.signalling_type = codeplug::SignallingType::kPulseCode;
  // Mode 12 is among the twenty but not among the eight that remain, so the data mode falls back
  // to 1.
  image.radio_wide.pulse_code.data_mode = 12;
  ApplyHeadType(image, HeadType::kClamshellWithScan, HeadType::kAdvanced);
  EXPECT_EQ(image.personality.decoded_modes, 8);
  EXPECT_EQ(image.personality.defined_modes, 8);
  EXPECT_EQ(image.radio_wide.pulse_code.data_mode, 1);
  EXPECT_EQ(image.personality.model_number, "V58QRN5PB4_W");
  EXPECT_EQ(image.radio_wide.model_class, 0);
}

TEST_F(HeadTypeTest, PulseCodeModeWithinTheModesStays) {
  LoadCodeplug(kUhfAdvanced);
  SetModeCount(20);
  // Mode 8 is the last one that survives the cut from 20 to 8, so it marks the edge at which the
  // data mode is kept.
  image.radio_wide.pulse_code.data_mode = 8;
  ApplyHeadType(image, HeadType::kClamshellWithScan, HeadType::kAdvanced);
  EXPECT_EQ(image.radio_wide.pulse_code.data_mode, 8);
}

TEST_F(HeadTypeTest, ToClamshellEmptiesEveryScanListAndClearsEveryScanOption) {
  for (HeadType from : {HeadType::kClamshellWithScan, HeadType::kHandheld, HeadType::kAdvanced}) {
    // The same codeplug serves all three passes; just the old head passed to the call differs, and
    // the result must not depend on it.
    LoadCodeplug(kUhfAdvanced);
    FillScanOptionsAndLists();
    ApplyHeadType(image, HeadType::kClamshell, from);
    const codeplug::RadioWideRecord& r = image.radio_wide;
    EXPECT_TRUE(AllScanListsEmpty());
    EXPECT_EQ(r.scan_available + r.non_priority_modes + r.priority_mode + r.priority_sample_rate +
                  r.priority_alert_tone + r.carrier_squelch_scan + r.hang_up_box_operation +
                  r.minimum_hole_size,
              0);
    EXPECT_EQ(r.mode_slots, 16);
    EXPECT_EQ(image.personality.decoded_modes, 16);
  }
}

TEST_F(HeadTypeTest, FromClamshellToHandheldOrAdvancedTurnsScanOn) {
  for (HeadType to : {HeadType::kHandheld, HeadType::kAdvanced}) {
    LoadCodeplug(kUhfClamshell);
    FillScanOptionsAndLists();
    ApplyHeadType(image, to, HeadType::kClamshell);
    const codeplug::RadioWideRecord& r = image.radio_wide;
    EXPECT_EQ(r.scan_available, 1);
    EXPECT_EQ(r.carrier_squelch_scan, 1);
    EXPECT_EQ(r.non_priority_modes + r.priority_mode + r.priority_sample_rate +
                  r.priority_alert_tone + r.hang_up_box_operation + r.minimum_hole_size,
              0);
    // The lists still hold the 2s put in above, unlike the change to CLAMSHELL w/SCAN, which
    // rebuilds them.
    EXPECT_FALSE(AllScanListsEmpty());  // the lists are left to the technician
    // One slot with a limit of 99 modes, against eight and eight for CLAMSHELL w/SCAN.
    EXPECT_EQ(r.mode_slots, 1);
    EXPECT_EQ(r.mode_limit, 99);
    EXPECT_EQ(image.personality.defined_modes, image.personality.decoded_modes);
  }
}

TEST_F(HeadTypeTest, UnchangedClamshellWithScanKeepsItsScanLists) {
  LoadCodeplug("V58QRN5PB4_W");
  FillScanOptionsAndLists();
  // With the same head on both sides the scan data has to survive. The screen depends on this,
  // since it applies the head on its way out even when the user has just edited the lists.
  ApplyHeadType(image, HeadType::kClamshellWithScan, HeadType::kClamshellWithScan);
  EXPECT_EQ(image.radio_wide.scan_lists[5][0], 2);
  EXPECT_EQ(image.radio_wide.aux(1).scan_pointer, 5);
  EXPECT_EQ(image.personality.decoded_modes, 8);
}

TEST_F(HeadTypeTest, AppliedHeadTypeEncodesAndDecodesToTheSameHead) {
  const HeadType heads[] = {HeadType::kClamshell, HeadType::kClamshellWithScan, HeadType::kHandheld,
                            HeadType::kAdvanced};
  for (HeadType to : heads) {
    LoadCodeplug(kUhfClamshell);
    ApplyHeadType(image, to, HeadType::kClamshell);
    // Copied before Reload, which replaces the records in the image.
    const codeplug::RadioWideRecord before = image.radio_wide;
    Reload();
    EXPECT_EQ(HeadTypeOfModel(image.personality.model_number), to);
    EXPECT_EQ(image.radio_wide.model_class, before.model_class);
    EXPECT_EQ(image.radio_wide.mode_slots, before.mode_slots);
  }
}

}  // namespace
}  // namespace zn::editor
