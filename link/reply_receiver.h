// The receiving half of an exchange as a state machine: it is fed the characters the line gives
// and told when a wait ran out, and it says whether it wants more or how the reply ended. It
// knows nothing of devices or clocks, so every reply case is a table of characters in the tests.
//
// Characters before the start character (late echoes, noise) are skipped. After it come the ten
// characters of the header, whose length byte says how many data characters and the checksum
// follow; the receiver holds the largest reply that length byte allows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "link/bus_status.h"
#include "link/frame/bus_frame.h"
#include "link/frame/bus_settings.h"
#include "platform/serial_device.h"

namespace zn::link {

class ReplyReceiver {
 public:
  explicit ReplyReceiver(std::uint8_t start = kStartReply) : start_(start) {}

  // Nothing while the reply is incomplete; otherwise its result: kOk for a good reply, or the
  // status the reply failed with (1, 4, 6 or 8).
  std::optional<BusStatus> Feed(const platform::RxChar& rx);
  // The wait for the next character ran out: 2 before the start character, 3 after it.
  BusStatus TimedOut() const;

  // The start character has come, so each further character has its own time-out.
  bool started() const { return phase_ != Phase::kAwaitStart; }

  // After a good reply: the packet, header, N data bytes and checksum.
  std::span<const std::uint8_t> packet() const { return {packet_.data(), packet_size_}; }
  std::uint8_t data_length() const { return data_length_; }
  std::uint8_t response_code() const { return packet_[1]; }

  // Copies header bytes 0-4 to buffer positions 1-5 and the data bytes to positions 6 on:
  // kBadChecksum, and nothing copied, when the buffer cannot hold 6 + N bytes.
  BusStatus CopyInto(std::span<std::uint8_t> buffer) const;

 private:
  enum class Phase { kAwaitStart, kHeader, kBody, kDone };

  std::optional<BusStatus> Store(std::uint8_t ch);
  BusStatus Check();

  std::uint8_t start_;
  Phase phase_ = Phase::kAwaitStart;
  std::array<std::uint8_t, kMaxFrameChars> chars_{};  // after the start character
  std::size_t received_ = 0;
  std::size_t expected_ = 2 * kPacketHeaderBytes;
  std::array<std::uint8_t, kMaxPacketBytes> packet_{};
  std::size_t packet_size_ = 0;
  std::uint8_t data_length_ = 0;
};

}  // namespace zn::link
