#include "link/bus_transaction.h"

#include <algorithm>
#include <array>
#include <optional>

#include "link/reply_receiver.h"
#include "link/tick_timer.h"

namespace zn::link {
namespace {

// One attempt's view of the line: the device (traced when tracing), the tick base, and the
// chooser of the window when the settings name none.
struct Attempt {
  platform::SerialDevice& device;
  platform::Clock& clock;
  const BusSettings& settings;
  const TickTimer& ticks;
  WindowChooser* chooser;
};

// Drops what the receiver already holds without waiting; bounded, since a line can only have
// delivered so much since the last look.
void DropWaiting(const Attempt& a) {
  for (std::size_t i = 0; i < kMaxFrameChars; ++i) {
    if (!a.device.Read(a.clock.Now())) return;
  }
}

// Any character restarts the quiet time; the idle time-out bounds the whole wait.
BusStatus WaitQuietLine(const Attempt& a) {
  const platform::TimePoint give_up = a.ticks.Deadline(a.settings.idle_timeout_ticks);
  for (;;) {
    const platform::TimePoint now = a.clock.Now();
    if (now >= give_up) return BusStatus::kLineBusy;
    const platform::TimePoint quiet_at = now + a.settings.idle;
    if (a.device.Read(std::min(quiet_at, give_up))) continue;
    return a.clock.Now() >= quiet_at ? BusStatus::kOk : BusStatus::kLineBusy;
  }
}

int WindowOf(const Attempt& a) {
  if (a.settings.window) return std::clamp(*a.settings.window, 1, kMaxBusWindow);
  return a.chooser != nullptr ? a.chooser->window() : kDefaultBusWindow;
}

// Where the characters in flight end on the line, by their place in the frame.
class InFlight {
 public:
  void Wrote(std::size_t i, std::optional<platform::LineEnd> end) { ends_[i % ends_.size()] = end; }
  // The echo of character `checked` has come, with `written` characters given to the port.
  std::optional<EchoWait> Waited(platform::TimePoint now, std::size_t checked,
                                 std::size_t written) const {
    const auto& own = ends_[checked % ends_.size()];
    const auto& last = ends_[(written - 1) % ends_.size()];
    if (!own || !last) return std::nullopt;
    return EchoWait{now - own->ends, now - last->ends, last->character};
  }

 private:
  std::array<std::optional<platform::LineEnd>, kMaxBusWindow> ends_{};
};

struct SendResult {
  BusStatus status = BusStatus::kOk;
  std::size_t at = 0;  // the character whose echo failed
};

// A received character that is not the echo expected. When it is the echo of the next character
// sent, the expected echo went missing on the way; anything else is another station talking.
BusStatus WrongEcho(const Frame& frame, std::size_t expected, std::size_t written,
                    const platform::RxChar& echo) {
  if (echo.AnyError()) return BusStatus::kCollision;
  const bool next_sent = expected + 1 < written;
  if (next_sent && echo.ch == frame.chars()[expected + 1]) return BusStatus::kNoEcho;
  return BusStatus::kCollision;
}

// Up to `window` characters go ahead of their echoes, and every echo is checked in order; the
// first wrong or missing one ends the send, since the frame is broken and the radio drops it by
// its checksum. While nothing is in flight, what the receiver holds is dropped first, so with a
// window of one each character is sent into a clear receiver. Each echo waited for with the
// window full tells the chooser how long the line stood idle for it.
SendResult SendFrame(const Attempt& a, const Frame& frame) {
  if (const BusStatus s = WaitQuietLine(a); s != BusStatus::kOk) return {s};
  const auto chars = frame.chars();
  const std::size_t window = static_cast<std::size_t>(WindowOf(a));
  InFlight in_flight;
  std::size_t written = 0;
  for (std::size_t checked = 0; checked < chars.size(); ++checked) {
    while (written < chars.size() && written - checked < window) {
      if (written == checked) DropWaiting(a);
      if (!a.device.Write(chars[written])) return {BusStatus::kNoEcho, written};
      in_flight.Wrote(written, a.device.LastWritten());
      ++written;
    }
    const bool full = written < chars.size() && written - checked == window;
    const auto echo = a.device.Read(a.ticks.Deadline(a.settings.echo_timeout_ticks));
    if (!echo) return {BusStatus::kNoEcho, checked};
    if (echo->AnyError() || echo->ch != chars[checked]) {
      return {WrongEcho(frame, checked, written, *echo), checked};
    }
    if (full && a.chooser != nullptr) {
      if (const auto wait = in_flight.Waited(a.clock.Now(), checked, written)) {
        a.chooser->Waited(*wait);
      }
    }
  }
  return {BusStatus::kOk};
}

// The chooser learns how the send went; a change of window is noted in the trace.
void Choose(const Attempt& a, const Frame& frame, const SendResult& sent, BusTrace* trace) {
  if (a.chooser == nullptr || a.settings.window) return;
  const auto note = a.chooser->SendEnded(sent.status, frame.chars().size(), sent.at);
  if (note && trace != nullptr) trace->Note(*note);
}

BusStatus ReceiveReply(const Attempt& a, std::span<std::uint8_t> buffer) {
  ReplyReceiver receiver;
  const platform::TimePoint first_deadline = a.ticks.Deadline(a.settings.first_reply_timeout_ticks);
  for (;;) {
    const platform::TimePoint deadline =
        receiver.started() ? a.ticks.Deadline(a.settings.character_timeout_ticks) : first_deadline;
    const auto rx = a.device.Read(deadline);
    if (!rx) return receiver.TimedOut();
    if (const auto done = receiver.Feed(*rx)) {
      return *done == BusStatus::kOk ? receiver.CopyInto(buffer) : *done;
    }
  }
}

BusStatus RunAttempts(const Attempt& a, const Frame& frame, std::span<std::uint8_t> buffer,
                      BusTrace* trace) {
  BusStatus status = BusStatus::kOk;
  for (int attempt = 1; attempt <= std::max(1, a.settings.attempts); ++attempt) {
    const SendResult sent = SendFrame(a, frame);
    status = sent.status;
    if (status == BusStatus::kOk) status = ReceiveReply(a, buffer);
    if (trace != nullptr) trace->Attempt(attempt, status);
    Choose(a, frame, sent, trace);
    // A line that never went quiet is not retried: the idle time-out has already waited 5 s.
    if (status == BusStatus::kOk || status == BusStatus::kLineBusy) break;
  }
  return status;
}

}  // namespace

BusStatus BusTransaction(const BusLine& line, std::span<std::uint8_t> buffer,
                         const PacketHeader& header, std::size_t n, std::uint8_t start) {
  n = std::min({n, buffer.size(), kMaxPacketData});
  if (line.trace != nullptr) line.trace->Request(header, n);
  const Frame frame = EncodeFrame(start, header, buffer.first(n));
  BusStatus status = BusStatus::kNoEcho;  // no port open: nothing can come back
  if (line.device != nullptr) {
    const TickTimer ticks(line.clock);
    if (line.trace != nullptr) {
      TracedDevice traced(*line.device, *line.trace);
      status = RunAttempts({traced, line.clock, line.settings, ticks, line.chooser}, frame, buffer,
                           line.trace);
    } else {
      status = RunAttempts({*line.device, line.clock, line.settings, ticks, line.chooser}, frame,
                           buffer, nullptr);
    }
  }
  if (line.trace != nullptr) line.trace->Result("exchange", status);
  return status;
}

}  // namespace zn::link
