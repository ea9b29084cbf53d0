// The simulated radio carrying out a request: the connection commands, memory reads and
// writes, the transmitter and the service commands, each refused as a radio refuses it.
#include "link/frame/bus_settings.h"
#include "link/frame/radio_command.h"
#include "sim/command_rules.h"
#include "sim/sim_radio.h"

namespace zn::sim {
namespace {

using link::PacketHeader;

// Counts memory bytes alone, not the extra byte that leads the data of a read reply or a write
// request.
constexpr std::size_t kMostBytesPerRequest = 16;
// The second synthesizer value of the shared UHF test point: it tunes point 7.
constexpr std::uint16_t kSharedPointAddress = 0x87;
constexpr int kSharedPoint = 7;
// The marks of a UHF radio that tell points 7 and 8 apart.
constexpr std::uint16_t kPointMarksAddress = 0x24;

}  // namespace

// Looks up the command's rule, refuses what the radio's present state does not allow, then acts or
// passes the request to the method for it. A refusal is the negative-acknowledge code without
// data; a plain acknowledgement repeats the command's own code.
SimRadio::Answer SimRadio::Execute(const PacketHeader& header,
                                   const std::vector<std::uint8_t>& data, bool oversize) {
  // Must come first: a transmission past its time limit is ended before the command acts, so a PTT
  // press arriving after the limit keys the radio again instead of de-keying it.
  Poll();
  const CommandRule* rule = RuleOf(header.command_word);
  const Answer refuse{link::kNegativeAcknowledgeCode, {}};
  if (rule == nullptr) return refuse;
  // Service mode counts as a connection too, so memory commands work after entering it without an
  // access command; access alone does not open the service commands.
  const bool connected = flags_.access || flags_.service;
  if (rule->needs == Needs::kConnection && !connected) return refuse;
  if (rule->needs == Needs::kServiceMode && !flags_.service) return refuse;
  const Answer ack{rule->code, {}};
  switch (rule->code) {
    case link::kAccessRadio:
      flags_.access = true;
      return ack;
    case link::kEnterServiceMode:
      flags_.service = true;
      bench_.LoadRegisters(memory_);
      return ack;
    case link::kEndConnection:
      // Leaving the connection leaves service mode, and a radio never stays keyed out of it.
      flags_ = {};
      // Asked before the transmitter bit is cleared below; afterwards the de-key would go
      // unrecorded.
      if (keyed()) TransmitterChanged(TransmitterChange::kDekeyedByEndConnection);
      memory_.Write(link::kTransmitterAddress,
                    memory_.Read(link::kTransmitterAddress) & ~link::kTransmitterKeyedBit);
      rate_after_reply_ = kRadioNormalRate;
      return ack;
    case link::kSetBusSpeed:
      return SetBusSpeed(data);
    case link::kReadMemory:
      return ReadMemory(header, oversize);
    case link::kWriteMemory:
      return WriteMemory(header, data);
    case link::kWriteValue:
      return WriteValue(header, data);
    case link::kPressPtt:
      return PressPtt(data);
    case link::kSelectTestPoint:
      // Bits 4 and 5 must be clear: 07h is accepted, 17h refused. The value is the second data
      // byte; the first is not looked at.
      if (data.size() != 2 || (data[1] & 0x30) != 0) return refuse;
      test_point_ = data[1];
      bench_.SelectPoint(data[1], memory_);
      return ack;
    case link::kServiceCommand33:
      bench_.Latch(memory_);
      return ack;
    case link::kServiceCommand3E:
    case link::kServiceCommand40:
      bench_.ToneSquelch(rule->code == link::kServiceCommand3E);
      return ack;
    default:
      return ack;
  }
}

SimRadio::Answer SimRadio::SetBusSpeed(const std::vector<std::uint8_t>& data) {
  if (data.size() != 2 || data[1] != link::kFastSpeedCode)
    return {link::kNegativeAcknowledgeCode, {}};
  flags_.fast = true;
  rate_after_reply_ = kRadioFastRate;
  return {link::kSetBusSpeed, {}};
}

SimRadio::Answer SimRadio::ReadMemory(const PacketHeader& header, bool oversize) {
  // The length is one more than the bytes wanted: 9 reads 8 bytes. Testing for zero first keeps
  // the subtraction from wrapping, so lengths 0 and 1 are both refused below.
  const std::size_t count = header.length == 0 ? 0 : header.length - 1u;
  if (count == 0 || count > kMostBytesPerRequest || !RadioMemory::Mapped(header.address, count)) {
    return {link::kNegativeAcknowledgeCode, {}};
  }
  // One 00h byte leads the memory bytes, so a read of 16 returns 17 data bytes, or 25 when
  // oversize.
  Answer answer{link::kReadMemory, {0x00}};
  for (std::size_t i = 0; i < count; ++i) {
    answer.data.push_back(memory_.Read(static_cast<std::uint16_t>(header.address + i)));
  }
  if (oversize) answer.data.resize(answer.data.size() + 8, 0x00);
  return answer;
}

SimRadio::Answer SimRadio::WriteMemory(const PacketHeader& header,
                                       const std::vector<std::uint8_t>& data) {
  // The size test comes first because size() - 1 would wrap on empty data. The whole range is
  // checked before any byte is stored, so a refused write changes nothing.
  if (data.size() < 2 || data.size() - 1 > kMostBytesPerRequest ||
      !RadioMemory::Mapped(header.address, data.size() - 1)) {
    return {link::kNegativeAcknowledgeCode, {}};
  }
  for (std::size_t i = 1; i < data.size(); ++i) {
    // data[0] is skipped: data[1] goes to header.address, data[2] to the address after it.
    StoreByte(static_cast<std::uint16_t>(header.address + i - 1), data[i], link::kWriteMemory);
  }
  return {link::kWriteMemory, {}};
}

SimRadio::Answer SimRadio::WriteValue(const PacketHeader& header,
                                      const std::vector<std::uint8_t>& data) {
  if (data.size() != 2 || !RadioMemory::Mapped(header.address, 1)) {
    return {link::kNegativeAcknowledgeCode, {}};
  }
  StoreByte(header.address, data[1], link::kWriteValue);
  return {link::kWriteValue, {}};
}

SimRadio::Answer SimRadio::PressPtt(const std::vector<std::uint8_t>& data) {
  if (data.size() != 2 || data[1] != link::kPttPress) return {link::kNegativeAcknowledgeCode, {}};
  // The same press both keys and de-keys, by flipping the bit. keyed() is asked after the flip, so
  // the recorded change names the new state.
  memory_.Write(link::kTransmitterAddress,
                memory_.Read(link::kTransmitterAddress) ^ link::kTransmitterKeyedBit);
  TransmitterChanged(keyed() ? TransmitterChange::kKeyedByPtt : TransmitterChange::kDekeyedByPtt);
  return {link::kPressPtt, {}};
}

void SimRadio::StoreByte(std::uint16_t address, std::uint8_t value, std::uint8_t command) {
  // The log takes the value as it was sent, before the transmitter bit is replaced below.
  writes_.push_back({address, value, command});
  // The transmitter bit follows the PTT, not memory writes.
  if (address == link::kTransmitterAddress) {
    value = static_cast<std::uint8_t>((value & ~link::kTransmitterKeyedBit) |
                                      (memory_.Read(address) & link::kTransmitterKeyedBit));
  }
  // Stored before the bench is told, since SelectPoint is handed this memory and must find the new
  // byte in it.
  memory_.Write(address, value);
  if (address == kSharedPointAddress) bench_.SelectPoint(kSharedPoint, memory_);
  if (address == kPointMarksAddress) bench_.MarkSharedPoint(value);
}

void SimRadio::TransmitterChanged(TransmitterChange change) {
  bench_.Changed(change, Now(), memory_);
}

void SimRadio::Poll() {
  if (keyed() && bench_.TimeLimitReached(Now())) {
    // Clearing the bit also keeps the next Poll from recording the same time-out again.
    memory_.Write(link::kTransmitterAddress,
                  memory_.Read(link::kTransmitterAddress) & ~link::kTransmitterKeyedBit);
    TransmitterChanged(TransmitterChange::kDekeyedByTimeLimit);
  }
  NotifyBench();
}

void SimRadio::NotifyBench() {
  // Compares whole readings, so the callback runs only when something in the reading differs from
  // the last one reported.
  const BenchReading now = bench_reading();
  if (now == last_reading_) return;
  // Saved before the callback, so a callback that leads back here with an unchanged reading
  // returns at once instead of recursing.
  last_reading_ = now;
  if (on_bench_change_) on_bench_change_(now);
}

}  // namespace zn::sim
