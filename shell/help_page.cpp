/*
 * Draws one page of a help topic: the body is cleared, the page indicator and the prompt are
 * brought up to date, and the page's lines are written. WriteProgramInformation puts values from
 * the run state over fixed places in the body without clearing it, so it has to come after
 * ShowHelpPage, which would wipe them.
 */
#include "shell/help_page.h"

#include <algorithm>
#include <string>

#include "codeplug/model_table.h"
#include "shell/catalogue/prompts.h"
#include "shell/colours.h"
#include "shell/message_tables.h"
#include "shell/messages.h"
#include "shell/padded_number.h"

namespace zn::shell {
namespace {

constexpr int kBodyWidth = 78;
constexpr int kLastBodyRow = 15;
constexpr int kIndicatorWidth = 16;

struct LiveValue {
  int column;
  int row;
  // A pointer to member lets the table be constant while the text is read from the run state at
  // each call.
  std::string RunState::*text;
};

constexpr LiveValue kLiveValues[] = {
    {22, 6, &RunState::software_version},       {22, 7, &RunState::build_date},
    {60, 3, &RunState::model_number},           {60, 4, &RunState::radio_serial},
    {60, 5, &RunState::radio_software_version},
};
constexpr int kBandColumn = 60;
constexpr int kBandRow = 7;

void WriteIndicator(RunState& rs, int p, int count) {
  // A single page writes 16 blanks, which removes the indicator of an earlier topic. "Page = 02 of
  // 05" has 15 characters and is padded to the same width.
  std::string text(kIndicatorWidth, ' ');
  if (count > 1) {
    text = "Page = " + NumberText(static_cast<std::uint32_t>(p), 2, '0') + " of " +
           NumberText(static_cast<std::uint32_t>(count), 2, '0');
    text.resize(kIndicatorWidth, ' ');
  }
  const std::uint8_t saved = rs.tty.attribute();
  rs.tty.SelectWindow(TagWindow);
  SetRoleColours(rs, kRoleStatusLine);
  rs.tty.GotoXY(1, 1);
  rs.tty.WriteClipped(text);
  rs.tty.SetAttribute(saved);
  // WriteLines writes to the selected window, so the body must be selected again here.
  rs.tty.SelectWindow(BodyWindow);
}

// The prompt that fits the topic: paging keys for several pages, only F10 for one.
void PromptFor(RunState& rs, int count) {
  if (count == 1) {
    SetPromptLines(rs, "Press F10 To Return To Menu");
    ShowPrompt(rs, prompt::kKept);
    return;
  }
  const MessageEntry paging = PromptMessage(prompt::kHelpPaging);
  // Turning a page finds the paging prompt already in place and does not show it again.
  if (rs.prompt_lines[0] != paging.line1) ShowPrompt(rs, prompt::kHelpPaging);
}

void WriteLines(RunState& rs, HelpBytes page) {
  int row = 1;
  for (const std::string& line : HelpPageLines(page)) {
    std::string shown = (" " + line).substr(0, kBodyWidth);
    if (row > kLastBodyRow) shown.resize(kBodyWidth, ' ');  // overwrites the last row whole
    rs.tty.GotoXY(1, std::min(row, kLastBodyRow));
    rs.tty.WriteClipped(shown);
    ++row;
  }
}

}  // namespace

void ShowHelpPage(RunState& rs, HelpBytes page, int p, int count) {
  rs.tty.SelectWindow(BodyWindow);
  rs.tty.ClearWindow();
  WriteIndicator(rs, p, count);
  PromptFor(rs, count);
  WriteLines(rs, page);
}

void WriteProgramInformation(RunState& rs) {
  rs.tty.SelectWindow(BodyWindow);
  for (const LiveValue& v : kLiveValues) {
    rs.tty.GotoXY(v.column, v.row);
    rs.tty.WriteClipped(rs.*v.text);
  }
  rs.tty.GotoXY(kBandColumn, kBandRow);
  rs.tty.WriteClipped(codeplug::HelpHeaderWord(rs.model_number));
}

}  // namespace zn::shell
