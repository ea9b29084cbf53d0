// The command codes the program sends, low byte of the command word (the high byte is always 0).
#pragma once

#include <cstdint>

namespace zn::link {

enum RadioCommand : std::uint8_t {
  kAccessRadio = 0x21,
  kEndConnection = 0x23,
  kSetBusSpeed = 0x2E,
  kEnterServiceMode = 0x30,
  kSelectTestPoint = 0x31,
  kServiceCommand33 = 0x33,
  kServiceCommand3E = 0x3E,
  kServiceCommand40 = 0x40,
  kPressPtt = 0x4C,
  kWriteValue = 0x58,
  kWriteMemory = 0x59,
  kReadMemory = 0x79,
};

// SetBusSpeed's second data byte: the fast bus rate.
inline constexpr std::uint8_t kFastSpeedCode = 0x04;
// PressPtt's second data byte.
inline constexpr std::uint8_t kPttPress = 0x01;
// The transmitter state: bit 7 of the byte at radio address 20, set while keyed.
inline constexpr std::uint16_t kTransmitterAddress = 20;
inline constexpr std::uint8_t kTransmitterKeyedBit = 0x80;

// Most bytes one request moves: a read's reply must fit the 16-byte command buffer after its
// header, and a write carries at most 16 bytes after its leading 0x00.
inline constexpr int kMaxReadCount = 9;
inline constexpr int kMaxWriteCount = 16;

}  // namespace zn::link
