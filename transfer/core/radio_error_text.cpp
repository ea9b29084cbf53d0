#include "transfer/core/radio_error_text.h"

#include <array>
#include <cstdio>

#include "codeplug/result_codes.h"

namespace zn::transfer {
namespace {

struct ErrorRange {
  codeplug::RadioErrorCode first;
  codeplug::RadioErrorCode last;
  std::string_view text;
};

constexpr std::array<ErrorRange, 9> kRadioErrors = {{
    {codeplug::kFirstBusError, codeplug::kLastBusError, "Serial Bus Error"},
    {codeplug::kModelsDoNotMatch, codeplug::kModelsDoNotMatch, "Model Numbers Do Not Match"},
    {codeplug::kRadioNotSupported, codeplug::kRadioNotSupported, "Radio Not Supported"},
    {codeplug::kBlankBoard, codeplug::kBlankBoard, "Blank Board - Not Initialized"},
    {codeplug::kSerialNumberMismatch, codeplug::kSerialNumberMismatch,
     "Serial Number Does Not Match Radio"},
    {codeplug::kInvalidSizeCode, codeplug::kInvalidSizeCode, "Invalid EEPROM Size Code"},
    {codeplug::kErrorInRadioCodePlug, codeplug::kLastCodePlugError, "Error in Radio Code Plug"},
    {codeplug::kBadFrequency, codeplug::kBadFrequency, "Bad Frequency"},
    {codeplug::kInvalidDtqCode, codeplug::kInvalidDtqCode, "Invalid DTQ Code"},
}};
constexpr std::string_view kAborted = "Operation Was Aborted";

}  // namespace

codeplug::RadioErrorCode RadioErrorOf(link::BusStatus status) {
  return RadioErrorOf(link::StatusNumber(status));
}

codeplug::RadioErrorCode RadioErrorOf(int transfer_status) {
  return static_cast<codeplug::RadioErrorCode>(transfer_status);
}

std::string_view RadioErrorText(codeplug::RadioErrorCode code) {
  for (const ErrorRange& r : kRadioErrors) {
    if (code >= r.first && code <= r.last) return r.text;
  }
  return kAborted;
}

std::string RadioErrorHeading(codeplug::RadioErrorCode code) {
  char text[40];
  std::snprintf(text, sizeof text, "Error Number %3d Has Occurred:", static_cast<int>(code));
  return text;
}

}  // namespace zn::transfer
