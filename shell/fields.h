// Labelled fields of data screens: how they are described, drawn, visited and edited.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/prompts.h"
#include "shell/run_state.h"

namespace zn::shell {

enum FieldAccess : int {
  kFieldEditable = 0,  // the cursor can stop here
  kFieldShown = 1,     // drawn, but Enter, Tab and Shift-Tab pass over it
  kFieldHidden = 2,    // neither drawn nor visited
};

enum FieldLayout : int {
  kValueAfterLabel = 0,
  kValueBelowLabel = 1,
  kValueUnderRule = 2,  // label, a rule of C4h as long as the label, the value centred below
};

struct FieldDescriptor {
  std::string label;  // up to 31 characters
  int column = 1;     // body-window position of the label
  int row = 1;
  std::string value;  // its length is the width of the edit area
  int access = kFieldEditable;
  bool upper_case = false;
  bool typing = false;
  int first_choice = 0;
  int last_choice = 0;
  int layout = kValueAfterLabel;
  Prompt prompt = prompt::kArrowsToEnable;  // prompt::kAsShown leaves the prompt area as it stands
  Topic help_topic = topic::kNone;
};

// A screen's fields, numbered from 1: field n is fields[n - 1].
using FieldList = std::vector<FieldDescriptor>;

std::string PadLabel(std::string_view text, std::size_t width);
int ValueColumn(const FieldDescriptor& f);
int ValueRow(const FieldDescriptor& f);

void DrawFields(RunState& rs, const FieldList& fields, int first, int last, bool values_only);
void DotFillValues(RunState& rs, const FieldList& fields, int first, int last);
// The next (previous) field the cursor can stop at, wrapping; `current` itself when there is none
// (0 stays 0).
int NextField(const FieldList& fields, int current, int count);
int PrevField(const FieldList& fields, int current, int count);
// Shows the field's prompt and runs the line editor on its value.
void EditField(RunState& rs, const FieldList& fields, int n, KeyCode& key, std::string& value);

}  // namespace zn::shell
