/*
 * Plays a queued script of keys, waits and actions as keyboard input against a virtual clock.
 * Looking for a key and waiting for one both first settle the queue, which leaves either an empty
 * script or a key at the head with its arrival time set.
 */
#include "platform/headless.h"

#include "platform/signals.h"

namespace zn::platform {

ScriptedKeyboard& ScriptedKeyboard::Press(BiosKey key) {
  items_.push_back(Item{Kind::kKey, key, {}, {}});
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::Type(std::string_view text) {
  for (char c : text) Press(CharKey(c));
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::Wait(Duration d) {
  items_.push_back(Item{Kind::kWait, {}, d, {}});
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::TypeAhead(BiosKey key) {
  items_.push_back(Item{Kind::kTypeAhead, key, {}, {}});
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::Then(std::function<void()> action) {
  items_.push_back(Item{Kind::kAction, {}, {}, std::move(action)});
  return *this;
}

void ScriptedKeyboard::Settle() {
  while (!items_.empty()) {
    Item& head = items_.front();
    if (head.kind == Kind::kAction) {
      // Taken off the queue before it runs, so the action may itself add to or clear the script.
      auto action = std::move(head.action);
      items_.pop_front();
      action();
    } else if (head.kind == Kind::kWait) {
      // Counted from when the script reaches the wait, and kept for the next key.
      arrival_ = clock_.Now() + head.wait;
      items_.pop_front();
    } else {
      if (!arrival_) arrival_ = clock_.Now();
      return;
    }
  }
}

bool ScriptedKeyboard::KeyAvailable() {
  Settle();
  return !items_.empty() && clock_.Now() >= *arrival_;
}

std::optional<BiosKey> ScriptedKeyboard::WaitKey(std::optional<TimePoint> deadline) {
  // As the terminal does: a termination requested ends the wait for a key.
  if (TerminationRequested()) throw Terminated("termination requested");
  Settle();
  if (items_.empty()) throw ScriptExhausted();
  // With arrival at 5 and deadline at 3, the clock stops at 3 and the key stays queued, still due
  // at 5.
  if (deadline && *arrival_ > *deadline) {
    clock_.SleepUntil(*deadline);
    return std::nullopt;
  }
  clock_.SleepUntil(*arrival_);
  const BiosKey key = items_.front().key;
  items_.pop_front();
  arrival_.reset();
  ++keys_read_;
  return key;
}

std::vector<BiosKey> ScriptedKeyboard::Flush() {
  std::vector<BiosKey> dropped;
  // Does not settle first, so a wait or action at the head shields type-ahead keys behind it.
  for (int i = 0; i < 16 && !items_.empty() && items_.front().kind == Kind::kTypeAhead; ++i) {
    dropped.push_back(items_.front().key);
    items_.pop_front();
  }
  if (items_.empty() || items_.front().kind != Kind::kKey) arrival_.reset();
  return dropped;
}

}  // namespace zn::platform
