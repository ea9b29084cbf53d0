// The half-duplex bus between the PC's serial port and the simulated radio, in line time: each
// character occupies the line for ten bit times at its rate, the LCB echoes every character the
// PC sends as it ends, the radio hears it then and starts its reply a turnaround time after the
// request's last character. Characters reach the PC's receiver at the times they end; a
// character sent at a rate the receiver is not set to arrives garbled.
//
// The line is driven by times given to it, so the in-process device runs it on a virtual clock
// and the radiosim program on the real one. Line faults are applied here, radio faults passed on.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "platform/clock.h"
#include "platform/serial_device.h"
#include "sim/faults.h"
#include "sim/sim_radio.h"

namespace zn::sim {

// A radio answers a few milliseconds after a request's last character; 3 ms by default.
inline constexpr std::chrono::milliseconds kDefaultTurnaround{3};

// The PC's side of the line as a USB serial adapter gives it: what the adapter receives is held
// until its latency timer (started by the first character held) runs out or its buffer fills,
// then handed over together. A latency of zero is a UART on the PC's own bus: each character as
// it ends.
struct AdapterTiming {
  platform::Duration latency{};
  std::size_t buffer = 62;  // one USB packet less its two status bytes
};

// The common cases: a plain UART, an adapter in low-latency mode (its 1 ms USB frame) and one at
// its default 16 ms latency timer.
inline constexpr std::chrono::milliseconds kUartLatency{0};
inline constexpr std::chrono::milliseconds kLowLatencyAdapter{1};
inline constexpr std::chrono::milliseconds kDefaultAdapter{16};
// An adapter with a small receive buffer: what comes back to back is handed over in bursts of
// eight, and a lone character when its 16 ms timer runs out.
inline constexpr AdapterTiming kBurstAdapter{.latency = kDefaultAdapter, .buffer = 8};

struct SimTiming {
  platform::Duration turnaround = kDefaultTurnaround;
  AdapterTiming adapter{};
};

class SimLine {
 public:
  explicit SimLine(std::shared_ptr<SimRadio> radio, SimTiming timing = {});

  // The rate the PC's port is set to: its characters go out at it, and what it receives is
  // heard at it.
  void SetPcRate(unsigned rate) { pc_rate_ = rate; }
  unsigned pc_rate() const { return pc_rate_; }

  // The PC starts sending `ch` at `t` (or when its previous character has ended).
  void PcSends(platform::TimePoint t, std::uint8_t ch);
  // When the next character reaches the PC (through the adapter); nothing when none is on its
  // way.
  std::optional<platform::TimePoint> NextArrival();
  // The next character if it has arrived by `now`, as the PC's receiver hears it.
  std::optional<platform::RxChar> TakeArrival(platform::TimePoint now);
  // Forgets every character that has arrived by `now`.
  void DropArrived(platform::TimePoint now);
  // The PC's side was unplugged: nothing on its way to it arrives.
  void DropInFlight();
  // When the PC's last character ends on the line; nothing before the first.
  std::optional<platform::TimePoint> pc_sent_ends() const { return pc_sent_ends_; }

  // Arms a fault (line faults here, radio faults in the radio); `now` starts a busy line.
  void Inject(const Fault& fault, platform::TimePoint now);
  // Drops every armed fault, the radio's too, and ends a busy line.
  void ClearFaults();

  SimRadio& radio() { return *radio_; }
  const SimRadio& radio() const { return *radio_; }
  const SimTiming& timing() const { return timing_; }
  void SetTiming(const SimTiming& timing) { timing_ = timing; }

 private:
  struct InFlight {
    platform::TimePoint begins;
    platform::TimePoint ends;  // when it reaches the PC
    platform::RxChar rx;
    unsigned rate;
    bool from_radio;
    bool busy_noise = false;
  };
  struct ArmedFault {
    Fault fault;
    int countdown;  // echo faults: characters still to pass before it strikes
  };

  void Schedule(const InFlight& c);
  platform::RxChar Echo(std::uint8_t ch, platform::TimePoint begins, platform::TimePoint ends,
                        bool& collided);
  void ScheduleReply(platform::TimePoint request_end, const Reply& reply);
  void ApplyReplyFault(const Fault& f, std::size_t index, platform::RxChar& rx,
                       platform::Duration& delay) const;
  void RefillNoise();
  std::uint8_t NoiseChar();
  std::optional<platform::TimePoint> DeliveryOfNext();
  platform::TimePoint BatchRelease() const;

  std::shared_ptr<SimRadio> radio_;
  SimTiming timing_;
  unsigned pc_rate_ = kRadioNormalRate;
  platform::TimePoint pc_free_at_{};
  std::optional<platform::TimePoint> pc_sent_ends_;
  // The radio is half duplex: until its reply has gone out it does not listen.
  platform::TimePoint radio_busy_until_{};
  std::deque<InFlight> in_flight_;  // ordered by arrival
  std::vector<ArmedFault> echo_faults_;
  std::vector<Fault> reply_faults_;  // for the next reply
  std::optional<platform::TimePoint> busy_until_;
  platform::TimePoint next_noise_at_{};
  bool noise_pending_ = false;
  std::minstd_rand noise_{410};
  // The adapter's batch: when its first character came and how many it has handed over.
  platform::TimePoint batch_opened_{};
  std::size_t batch_taken_ = 0;
};

}  // namespace zn::sim
