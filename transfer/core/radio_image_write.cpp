#include "transfer/core/radio_image_write.h"

#include <algorithm>
#include <span>

#include "codeplug/codeplug_codec.h"
#include "codeplug/result_codes.h"
#include "transfer/core/block_loop.h"

namespace zn::transfer {
namespace {

// The serial-number check: 0 to go on, else the code that ends the write.
int CheckSerial(link::BusLink& bus, std::string_view serial, bool force) {
  if (bus.CheckRadioSerial(serial)) return 0;
  if (bus.status() != link::BusStatus::kOk) return link::StatusNumber(bus.status());
  return force ? codeplug::kNoRadioError : codeplug::kSerialNumberMismatch;
}

}  // namespace

TransferResult WriteRadioImage(link::BusLink& bus, const codeplug::RawImage& raw,
                               std::string_view serial, bool force, TransferHost& host,
                               int block_size) {
  TransferResult result;
  // The size is fixed, so the size code 40 of a radio that reports none cannot arise here.
  const int size = static_cast<int>(codeplug::kImageSize);
  if ((result.status = CheckSerial(bus, serial, force)) != 0) return result;

  bus.OpenConnection();
  host.BlocksStarting(TransferKind::kProgram, BlockCount(size, block_size));
  result =
      RunBlockLoop(bus, host, TransferKind::kProgram, size, block_size, [&](int offset, int count) {
        bus.WriteCodeplugBlock(offset, std::span(raw).subspan(static_cast<std::size_t>(offset),
                                                              static_cast<std::size_t>(count)));
      });
  if (bus.status() != link::BusStatus::kOk) {
    result.status = link::StatusNumber(bus.status());
  } else if (!result.stopped()) {
    bus.CloseConnection(link::CloseForm::kProgram);
    result.status = link::StatusNumber(bus.status());
  }
  return result;
}

TransferResult ProgramImage(link::BusLink& bus, codeplug::CodeplugImage& image,
                            std::string_view serial, TransferHost& host, int block_size) {
  const int encoded = codeplug::EncodeCodeplug(image);
  host.Encoded(encoded);
  if (encoded != 0) return TransferResult{.status = encoded};
  return WriteRadioImage(bus, image.raw, serial, false, host, block_size);
}

}  // namespace zn::transfer
