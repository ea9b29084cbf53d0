/*
 * Selects a calibration test point, with extra work for UHF radios, where two points are told
 * apart by mark bits in the byte at 24h. That byte is read first, changed in memory while the
 * point is selected, and written back last. A failure on the way returns the link's status and
 * skips the write back.
 */
#include "service/calibration_point.h"

#include <cstdint>

#include "codeplug/model_table.h"
#include "service/test_point.h"

namespace zn::service {
namespace {

using link::BusStatus;

constexpr char kUhfBandCharacter = '8';
constexpr codeplug::RangeCode kUhfRange1 = 7;
constexpr std::uint16_t kPointMarksAddress = 0x24;
constexpr std::uint8_t kFirstSharedMark = 0x04;   // point 7 (the eighth)
constexpr std::uint8_t kSecondSharedMark = 0x08;  // point 8 (the ninth)
constexpr int kFirstShared = 7;
constexpr int kSecondShared = 8;
constexpr int kSecondSharedMode2Point = 10;

struct DirectWrite {
  std::uint16_t address;
  std::uint8_t value;
};
constexpr DirectWrite kSharedPointWrites[] = {{0x86, 0x28}, {0x87, 0xF3}};

// Writes the pairs in table order and stops at the first failure.
BusStatus WriteSharedPoint(ServiceRadio& radio) {
  for (const DirectWrite& w : kSharedPointWrites) {
    if (radio.bus.WriteValue(w.address, w.value) != BusStatus::kOk) return radio.bus.status();
  }
  return BusStatus::kOk;
}

// Selects the point and gives the byte at 24h its marks.
BusStatus SelectUhfPoint(ServiceRadio& radio, int point, std::uint8_t& marks) {
  link::BusLink& bus = radio.bus;
  if (point == kFirstShared) {
    // Sets one mark and clears the other, keeping the remaining bits: 5Ah becomes 56h.
    marks = static_cast<std::uint8_t>((marks | kFirstSharedMark) & ~kSecondSharedMark);
    if (WriteSharedPoint(radio) != BusStatus::kOk) return bus.status();
    return bus.ServiceCommand33();
  }
  if (point == kSecondShared) {
    marks = static_cast<std::uint8_t>((marks | kSecondSharedMark) & ~kFirstSharedMark);
    // Point 8 is first selected as mode 2 point 10, and only then given the shared values that
    // point 7 also uses; the service command comes last in both cases.
    if (SelectTestPoint(radio, TestPointMode::kMode2, kSecondSharedMode2Point) != BusStatus::kOk ||
        WriteSharedPoint(radio) != BusStatus::kOk) {
      return bus.status();
    }
    return bus.ServiceCommand33();
  }
  // Other points carry neither mark, so marks left by point 7 or 8 are removed.
  marks = static_cast<std::uint8_t>(marks & ~(kFirstSharedMark | kSecondSharedMark));
  return SelectTestPoint(radio, TestPointMode::kPlain, point);
}

}  // namespace

BusStatus SelectCalibrationPoint(ServiceRadio& radio, int point) {
  // Other bands never touch the byte at 24h.
  if (codeplug::BandCharacter(radio.model_number) != kUhfBandCharacter) {
    return SelectTestPoint(radio, TestPointMode::kPlain, point);
  }
  link::BusLink& bus = radio.bus;
  const std::optional<std::uint8_t> read = bus.ReadByte(kPointMarksAddress);
  // An empty result means the read failed; there is no byte to write back.
  if (!read) return bus.status();
  std::uint8_t marks = *read;
  if (radio.range_code == kUhfRange1) {
    // The byte goes back as it was read, then the point is taken as the other UHF points are.
    if (bus.WriteValue(kPointMarksAddress, marks) != BusStatus::kOk) return bus.status();
    return SelectTestPoint(radio, TestPointMode::kPlain, point);
  }
  if (SelectUhfPoint(radio, point, marks) != BusStatus::kOk) return bus.status();
  return bus.WriteValue(kPointMarksAddress, marks);
}

}  // namespace zn::service
