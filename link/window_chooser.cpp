#include "link/window_chooser.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace zn::link {
namespace {

// Two held-up sends in a row are a port that holds echoes, not a busy moment of the machine.
constexpr int kHeldSendsToGrow = 2;

double Ms(platform::Duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

void WindowChooser::Restart() {
  *this = WindowChooser{};
}

void WindowChooser::Waited(const EchoWait& wait) {
  if (wait.idle <= platform::Duration::zero()) return;
  ++send_.idle;
  send_.character = wait.character;
  if (wait.idle * 2 <= wait.character) return;
  ++send_.late;
  send_.idle_sum += wait.idle;
  send_.late_sum += wait.late;
}

// Most waits late (a busy machine makes one late now and then, a holding port all of them),
// and late for long enough to matter against the frame's own time on the line.
bool WindowChooser::HeldUp(const Waits& w, std::size_t frame_chars) {
  if (w.late == 0 || w.late * 4 < w.idle * 3) return false;
  return w.idle_sum * 4 > w.character * static_cast<std::int64_t>(frame_chars);
}

std::optional<std::string> WindowChooser::SendEnded(BusStatus status, std::size_t frame_chars,
                                                    std::size_t at) {
  const Waits send = std::exchange(send_, Waits{});
  if (status == BusStatus::kLineBusy) return std::nullopt;  // nothing was sent
  if (status != BusStatus::kOk) {
    held_in_a_row_ = 0;
    held_ = {};
    if (window_ == kDefaultBusWindow) return std::nullopt;
    window_ = kDefaultBusWindow;
    char note[120];
    std::snprintf(note, sizeof note,
                  "window 1 chosen: the echo of character %zu of %zu %s (status %d)", at + 1,
                  frame_chars, status == BusStatus::kCollision ? "was wrong" : "did not come",
                  StatusNumber(status));
    return note;
  }
  if (send.idle == 0) return std::nullopt;  // a window that covers the frame: nothing to learn
  if (!HeldUp(send, frame_chars)) {
    held_in_a_row_ = 0;
    held_ = {};
    return std::nullopt;
  }
  held_.idle += send.idle;
  held_.late += send.late;
  held_.idle_sum += send.idle_sum;
  held_.late_sum += send.late_sum;
  held_.character = send.character;
  if (++held_in_a_row_ < kHeldSendsToGrow) return std::nullopt;
  return Grow();
}

// By the characters the line could have carried while it stood idle for an echo, plus one.
std::optional<std::string> WindowChooser::Grow() {
  const Waits held = std::exchange(held_, Waits{});
  held_in_a_row_ = 0;
  if (window_ >= kMaxBusWindow) return std::nullopt;
  const platform::Duration idle = held.idle_sum / held.late;
  const auto carried =
      static_cast<int>((idle + held.character - platform::Duration(1)) / held.character);
  const int was = window_;
  window_ = std::min(kMaxBusWindow, window_ + carried + 1);
  char note[200];
  std::snprintf(note, sizeof note,
                "window %d chosen at window %d: %d of %d waits in two sends left the line idle "
                "%.2f ms, echoes %.2f ms after their characters ended (a character lasts %.2f ms)",
                window_, was, held.late, held.idle, Ms(idle), Ms(held.late_sum / held.late),
                Ms(held.character));
  return note;
}

}  // namespace zn::link
