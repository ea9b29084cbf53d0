// Cloning without a screen: the codeplug goes into another radio of the same power, band and
// range, which keeps its own serial number and transmitter alignment.
#pragma once

#include <string>
#include <string_view>

#include "codeplug/alignment.h"
#include "codeplug/codeplug_image.h"
#include "link/bus_link.h"
#include "transfer/core/transfer_host.h"
#include "transfer/core/transfer_result.h"

namespace zn::transfer {

// What the clone takes from the target radio.
struct CloneTarget {
  std::string serial_number;
  codeplug::AlignmentBytes alignment{};
};

// The outcome of checking the target: a radio error number, a cancel, or the target's identity.
struct TargetCheck {
  int status = 0;
  bool cancelled = false;
  CloneTarget target;
};

// Checks the radio on the bus as a target for a codeplug of `model_number` and `range`: the
// power and band characters of its model (15 when they differ; a model that cannot be read is
// told to the host and ends with the bus status), its control head (the host is asked; no ends
// the check cancelled), its band byte's range (15 when it differs), then reads its serial number
// and its 82 alignment bytes, neither kept unless both arrive.
TargetCheck CheckCloneTarget(link::BusLink& bus, std::string_view model_number,
                             codeplug::RangeCode range, TransferHost& host);

// The target's serial number and alignment put into the codeplug in memory.
void AdoptTarget(codeplug::CodeplugImage& image, const CloneTarget& target);

// The whole clone: the check, the adoption (told to the host) and the program of the encoded
// codeplug into the target. From the adoption on the codeplug describes the target radio.
TransferResult CloneImage(link::BusLink& bus, codeplug::CodeplugImage& image,
                          std::string_view model_number, TransferHost& host, int block_size);

}  // namespace zn::transfer
