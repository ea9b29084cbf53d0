// The receive side of the serial line: whatever bytes the driver delivers, split across reads
// anywhere, the decoder and the error attribution must neither lose track nor invent characters.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/serial_parmrk.h"
#include "platform/serial_rx_errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses where the reads split and what the error counters say.
  const std::size_t chunk = 1 + data[0] % 7;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  zn::platform::ParmrkDecoder split;
  zn::platform::ParmrkDecoder whole;
  std::vector<zn::platform::MarkedChar> split_out, whole_out;
  zn::platform::RxErrorAttributor attributor;
  for (std::size_t at = 0; at < bytes.size(); at += chunk) {
    split.Feed(bytes.subspan(at, std::min(chunk, bytes.size() - at)), split_out);
    attributor.AddCounts({data[0] & 1, (data[0] >> 1) & 1, (data[0] >> 2) & 1, (data[0] >> 3) & 1});
  }
  whole.Feed(bytes, whole_out);
  // Splitting never changes the result, and there are never more characters than bytes.
  if (split_out != whole_out || split.pending() != whole.pending()) std::abort();
  if (whole_out.size() > bytes.size()) std::abort();
  for (const auto& c : whole_out) {
    const zn::platform::RxChar rx = attributor.Attribute(c);
    if (rx.ch != c.ch || (c.error_mark && !(rx.parity_error || rx.framing_error))) std::abort();
    if (!c.error_mark && (rx.parity_error || rx.framing_error)) std::abort();
  }
  return 0;
}
