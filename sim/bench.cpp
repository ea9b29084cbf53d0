/*
 * Works out what a test bench would measure on a simulated radio from the bytes in its memory.
 * Selecting a point adds alignment and calibration bytes into two registers, and keying by PTT
 * latches those registers. A reading therefore shows power and deviation as they stood at keying,
 * while the frequency error follows the warp byte as it is at the time of the reading. Transmitter
 * changes are also logged with their times, and the latest one decides whether a time limit is
 * reported.
 */
#include "sim/bench.h"

#include <cmath>
#include <cstdio>

#include "codeplug/image_layout.h"
#include "codeplug/model_table.h"
#include "codeplug/test_frequencies.h"

namespace zn::sim {
namespace {

// The radio's alignment area and the service registers it feeds.
constexpr std::uint16_t kAlignment = 0xB63B;
constexpr std::uint16_t kPowerSet = kAlignment + 3;
constexpr std::uint16_t kWarp = kAlignment + 34;
constexpr std::uint16_t kDeviation = kAlignment + 35;
constexpr std::uint16_t kCalibration = kAlignment + 36;  // point k: power 2k, deviation 2k + 1
constexpr std::uint16_t kPowerRegister = 28;
constexpr std::uint16_t kDeviationRegister = 29;

constexpr int kCentreWarp = 102;
constexpr double kPpmPerWarpStep = 0.1;
constexpr double kWattsPerStep = 100.0 / 126.0;
constexpr double kKhzPerStep = 0.1;
constexpr int kFirstSharedPoint = 7;
constexpr int kSecondSharedPoint = 8;
constexpr std::uint8_t kFirstSharedMark = 0x04;
constexpr std::uint8_t kSecondSharedMark = 0x08;

codeplug::RangeCode RangeOf(const RadioMemory& memory) {
  const codeplug::ModelLookup model = codeplug::LookUpModel(
      memory.Read(codeplug::RadioAddressOfOffset(codeplug::kModelCodeOffset)));
  // A model code that is not found falls back to range code 0.
  return model.found ? model.range_code : 0;
}

// The sum wraps at 256, so a calibration byte can also lower the base: 100 + 255 gives 99.
std::uint8_t Sum(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>(a + b);
}

}  // namespace

std::string BenchReading::Line() const {
  if (!keyed) return time_limit ? "TX OFF (radio time limit)" : "TX OFF";
  char line[128];
  std::snprintf(line, sizeof line,
                "TX ON  %.6f MHz  error %+d Hz  power %.1f W  deviation %.1f kHz",
                test_frequency_mhz + error_hz / 1e6, error_hz, power_watts, deviation_khz);
  return squelch.empty() ? line : std::string(line) + " with " + squelch;
}

void ServiceBench::LoadRegisters(RadioMemory& memory) const {
  // Each point owns two bytes: point 7 has its power at offset 14 and its deviation at 15.
  const auto calibration = static_cast<std::uint16_t>(kCalibration + 2 * point_);
  memory.Write(kPowerRegister, Sum(memory.Read(kPowerSet), memory.Read(calibration)));
  memory.Write(kDeviationRegister, Sum(memory.Read(kDeviation),
                                       memory.Read(static_cast<std::uint16_t>(calibration + 1))));
}

void ServiceBench::SelectPoint(int point, RadioMemory& memory) {
  // Keeps the point within 0 to 15, so 16 selects point 0.
  point_ = point & 0x0F;
  squelch_.clear();
  LoadRegisters(memory);
}

void ServiceBench::Latch(const RadioMemory& memory) {
  power_ = memory.Read(kPowerRegister);
  deviation_ = memory.Read(kDeviationRegister);
  squelch_.clear();
}

void ServiceBench::ToneSquelch(bool tq) {
  squelch_ = tq ? "TQ" : "DTQ";
}

void ServiceBench::MarkSharedPoint(std::uint8_t marks) {
  // Marks can only switch between points 7 and 8. If both marks are set, point 8 wins; with
  // neither, the point stays. The registers are not reloaded here.
  if (point_ != kFirstSharedPoint && point_ != kSecondSharedPoint) return;
  if ((marks & kSecondSharedMark) != 0) {
    point_ = kSecondSharedPoint;
  } else if ((marks & kFirstSharedMark) != 0) {
    point_ = kFirstSharedPoint;
  }
}

void ServiceBench::Changed(TransmitterChange change, platform::TimePoint at,
                           const RadioMemory& memory) {
  events_.push_back({change, at});
  // Any later change clears the flag again.
  time_limit_ = change == TransmitterChange::kDekeyedByTimeLimit;
  if (change == TransmitterChange::kKeyedByPtt) {
    keyed_at_ = at;
    Latch(memory);
  }
}

bool ServiceBench::TimeLimitReached(platform::TimePoint now) const {
  return now - keyed_at_ >= kRadioKeyUpLimit;
}

BenchReading ServiceBench::Reading(const RadioMemory& memory, bool keyed) const {
  BenchReading r;
  r.keyed = keyed;
  r.time_limit = time_limit_ && !keyed;
  // An unkeyed reading leaves the measured values at their defaults.
  if (!keyed) return r;
  r.point = point_;
  r.test_frequency_mhz = codeplug::TestFrequencyMhz(RangeOf(memory), point_);
  const int warp_steps = memory.Read(kWarp) - kCentreWarp;
  // Parts per million times MHz gives Hz: a warp of 112 is 10 steps or 1 ppm, which at 450 MHz is
  // 450 Hz.
  r.error_hz = static_cast<int>(std::lround(warp_steps * kPpmPerWarpStep * r.test_frequency_mhz));
  // Scaling by 10 around the rounding keeps one decimal; a latched 63 gives 50.0 W.
  r.power_watts = std::round(power_ * kWattsPerStep * 10) / 10;
  r.deviation_khz = std::round(deviation_ * kKhzPerStep * 10) / 10;
  r.squelch = squelch_;
  return r;
}

}  // namespace zn::sim
