// The result of one exchange on the radio bus, numbered as the status lines and the error boxes
// show them. Every radio operation leaves one of these in the link's shared status word.
#pragma once

#include <cstdint>

namespace zn::link {

enum class BusStatus : std::uint8_t {
  kOk = 0,
  kParityError = 1,       // a reply character came with a parity error
  kNoAcknowledge = 2,     // no reply start character within the first-reply time-out
  kCharacterTimeout = 3,  // a reply character after the start did not come in time
  kBadChecksum = 4,       // the reply's checksum is wrong, or the reply cannot be a reply
  kNoEcho = 5,            // the echo of a sent character did not come in time
  kCollision = 6,         // the echo differed, or a framing error or overrun
  kLineBusy = 7,          // the line did not go quiet within the idle time-out
  kNegativeAcknowledge = 8,
  kUndefinedReply = 9,  // the exchange completed with reply code 0x26 (BusRequest only)
};

constexpr int StatusNumber(BusStatus s) {
  return static_cast<int>(s);
}

}  // namespace zn::link
