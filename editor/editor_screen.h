// Steps every editor screen shares: the title, the header's model number, refusing and
// accepting an entry, and stepping a list field through its choices.
#pragma once

#include <string>
#include <string_view>

#include "shell/fields.h"
#include "shell/match_choice.h"
#include "shell/run_state.h"

namespace zn::editor {

// The title on body row 2 from `column`, with a rule of C4h as long as the title on row 3.
void DrawTitle(shell::RunState& rs, std::string_view title, int column);
// The column that centres a title in the body, as menus place theirs.
int CentredColumn(std::string_view title);

// Puts the codeplug's model number into the header.
void ShowModelNumber(shell::RunState& rs, const std::string& model_number);

// Prompt n in the Highlight colour, for a prompt that must stand out from the field prompts.
void ShowHighlightedPrompt(shell::RunState& rs, shell::Prompt n);

// A refused entry: status 20 "Not A Valid Entry." and a beep; the caller stores nothing, and its
// key is spent.
void RefuseEntry(shell::RunState& rs);
// An accepted one: the codeplug has changed, and the status area is emptied.
void AcceptEntry(shell::RunState& rs);

// Up and Down; on a field without typing the keypad's 8 and 2 end the edit and step the same way.
bool IsStepKey(shell::KeyCode key);
bool IsUpKey(shell::KeyCode key);

// The next (up) or previous choice of first..last after the one `text` shows, wrapping; a text
// that shows none of them starts from `first`.
std::string StepChoice(const shell::ChoiceList& choices, std::string_view text, int first, int last,
                       bool up);

// F5 PRINT SCREEN: the body with a page header that names the radio, on a sheet of its own.
void PrintScreen(shell::RunState& rs, shell::KeyBarSet set);

// Draws field n's value (not its label) and the dots over its leading blanks.
void DrawFieldValue(shell::RunState& rs, const shell::FieldList& fields, int n);

// How an editor field looks: its label (padded with dots to `pad` characters when pad > 0), its
// place, access, typing, choice range, prompt and help topic; the value follows the label and is
// upper-cased as typed.
shell::FieldDescriptor EditorLook(std::string_view label, int pad, int column, int row, int access,
                                  bool typing, int first_choice, int last_choice,
                                  shell::Prompt prompt, shell::Topic help_topic);

// The field's descriptor; n counts from 1.
inline shell::FieldDescriptor& Field(shell::FieldList& fields, int n) {
  return fields[static_cast<std::size_t>(n - 1)];
}
inline const shell::FieldDescriptor& Field(const shell::FieldList& fields, int n) {
  return fields[static_cast<std::size_t>(n - 1)];
}

}  // namespace zn::editor
