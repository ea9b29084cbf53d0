// Undoes the marking the terminal driver applies with INPCK and PARMRK (and neither IGNPAR nor
// ISTRIP): a character received with a parity or framing error arrives as 0xFF 0x00 ch, a break
// as 0xFF 0x00 0x00, and a real 0xFF as 0xFF 0xFF. Marks may be split across reads, so the
// decoder keeps its place between calls.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zn::platform {

struct MarkedChar {
  std::uint8_t ch = 0;
  bool error_mark = false;  // the driver flagged a parity or framing error (or a break) on ch
  friend bool operator==(const MarkedChar&, const MarkedChar&) = default;
};

class ParmrkDecoder {
 public:
  // Appends the characters `bytes` complete to `out`.
  void Feed(std::span<const std::uint8_t> bytes, std::vector<MarkedChar>& out);
  // True in the middle of a mark (an 0xFF, or 0xFF 0x00, seen and its end not yet).
  bool pending() const { return state_ != State::kData; }
  void Reset() { state_ = State::kData; }

 private:
  enum class State { kData, kAfterFf, kAfterFf00 };
  void FeedOne(std::uint8_t byte, std::vector<MarkedChar>& out);

  State state_ = State::kData;
};

}  // namespace zn::platform
