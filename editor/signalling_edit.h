// What the signalling screens share: a look for their fields, the choice fields that store the
// position of a choice in their range, and the watch that marks the codeplug changed whenever a
// screen changed what would be programmed (defaults applied on opening or leaving included).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "codeplug/codeplug_image.h"
#include "shell/field_screen.h"
#include "shell/match_choice.h"
#include "shell/run_state.h"

namespace zn::editor {

// Choice n of the list (1 for the first); empty when there is none.
std::string ChoiceText(const shell::ChoiceList& choices, int n);
// The position, counted from 0, of the choice among first..last that `text` matches on its
// first `n` non-blank characters; nothing when none does.
std::optional<int> ChoicePosition(std::string_view text, int n, const shell::ChoiceList& choices,
                                  int first, int last);
// Up or Down on a choice field; the field steps through first..last, wrapping.
shell::Stepped StepWithin(const shell::ChoiceList& choices, std::string_view text, int first,
                          int last, bool up);

// Whether `v` is a whole multiple of `step` (steps of 0.5 and 0.25 s, 0.5 s).
bool IsMultipleOf(double v, double step);

// Notices any change a screen makes to the signalling type and the radio-wide settings: when
// the watch ends and they differ from what they were, the codeplug has changed.
class SignallingChangeWatch {
 public:
  SignallingChangeWatch(shell::RunState& rs, const codeplug::CodeplugImage& image)
      : rs_(rs), image_(image), type_(image.signalling_type), radio_wide_(image.radio_wide) {}
  ~SignallingChangeWatch() {
    if (image_.signalling_type != type_ || !(image_.radio_wide == radio_wide_)) {
      rs_.codeplug_state = shell::CodeplugChanged;
    }
  }
  SignallingChangeWatch(const SignallingChangeWatch&) = delete;
  SignallingChangeWatch& operator=(const SignallingChangeWatch&) = delete;

 private:
  shell::RunState& rs_;
  const codeplug::CodeplugImage& image_;
  codeplug::SignallingType type_;
  codeplug::RadioWideRecord radio_wide_;
};

}  // namespace zn::editor
