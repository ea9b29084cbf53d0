/*
 * Lets the user pick the signalling type of the codeplug and, with F8, opens the options screen of
 * the type picked. The one field stores its choice straight into image.signalling_type, and F8 and
 * the defaults on leaving both go by that stored value. Pulse-code and DTMF have defaults to
 * apply, either when F8 opens their screen or when this one is left without F8. A watch set up
 * before anything is altered compares the settings at the end and marks the codeplug changed if
 * they differ.
 */
#include "editor/signalling_screen.h"

#include <array>

#include "codeplug/dtmf.h"
#include "codeplug/pulse_code.h"
#include "editor/dtmf_screen.h"
#include "editor/editor_screen.h"
#include "editor/page_tone_screen.h"
#include "editor/pulse_code_screen.h"
#include "editor/signalling_edit.h"
#include "editor/single_tone_screen.h"
#include "shell/field_screen.h"
#include "shell/input.h"
#include "shell/message_box.h"
#include "shell/messages.h"
#include "shell/screen_scope.h"

namespace zn::editor {
namespace {

using codeplug::SignallingType;

constexpr std::string_view kTag = ":SIG OPT";
constexpr std::string_view kTitle = " SIGNALING OPTION SELECTIONS ";
constexpr int kTitleColumn = 28;
// PULSE-CODE and PAGE TONE share their first letter, so one character would not be enough.
constexpr int kTypeMatchLength = 3;
constexpr int kTypeField = 1;
constexpr int kFirstType = 1;  // "     BLANK "
constexpr int kLastType = 5;   // " PAGE TONE "; choice 6 is never offered
constexpr int kSingleToneModelClass = 2;

struct SignallingContext {
  codeplug::CodeplugImage& image;
  shell::ChoiceList choices = {"     BLANK ", "PULSE-CODE ", "      DTMF ",
                               " SNGL TONE ", " PAGE TONE ", "   GE STAR "};
  bool options_opened = false;  // F8 was pressed: leaving applies no defaults
};
using Screen = shell::FieldScreen<SignallingContext>;

// Relies on the enumerators being numbered from 0 in the order of the choices: a type of value 2
// shows choice 3, "      DTMF ".
std::string TypeValue(const SignallingContext& c) {
  return ChoiceText(c.choices, kFirstType + static_cast<int>(c.image.signalling_type));
}

shell::Stepped StepType(const SignallingContext& c, std::string_view text, bool up) {
  return StepWithin(c.choices, text, kFirstType, kLastType, up);
}

// "PAG" matches at position 4, counted from 0; that number becomes the type, and choice 1 + 4 = 5,
// " PAGE TONE ", is the text shown.
shell::Checked CheckType(SignallingContext& c, std::string_view text) {
  const std::optional<int> position =
      ChoicePosition(text, kTypeMatchLength, c.choices, kFirstType, kLastType);
  if (!position) return shell::Refused();
  c.image.signalling_type = static_cast<SignallingType>(*position);
  return shell::Accepted(ChoiceText(c.choices, kFirstType + *position));
}

const std::array<shell::FieldRow<SignallingContext>, 1> kFields = {{
    {.id = kTypeField,
     .look =
         EditorLook("SIGNALING TYPE", 24, 3, 4, shell::kFieldEditable, false, kFirstType, kLastType,
                    shell::prompt::kArrowsToSelectType, shell::topic::kSignallingType),
     .fill = TypeValue,
     .check = CheckType,
     .step = StepType},
}};

void DrawBody(shell::RunState& rs, const SignallingContext&) {
  DrawTitle(rs, kTitle, kTitleColumn);
}

// F8: the options screen of the selected system, which this screen is drawn again after.
shell::KeyDone Options(Screen& s) {
  shell::RunState& rs = s.rs();
  codeplug::CodeplugImage& image = s.ctx().image;
  // A view of the text in the image, not a copy; the defaults are applied to radio_wide and leave
  // the personality alone.
  const std::string_view serial = image.personality.serial_number;
  // This screen's own key bar, passed on as the caller's, so that it is the one put back when the
  // options screen ends.
  constexpr shell::KeyBarSet kSet = shell::keybar::change_view::kSignalling;
  s.ctx().options_opened = true;
  switch (image.signalling_type) {
    case SignallingType::kPulseCode:
      // Applied before the screen opens, so that it starts from a record with its defaults in
      // place.
      codeplug::ApplyPulseCodeDefaults(image.radio_wide, serial);
      return PulseCodeScreen(rs, image, kSet);
    case SignallingType::kDtmf:
      codeplug::ApplyDtmfDefaults(image.radio_wide.dtmf, serial);
      return DtmfScreen(rs, image, kSet);
    case SignallingType::kSingleTone:
      // Only the options are refused on other models; the type itself stays selected.
      if (image.radio_wide.model_class != kSingleToneModelClass) {
        shell::ErrorMessageBox(rs, shell::box::kNoSingleTone, shell::kBoxContinue);
        return shell::KeyDone::kSpent;
      }
      return SingleToneScreen(rs, image, kSet);
    case SignallingType::kPageTone:
      return PageToneScreen(rs, image, kSet);
    // BLANK has no options, so the key just beeps.
    default:
      shell::Beep(rs);
      shell::ClearStatus(rs);
      return shell::KeyDone::kStay;
  }
}

constexpr std::array<shell::ScreenKeyRow<SignallingContext>, 1> kKeys = {{
    {shell::KeyF8, Options},
}};

const shell::FieldScreenDef<SignallingContext> kScreen = {
    .rules = {.set = shell::keybar::change_view::kSignalling, .home = 1},
    .fields = kFields,
    .keys = kKeys,
    .draw = DrawBody,
};

}  // namespace

// Single tone, page tone and BLANK are left as they are.
void ApplySelectedSystemDefaults(codeplug::CodeplugImage& image) {
  const std::string_view serial = image.personality.serial_number;
  if (image.signalling_type == SignallingType::kPulseCode) {
    codeplug::ApplyPulseCodeDefaults(image.radio_wide, serial);
  } else if (image.signalling_type == SignallingType::kDtmf) {
    codeplug::ApplyDtmfDefaults(image.radio_wide.dtmf, serial);
  }
}

shell::KeyDone SignallingScreen(shell::RunState& rs, codeplug::CodeplugImage& image,
                                shell::KeyBarSet caller_set) {
  shell::ScreenScope scope(rs, shell::keybar::change_view::kSignalling, kTag, caller_set);
  // Every change made here, the defaults and the type turned to BLANK included, is a change of
  // what would be programmed.
  const SignallingChangeWatch watch(rs, image);
  // Pulse-code with pulse_code_signaling at 0 counts as no signalling, so the screen opens on
  // BLANK. The watch has already noted the old type, so opening and leaving is enough to mark the
  // codeplug changed.
  if (image.signalling_type == SignallingType::kPulseCode &&
      image.radio_wide.pulse_code_signaling == 0) {
    image.signalling_type = SignallingType::kNone;
  }
  SignallingContext context{.image = image};
  Screen screen(rs, kScreen, context);
  const shell::KeyDone done = screen.Run();
  // Left with F10 or Esc: a system selected but never opened gets its defaults.
  if (!context.options_opened) ApplySelectedSystemDefaults(image);
  // The watch ends after this, once the defaults are in, and before the scope, which was set up
  // first.
  return done;
}

}  // namespace zn::editor
