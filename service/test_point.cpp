/*
 * Turns a test point and mode into the bus traffic that selects it, either one point byte or two
 * direct writes, and formats the point's frequency for display.
 */
#include "service/test_point.h"

#include <cstdio>

#include "codeplug/test_frequencies.h"

namespace zn::service {
namespace {

// Indexed by the numeric value of TestPointMode, so the order must follow the enum.
constexpr std::uint8_t kModeBits[] = {0x00, 0x40, 0x80};
constexpr std::uint8_t kPointMask = 0x0F;

// The synthesizer values of the shared frequency of points 7 and 8 on UHF range 2 radios.
struct DirectWrite {
  std::uint16_t address;
  std::uint8_t value;
};
constexpr DirectWrite kSharedPointWrites[] = {{0x86, 0x28}, {0x87, 0xF3}};
constexpr codeplug::RangeCode kUhfRange1 = 7;
constexpr char kUhfBandCharacter = '8';

bool WritesSharedPoint(const ServiceRadio& radio, TestPointMode mode, int point) {
  return mode == TestPointMode::kPlain && (point == 7 || point == 8) &&
         codeplug::BandCharacter(radio.model_number) == kUhfBandCharacter &&
         radio.range_code != kUhfRange1;
}

}  // namespace

std::uint8_t TestPointByte(TestPointMode mode, int point) {
  // The mask keeps a point above 15 out of the mode bits; point 7 in kMode1 gives 07h | 40h = 47h.
  return static_cast<std::uint8_t>((point & kPointMask) | kModeBits[static_cast<int>(mode)]);
}

link::BusStatus SelectTestPoint(ServiceRadio& radio, TestPointMode mode, int point) {
  if (!WritesSharedPoint(radio, mode, point)) {
    return radio.bus.SelectTestPoint(TestPointByte(mode, point));
  }
  for (const DirectWrite& w : kSharedPointWrites) {
    // Stopping here keeps a later write from replacing the failure in the status returned below.
    if (radio.bus.WriteValue(w.address, w.value) != link::BusStatus::kOk) break;
  }
  return radio.bus.status();
}

std::string TestFrequencyText(codeplug::RangeCode range_code, int point) {
  const float mhz = static_cast<float>(codeplug::TestFrequencyMhz(range_code, point));
  char text[32];
  std::snprintf(text, sizeof text, "%3.4f MHz", static_cast<double>(mhz));
  return text;
}

}  // namespace zn::service
