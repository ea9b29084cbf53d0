/*
 * Gives the run state of a screen test numbered messages and a fixed version and date, so that
 * expected texts do not vary.
 */
#include "support/shell_fixture.h"

namespace zn::testing {

void FillNumberedErrorMessages(shell::ErrorMessages& store) {
  for (int n = 0; n < shell::kErrorMessageCount; ++n) {
    auto& message = store.messages[static_cast<std::size_t>(n)];
    message = {"Msg " + std::to_string(n) + " line 1", "line 2", "", ""};
  }
  store.loaded = true;
}

ShellTest::ShellTest() {
  FillNumberedErrorMessages(rs.errors);
  rs.software_version = "R01.00.00A";
  rs.build_date = "22-DEC-26";
}

}  // namespace zn::testing
