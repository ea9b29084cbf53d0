#include "transfer/core/radio_image_read.h"

#include <algorithm>
#include <optional>
#include <span>

#include "codeplug/result_codes.h"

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
  result.blocks = (size + block_size - 1) / block_size;
  host.BlocksStarting(TransferKind::kRead, result.blocks);

  bus.OpenConnection();
  bool stop = false;
  int offset = 0;
  do {
    const int block = offset / block_size + 1;
    host.BlockStarting(TransferKind::kRead, block, result.blocks);
    const int count = std::min(block_size, size - offset);
    bus.ReadCodeplugBlock(offset, std::span(raw).subspan(static_cast<std::size_t>(offset),
                                                         static_cast<std::size_t>(count)));
    if (bus.status() == link::BusStatus::kOk) ++result.blocks_done;
    host.BlockDone(TransferKind::kRead, block, result.blocks);
    offset += block_size;
    stop = bus.status() == link::BusStatus::kOk && offset < size && host.StopRequested();
  } while (bus.status() == link::BusStatus::kOk && offset < size && !stop);
  bus.CloseConnection(link::CloseForm::kRead);
  result.status = stop ? kTransferStopped : link::StatusNumber(bus.status());
  return result;
}

}  // namespace zn::transfer
