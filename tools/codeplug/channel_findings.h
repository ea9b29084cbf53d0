// What an import finds in a channel file beside the modes it takes: the faults, each naming the
// row it is in, given in row order whichever check found them; and notes on what the file gives
// that the import does not use, one note for each kind however many rows give it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zn::codeplug_tool {

class ChannelFindings {
 public:
  void Fault(int row, std::string text);
  bool has_faults() const { return !faults_.empty(); }
  // The fault lines by row; those of one row in the order they were found.
  std::vector<std::string> Faults() const;

  // A note of its own ("fields are separated by semicolons").
  void Note(std::string text);
  // A value in `row` that the import does not use; `note` holds one "%s", which becomes the
  // rows that give such a value ("column Power: not kept (%s): ...").
  void Unused(int row, std::string_view note);
  // The notes in the order their kinds were first found.
  std::vector<std::string> Notes() const;

 private:
  struct RowFault {
    int row;
    std::string text;
  };
  struct UnusedValues {
    std::string note;
    std::vector<int> rows;
  };

  std::vector<RowFault> faults_;
  std::vector<std::string> notes_;
  std::vector<UnusedValues> unused_;
};

// "row 3", "rows 2 and 4", "rows 2, 3 and 5"; past six rows the rest are counted.
std::string RowsText(const std::vector<int>& rows);

}  // namespace zn::codeplug_tool
