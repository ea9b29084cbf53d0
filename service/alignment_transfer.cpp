/*
 * Brings the link into service mode and reads the alignment block, or seals a block and sends it.
 * The first call that fails ends a read.
 */
#include "service/alignment_transfer.h"

#include "service/test_point.h"

namespace zn::service {

link::BusStatus ReadAlignmentBlock(ServiceRadio& radio, AlignmentBlock& block) {
  link::BusLink& bus = radio.bus;
  if (bus.OpenConnection() != link::BusStatus::kOk) return bus.status();
  if (bus.EnterServiceMode() != link::BusStatus::kOk) return bus.status();
  if (SelectTestPoint(radio, TestPointMode::kMode2, 0) != link::BusStatus::kOk) {
    return bus.status();
  }
  return bus.ReadBlock(kAlignmentBlockAddress, block.bytes);
}

link::BusStatus WriteAlignmentBlock(ServiceRadio& radio, AlignmentBlock& block) {
  // Seal changes the caller's block too, so it matches what is sent.
  block.Seal();
  return radio.bus.WriteBlock(kAlignmentBlockAddress, block.bytes);
}

}  // namespace zn::service
