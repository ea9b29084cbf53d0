/*
 * Rebuilds request frames from single characters and answers them as a radio would. Hear collects
 * nibble characters after a start character, FrameComplete turns them into bytes and checks the
 * sum, and Respond lets armed faults strike before Execute does the work. A speed change waits in
 * rate_after_reply_ until the reply has been built at the old rate.
 */
#include "sim/sim_radio.h"

#include <algorithm>
#include <array>
#include <limits>

#include "link/frame/bus_settings.h"
#include "link/frame/radio_command.h"
#include "sim/command_rules.h"
#include "sim/line_physics.h"

namespace zn::sim {
namespace {

using link::PacketHeader;

constexpr std::size_t kHeaderChars = 2 * link::kPacketHeaderBytes;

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

// listen_rates_ restarts with the present rate, not empty, so its first entry is the rate in
// force. Armed faults, memory and a half-received frame stay.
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
      // A count of 3 lets three requests pass and then silences the radio for as good as ever; the
      // index plays no part here.
      faults_.push_back({FaultKind::kNoReply, fault.count, std::numeric_limits<int>::max()});
      return true;
    default:
      return false;
  }
}

// Call it once per good frame, because it moves every armed fault on by one request. With skip 1
// and count 2 the first request passes, the second and third are struck, and the third erases the
// fault. Faults count separately, so several can strike one request.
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
  // keyed() reads the transmitter byte, so this has to come before the write that clears it.
  if (keyed()) TransmitterChanged(TransmitterChange::kDekeyedByPowerCycle);
  memory_.Write(link::kTransmitterAddress, 0x00);
  NotifyBench();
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
      // The slow character itself is still lost; only the next one can be heard at the normal
      // rate.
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
  // Collection restarts even in the middle of a frame, so a request that was cut off cannot
  // swallow the one after it.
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
    // A known command without data may have a length byte that counts nothing in the frame; an
    // unknown one is taken to carry what it announces. With data, a length of 3 adds 2 * (3 + 1) =
    // 8 characters: three bytes and the checksum.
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
  // The checksum is part of the sum: bytes adding up to 496 need a checksum of 16 to reach 512. A
  // bad frame uses up no fault.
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
  // Silence wins over other faults on the same request. Neither it nor the two false codes below
  // reach Execute, so the request has no effect on memory.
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
  NotifyBench();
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

}  // namespace zn::sim
