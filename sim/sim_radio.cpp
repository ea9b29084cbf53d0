#include "sim/sim_radio.h"

#include <algorithm>
#include <array>
#include <limits>

#include "link/bus_settings.h"
#include "link/radio_command.h"
#include "sim/line_physics.h"

namespace zn::sim {
namespace {

using link::PacketHeader;

// What a command needs before the radio carries it out.
enum class Needs { kNothing, kConnection, kServiceMode };

struct CommandRule {
  std::uint8_t code;
  bool carries_data;  // whether the length byte counts data bytes in the request
  Needs needs;
};

constexpr std::array<CommandRule, 12> kCommandRules = {{
    {link::kAccessRadio, false, Needs::kNothing},
    {link::kEnterServiceMode, false, Needs::kNothing},
    {link::kEndConnection, false, Needs::kNothing},
    {link::kSetBusSpeed, true, Needs::kConnection},
    {link::kReadMemory, false, Needs::kConnection},
    {link::kWriteMemory, true, Needs::kConnection},
    {link::kWriteValue, true, Needs::kConnection},
    {link::kPressPtt, true, Needs::kServiceMode},
    {link::kSelectTestPoint, true, Needs::kServiceMode},
    {link::kServiceCommand33, false, Needs::kServiceMode},
    {link::kServiceCommand3E, false, Needs::kServiceMode},
    {link::kServiceCommand40, false, Needs::kServiceMode},
}};

const CommandRule* RuleOf(std::uint16_t command_word) {
  if ((command_word >> 8) != 0) return nullptr;
  for (const CommandRule& rule : kCommandRules) {
    if (rule.code == (command_word & 0xFF)) return &rule;
  }
  return nullptr;
}

constexpr std::size_t kHeaderChars = 2 * link::kPacketHeaderBytes;
constexpr std::size_t kMostBytesPerRequest = 16;

}  // namespace

SimRadio::SimRadio(RadioMemory memory) : memory_(memory), listen_rates_{kRadioNormalRate} {}

bool SimRadio::keyed() const {
  return (memory_.Read(link::kTransmitterAddress) & link::kTransmitterKeyedBit) != 0;
}

std::vector<MemoryWrite> SimRadio::ServiceWrites() const {
  std::vector<MemoryWrite> service;
  for (const MemoryWrite& w : writes_) {
    if (w.address < kServiceRamSize) service.push_back(w);
  }
  return service;
}

void SimRadio::ClearRecords() {
  frames_.clear();
  listen_rates_.assign(1, listen_rate_);
  writes_.clear();
  bad_frames_ = 0;
}

bool SimRadio::Inject(const Fault& fault) {
  switch (fault.kind) {
    case FaultKind::kBadChecksum:
    case FaultKind::kNegativeAcknowledge:
    case FaultKind::kUndefinedReply:
    case FaultKind::kNoReply:
    case FaultKind::kOversizeReply:
      faults_.push_back({fault.kind, fault.index, fault.count});
      return true;
    case FaultKind::kSilentAfter:
      faults_.push_back({FaultKind::kNoReply, fault.count, std::numeric_limits<int>::max()});
      return true;
    default:
      return false;
  }
}

std::vector<FaultKind> SimRadio::StrikingFaults() {
  std::vector<FaultKind> striking;
  for (auto it = faults_.begin(); it != faults_.end();) {
    if (it->skip > 0) {
      --it->skip;
      ++it;
      continue;
    }
    striking.push_back(it->kind);
    it = --it->count > 0 ? it + 1 : faults_.erase(it);
  }
  return striking;
}

void SimRadio::PowerCycle() {
  flags_ = {};
  ListenAt(kRadioNormalRate);
  rate_after_reply_.reset();
  Abandon();
  memory_.Write(link::kTransmitterAddress, 0x00);
}

void SimRadio::ListenAt(unsigned rate) {
  if (rate == listen_rate_) return;
  listen_rate_ = rate;
  listen_rates_.push_back(rate);
}

std::optional<Reply> SimRadio::Hear(std::uint8_t ch, unsigned sent_rate, bool line_error) {
  if (!SameRate(sent_rate, listen_rate_)) {
    // A slower character is a break to this receiver: the radio falls back to the normal rate.
    if (sent_rate < listen_rate_) {
      ListenAt(kRadioNormalRate);
      flags_.fast = false;
    }
    Abandon();
    return std::nullopt;
  }
  if (line_error) {
    Abandon();
    return std::nullopt;
  }
  if (ch == link::kStartRequest) {
    collecting_ = true;
    chars_.clear();
    expected_ = kHeaderChars;
    frame_rate_ = sent_rate;
    return std::nullopt;
  }
  if (!collecting_) return std::nullopt;
  if (!link::IsNibbleChar(ch)) {
    Abandon();
    return std::nullopt;
  }
  chars_.push_back(ch);
  if (chars_.size() == kHeaderChars) {
    const std::uint16_t command =
        static_cast<std::uint16_t>((*link::DecodeCharPair(chars_[0], chars_[1]) << 8) |
                                   *link::DecodeCharPair(chars_[2], chars_[3]));
    const std::size_t length = *link::DecodeCharPair(chars_[4], chars_[5]);
    const CommandRule* rule = RuleOf(command);
    const std::size_t n = rule == nullptr || rule->carries_data ? length : 0;
    expected_ = kHeaderChars + 2 * (n + 1);
  }
  if (chars_.size() < expected_) return std::nullopt;
  collecting_ = false;
  return FrameComplete();
}

std::optional<Reply> SimRadio::FrameComplete() {
  std::vector<std::uint8_t> bytes;
  unsigned sum = 0;
  for (std::size_t i = 0; i + 1 < chars_.size(); i += 2) {
    bytes.push_back(*link::DecodeCharPair(chars_[i], chars_[i + 1]));
    sum += bytes.back();
  }
  if (sum % 256 != 0) {
    ++bad_frames_;
    return std::nullopt;
  }
  const PacketHeader header{static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]), bytes[2],
                            static_cast<std::uint16_t>((bytes[3] << 8) | bytes[4])};
  const std::vector<std::uint8_t> data(bytes.begin() + link::kPacketHeaderBytes, bytes.end() - 1);
  return Respond(header, data);
}

