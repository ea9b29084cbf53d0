// A decoded codeplug as readable text, for `zn410-codeplug show`.
#pragma once

#include <string>

#include "codeplug/codeplug_codec.h"
#include "codeplug/decode_text.h"

namespace zn::codeplug_tool {

using codeplug::FindingText;
using codeplug::ResultText;

// Everything the records hold: identity, options, modes, scan lists, signalling, MTQ and the
// alignment bytes.
std::string CodeplugText(const codeplug::CodeplugImage& image);

}  // namespace zn::codeplug_tool
