// Compiled by the compile-fail tests: with the names of the catalogue it compiles; with a bare
// number where a box or a key-bar set belongs (ZN_RAW_BOX, ZN_RAW_SCOPE) it must not.
#include "shell/catalogue/boxes.h"
#include "shell/catalogue/menus.h"
#include "shell/message_box.h"
#include "shell/screen_scope.h"

namespace zn::shell {

void ShowsABox(RunState& rs) {
#if defined(ZN_RAW_BOX)
  ErrorMessageBox(rs, 5, kBoxContinue);
#else
  ErrorMessageBox(rs, box::kUnsavedChanges, kBoxContinue);
#endif
}

void EntersAScreen(RunState& rs) {
#if defined(ZN_RAW_SCOPE)
  const ScreenScope scope(rs, kServiceMenuId, 13, ":CCH", 2);
#else
  const ScreenScope scope(rs, kServiceMenuId, keybar::service::kHeadType, ":CCH",
                          keybar::service::kMenu);
#endif
}

}  // namespace zn::shell
