/*
 * Decodes the marked byte stream with a three-state machine, one byte at a time. Feed only loops
 * over FeedOne, and the state outlives the call, so 0xFF at the end of one read and 0x00 0x41 in
 * the next still give one flagged 0x41.
 */
#include "platform/serial_parmrk.h"

namespace zn::platform {

void ParmrkDecoder::Feed(std::span<const std::uint8_t> bytes, std::vector<MarkedChar>& out) {
  for (std::uint8_t byte : bytes) FeedOne(byte, out);
}

void ParmrkDecoder::FeedOne(std::uint8_t byte, std::vector<MarkedChar>& out) {
  switch (state_) {
    case State::kData:
      if (byte == 0xFF) {
        state_ = State::kAfterFf;
      } else {
        out.push_back({byte, false});
      }
      return;
    case State::kAfterFf:
      if (byte == 0xFF) {
        out.push_back({0xFF, false});
        state_ = State::kData;
      } else if (byte == 0x00) {
        state_ = State::kAfterFf00;
      } else {
        // The driver never sends this; keep both characters rather than lose one.
        out.push_back({0xFF, false});
        out.push_back({byte, false});
        state_ = State::kData;
      }
      return;
    // Whatever follows 0xFF 0x00 is the damaged character itself, even 0xFF, which does not start
    // a new mark here.
    case State::kAfterFf00:
      out.push_back({byte, true});
      state_ = State::kData;
      return;
  }
}

}  // namespace zn::platform
