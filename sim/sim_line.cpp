#include "sim/sim_line.h"

#include <algorithm>
#include <utility>

#include "link/frame/bus_settings.h"
#include "sim/line_physics.h"

namespace zn::sim {
namespace {

using platform::Duration;
using platform::RxChar;
using platform::TimePoint;

// Noise comes faster than any quiet time the protocol waits for.
constexpr std::chrono::milliseconds kNoiseInterval{10};
// A stalled reply character comes this much late unless told otherwise: past the character
// time-out of two ticks.
constexpr platform::Tick kDefaultStall{3};

bool IsEchoFault(FaultKind k) {
  return k == FaultKind::kLostEcho || k == FaultKind::kChangedEcho ||
         k == FaultKind::kEchoFramingError;
}

bool IsReplyFault(FaultKind k) {
  return k == FaultKind::kNoiseBeforeReply || k == FaultKind::kReplyParityError ||
         k == FaultKind::kReplyFramingError || k == FaultKind::kReplyStall ||
         k == FaultKind::kReplyCorruptPair;
}

}  // namespace

SimLine::SimLine(std::shared_ptr<SimRadio> radio, SimTiming timing)
    : radio_(std::move(radio)), timing_(timing) {}

void SimLine::Schedule(const InFlight& c) {
  auto at = std::upper_bound(in_flight_.begin(), in_flight_.end(), c.ends,
                             [](TimePoint t, const InFlight& x) { return t < x.ends; });
  in_flight_.insert(at, c);
}

void SimLine::PcSends(TimePoint t, std::uint8_t ch) {
  const TimePoint begins = std::max(t, pc_free_at_);
  const TimePoint ends = begins + CharacterTime(pc_rate_);
  pc_free_at_ = ends;
  pc_sent_ends_ = ends;
  bool collided = false;
  RxChar echo = Echo(ch, begins, ends, collided);

  bool lost = false;
  for (auto it = echo_faults_.begin(); it != echo_faults_.end();) {
    if (it->countdown-- > 0) {
      ++it;
      continue;
    }
    if (it->fault.kind == FaultKind::kLostEcho) lost = true;
    if (it->fault.kind == FaultKind::kChangedEcho) echo.ch ^= it->fault.mask;
    if (it->fault.kind == FaultKind::kEchoFramingError) echo.framing_error = true;
    it = echo_faults_.erase(it);
  }
  if (!lost) Schedule({begins, ends, echo, pc_rate_, false});

  // The radio hears what is on the line (a changed echo means the line carried something else),
  // unless it is still sending a reply.
  if (begins < radio_busy_until_) return;
  const bool damaged = collided || echo.AnyError();
  if (auto reply = radio_->Hear(echo.ch, pc_rate_, damaged)) ScheduleReply(ends, *reply);
}

// The echo is the line itself: a radio character on the line at the same time merges with it
// (a low bit from either station wins).
RxChar SimLine::Echo(std::uint8_t ch, TimePoint begins, TimePoint ends, bool& collided) {
  RxChar echo{ch};
  for (auto it = in_flight_.begin(); it != in_flight_.end();) {
    if (it->from_radio && it->begins < ends && begins < it->ends) {
      collided = true;
      echo.ch &= it->rx.ch;
      echo.framing_error = echo.ch != ch;
      it = in_flight_.erase(it);
    } else {
      ++it;
    }
  }
  return echo;
}

void SimLine::ScheduleReply(TimePoint request_end, const Reply& reply) {
  std::vector<Fault> faults = std::exchange(reply_faults_, {});
  TimePoint t = request_end + timing_.turnaround;
  for (const Fault& f : faults) {
    if (f.kind != FaultKind::kNoiseBeforeReply) continue;
    for (int i = 0; i < f.count; ++i) {
      const TimePoint ends = t + CharacterTime(pc_rate_);
      Schedule({t, ends, RxChar{NoiseChar()}, pc_rate_, false});
      t = ends;
    }
  }
  for (std::size_t i = 0; i < reply.chars.size(); ++i) {
    RxChar rx{reply.chars[i]};
    Duration delay{};
    for (const Fault& f : faults) ApplyReplyFault(f, i, rx, delay);
    t += delay;
    const TimePoint ends = t + CharacterTime(reply.rate);
    Schedule({t, ends, rx, reply.rate, true});
    t = ends;
  }
  radio_busy_until_ = t;
}

void SimLine::ApplyReplyFault(const Fault& f, std::size_t index, RxChar& rx,
                              Duration& delay) const {
  const bool here = static_cast<std::size_t>(f.index) == index;
  switch (f.kind) {
    case FaultKind::kReplyParityError:
      if (here) {
        rx.ch ^= 0x01;
        rx.parity_error = true;
      }
      break;
    case FaultKind::kReplyFramingError:
      if (here) rx.framing_error = true;
      break;
    case FaultKind::kReplyStall:
      if (here) {
        delay += f.duration != Duration::zero()
                     ? f.duration
                     : std::chrono::duration_cast<Duration>(kDefaultStall);
      }
      break;
    case FaultKind::kReplyCorruptPair:
      if (here) rx.ch ^= f.mask;
      if (static_cast<std::size_t>(f.index2) == index) rx.ch ^= f.mask2;
      break;
    default:
      break;
  }
}

std::uint8_t SimLine::NoiseChar() {
  // Anything but the reply's start character, which would be taken for a reply.
  for (;;) {
    const auto ch = static_cast<std::uint8_t>(noise_() & 0x7F);
    if (ch != link::kStartReply) return ch;
  }
}

void SimLine::RefillNoise() {
  if (!busy_until_ || noise_pending_) return;
  if (next_noise_at_ >= *busy_until_) {
    busy_until_.reset();
    return;
  }
  const TimePoint ends = next_noise_at_ + CharacterTime(pc_rate_);
  RxChar rx{NoiseChar()};
  rx.framing_error = (noise_() % 4) == 0;
  Schedule({next_noise_at_, ends, rx, pc_rate_, false, true});
  noise_pending_ = true;
  next_noise_at_ += kNoiseInterval;
}

// The latency timer runs out, or the character that fills the buffer ends, whichever is first.
TimePoint SimLine::BatchRelease() const {
  TimePoint release = batch_opened_ + timing_.adapter.latency;
  const std::size_t room = timing_.adapter.buffer > batch_taken_
                               ? timing_.adapter.buffer - batch_taken_
                               : std::size_t{1};
  if (room <= in_flight_.size()) release = std::min(release, in_flight_[room - 1].ends);
  return release;
}

std::optional<TimePoint> SimLine::DeliveryOfNext() {
  if (in_flight_.empty()) return std::nullopt;
  const TimePoint first = in_flight_.front().ends;
  if (timing_.adapter.latency <= Duration::zero()) return first;
  // A batch that has begun handing over (its release has passed) takes every character that
  // came before the release and still fits; any other character opens a new batch.
  const bool handing_over = batch_taken_ > 0 && batch_taken_ < timing_.adapter.buffer;
  if (handing_over) {
    const TimePoint release = BatchRelease();
    if (first <= release) return release;
  }
  batch_opened_ = first;
  batch_taken_ = 0;
  return BatchRelease();
}

std::optional<TimePoint> SimLine::NextArrival() {
  RefillNoise();
  return DeliveryOfNext();
}

std::optional<RxChar> SimLine::TakeArrival(TimePoint now) {
  RefillNoise();
  const auto delivery = DeliveryOfNext();
  if (!delivery || *delivery > now) return std::nullopt;
  const InFlight c = in_flight_.front();
  in_flight_.pop_front();
  ++batch_taken_;
  if (c.busy_noise) noise_pending_ = false;
  if (SameRate(c.rate, pc_rate_)) return c.rx;
  return CharacterAsHeard(c.rx.ch, c.rate, pc_rate_);
}

void SimLine::DropArrived(TimePoint now) {
  while (TakeArrival(now)) {
  }
}

void SimLine::DropInFlight() {
  in_flight_.clear();
  noise_pending_ = false;
  batch_taken_ = 0;
}

void SimLine::ClearFaults() {
  radio_->ClearFaults();
  echo_faults_.clear();
  reply_faults_.clear();
  busy_until_.reset();
}

void SimLine::Inject(const Fault& fault, TimePoint now) {
  if (radio_->Inject(fault)) return;
  if (IsEchoFault(fault.kind)) {
    echo_faults_.push_back({fault, fault.index});
  } else if (IsReplyFault(fault.kind)) {
    reply_faults_.push_back(fault);
  } else if (fault.kind == FaultKind::kBusyLine) {
    busy_until_ = fault.duration == Duration::zero() ? TimePoint::max() : now + fault.duration;
    next_noise_at_ = now;
    noise_pending_ = false;
  }
}

}  // namespace zn::sim
