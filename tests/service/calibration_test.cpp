// The calibration procedures: the points and their rebasing, the power and deviation screens,
// the 90-watt mode, the total deviation with TQ and DTQ, SelectCalibrationPoint's bus traffic and
// the drive-limit guides, against the in-process simulated radio.
#include <gtest/gtest.h>

#include "link/frame/radio_command.h"
#include "service/calibration_point.h"
#include "service/calibration_points.h"
#include "service/calibration_screen.h"
#include "service/drive_limit.h"
#include "service/total_deviation_screen.h"
#include "service_fixture.h"

namespace zn::testing {
namespace {

using platform::kKeyEnter;
using platform::kKeyTab;
using service::Calibration;

constexpr shell::KeyBarSet kCallerSet{7};

// Power set 40 with points 0, 5 and 90 (90 is above 126 - 40 and counts as 0).
service::AlignmentBlock PowerExample() {
  service::AlignmentBlock b = TypicalBlock();
  b.at(service::kPowerSetOffset) = 40;
  // The points are cleared first so that the two set below are the only ones that differ from
  // zero.
  for (int k = 0; k < service::kCalibrationPoints; ++k)
    b.at(service::PointOffset(Calibration::kPower, k)) = 0;
  b.at(service::PointOffset(Calibration::kPower, 1)) = 5;
  b.at(service::PointOffset(Calibration::kPower, 2)) = 90;
  b.Seal();
  return b;
}

TEST(CalibrationPointsTest, FormingAndRebasing) {
  const service::PointValues p = service::FormPoints(PowerExample(), Calibration::kPower);
  EXPECT_EQ((std::array{p[0], p[1], p[2], p[3]}), (std::array{40, 45, 40, 40}));
  service::PointValues changed = p;
  changed[0] = 35;
  service::AlignmentBlock b = PowerExample();
  // The smallest point, 35, becomes the power set and the bytes hold what is left: 45 - 35 = 10
  // and 40 - 35 = 5. Point 3 gets 5 as well, so the 90 that did not count is gone from the block.
  service::Rebase(changed, Calibration::kPower, b);
  EXPECT_EQ(b.at(service::kPowerSetOffset), 35);
  EXPECT_EQ(b.at(36), 0);
  EXPECT_EQ(b.at(38), 10);
  EXPECT_EQ(b.at(40), 5);
  for (int k = 3; k < 16; ++k) EXPECT_EQ(b.at(36 + 2 * k), 5) << k;
  // The deviation points are the odd offsets, with the limit 63.
  const service::PointValues d = service::FormPoints(TypicalBlock(), Calibration::kDeviation);
  // The typical deviation set, 30, plus an offset of 5.
  EXPECT_EQ(d[0], 35);
  EXPECT_EQ(d[15], 35);
}

class CalibrationTest : public ServiceTest {
 protected:
  explicit CalibrationTest(std::uint8_t model = kVhfModel) : ServiceTest(model) {}
  std::string PointValue(int point) const {
    // The points stand in four columns of four. Point 7 has index 6: 6 / 4 = 1 gives column 1 + 23
    // + 6 = 30, and 6 % 4 = 2 gives row 12.
    const int columns[] = {7, 23, 48, 64};
    const int column = 1 + columns[(point - 1) / 4] + 6;
    return BodyCells(10 + (point - 1) % 4, column, column + 2);
  }
  bool Shows(std::string_view text) const { return Screen().find(text) != std::string::npos; }
  // The test points the radio was told, as point bytes.
  std::vector<std::uint8_t> PointBytes(std::size_t from = 0) const {
    std::vector<std::uint8_t> bytes;
    const auto& frames = radio->frames();
    for (std::size_t i = from; i < frames.size(); ++i) {
      // The point byte counts from 0: point 1 is 0 and point 16 is 15.
      if (frames[i].command() == link::kSelectTestPoint) bytes.push_back(frames[i].data.back());
    }
    return bytes;
  }
  std::vector<std::uint8_t> PowerWrites() const {
    std::vector<std::uint8_t> values;
    for (const Sent& s : Sends()) {
      // Address 28 takes the power value and 29 the deviation value, so this lists the power
      // settings in the order they were tried.
      if (s.command == link::kWriteValue && s.address == 28) values.push_back(s.value);
    }
    return values;
  }
};

TEST_F(CalibrationTest, ThePowerScreenShowsPAndProgrammingRebases) {
  PutBlock(PowerExample());
  keys.Then([&] {
    EXPECT_EQ(BodyRow(2, 22, 60), "TRANSMITTER POWER CALIBRATION PROCEDURE");
    EXPECT_EQ(PointValue(1), " 40");
    EXPECT_EQ(PointValue(2), " 45");
    EXPECT_EQ(PointValue(3), " 40");
    EXPECT_EQ(PromptLine(1), "Use UP/DOWN Arrows To Adjust Value.");
  });
  Press(platform::scan::kDown, 5);
  keys.Then([&] { EXPECT_EQ(PointValue(1), " 35"); });
  PressF(8);
  EXPECT_TRUE(service::CalibrateTxPower(rs, service_radio, kCallerSet).stored);
  const service::AlignmentBlock b = RadioBlock();
  EXPECT_EQ(b.at(service::kPowerSetOffset), 35);
  // Point 1 went from 40 to 35 and took the set down with it; the other offsets grow by 5 so that
  // their points stay at 45, 40 and 40.
  EXPECT_EQ((std::array{b.at(36), b.at(38), b.at(40), b.at(42)}),
            (std::array<std::uint8_t, 4>{0, 10, 5, 5}));
  EXPECT_EQ(b.at(5), PowerExample().at(5)) << "bytes 5 and 6 went back with the block";
  EXPECT_TRUE(b.SumsToZero());
}

TEST_F(CalibrationTest, EnterAfterANewValueStaysOnThePointAndASecondEnterMovesOn) {
  keys.Type(" 50").Press(kKeyEnter).Then([&] {
    EXPECT_EQ(PointBytes().back(), 0) << "point 1 selected again";
    EXPECT_EQ(PointValue(1), " 50");
  });
  // The first Enter took the value in and selected the same point again; this one finds nothing
  // new and goes on to point 2.
  keys.Press(kKeyEnter).Then([&] { EXPECT_EQ(PointBytes().back(), 1); });
  // From point 2 back to 1, and then round to 16.
  keys.Press(platform::kKeyShiftTab).Press(platform::kKeyShiftTab).Then([&] {
    EXPECT_EQ(PointBytes().back(), 15) << "1 wraps to 16";
  });
  keys.Type("999").Press(kKeyEnter).Then(
      [&] { EXPECT_EQ(PointValue(16), " 70") << "out of range: the point keeps its value"; });
  PressF(10);
  PressF(10);  // box 17: leave without programming
  EXPECT_FALSE(service::CalibrateTxPower(rs, service_radio, kCallerSet).stored);
  EXPECT_EQ(RadioBlock().bytes, TypicalBlock().bytes);
}

TEST_F(CalibrationTest, TheDeviationScreenKeysAndPassesItsPoint) {
  PressF(6);
  Press(platform::scan::kUp);
  PressF(8);
  const std::size_t from = 0;
  EXPECT_TRUE(service::CalibrateDeviation(rs, service_radio, kCallerSet).stored);
  std::vector<Sent> deviation;
  for (const Sent& s : Sends(from)) {
    if (s.command == link::kWriteValue) deviation.push_back(s);
  }
  // Keying: 29 <- P, 138 to 141 cleared; each pass: 29 <- P, 28 <- the stored power set.
  const std::vector<Sent> expected = {
      {link::kWriteValue, 2, 29, 35}, {link::kWriteValue, 2, 138, 0},
      {link::kWriteValue, 2, 139, 0}, {link::kWriteValue, 2, 140, 0},
      {link::kWriteValue, 2, 141, 0}, {link::kWriteValue, 2, 29, 35},
      {link::kWriteValue, 2, 28, 60}, {link::kWriteValue, 2, 29, 36},
      {link::kWriteValue, 2, 28, 60},
  };
  // Address 28 gets the bare power set, 60, without the point's own offset of 10. Up shows in the
  // second pass as 36.
  EXPECT_EQ(deviation, expected);
  const service::AlignmentBlock b = RadioBlock();
  // Point 1 is at 36 and the other fifteen at 35, so the set rises from 30 to 35 and their offsets
  // fall from 5 to 0.
  EXPECT_EQ(b.at(service::kDeviationOffset), 35) << "the smallest point is the set";
  EXPECT_EQ(b.at(37), 1);
  EXPECT_EQ(b.at(39), 0);
}

TEST_F(CalibrationTest, NinetyWattModeOpensOnPoint16AndStoresNothing) {
  const service::AlignmentBlock stored = RadioBlock();
  // With a stored block passed in, the screen runs in the 90-watt mode: it works on its caller's
  // connection and leaves it open, so the test has to open it first.
  link.OpenConnection();  // the drive-limit screen's connection
  link.EnterServiceMode();
  keys.Press(kKeyTab).Then([&] {
    EXPECT_EQ(StatusLine(1), "");  // shown blinking for two seconds
    EXPECT_EQ(rs.status_lines[0], "Key Not Defined.  See Menu Below.");
    EXPECT_EQ(display.beeps(), 1);
  });
  PressF(6);
  keys.Then([&] { EXPECT_EQ(PointBytes().back(), 15); });
  Press(platform::scan::kUp, 3);
  PressF(8);
  keys.Then([&] { EXPECT_TRUE(Shows("Msg 51 line 1")); });
  PressF(2);
  PressF(10);  // no question in this mode
  // Drops the records of the setup above. The keys are queued but not yet played, so the screen's
  // own writes are still to come.
  radio->ClearRecords();
  EXPECT_FALSE(service::CalibrateTxPower(rs, service_radio, kCallerSet, &stored).stored);
  std::vector<std::uint16_t> stored_addresses;
  for (const auto& w : radio->writes()) {
    // Leaves out the value writes to low addresses such as 28 and keeps those that reach the
    // stored block at 0xB63B.
    if (w.address >= 0x100) stored_addresses.push_back(w.address);
  }
  // Bytes 5 and 6 are overwritten on entry and put back on leaving; F8 in between has written no
  // calibration.
  EXPECT_EQ(stored_addresses, (std::vector<std::uint16_t>{0xB640, 0xB641, 0xB640, 0xB641}));
  EXPECT_EQ(RadioBlock().bytes, stored.bytes);
  EXPECT_NE(radio->frames().back().command(), link::kEndConnection) << "the guide goes on";
}

TEST_F(CalibrationTest, TwoPresetsInARowStartFromTheStoredValues) {
  // The drive-limit guide: F9 raises the power three steps and leaves, F9 again keys at once.
  PressF(9);
  PressF(6);
  Press(platform::scan::kUp, 3);
  PressF(10);
  // The second F9 must start from the stored power again: had the first preset's 73 been carried
  // over, keying would write 73 and not 70.
  PressF(9);
  PressF(6);
  PressF(10);
  PressF(10);
  service::CalibrateDriveLimit(rs, service_radio, kCallerSet, service::DriveGuide::kEightStep);
  // Point 16: 10 + 60. The first preset: keyed, then three steps; the second: keyed alone.
  EXPECT_EQ(PowerWrites(), (std::vector<std::uint8_t>{70, 71, 72, 73, 70}));
  EXPECT_FALSE(radio->keyed());
}

TEST_F(CalibrationTest, TheDriveLimitGuideKeysOnItsBandsTestPoint) {
  const struct {
    codeplug::RangeCode range;
    int point;
    service::DriveGuide guide;
  } cases[] = {{1, 0, service::DriveGuide::kSixStep},
               {4, 0, service::DriveGuide::kSixStep},
               {5, 15, service::DriveGuide::kEightStep},
               {6, 15, service::DriveGuide::kEightStep},
               {8, 15, service::DriveGuide::kSixStep}};
  for (const auto& c : cases) {
    EXPECT_EQ(service::DriveLimitTestPoint(c.range), c.point) << c.range;
    EXPECT_EQ(service::SeventyFiveWattGuide(c.range), c.guide) << c.range;
  }
  keys.Then([&] {
    EXPECT_EQ(BodyRow(2, 28, 53), "RF DRIVE LIMIT CALIBRATION");
    EXPECT_EQ(BodyCells(5, 11, 70), "1    Press F9 and set power to 90 watts at high end of band.");
    EXPECT_EQ(BodyCells(8, 11, 70), "4    Rotate the RF DRIVE LIMIT POT in the RF PA compartment ");
  });
  PressF(6);
  keys.Then([&] {
    EXPECT_TRUE(radio->keyed());
    EXPECT_EQ(radio->test_point(), 15);
  });
  // F10 comes while the radio is still keyed, so leaving the guide has to dekey it before the
  // connection ends.
  PressF(10);
  service::CalibrateDriveLimit(rs, service_radio, kCallerSet, service::DriveGuide::kEightStep);
  EXPECT_FALSE(radio->keyed());
  EXPECT_EQ(radio->frames().back().command(), link::kEndConnection);
}

TEST_F(CalibrationTest, TqValueIsFifteenMinusItsNibbleAndF8RewritesIt) {
  service::AlignmentBlock b = TypicalBlock();
  // The byte holds two nibbles, each as 15 minus the value: 0x3A is TQ 15 - 3 = 12 in the high one
  // and DTQ 15 - 10 = 5 in the low one.
  b.at(service::kToneDeviationOffset) = 0x3A;
  b.Seal();
  PutBlock(b);
  keys.Then([&] {
    EXPECT_EQ(BodyCells(9, 31 + 18, 31 + 19), "12");
    EXPECT_EQ(BodyRow(3, 27, 56), "TOTAL RADIO DEVIATION WITH TQ");
  });
  PressF(8);
  EXPECT_TRUE(
      service::SetTotalDeviation(rs, service_radio, kCallerSet, service::ToneSquelch::kTq).stored);
  // F8 turns 12 back into a high nibble of 3 and must leave the DTQ nibble, A, as it was.
  EXPECT_EQ(RadioBlock().at(service::kToneDeviationOffset), 0x3A);
  EXPECT_EQ(service::ToneDeviationValue(0x3A, service::ToneSquelch::kDtq), 5);
  // DTQ 15 is stored as 15 - 15 = 0 in the low nibble, and the TQ nibble 3 stays.
  EXPECT_EQ(service::WithToneDeviation(0x3A, service::ToneSquelch::kDtq, 15), 0x30);
}

TEST_F(CalibrationTest, TheDtqPassWritesTheDeviationLessItsNibbleAndCommand40) {
  PressF(6);
  Press(platform::scan::kDown);
  PressF(10);
  PressF(10);  // box 17: leave
  EXPECT_FALSE(
      service::SetTotalDeviation(rs, service_radio, kCallerSet, service::ToneSquelch::kDtq).stored);
  std::vector<Sent> tail;
  const auto sent = Sends();
  for (const Sent& s : sent) {
    if (s.command == link::kWriteValue || s.command == link::kServiceCommand40) tail.push_back(s);
  }
  // Offset 1 is 0 in the typical block: v = 15, s = 0; Down makes s = 1.
  const std::vector<Sent> expected = {
      {link::kWriteValue, 2, 0x8C, 0},    {link::kWriteValue, 2, 0x8D, 0},
      {link::kWriteValue, 2, 0x8A, 0x00}, {link::kWriteValue, 2, 0x8B, 0x59},
      {link::kWriteValue, 2, 29, 35},     {link::kWriteValue, 2, 28, 60},
      {link::kServiceCommand40, 0, 0, 0}, {link::kWriteValue, 2, 29, 34},
      {link::kWriteValue, 2, 28, 60},     {link::kServiceCommand40, 0, 0, 0},
  };
  // A pass writes 35 - s to 29 and the power set to 28, then sends command 40: 35 for s = 0 after
  // keying, 34 for s = 1 after Down.
  EXPECT_EQ(tail, expected);
  EXPECT_EQ(RadioBlock().bytes, TypicalBlock().bytes);
}

class UhfCalibrationPointTest : public ServiceTest {
 protected:
  UhfCalibrationPointTest() : ServiceTest(kUhfRange2Model) {
    link.OpenConnection();
    link.EnterServiceMode();
    // Address 0x24 starts at 0x0D, which has bits 2 and 3 set. The records are cleared after this,
    // so the connection's own frames stay out of the comparison.
    radio->memory().Write(0x24, 0x0D);
    radio->ClearRecords();
  }
};

TEST_F(UhfCalibrationPointTest, BusSequencesByPointAndRange) {
  const Sent read{link::kReadMemory, 2, 0x24, 0};
  const Sent s33{link::kServiceCommand33, 0, 0, 0};
  const auto value = [](std::uint16_t a, std::uint8_t v) {
    return Sent{link::kWriteValue, 2, a, v};
  };
  // From 0x0D, range 8 clears bit 3 for point 7 (0x05), bit 2 for point 8 (0x09) and both for
  // point 3 (0x01), and writes 0x24 last. Range 7 writes 0x0D, with both bits set, before it
  // selects the point. In range 8, point 7 sends no test point request and point 8 sends 0x8A
  // instead of 8.
  const struct {
    codeplug::RangeCode range;
    int point;
    std::vector<Sent> sent;
  } cases[] = {
      {8, 7, {read, value(0x86, 0x28), value(0x87, 0xF3), s33, value(0x24, 0x05)}},
      {8,
       8,
       {read,
        {link::kSelectTestPoint, 2, 0, 0x8A},
        value(0x86, 0x28),
        value(0x87, 0xF3),
        s33,
        value(0x24, 0x09)}},
      {8, 3, {read, {link::kSelectTestPoint, 2, 0, 3}, value(0x24, 0x01)}},
      {7, 7, {read, value(0x24, 0x0D), {link::kSelectTestPoint, 2, 0, 7}}},
      {7, 8, {read, value(0x24, 0x0D), {link::kSelectTestPoint, 2, 0, 8}}},
  };
  for (const auto& c : cases) {
    // A case leaves its own value in 0x24, and the next one works from what it reads there, so the
    // start value has to go back in first.
    radio->memory().Write(0x24, 0x0D);
    radio->ClearRecords();
    service_radio.range_code = c.range;
    EXPECT_EQ(service::SelectCalibrationPoint(service_radio, c.point), link::BusStatus::kOk);
    EXPECT_EQ(Sends(), c.sent) << "range " << c.range << " point " << c.point;
  }
}

}  // namespace
}  // namespace zn::testing
