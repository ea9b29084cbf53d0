/*
 * Turns the characters of one reply into a packet and a result. Feed drops everything up to the
 * start character, then hands each further one to Store, which moves from header to body and calls
 * Check once the last has come. Check alone fills packet_, so CopyInto has nothing to give before
 * it.
 */
#include "link/reply_receiver.h"

#include <algorithm>

namespace zn::link {

std::optional<BusStatus> ReplyReceiver::Feed(const platform::RxChar& rx) {
  if (phase_ == Phase::kDone) return BusStatus::kOk;
  // Error flags count only once the start has been seen, so noise before it does not fail the
  // reply.
  if (phase_ == Phase::kAwaitStart) {
    if (rx.ch == start_) phase_ = Phase::kHeader;
    return std::nullopt;
  }
  if (rx.parity_error) return BusStatus::kParityError;
  if (rx.framing_error || rx.overrun) return BusStatus::kCollision;
  return Store(rx.ch);
}

BusStatus ReplyReceiver::TimedOut() const {
  return started() ? BusStatus::kCharacterTimeout : BusStatus::kNoAcknowledge;
}

std::optional<BusStatus> ReplyReceiver::Store(std::uint8_t ch) {
  chars_[received_++] = ch;
  if (received_ < expected_) return std::nullopt;
  if (phase_ == Phase::kHeader) {
    // Characters 5 and 6 of the frame (counting the start as 0) carry the length byte; only
    // their low nibbles count here, and the check below refuses anything that is not a digit.
    data_length_ = static_cast<std::uint8_t>(((chars_[4] & 0x0F) << 4) | (chars_[5] & 0x0F));
    // Two characters a byte, and one byte more than the data for the checksum: a length of 16
    // raises the count from 10 to 10 + 2 * 17 = 44.
    expected_ += 2 * (static_cast<std::size_t>(data_length_) + 1);
    phase_ = Phase::kBody;
    return std::nullopt;
  }
  phase_ = Phase::kDone;
  return Check();
}

BusStatus ReplyReceiver::Check() {
  packet_size_ = received_ / 2;
  for (std::size_t i = 0; i < packet_size_; ++i) {
    const auto byte = DecodeCharPair(chars_[2 * i], chars_[2 * i + 1]);
    if (!byte) return BusStatus::kBadChecksum;
    packet_[i] = *byte;
  }
  const std::size_t last = packet_size_ - 1;
  if (packet_[last] != PacketChecksum({packet_.data(), last})) return BusStatus::kBadChecksum;
  // Looked at only once the checksum holds, so a garbled reply is not taken for a refusal.
  if (packet_[1] == kNegativeAcknowledgeCode) return BusStatus::kNegativeAcknowledge;
  return BusStatus::kOk;
}

BusStatus ReplyReceiver::CopyInto(std::span<std::uint8_t> buffer) const {
  const std::size_t needed = 1 + kPacketHeaderBytes + data_length_;
  if (packet_size_ == 0 || buffer.size() < needed) return BusStatus::kBadChecksum;
  std::copy_n(packet_.begin(), kPacketHeaderBytes + data_length_, buffer.begin() + 1);
  return BusStatus::kOk;
}

}  // namespace zn::link
