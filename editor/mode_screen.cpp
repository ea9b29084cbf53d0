#include "editor/mode_screen.h"

#include <algorithm>

#include "editor/editor_screen.h"
#include "editor/mode_checks.h"
#include "editor/mode_fields.h"
#include "editor/pending_screens.h"
#include "shell/colours.h"
#include "shell/help_screen.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/message_box.h"
#include "shell/messages.h"

namespace zn::editor {
namespace {

constexpr int kSet = 7;
constexpr std::string_view kTag = ":MODE";
constexpr std::string_view kTitle = "MODE CONFIGURATION";
constexpr int kTitleColumn = 31;
constexpr int kOpSelectScanBox = 46;
constexpr std::uint8_t kModeSlave = 1;
// The code fields lie in the left half of body rows 11 to 13.
constexpr int kCodeAreaFirstRow = 11;
constexpr int kCodeAreaLastRow = 13;
constexpr int kCodeAreaWidth = 39;

int ModeCount(const codeplug::CodeplugImage& image) {
  return std::clamp(image.personality.decoded_modes, 1, codeplug::kMaxModes);
}

void ClearCodeArea(shell::RunState& rs) {
  shell::Tty& tty = rs.tty;
  tty.SelectWindow(shell::BodyWindow);
  shell::SetNormalColours(rs);
  for (int row = kCodeAreaFirstRow; row <= kCodeAreaLastRow; ++row) {
    tty.GotoXY(1, row);
    tty.WriteText(std::string(kCodeAreaWidth, ' '));
  }
}

// Shows mode view.mode and puts the cursor on a field that can take it.
void ShowMode(shell::RunState& rs, codeplug::CodeplugImage& image, ModeView& view) {
  RepairModeSquelch(image.personality.mode(view.mode));
  FillModeFields(view, image);
  ClearCodeArea(rs);
  shell::ClearStatus(rs);
  shell::DrawFields(rs, view.fields, 1, kModeFieldCount, false);
  shell::DotFillValues(rs, view.fields, 1, kModeFieldCount);
  view.current = std::max(view.current, int{kRxFrequency});
  while (view.current > kRxFrequency && Field(view.fields, view.current).access != 0) {
    --view.current;
  }
}

// The whole screen, as on entry and after a screen opened from here.
void DrawScreen(shell::RunState& rs, codeplug::CodeplugImage& image, ModeView& view) {
  rs.tty.SelectWindow(shell::BodyWindow);
  shell::SetNormalColours(rs);
  rs.tty.ClearWindow();
  DrawTitle(rs, kTitle, kTitleColumn);
  ShowMode(rs, image, view);
}

void CheckText(shell::RunState& rs, codeplug::CodeplugImage& image, ModeView& view,
               const std::string& text) {
  const int n = view.current;
  if (text == Field(view.fields, n).value && n != kModeNumber) {
    shell::ClearStatus(rs);
    return;
  }
  switch (CheckModeField(image, view, n, text)) {
    case ModeCheck::kRefused:
      RefuseEntry(rs);
      break;
    case ModeCheck::kAccepted:
      AcceptEntry(rs);
      if (n == kRxTone || n == kTxTone) DrawFieldValue(rs, view.fields, n + 1);
      break;
    case ModeCheck::kShowAgain:
      AcceptEntry(rs);
      ShowMode(rs, image, view);
      break;
    case ModeCheck::kGoto:
      ShowMode(rs, image, view);
      // The entry has moved the cursor; the key that ended it moves it no further.
      if (rs.key == shell::KeyEnter || rs.key == shell::KeyTab || rs.key == shell::KeyShiftTab) {
        rs.key = shell::KeyRedraw;
      }
      break;
  }
}

void StepText(shell::RunState& rs, const ModeView& view, std::string& text) {
  const std::optional<std::string> stepped =
      StepModeField(view, view.current, text, IsUpKey(rs.key));
  if (stepped) {
    text = *stepped;
  } else {
    shell::Beep(rs);
  }
}

void OpenScanList(shell::RunState& rs, codeplug::CodeplugImage& image, ModeView& view) {
  if (image.radio_wide.non_priority_modes != kModeSlave) {
    shell::ErrorMessageBox(rs, kOpSelectScanBox, shell::kBoxContinue);
    rs.key = shell::KeyRedraw;
    return;
  }
  if (OpenScanListScreen(rs, image, view.mode, kSet) && rs.key != shell::KeyQuit) {
    DrawScreen(rs, image, view);
  }
}

void OpenUtility(shell::RunState& rs, codeplug::CodeplugImage& image, ModeView& view) {
  if (!OpenModeUtility(rs, image, kSet) || rs.key == shell::KeyQuit) return;
  view.mode_count = ModeCount(image);
  view.mode = std::min(view.mode, view.mode_count);
  DrawScreen(rs, image, view);
}

void StepMode(shell::RunState& rs, codeplug::CodeplugImage& image, ModeView& view, bool next) {
  if (next) {
    view.mode = view.mode >= view.mode_count ? 1 : view.mode + 1;
  } else {
    view.mode = view.mode <= 1 ? view.mode_count : view.mode - 1;
  }
  ShowMode(rs, image, view);
}

void ActOnKey(shell::RunState& rs, codeplug::CodeplugImage& image, ModeView& view) {
  const shell::KeyCode key = rs.key;
  switch (key) {
    case shell::KeyEnter:
    case shell::KeyTab:
      view.current = shell::NextField(view.fields, view.current, kModeFieldCount);
      break;
    case shell::KeyShiftTab:
      view.current = shell::PrevField(view.fields, view.current, kModeFieldCount);
      break;
    case shell::KeyHome:
      view.current = kRxFrequency;
      break;
    case shell::KeyF1:
    case shell::KeyShiftF1:
      shell::HelpScreen(rs, Field(view.fields, view.current).help_topic, kSet);
      break;
    case shell::KeyF2:
      Field(view.fields, kModeNumber).value = "   ";
      view.current = kModeNumber;
      break;
    case shell::KeyF3:
    case shell::KeyF4:
      StepMode(rs, image, view, key == shell::KeyF4);
      break;
    case shell::KeyF5:
      PrintScreen(rs, kSet);
      break;
    case shell::KeyF6:
      OpenScanList(rs, image, view);
      break;
    case shell::KeyF8:
      OpenUtility(rs, image, view);
      break;
    case shell::KeyF10:
    case shell::KeyEsc:
      shell::LeaveMenu(rs);
      break;
    case shell::KeyRedraw:
      break;
    default:
      if (!IsStepKey(key)) {
        shell::Beep(rs);
        shell::ClearStatus(rs);
      }
      break;
  }
}

}  // namespace

void ModeScreen(shell::RunState& rs, codeplug::CodeplugImage& image, int caller_set) {
  std::string saved_tag;
  shell::EnterScreen(rs, kSet, kTag, saved_tag);
  ModeView view;
  view.mode_count = ModeCount(image);
  ShowModelNumber(rs, image.personality.model_number);
  view.fields = ModeFields(image);
  DrawScreen(rs, image, view);
  while (rs.key != shell::KeyQuit) {
    std::string text;
    shell::EditField(rs, view.fields, view.current, rs.key, text);
    if (IsStepKey(rs.key)) StepText(rs, view, text);
    CheckText(rs, image, view, text);
    DrawFieldValue(rs, view.fields, view.current);
    ActOnKey(rs, image, view);
  }
  shell::LeaveScreen(rs, caller_set, saved_tag);
}

}  // namespace zn::editor
