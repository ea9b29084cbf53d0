// The list of serial numbers that the get screen and file maintenance show: a page of up to 40
// radios of an index in five columns of eight, a highlighted radio whose model, customer and date
// stand in the header items above the list, and the keys that move the highlight.
#pragma once

#include "archive/archive_index.h"
#include "shell/key_code.h"
#include "shell/run_state.h"

namespace zn::archive {

inline constexpr int kListSlots = 40;

class SerialList {
 public:
  explicit SerialList(shell::RunState& rs, bool page_indicator = true)
      : rs_(rs), page_indicator_(page_indicator) {}

  // Reads the page from record `start` of the index (whose last record is `last_record`), shows
  // it and highlights slot 1.
  void ShowPage(ArchiveIndex& index, int start, int last_record);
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

  shell::RunState& rs_;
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
