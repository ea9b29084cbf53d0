// LoadErrorMessages on any bytes: it loads or reports a short file, never reads past its input,
// and every line it keeps fits the 40 characters of a message line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "shell/error_file.h"
#include "tests/fuzz/fuzz_fail.h"

using namespace zn::shell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  ErrorMessages store;
  const int result = LoadErrorMessages(store, in);
  if (result != kErrorsLoaded && result != kErrorsTooShort) zn::fuzz::Fail(11);
  if (store.loaded != (result == kErrorsLoaded)) zn::fuzz::Fail(12);
  for (int n = -1; n <= kErrorMessageCount; ++n) {
    for (const auto& line : GetErrorMessage(store, n)) {
      if (line.size() > kErrorLineLength) zn::fuzz::Fail(13);
      if (line.find('\n') != std::string::npos) zn::fuzz::Fail(14);
    }
  }
  return 0;
}
