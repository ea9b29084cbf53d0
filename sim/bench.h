// The simulated radio as a service bench: a small transmitter model, so that a technician (and
// the tests) see what an adjustment does, and the radio's own protection against a transmitter
// left keyed.
//
// The model, while keyed:
// - Carrier: the test frequency of the selected point on the radio's range (from its model code;
//   a radio without a known model transmits on range 1's), off by 0.1 ppm per step of the warp byte
//   at B65Dh away from 102. Writing the synthesizer values of the shared UHF point (86h, 87h) tunes
//   point 7.
// - Power: 100/126 W per step of the power register (service address 28).
// - Deviation: 0.1 kHz per step of the deviation register (address 29).
// Selecting a test point or entering service mode loads the two registers from the alignment
// block (power set + the point's power calibration, deviation + its deviation calibration);
// WriteValue changes them; the transmitter takes them up when keyed and on service command 33h.
//
// Service commands 3Eh and 40h add the tone-squelch or digital-squelch modulation to a keyed
// transmission (until the next latch); the reading then names it. On a UHF radio, the marks
// written to 24h tell the shared frequency of points 7 and 8 apart (04h point 7, 08h point 8).
//
// The radio de-keys itself after 240 s keyed, longer than any program's own limit; every change
// of the transmitter is recorded with its cause, so a de-key by the time limit is never taken for
// one the program commanded.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "sim/radio_memory.h"

namespace zn::sim {

inline constexpr std::chrono::seconds kRadioKeyUpLimit{240};

enum class TransmitterChange : std::uint8_t {
  kKeyedByPtt,
  kDekeyedByPtt,
  kDekeyedByEndConnection,  // leaving the connection leaves service mode
  kDekeyedByTimeLimit,      // the radio's own protection
  kDekeyedByPowerCycle,
};

struct TransmitterEvent {
  TransmitterChange change;
  platform::TimePoint at;
  friend bool operator==(const TransmitterEvent&, const TransmitterEvent&) = default;
};

struct BenchReading {
  bool keyed = false;
  int point = 0;                  // 0 to 15
  double test_frequency_mhz = 0;  // the point's nominal frequency
  int error_hz = 0;               // the carrier's offset from it
  double power_watts = 0;
  double deviation_khz = 0;
  bool time_limit = false;  // the last transmission was ended by the radio's own limit
  std::string squelch;      // "TQ" or "DTQ" while that modulation is on; empty otherwise

  // "TX ON  148.145000 MHz  error +15 Hz  power 79.4 W  deviation 4.5 kHz" (followed by
  // " with TQ" or " with DTQ"), "TX OFF", or "TX OFF (radio time limit)".
  std::string Line() const;
  friend bool operator==(const BenchReading&, const BenchReading&) = default;
};

class ServiceBench {
 public:
  // The hooks of the command handler.
  void LoadRegisters(RadioMemory& memory) const;
  void SelectPoint(int point, RadioMemory& memory);
  void Latch(const RadioMemory& memory);
  // 3Eh (`tq`) and 40h.
  void ToneSquelch(bool tq);
  // A write of the point marks at 24h.
  void MarkSharedPoint(std::uint8_t marks);
  void Changed(TransmitterChange change, platform::TimePoint at, const RadioMemory& memory);

  // Whether a transmission keyed since `keyed_at` has reached the radio's limit by `now`.
  bool TimeLimitReached(platform::TimePoint now) const;
  BenchReading Reading(const RadioMemory& memory, bool keyed) const;
  const std::vector<TransmitterEvent>& events() const { return events_; }
  void ClearEvents() { events_.clear(); }

 private:
  int point_ = 0;
  std::uint8_t power_ = 0;
  std::uint8_t deviation_ = 0;
  std::string squelch_;
  platform::TimePoint keyed_at_{};
  bool time_limit_ = false;
  std::vector<TransmitterEvent> events_;
};

}  // namespace zn::sim
