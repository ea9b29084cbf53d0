#include "transfer/core/radio_image_read.h"

#include <algorithm>
#include <optional>
#include <span>

#include "codeplug/result_codes.h"
#include "transfer/core/block_loop.h"

namespace zn::transfer {

TransferResult ReadRadioImage(link::BusLink& bus, codeplug::RawImage& raw, TransferHost& host,
                              int block_size) {
  TransferResult result;
  const std::optional<std::size_t> reported = bus.CodeplugSize();
  if (!reported) {
    result.status = link::StatusNumber(bus.status());
    return result;
  }
  const int size = static_cast<int>(std::min(*reported, codeplug::kImageSize));
  if (size == 0) {
    result.status = codeplug::kInvalidSizeCode;
    return result;
  }
  host.BlocksStarting(TransferKind::kRead, BlockCount(size, block_size));
  bus.OpenConnection();
  result =
      RunBlockLoop(bus, host, TransferKind::kRead, size, block_size, [&](int offset, int count) {
        bus.ReadCodeplugBlock(offset, std::span(raw).subspan(static_cast<std::size_t>(offset),
                                                             static_cast<std::size_t>(count)));
      });
  bus.CloseConnection(link::CloseForm::kRead);
  if (!result.stopped()) result.status = link::StatusNumber(bus.status());
  return result;
}

}  // namespace zn::transfer
