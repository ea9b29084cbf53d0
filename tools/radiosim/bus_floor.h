// The protocol's floor: the least time the bus can take for an exchange, the line alone. Before
// each request the quiet time; then its characters and the reply's, ten bit times each, with the
// radio's turnaround between them. No adapter, no time of the program's own.
#pragma once

#include <chrono>

#include "link/frame/bus_settings.h"
#include "link/serial_port.h"
#include "platform/clock.h"
#include "sim/sim_line.h"

namespace zn::radiosim {

struct ExchangeShape {
  std::chrono::milliseconds idle;
  int request_characters;
  int reply_characters;
  unsigned rate;
};

// An 8-byte codeplug block at the fast rate: a read asks in 13 characters and is answered in
// 1 + 2 x (5 + 9 + 1) = 31 (the leading zero and the 8 bytes); a write is the other way round,
// after the fast connection's longer quiet time.
inline constexpr ExchangeShape kBlockRead{link::kDefaultIdle, 13, 31, link::kFastRate};
inline constexpr ExchangeShape kBlockWrite{link::kFastIdle, 31, 13, link::kFastRate};

platform::Duration FloorOf(const ExchangeShape& exchange, platform::Duration turnaround);
// `blocks` exchanges of one shape, one after another.
platform::Duration FloorOf(const ExchangeShape& exchange, int blocks,
                           platform::Duration turnaround);

}  // namespace zn::radiosim
