/*
 * Keeps one page of an index in memory and draws it with one highlighted slot. ShowPage fills
 * page_ and start_, Move and Select change slot_ through Highlight, and Turn works out a new start
 * and goes back through ShowPage. Slots count from 1, while page_ and the index records count from
 * 0, hence the "- 1" wherever a slot becomes an index.
 */
#include "archive/serial_list.h"

#include <algorithm>

#include "archive/archive_texts.h"
#include "archive/screen_text.h"
#include "shell/colours.h"
#include "shell/input.h"

namespace zn::archive {
namespace {

constexpr int kSlotsPerColumn = 8;
constexpr int kFirstSlotRow = 7;
constexpr std::array kSlotColumns = {4, 19, 34, 49, 64};
constexpr int kHeaderRow = 5;
constexpr int kModelColumn = 2;
constexpr int kCustomerColumn = 30;
constexpr int kDateColumn = 60;
constexpr int kIndicatorColumn = 33;
constexpr int kIndicatorRow = 2;
constexpr std::size_t kIndicatorWidth = 15;  // "Page = 01 of 02"

int SlotColumn(int slot) {
  // Slots run down the columns: slot 17 gives 16 / 8 = 2, column 34, and SlotRow puts it at the
  // top, row 7. A slot above 40 would index past the table.
  return kSlotColumns[static_cast<std::size_t>((slot - 1) / kSlotsPerColumn)];
}

int SlotRow(int slot) {
  return kFirstSlotRow + (slot - 1) % kSlotsPerColumn;
}

void WriteItem(shell::RunState& rs, int column, std::string_view label, std::string_view value,
               std::size_t width) {
  WriteAt(rs, column, kHeaderRow, label);
  WriteAt(rs, column + static_cast<int>(label.size()), kHeaderRow, Fit(value, width), true);
}

}  // namespace

PageNumbers PageNumbersOf(int start, int last_record) {
  // Records count from 0: with last_record 85, start 40 gives page 2 of 3. Start 5 gives 1 of 3
  // here, raised below to 2 of 4.
  PageNumbers n{start / kListSlots + 1, last_record / kListSlots + 1};
  if (start >= 1 && start <= kListSlots - 1) {
    ++n.page;
    ++n.pages;
  }
  return n;
}

void SerialList::ShowPage(ArchiveIndex& index, int start, int last_record) {
  // Clearing comes first: it blanks slots that a shorter page would not overwrite and sets slot_
  // to 1, so Highlight does not start from a slot of the old page.
  Clear();
  start_ = start;
  page_ = index.ReadIndexPage(start);
  for (int slot = 1; slot <= entries(); ++slot) DrawSlot(slot, false);
  if (page_indicator_) DrawPageIndicator(last_record);
  Highlight(1);
}

void SerialList::Select(int slot) {
  // The inner max keeps the upper bound at 1 for an empty page, since std::clamp needs low <=
  // high; Highlight then does nothing.
  Highlight(std::clamp(slot, 1, std::max(1, entries())));
}

bool SerialList::Turn(ArchiveIndex& index, shell::KeyCode key) {
  if (key != shell::KeyPgUp && key != shell::KeyPgDn) return false;
  // Both sides true is PgUp set to go forward, both false is PgDn where PgUp goes back; either way
  // the page moves forward.
  if ((key == shell::KeyPgUp) == (page_up_ == PageUpGoes::kForward)) {
    Forward(index);
  } else {
    Back(index);
  }
  return true;
}

void SerialList::Forward(ArchiveIndex& index) {
  const int next = start_ + kListSlots;
  if (next > index.last_record()) {
    shell::Beep(rs_);
    return;
  }
  ShowPage(index, next, index.last_record());
}

void SerialList::Back(ArchiveIndex& index) {
  if (start_ == 0) {
    shell::Beep(rs_);
    return;
  }
  // From a page at record 25 this gives 0, not -15, so the new page overlaps the old one.
  ShowPage(index, std::max(0, start_ - kListSlots), index.last_record());
}

void SerialList::Clear() {
  for (int slot = 1; slot <= kListSlots; ++slot) {
    WriteAt(rs_, SlotColumn(slot), SlotRow(slot), std::string(kSerialLength, ' '));
  }
  // Emptied before DrawHeaderItems, which then draws the labels with the values of a blank entry.
  page_.clear();
  slot_ = 1;
  DrawHeaderItems();
  if (page_indicator_) {
    WriteAt(rs_, kIndicatorColumn, kIndicatorRow, std::string(kIndicatorWidth, ' '));
  }
}

bool SerialList::Move(shell::KeyCode key) {
  const int count = entries();
  // Also keeps the remainder below from dividing by zero.
  if (count == 0) return false;
  int slot = slot_;
  switch (key) {
    case shell::KeyDown:
    case shell::KeyEnter:
    case shell::KeyTab:
      slot = slot_ % count + 1;
      break;
    case shell::KeyUp:
    case shell::KeyShiftTab:
      slot = slot_ == 1 ? count : slot_ - 1;
      break;
    case shell::KeyRight:
      // With 12 entries, slot 4 moves to 12 but slot 5 stays, as 13 does not exist. The key still
      // counts as handled.
      slot = slot_ + kSlotsPerColumn <= count ? slot_ + kSlotsPerColumn : slot_;
      break;
    case shell::KeyLeft:
      slot = slot_ > kSlotsPerColumn ? slot_ - kSlotsPerColumn : slot_;
      break;
    case shell::KeyHome:
      slot = 1;
      break;
    default:
      return false;
  }
  Highlight(slot);
  return true;
}

void SerialList::Highlight(int slot) {
  if (entries() == 0) return;
  // The old slot is redrawn plain while slot_ still names it; the header items follow the change
  // because they read slot_.
  DrawSlot(slot_, false);
  slot_ = slot;
  DrawSlot(slot_, true);
  DrawHeaderItems();
}

void SerialList::DrawSlot(int slot, bool highlighted) {
  if (slot < 1 || slot > entries()) return;
  const std::string& serial = page_[static_cast<std::size_t>(slot - 1)].serial;
  if (!highlighted) {
    WriteAt(rs_, SlotColumn(slot), SlotRow(slot), serial, true);
    return;
  }
  // WriteAt has no key-bar colours, so this writes directly and relies on the body window that
  // Highlight's plain redraw just before has selected.
  shell::SetKeyBarColours(rs_);
  rs_.tty.GotoXY(SlotColumn(slot), SlotRow(slot));
  rs_.tty.WriteClipped(serial);
  shell::SetNormalColours(rs_);
}

void SerialList::DrawHeaderItems() {
  const ArchiveIndexEntry blank;
  const ArchiveIndexEntry& e = entries() == 0 ? blank : page_[static_cast<std::size_t>(slot_ - 1)];
  WriteItem(rs_, kModelColumn, kListModelLabel, e.model, kModelLength);
  WriteItem(rs_, kCustomerColumn, kListCustomerLabel, e.customer, kCustomerLength);
  WriteItem(rs_, kDateColumn, kListDateLabel, e.date, kDateLength);
}

void SerialList::DrawPageIndicator(int last_record) {
  const PageNumbers n = PageNumbersOf(start_, last_record);
  if (n.pages <= 1) return;
  WriteAt(rs_, kIndicatorColumn, kIndicatorRow,
          "Page = " + TwoDigits(n.page) + " of " + TwoDigits(n.pages));
}

}  // namespace zn::archive
