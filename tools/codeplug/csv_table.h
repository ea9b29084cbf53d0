// Comma-separated values as RFC 4180 writes them: fields split by commas, records by line ends
// (CRLF, or LF alone), a field in double quotes may hold commas, line ends and doubled quotes.
// Blank lines are passed over and a byte-order mark at the start is dropped, as spreadsheets
// write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zn::codeplug_tool {

struct CsvRecord {
  int row = 0;  // 1 for the file's first record: the row number a spreadsheet shows
  std::vector<std::string> fields;
};

struct CsvFault {
  int row = 0;
  std::string message;
};

struct CsvParse {
  std::vector<CsvRecord> records;
  std::optional<CsvFault> fault;  // the first malformed record; then no records are given
};

// `separator` splits the fields in place of the comma (a semicolon, a tab).
CsvParse ParseCsv(std::string_view text, char separator = ',');

// The separator of a file: whichever of comma, semicolon and tab its first record holds most
// often outside quotes (a comma when none, or on a tie with the comma).
char DetectSeparator(std::string_view text);

// A field as it is written: in quotes (inner quotes doubled) when it holds a comma, a quote or a
// line end (or begins with a byte-order mark), as it is otherwise.
std::string CsvField(std::string_view value);

}  // namespace zn::codeplug_tool
