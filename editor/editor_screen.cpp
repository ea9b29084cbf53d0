/*
 * Holds the drawing, key and choice-stepping steps that editor screens share. The functions keep
 * no state of their own: they work on the run state or field list passed in. Drawing ends with the
 * body window selected where a function has switched windows itself.
 */
#include "editor/editor_screen.h"

#include "codeplug/number_text.h"
#include "shell/catalogue/status_messages.h"
#include "shell/colours.h"
#include "shell/header.h"
#include "shell/header_identity.h"
#include "shell/input.h"
#include "shell/messages.h"
#include "shell/screen_print.h"

namespace zn::editor {
namespace {

constexpr int kTitleRow = 2;

}  // namespace

void DrawTitle(shell::RunState& rs, std::string_view title, int column) {
  shell::Tty& tty = rs.tty;
  tty.SelectWindow(shell::BodyWindow);
  shell::SetNormalColours(rs);
  tty.GotoXY(column, kTitleRow);
  tty.WriteText(title);
  tty.GotoXY(column, kTitleRow + 1);
  tty.WriteText(std::string(title.size(), '\xC4'));
}

// Integer division rounds half the length down: a title of 29 characters starts at 40 - 14 = 26.
int CentredColumn(std::string_view title) {
  return 40 - static_cast<int>(title.size()) / 2;
}

void ShowModelNumber(shell::RunState& rs, const std::string& model_number) {
  shell::ShowRadioModel(rs, model_number);
}

void ShowHighlightedPrompt(shell::RunState& rs, shell::Prompt n) {
  shell::ShowPrompt(rs, n);
  shell::Tty& tty = rs.tty;
  // Read before the highlight colours are set, so that the attribute put back below is the one in
  // force before them.
  const std::uint8_t attr = tty.attribute();
  tty.SelectWindow(shell::PromptWindow);
  shell::SetRoleColours(rs, shell::kRoleHighlight);
  tty.ClearWindow();
  for (int row = 1; row <= 2; ++row) {
    tty.GotoXY(1, row);
    tty.WriteClipped(rs.prompt_lines[static_cast<std::size_t>(row - 1)]);
  }
  tty.SetAttribute(attr);
  tty.SelectWindow(shell::BodyWindow);
}

void RefuseEntry(shell::RunState& rs) {
  shell::ShowStatusMessage(rs, shell::status::kNotAValidEntry);
  shell::Beep(rs);
}

// Marks the codeplug as changed even when the accepted value equals the old one, as no comparison
// is made.
void AcceptEntry(shell::RunState& rs) {
  rs.codeplug_state = shell::CodeplugChanged;
  shell::ClearStatus(rs);
}

bool IsStepKey(shell::KeyCode key) {
  return key == shell::KeyUp || key == shell::KeyDown || key == shell::KeyPad8 ||
         key == shell::KeyPad2;
}

// Tells the direction only once IsStepKey has passed the key: any other key also gives false,
// which would read as Down.
bool IsUpKey(shell::KeyCode key) {
  return key == shell::KeyUp || key == shell::KeyPad8;
}

std::string StepChoice(const shell::ChoiceList& choices, std::string_view text, int first, int last,
                       bool up) {
  const int count = last - first + 1;
  // An empty range or one outside the list gives the text back unchanged, which also keeps the
  // remainder below from dividing by zero.
  if (count < 1 || first < 1 || last > static_cast<int>(choices.size())) return std::string(text);
  int at = 0;  // position within the range, 0-based
  for (int i = 0; i < count; ++i) {
    // Trailing blanks do not count in the comparison. The loop runs on after a match, so of two
    // equal choices the later one sets the position.
    if (codeplug::TrimRight(choices[static_cast<std::size_t>(first - 1 + i)]) ==
        codeplug::TrimRight(text))
      at = i;
  }
  // Down adds count - 1 instead of subtracting 1, so the remainder never goes negative. With four
  // choices, Down from position 0 gives 3 and Up from 3 gives 0.
  at = (at + (up ? 1 : count - 1)) % count;
  return choices[static_cast<std::size_t>(first - 1 + at)];
}

void PrintScreen(shell::RunState& rs, shell::KeyBarSet set) {
  shell::ScreenPrint(rs, true, true, true, set);
}

shell::FieldDescriptor EditorLook(std::string_view label, int pad, int column, int row, int access,
                                  bool typing, int first_choice, int last_choice,
                                  shell::Prompt prompt, shell::Topic help_topic) {
  return {
      .label = pad > 0 ? shell::PadLabel(label, static_cast<std::size_t>(pad)) : std::string(label),
      .column = column,
      .row = row,
      .access = access,
      .upper_case = true,
      .typing = typing,
      .first_choice = first_choice,
      .last_choice = last_choice,
      .layout = shell::kValueAfterLabel,
      .prompt = prompt,
      .help_topic = help_topic,
  };
}

void DrawFieldValue(shell::RunState& rs, const shell::FieldList& fields, int n) {
  shell::DrawFields(rs, fields, n, n, true);
  shell::DotFillValues(rs, fields, n, n);
}

}  // namespace zn::editor