std::optional<Reply> SimRadio::Respond(const PacketHeader& header,
                                       const std::vector<std::uint8_t>& data) {
  ReceivedFrame record{header, data, frame_rate_, 0};
  const std::vector<FaultKind> striking = StrikingFaults();
  const auto strikes = [&](FaultKind k) {
    return std::find(striking.begin(), striking.end(), k) != striking.end();
  };
  if (strikes(FaultKind::kNoReply)) {
    frames_.push_back(record);
    return std::nullopt;
  }
  Answer answer;
  if (strikes(FaultKind::kNegativeAcknowledge)) {
    answer.code = link::kNegativeAcknowledgeCode;
  } else if (strikes(FaultKind::kUndefinedReply)) {
    answer.code = link::kUndefinedReplyCode;
  } else {
    answer = Execute(header, data, strikes(FaultKind::kOversizeReply));
  }
  record.response = answer.code;
  frames_.push_back(record);
  // The reply goes out at the rate the request came at; a speed change follows it.
  Reply reply =
      BuildReply(header, std::move(answer), listen_rate_, strikes(FaultKind::kBadChecksum));
  if (rate_after_reply_) ListenAt(*rate_after_reply_);
  rate_after_reply_.reset();
  return reply;
}

Reply SimRadio::BuildReply(const PacketHeader& request, Answer answer, unsigned rate,
                           bool bad_checksum) {
  const PacketHeader header{answer.code, static_cast<std::uint8_t>(answer.data.size()),
                            request.address};
  const link::Frame frame = link::EncodeFrame(link::kStartReply, header, answer.data);
  Reply reply{{frame.chars().begin(), frame.chars().end()}, rate};
  if (bad_checksum) {
    std::uint8_t& last = reply.chars.back();
    last = link::NibbleChar(static_cast<std::uint8_t>(last + 1));
  }
  return reply;
}

SimRadio::Answer SimRadio::Execute(const PacketHeader& header,
                                   const std::vector<std::uint8_t>& data, bool oversize) {
  const CommandRule* rule = RuleOf(header.command_word);
  const Answer refuse{link::kNegativeAcknowledgeCode, {}};
  if (rule == nullptr) return refuse;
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
      return ack;
    case link::kEndConnection:
      // Leaving the connection leaves service mode, and a radio never stays keyed out of it.
      flags_ = {};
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
      if (data.size() != 2 || (data[1] & 0x30) != 0) return refuse;
      test_point_ = data[1];
      return ack;
    default:
      return ack;  // 33h, 3Eh, 40h: acknowledged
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
  const std::size_t count = header.length == 0 ? 0 : header.length - 1u;
  if (count == 0 || count > kMostBytesPerRequest || !RadioMemory::Mapped(header.address, count)) {
    return {link::kNegativeAcknowledgeCode, {}};
  }
  Answer answer{link::kReadMemory, {0x00}};
  for (std::size_t i = 0; i < count; ++i) {
    answer.data.push_back(memory_.Read(static_cast<std::uint16_t>(header.address + i)));
  }
  if (oversize) answer.data.resize(answer.data.size() + 8, 0x00);
  return answer;
}

SimRadio::Answer SimRadio::WriteMemory(const PacketHeader& header,
                                       const std::vector<std::uint8_t>& data) {
  if (data.size() < 2 || data.size() - 1 > kMostBytesPerRequest ||
      !RadioMemory::Mapped(header.address, data.size() - 1)) {
    return {link::kNegativeAcknowledgeCode, {}};
  }
  for (std::size_t i = 1; i < data.size(); ++i) {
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
  memory_.Write(link::kTransmitterAddress,
                memory_.Read(link::kTransmitterAddress) ^ link::kTransmitterKeyedBit);
  return {link::kPressPtt, {}};
}

void SimRadio::StoreByte(std::uint16_t address, std::uint8_t value, std::uint8_t command) {
  writes_.push_back({address, value, command});
  // The transmitter bit follows the PTT, not memory writes.
  if (address == link::kTransmitterAddress) {
    value = static_cast<std::uint8_t>((value & ~link::kTransmitterKeyedBit) |
                                      (memory_.Read(address) & link::kTransmitterKeyedBit));
  }
  memory_.Write(address, value);
}

}  // namespace zn::sim
