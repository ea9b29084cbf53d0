// The simulated radio: its memory, connection flags, transmitter and the bus speed it listens
// at, and a receiver that assembles request frames from the characters it hears and answers each
// as a radio does. It knows no time: the line (SimLine) delivers characters to it and carries
// its replies, so the same radio serves the in-process device and the radiosim program.
//
// The radio listens at the normal rate until SetBusSpeed and again after EndConnection. It
// refuses (negative acknowledge, 25h) what a radio would: an unknown command, memory access
// before AccessRadio or EnterServiceMode, service commands outside service mode, unmapped
// addresses and impossible lengths. A frame with a wrong checksum gets no reply at all. A
// character at the wrong rate is garbled; one sent slower than the radio listens looks like a
// line break, on which the radio drops back to the normal rate (which is what lets the program's
// recovery reach a radio that was left at the fast rate).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "link/frame/bus_frame.h"
#include "link/frame/connection_flags.h"
#include "platform/clock.h"
#include "sim/bench.h"
#include "sim/faults.h"
#include "sim/radio_memory.h"

namespace zn::sim {

inline constexpr unsigned kRadioNormalRate = 952;
inline constexpr unsigned kRadioFastRate = 7680;

// A request the radio took off the bus with a good checksum.
struct ReceivedFrame {
  link::PacketHeader header;
  std::vector<std::uint8_t> data;
  unsigned rate = 0;          // the bus rate it came at
  std::uint8_t response = 0;  // the reply code sent (the command, 25h or 26h); 0: no reply
  std::uint8_t command() const { return static_cast<std::uint8_t>(header.command_word); }
};

// A memory write the radio carried out, one per byte.
struct MemoryWrite {
  std::uint16_t address = 0;
  std::uint8_t value = 0;
  std::uint8_t command = 0;  // WriteMemory or WriteValue
  friend bool operator==(const MemoryWrite&, const MemoryWrite&) = default;
};

// The characters of a reply and the rate they go out at.
struct Reply {
  std::vector<std::uint8_t> chars;
  unsigned rate = kRadioNormalRate;
};

class SimRadio {
 public:
  explicit SimRadio(RadioMemory memory = RadioMemory::Blank());

  // A character the radio's receiver takes off the bus, sent at `sent_rate`; `line_error` when
  // it came damaged. Returns the reply when the character completes a request that is answered.
  std::optional<Reply> Hear(std::uint8_t ch, unsigned sent_rate, bool line_error = false);

  // Radio-side faults (kBadChecksum, kNegativeAcknowledge, kUndefinedReply, kNoReply,
  // kSilentAfter, kOversizeReply), each striking after `index` more requests; false for a line
  // fault, which the radio cannot produce.
  bool Inject(const Fault& fault);

  // Drops every armed fault.
  void ClearFaults() { faults_.clear(); }
  // Off and on again: memory kept, the connection forgotten, normal rate, transmitter off.
  void PowerCycle();

  unsigned listen_rate() const { return listen_rate_; }
  const link::ConnectionFlags& flags() const { return flags_; }
  bool keyed() const;
  RadioMemory& memory() { return memory_; }
  const RadioMemory& memory() const { return memory_; }

  // The radio's sense of time, for its own key-up limit; without a clock time stands still.
  void SetClock(const platform::Clock* clock) { clock_ = clock; }
  // Lets the radio's key-up limit act when no request comes (the radiosim loop calls it).
  void Poll();
  // The bench reading of the transmitter model (sim/bench.h), and a listener told of each change.
  BenchReading bench_reading() const { return bench_.Reading(memory_, keyed()); }
  void OnBenchChange(std::function<void(const BenchReading&)> listener) {
    on_bench_change_ = std::move(listener);
  }
  // Every keying and de-keying, with its cause.
  const std::vector<TransmitterEvent>& transmitter_events() const { return bench_.events(); }

  // Records for tests, in the order things happened.
  const std::vector<ReceivedFrame>& frames() const { return frames_; }
  const std::vector<unsigned>& listen_rates() const { return listen_rates_; }
  const std::vector<MemoryWrite>& writes() const { return writes_; }
  // The writes to the service RAM (addresses below 100h).
  std::vector<MemoryWrite> ServiceWrites() const;
  // The point byte of the last SelectTestPoint; nothing before the first.
  std::optional<std::uint8_t> test_point() const { return test_point_; }
  int bad_frames() const { return bad_frames_; }
  void ClearRecords();

 private:
  struct Answer {
    std::uint8_t code = 0;
    std::vector<std::uint8_t> data;
  };
  // A radio fault lets `skip` requests pass, then strikes the next `count`.
  struct ArmedFault {
    FaultKind kind;
    int skip;
    int count;
  };

  void Abandon() { collecting_ = false; }
  std::optional<Reply> FrameComplete();
  std::optional<Reply> Respond(const link::PacketHeader& header,
                               const std::vector<std::uint8_t>& data);
  Answer Execute(const link::PacketHeader& header, const std::vector<std::uint8_t>& data,
                 bool oversize);
  std::vector<FaultKind> StrikingFaults();
  Answer ReadMemory(const link::PacketHeader& header, bool oversize);
  Answer WriteMemory(const link::PacketHeader& header, const std::vector<std::uint8_t>& data);
  Answer WriteValue(const link::PacketHeader& header, const std::vector<std::uint8_t>& data);
  Answer PressPtt(const std::vector<std::uint8_t>& data);
  Answer SetBusSpeed(const std::vector<std::uint8_t>& data);
  void StoreByte(std::uint16_t address, std::uint8_t value, std::uint8_t command);
  platform::TimePoint Now() const {
    return clock_ != nullptr ? clock_->Now() : platform::TimePoint{};
  }
  void TransmitterChanged(TransmitterChange change);
  void NotifyBench();
  void ListenAt(unsigned rate);
  Reply BuildReply(const link::PacketHeader& request, Answer answer, unsigned rate,
                   bool bad_checksum);

  RadioMemory memory_;
  link::ConnectionFlags flags_;
  unsigned listen_rate_ = kRadioNormalRate;
  std::optional<unsigned> rate_after_reply_;
  std::optional<std::uint8_t> test_point_;
  std::vector<ArmedFault> faults_;
  ServiceBench bench_;
  const platform::Clock* clock_ = nullptr;
  std::function<void(const BenchReading&)> on_bench_change_;
  BenchReading last_reading_;

  bool collecting_ = false;
  std::vector<std::uint8_t> chars_;
  std::size_t expected_ = 0;
  unsigned frame_rate_ = kRadioNormalRate;

  std::vector<ReceivedFrame> frames_;
  std::vector<unsigned> listen_rates_;
  std::vector<MemoryWrite> writes_;
  int bad_frames_ = 0;
};

}  // namespace zn::sim
