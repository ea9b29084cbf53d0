// The protocol's timing and framing constants. Only the quiet time (IdleMs) changes at run time:
// the service commands lengthen it because the radio needs longer between requests in service
// mode.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/clock.h"

namespace zn::link {

inline constexpr std::uint8_t kStartRequest = 0x04;
inline constexpr std::uint8_t kStartReply = 0x1C;
inline constexpr std::uint8_t kNegativeAcknowledgeCode = 0x25;
inline constexpr std::uint8_t kUndefinedReplyCode = 0x26;

inline constexpr std::chrono::milliseconds kDefaultIdle{25};
inline constexpr std::chrono::milliseconds kServiceIdle{35};
inline constexpr std::chrono::milliseconds kFastIdle{32};

// How many request characters may be on their way ahead of their echoes: 1 is one character in
// flight, each echo read before the next character goes. More hides an adapter's latency. Every
// connection starts at 1.
inline constexpr int kDefaultBusWindow = 1;
inline constexpr int kMaxBusWindow = 32;

struct BusSettings {
  std::chrono::milliseconds idle = kDefaultIdle;  // silence required before sending
  int echo_timeout_ticks = 2;
  int character_timeout_ticks = 2;
  int first_reply_timeout_ticks = 18;
  int idle_timeout_ticks = 91;
  int attempts = 4;
  // 1 to kMaxBusWindow as set (ZN410_BUS_WINDOW); nothing: the link chooses it from the line.
  std::optional<int> window;
  bool fast_bus_allowed = true;
};

}  // namespace zn::link
