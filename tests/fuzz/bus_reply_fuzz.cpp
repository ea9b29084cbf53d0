// The bus reply receiver on arbitrary line input. Byte 0 is the size of the caller's buffer
// (0 to 63); then each byte is one received character, except FEh (the wait for the next
// character ran out) and FFh f c (character c with line errors f: bit 0 parity, 1 framing,
// 2 overrun). Each finished reply is copied into an exactly sized heap buffer, so a copy past
// it is caught by the sanitizer, and the receiver starts on the next reply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "link/reply_receiver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t buffer_size = data[0] % 64;
  auto buffer = std::make_unique<std::uint8_t[]>(buffer_size);
  zn::link::ReplyReceiver receiver;
  for (std::size_t i = 1; i < size; ++i) {
    std::optional<zn::link::BusStatus> done;
    if (data[i] == 0xFE) {
      done = receiver.TimedOut();
    } else if (data[i] == 0xFF && i + 2 < size) {
      const std::uint8_t flags = data[i + 1];
      done = receiver.Feed({data[i + 2], (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0});
      i += 2;
    } else {
      done = receiver.Feed({data[i]});
    }
    if (!done) continue;
    if (*done == zn::link::BusStatus::kOk) {
      const auto copied = receiver.CopyInto({buffer.get(), buffer_size});
      const bool fits = 6u + receiver.data_length() <= buffer_size;
      if ((copied == zn::link::BusStatus::kOk) != fits) std::abort();
      if (receiver.packet().size() != 6u + receiver.data_length()) std::abort();
    }
    receiver = zn::link::ReplyReceiver();
  }
  return 0;
}
