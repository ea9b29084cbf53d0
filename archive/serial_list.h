// The list of serial numbers that the get screen and file maintenance show: a page of up to 40
// radios of an index in five columns of eight, a highlighted radio whose model, customer and date
// stand in the header items above the list, and the keys that move the highlight.
#pragma once

#include "archive/archive_index.h"
#include "shell/key_code.h"
#include "shell/run_state.h"

namespace zn::archive {

inline constexpr int kListSlots = 40;

// Which way PgUp turns the pages: the get screen's PgUp shows the next page of 40, file
// maintenance's the page before; PgDn goes the other way.
enum class PageUpGoes { kForward, kBack };

class SerialList {
 public:
  SerialList(shell::RunState& rs, PageUpGoes page_up, bool page_indicator = true)
      : rs_(rs), page_up_(page_up), page_indicator_(page_indicator) {}

  // Reads the page from record `start` of the index (whose last record is `last_record`), shows
  // it and highlights slot 1.
  void ShowPage(ArchiveIndex& index, int start, int last_record);
  // Highlights `slot` (kept within the page's entries).
  void Select(int slot);
  // PgUp and PgDn: the next page when the index has a record past this one, the page before when
  // this one does not start at record 0 (the page from 0 when fewer than 40 records lie before
  // it); a beep when there is no page that way. False for other keys.
  bool Turn(ArchiveIndex& index, shell::KeyCode key);
  // Blanks the header items, the slots and the page indicator, and forgets the page.
  void Clear();
  // The picker keys: Down, Enter and Tab the next slot, Up and Shift-Tab the previous one (both
  // wrapping), Right and Left the next and previous column, Home the first slot. False for other
  // keys.
  bool Move(shell::KeyCode key);

  int start() const { return start_; }
  int slot() const { return slot_; }  // 1 to 40
  int entries() const { return static_cast<int>(page_.size()); }
  // The record number of the highlighted radio.
  int record() const { return start_ + slot_ - 1; }
  const IndexPage& page() const { return page_; }

 private:
  void DrawSlot(int slot, bool highlighted);
  void DrawHeaderItems();
  void DrawPageIndicator(int last_record);
  void Highlight(int slot);

  void Forward(ArchiveIndex& index);
  void Back(ArchiveIndex& index);

  shell::RunState& rs_;
  PageUpGoes page_up_;
  bool page_indicator_;
  IndexPage page_;
  int start_ = 0;
  int slot_ = 1;
};

// The page indicator's numbers for a page from `start` of an index whose last record is
// `last_record`: this page and the count, both raised by one when the page starts at record 1 to
// 39 (a page reached by searching, which does not line up with the pages of 40).
struct PageNumbers {
  int page;
  int pages;
};
PageNumbers PageNumbersOf(int start, int last_record);

}  // namespace zn::archive
