// The archive's files fail through the platform's one fault hook (platform/file_faults.h).
#pragma once

#include "platform/file_faults.h"

namespace zn::archive {

using platform::FileFaults;
using platform::FileStep;
using platform::InjectedFault;

}  // namespace zn::archive
