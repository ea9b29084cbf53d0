/*
 * Loads the help file, reports one that is missing or damaged, and otherwise runs the pager over
 * it. The pager looks a topic up, shows its first page and reads keys until one leaves or names
 * the next topic, which goes through the same lookup. Key handlers return that topic, or nothing
 * to stay; paging moves the page number and redraws. The topic first asked for stays fixed, since
 * F1 leads back to it.
 */
#include "shell/help_pager.h"

#include <chrono>
#include <optional>
#include <string_view>

#include "platform/file_error.h"
#include "shell/catalogue/help_topics.h"
#include "shell/catalogue/prompts.h"
#include "shell/catalogue/status_messages.h"
#include "shell/help_file.h"
#include "shell/help_page.h"
#include "shell/help_print.h"
#include "shell/input.h"
#include "shell/messages.h"
#include "shell/screen_print.h"

namespace zn::shell {
namespace {

constexpr std::string_view kHelpFileDamagedText = "Help File ZN410.HLP Is Damaged.";
constexpr std::string_view kHelpFileHeaderText = "Its index does not fit the file";
constexpr auto kNoHelpPause = std::chrono::milliseconds(1000);

class Pager {
 public:
  Pager(RunState& rs, const HelpFile& file, Topic requested, KeyBarSet set)
      : rs_(rs), file_(file), requested_(requested), set_(set) {}

  int Run() {
    Topic t = requested_;
    for (;;) {
      auto found = file_.Find(NumberOf(t));
      if (!found) return TopicMissing();
      topic_ = std::move(*found);
      page_ = 1;
      Show();
      std::optional<Topic> next;
      while (!next) {
        const KeyCode key = ReadKey(rs_);
        // Esc comes back as KeyF10 too. The failure codes 1, 11 and 12 have the same values as
        // KeyDown, KeyTimeout and KeyShiftF1, so returning other keys from here could make them
        // look like failures to the caller.
        if (IsLeaveKey(key)) return KeyF10;
        next = squelch() ? SquelchKey(key) : Key(key);
      }
      t = *next;
    }
  }

 private:
  // Goes by the topic asked for, not the one shown, so the F1-only rule still holds after F1 has
  // moved on to the menu's topic.
  bool squelch() const { return requested_ == topic::kSquelchInstructions; }
  bool Showing(Topic t) const { return topic_.number == NumberOf(t); }
  int count() const { return static_cast<int>(topic_.pages.size()); }

  int TopicMissing() {
    ShowStatus(rs_, true, false, status::kNoHelpAvailable);
    Beep(rs_);
    Delay(rs_, kNoHelpPause);
    return kHelpTopicMissing;
  }

  void Show() {
    ShowHelpPage(rs_, topic_.pages[static_cast<std::size_t>(page_ - 1)], page_, count());
    // Must follow ShowHelpPage, which clears the body and would wipe the live values.
    if (Showing(topic::kProgramInformation) && page_ == 1) WriteProgramInformation(rs_);
  }

  void Step(int by) {
    const int to = page_ + by;
    if (to < 1 || to > count()) {
      Beep(rs_);
      return;
    }
    page_ = to;
    Show();
  }

  // F1: the next page; from the last page of the requested topic, the enclosing menu's topic;
  // from any other topic, the requested one again.
  std::optional<Topic> MoreHelp() {
    // With a requested topic of 2 pages, F1 gives page 2, then page 1 of the menu's topic, then
    // page 1 of the requested topic again.
    if (!Showing(requested_)) return requested_;
    if (page_ < count()) {
      Step(1);
      return std::nullopt;
    }
    return rs_.help_home_topic;
  }

  void Print() {
    // HelpPrint works from the file's pages, which lack the live values written on the screen, so
    // this topic is printed from the screen.
    if (Showing(topic::kProgramInformation)) {
      ScreenPrint(rs_, true, true, true, set_);
    } else {
      HelpPrint(rs_, topic_, set_);
    }
  }

  // The key's action; a topic to look up next, or nullopt to stay on this one.
  std::optional<Topic> Key(KeyCode key) {
    switch (key) {
      case KeyPgDn:
        Step(1);
        return std::nullopt;
      case KeyPgUp:
        Step(-1);
        return std::nullopt;
      case KeyF1:
        return MoreHelp();
      case KeyHome:
        return requested_;
      case KeyF2:
        return topic::kKeyboardHelp;
      case KeyF9:
        return topic::kProgramInformation;
      case KeyF5:
        Print();
        return std::nullopt;
      default:
        Beep(rs_);
        return std::nullopt;
    }
  }

  // The squelch instructions page with F1 only.
  std::optional<Topic> SquelchKey(KeyCode key) {
    if (key == KeyF1) return MoreHelp();
    Beep(rs_);
    return std::nullopt;
  }

  RunState& rs_;
  const HelpFile& file_;
  const Topic requested_;
  const KeyBarSet set_;
  HelpTopic topic_;
  int page_ = 1;
};

}  // namespace

int HelpPager(RunState& rs, Topic topic, KeyBarSet set) {
  const HelpFileLoad load = LoadHelpFile(rs);
  const auto& file = load.file;
  // Tested before the check for absent contents, so that a missing file gets its own message and
  // result.
  if (load.state == HelpFileState::kMissing) {
    ShowStatus(rs, true, false, status::kHelpFileNotFound);
    return kHelpFileMissing;
  }
  if (!file) {
    SetStatusLines(rs, kHelpFileDamagedText,
                   load.state == HelpFileState::kDamaged ? kHelpFileHeaderText
                                                         : platform::ErrorText(load.error));
    ShowStatus(rs, true, false, status::kKept);
    return kHelpFileDamaged;
  }
  ShowPrompt(rs, prompt::kHelpPaging);
  ShowStatus(rs, false, false, status::kClear);
  // The pager keeps a reference into `load`, which lives until Run has returned.
  return Pager(rs, *file, topic, set).Run();
}

}  // namespace zn::shell
