#include "transfer/radio_error.h"

#include <array>
#include <cstdio>

#include "shell/message_box.h"

namespace zn::transfer {
namespace {

struct ErrorRange {
  int first;
  int last;
  std::string_view text;
};

constexpr std::array<ErrorRange, 9> kRadioErrors = {{
    {1, 12, "Serial Bus Error"},
    {15, 15, "Model Numbers Do Not Match"},
    {21, 21, "Radio Not Supported"},
    {22, 22, "Blank Board - Not Initialized"},
    {30, 30, "Serial Number Does Not Match Radio"},
    {40, 40, "Invalid EEPROM Size Code"},
    {51, 59, "Error in Radio Code Plug"},
    {90, 90, "Bad Frequency"},
    {91, 91, "Invalid DTQ Code"},
}};
constexpr std::string_view kAborted = "Operation Was Aborted";

}  // namespace

std::string_view RadioErrorText(int code) {
  for (const ErrorRange& r : kRadioErrors) {
    if (code >= r.first && code <= r.last) return r.text;
  }
  return kAborted;
}

std::string RadioErrorHeading(int code) {
  char text[40];
  std::snprintf(text, sizeof text, "Error Number %3d Has Occurred:", code);
  return text;
}

void ShowRadioError(shell::RunState& rs, int code) {
  if (code <= 0) return;
  shell::MessageBox(rs, RadioErrorHeading(code), RadioErrorText(code), "", "", shell::kBoxContinue);
}

}  // namespace zn::transfer
