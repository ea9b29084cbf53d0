#include "tools/codeplug/csv_table.h"

#include <array>

namespace zn::codeplug_tool {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads records one character at a time; `row` counts records as a spreadsheet shows them, so a
// quoted line end does not start a new row.
class CsvReader {
 public:
  CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {
    if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) pos_ = kByteOrderMark.size();
  }

  CsvParse Read() {
    CsvParse parse;
    while (pos_ < text_.size()) {
      ++row_;
      if (AtLineEnd()) {  // a blank line
        SkipLineEnd();
        continue;
      }
      CsvRecord record{row_, {}};
      if (!ReadRecord(record.fields)) {
        parse.records.clear();
        parse.fault = CsvFault{row_, fault_};
        return parse;
      }
      parse.records.push_back(std::move(record));
    }
    return parse;
  }

 private:
  bool AtLineEnd() const {
    return text_[pos_] == '\n' ||
           (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n');
  }
  void SkipLineEnd() { pos_ += text_[pos_] == '\r' ? 2 : 1; }

  // One record up to and including its line end (or the end of the text).
  bool ReadRecord(std::vector<std::string>& fields) {
    for (;;) {
      std::string field;
      if (!ReadField(field)) return false;
      fields.push_back(std::move(field));
      if (pos_ >= text_.size()) return true;
      if (AtLineEnd()) {
        SkipLineEnd();
        return true;
      }
      ++pos_;  // the separator
    }
  }

  // One field, leaving the position on the separator, the line end or the end of the text.
  bool ReadField(std::string& field) {
    if (pos_ < text_.size() && text_[pos_] == '"') return ReadQuoted(field);
    while (pos_ < text_.size() && text_[pos_] != separator_ && !AtLineEnd()) {
      if (text_[pos_] == '"') return Fail("a quote inside a field that does not begin with one");
      if (text_[pos_] == '\r') return Fail("a carriage return without its line feed");
      field += text_[pos_++];
    }
    return true;
  }

  bool ReadQuoted(std::string& field) {
    ++pos_;  // the opening quote
    for (;;) {
      if (pos_ >= text_.size()) return Fail("a quoted field without its closing quote");
      const char c = text_[pos_++];
      if (c != '"') {
        field += c;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == '"') {  // a doubled quote stands for one
        field += '"';
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] != separator_ && !AtLineEnd()) {
        return Fail("text after the closing quote of a field");
      }
      return true;
    }
  }

  bool Fail(const char* message) {
    fault_ = message;
    return false;
  }

  std::string_view text_;
  char separator_;
  std::size_t pos_ = 0;
  int row_ = 0;
  std::string fault_;
};

}  // namespace

CsvParse ParseCsv(std::string_view text, char separator) {
  return CsvReader(text, separator).Read();
}

char DetectSeparator(std::string_view text) {
  constexpr std::string_view kSeparators = ",;\t";
  std::array<int, kSeparators.size()> counts{};
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '\n' || c == '\r')) break;
    const std::size_t k = kSeparators.find(c);
    if (!quoted && k != std::string_view::npos) ++counts[k];
  }
  std::size_t best = 0;
  for (std::size_t k = 1; k < counts.size(); ++k) {
    if (counts[k] > counts[best]) best = k;
  }
  return kSeparators[best];
}

std::string CsvField(std::string_view value) {
  // A leading byte-order mark is quoted too, or a reader would drop it as the file's mark.
  if (value.find_first_of(",\"\r\n") == std::string_view::npos &&
      value.substr(0, kByteOrderMark.size()) != kByteOrderMark) {
    return std::string(value);
  }
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace zn::codeplug_tool
