// zn410-codeplug models: the model numbers `new` builds, one line for each model and range, with
// the band, the range's MHz and what the model code gives (the most modes, the model class).
#pragma once

#include <string>

namespace zn::codeplug_tool {

std::string ModelListText();

}  // namespace zn::codeplug_tool
