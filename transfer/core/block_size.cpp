/*
 * Chooses the transfer block size, testing the lower bound first so that a divisor of 0 never
 * reaches the remainder.
 */
#include "transfer/core/block_size.h"

#include "codeplug/image_layout.h"

namespace zn::transfer {

int TransferBlockSize(std::uint16_t divisor) {
  if (divisor >= 1 && divisor <= kDefaultBlockDivisor && codeplug::kImageSize % divisor == 0)
    return divisor;
  return kDefaultBlockDivisor;
}

}  // namespace zn::transfer
