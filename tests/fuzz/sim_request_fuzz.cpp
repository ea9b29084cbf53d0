// The simulated radio's side of the bus on whatever the PC sends: the receiver that assembles
// request frames, the command handler and the line that carries echoes and replies. The input is
// a script of steps (each byte's top bits pick one):
//   00-3F n      the next n + 1 bytes go out as raw characters
//   40-7F        a request frame: command, length, address (2), n (at most 20) and n data bytes;
//                bit 0 spoils its checksum, bit 1 sends the length byte as the data count
//   80-9F        the PC's rate: the normal rate, the fast rate, or one the radio cannot hear
//   A0-BF t      the line is left alone for t milliseconds
//   C0-DF k i c  a fault of kind k % 15 (index i, count c) is armed
//   E0-FF        the radio is switched off and on again
// The same steps drive a radio on its own (every character heard at once) and one behind the
// line on a virtual clock. A radio never answers with a frame the program's receiver refuses
// unless a fault was armed, never writes outside its memory, and is never keyed outside service
// mode; the line delivers in time order and falls quiet.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "link/frame/bus_frame.h"
#include "link/frame/bus_settings.h"
#include "link/reply_receiver.h"
#include "platform/clock.h"
#include "sim/faults.h"
#include "sim/sim_line.h"
#include "sim/sim_radio.h"

namespace {

using namespace zn;

constexpr std::size_t kMostDataBytes = 20;
constexpr unsigned kRates[] = {sim::kRadioNormalRate, sim::kRadioFastRate, 300, 2400};
constexpr int kFaultKinds = 15;
// However long a fault keeps the line busy, a quiet line is waited for no longer than this.
constexpr auto kLongestDrain = std::chrono::seconds(10);

// A failed check names its line, so a finding says which rule it broke.
void Require(bool condition, int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "check failed at line %d\n", line);
  std::abort();
}

class Script {
 public:
  explicit Script(std::span<const std::uint8_t> data) : data_(data) {}
  bool done() const { return at_ >= data_.size(); }
  std::uint8_t Next() { return done() ? 0 : data_[at_++]; }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
};

void CheckRadio(const sim::SimRadio& radio) {
  Require(!radio.keyed() || radio.flags().service);
  for (const sim::MemoryWrite& w : radio.writes()) Require(sim::RadioMemory::Mapped(w.address, 1));
}

// A reply of a radio with no fault armed is one the program's receiver takes whole.
void CheckReply(const sim::Reply& reply) {
  link::ReplyReceiver receiver;
  std::optional<link::BusStatus> result;
  for (std::size_t i = 0; i < reply.chars.size(); ++i) {
    result = receiver.Feed({reply.chars[i]});
    Require(!result || i + 1 == reply.chars.size());
  }
  Require(result == link::BusStatus::kOk || result == link::BusStatus::kNegativeAcknowledge);
}

// The radio heard directly: every character at the rate the PC sends it.
class DirectRadio {
 public:
  void Send(std::uint8_t ch) {
    const auto reply = radio_.Hear(ch, rate_);
    if (reply && !faulted_) CheckReply(*reply);
    CheckRadio(radio_);
  }
  void SetRate(unsigned rate) { rate_ = rate; }
  void Inject(const sim::Fault& fault) { faulted_ |= radio_.Inject(fault); }
  void PowerCycle() { radio_.PowerCycle(); }

 private:
  sim::SimRadio radio_;
  unsigned rate_ = sim::kRadioNormalRate;
  bool faulted_ = false;
};

// The radio behind the line, on a virtual clock that the PC's sending moves on.
class LineRadio {
 public:
  LineRadio() : radio_(std::make_shared<sim::SimRadio>()), line_(radio_) {
    radio_->SetClock(&clock_);
  }
  void Send(std::uint8_t ch) {
    line_.PcSends(clock_.Now(), ch);
    Take();
    CheckRadio(*radio_);
  }
  void SetRate(unsigned rate) { line_.SetPcRate(rate); }
  void Inject(const sim::Fault& fault) { line_.Inject(fault, clock_.Now()); }
  void PowerCycle() { radio_->PowerCycle(); }
  void Wait(platform::Duration d) {
    clock_.Advance(d);
    Take();
  }
  // Everything on its way arrives, in time order, and then the line is quiet.
  void Drain() {
    const platform::TimePoint limit = clock_.Now() + kLongestDrain;
    while (const auto next = line_.NextArrival()) {
      if (*next > limit) break;
      if (*next > clock_.Now()) clock_.SleepUntil(*next);
      Take();
    }
    line_.ClearFaults();
  }

 private:
  void Take() {
    while (line_.TakeArrival(clock_.Now())) {
    }
    if (const auto next = line_.NextArrival()) Require(*next > clock_.Now());
  }

  platform::VirtualClock clock_;
  std::shared_ptr<sim::SimRadio> radio_;
  sim::SimLine line_;
};

std::vector<std::uint8_t> RequestFrame(std::uint8_t step, Script& script) {
  link::PacketHeader header;
  header.command_word = script.Next();
  header.length = script.Next();
  header.address = static_cast<std::uint16_t>(script.Next() << 8);
  header.address |= script.Next();
  std::vector<std::uint8_t> data(script.Next() % (kMostDataBytes + 1));
  for (auto& b : data) b = script.Next();
  if ((step & 2) != 0) header.length = static_cast<std::uint8_t>(data.size());
  const link::Frame frame = link::EncodeFrame(link::kStartRequest, header, data);
  std::vector<std::uint8_t> chars(frame.chars().begin(), frame.chars().end());
  if ((step & 1) != 0) chars.back() = link::NibbleChar(static_cast<std::uint8_t>(chars.back() + 1));
  return chars;
}

sim::Fault FaultOf(Script& script) {
  sim::Fault fault;
  fault.kind = static_cast<sim::FaultKind>(script.Next() % kFaultKinds);
  fault.index = script.Next() % 40;
  fault.index2 = fault.index + 1;
  fault.count = script.Next() % 8;
  fault.mask = static_cast<std::uint8_t>(1u << (fault.count % 7));
  fault.duration = std::chrono::milliseconds((1 + fault.index) * 50);
  return fault;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Script script({data, size});
  DirectRadio direct;
  LineRadio behind;
  const auto send = [&](std::uint8_t ch) {
    direct.Send(ch);
    behind.Send(ch);
  };
  while (!script.done()) {
    const std::uint8_t step = script.Next();
    if (step < 0x40) {
      for (int n = 0; n <= step && !script.done(); ++n) send(script.Next());
    } else if (step < 0x80) {
      for (std::uint8_t ch : RequestFrame(step, script)) send(ch);
    } else if (step < 0xA0) {
      const unsigned rate = kRates[step % std::size(kRates)];
      direct.SetRate(rate);
      behind.SetRate(rate);
    } else if (step < 0xC0) {
      behind.Wait(std::chrono::milliseconds(script.Next()));
    } else if (step < 0xE0) {
      const sim::Fault fault = FaultOf(script);
      direct.Inject(fault);
      behind.Inject(fault);
    } else {
      direct.PowerCycle();
      behind.PowerCycle();
    }
  }
  behind.Drain();
  return 0;
}
