// The bytes one block request of a codeplug transfer moves.
#pragma once

#include <cstdint>

namespace zn::transfer {

// `divisor` when it is a block size that divides the image (1 to 8 bytes), otherwise 8.
int TransferBlockSize(std::uint16_t divisor);

// The default: what the program's run state holds and what the command line uses.
inline constexpr std::uint16_t kDefaultBlockDivisor = 8;

}  // namespace zn::transfer
