// Checks an index written by this system with a dBASE reader of its own: Debian's dbview, pgdbf
// or python3-dbfread. The program builds an index through appends, updates and deletes, keeps
// what it should hold in a plain list, and after every step compares that list with what the
// reader sees (pgdbf also refuses a file whose count disagrees with its records). A missing
// reader skips the check (exit code 77) and says which package provides it.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_copy.h"
#include "archive/archive_index.h"
#include "archive/archive_names.h"
#include "archive/archive_test_files.h"
#include "archive/data_files.h"
#include "archive/index_rebuild.h"
#include "archive/radio_archive.h"
#include "archive/radio_removal.h"
#include "support/paths.h"

namespace {

using zn::archive::ArchiveIndex;
using zn::archive::ArchiveIndexEntry;

// Kept apart from the other results of main: 0 for agreement, 1 for a difference and 2 for a wrong
// argument. The test runner has to be told that 77 means skipped.
constexpr int kSkip = 77;
// The full path picks the system's interpreter, the one Debian's python3-dbfread installs for;
// another python3 earlier on PATH might not find the module.
constexpr std::string_view kPython = "/usr/bin/python3";

// The five fields as a reader shows them: trailing blanks dropped, the date as YYYYMMDD.
using Row = std::vector<std::string>;

// For text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text is
// erased. "ACME  " finds its last letter at 3 and is cut from 4.
std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Puts an entry into the form the readers are brought to, in the order of the index's fields. A
// date such as 01-15-2027 becomes 20270115.
Row RowOf(const ArchiveIndexEntry& e) {
  return {TrimRight(e.serial), TrimRight(e.model), TrimRight(e.file_name),
          zn::archive::StoredDate(e.date), TrimRight(e.customer)};
}

// getline gives no part after a final separator, so "a:b:" yields two parts and "a::" yields "a"
// and an empty one. That suits fields which each end in a separator; an empty line yields no
// parts.
std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(line);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

// Fields separated (not terminated) by `separator`: an empty last field counts too.
std::vector<std::string> SeparatedFields(const std::string& line, char separator) {
  std::vector<std::string> fields = Split(line, separator);
  // Split drops the empty piece behind a final separator, and it is put back here: "a:" becomes
  // "a" and an empty field. Without this a record with a blank customer would come out one field
  // short.
  if (!line.empty() && line.back() == separator) fields.emplace_back();
  return fields;
}

// A status of -1 means the command gave no exit code: it could not be started or was ended by a
// signal.
struct Output {
  int status = -1;
  std::vector<std::string> lines;
};

// Runs a command through the shell and collects its standard output by line. Standard error is
// collected only where the command itself redirects it.
Output Run(const std::string& command) {
  Output out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  // fgets takes at most 4095 characters at a time, so a longer line would arrive as several; the
  // records read here are far shorter.
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    std::string line(buffer);
    // The last line may come without a newline, hence the test before one is removed.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    out.lines.push_back(line);
  }
  // pclose waits for the command to end and gives a wait status, from which the exit code still
  // has to be taken.
  const int status = ::pclose(pipe);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// The shell prints the exit code of its own lookup, and everything else goes to /dev/null, so a
// program that is found gives exactly one line, "0".
bool OnPath(const std::string& program) {
  return Run("command -v " + program + " >/dev/null 2>&1; echo $?").lines ==
         std::vector<std::string>{"0"};
}

// What differs from one reader to the next: how to tell that it is installed, and how to turn its
// output into rows. A read sets status to the command's exit code and returns whatever rows it
// could make, so a caller has to look at both.
struct Reader {
  std::string name;
  std::string package;
  bool (*present)();
  std::vector<Row> (*read)(const std::string& file, int& status);
};

// dbview ends every field with its separator.
std::vector<Row> ReadDbview(const std::string& file, int& status) {
  // With -b dbview prints one record to a line with colons, and -t trims the blanks that pad the
  // fields.
  const Output out = Run("dbview -b -t '" + file + "'");
  status = out.status;
  std::vector<Row> rows;
  // Split fits here because an empty last field still has its own colon. A colon inside a value
  // would shift the fields, so the test data holds none.
  for (const auto& line : out.lines) rows.push_back(Split(line, ':'));
  return rows;
}

// pgdbf prints SQL: the records stand as tab-separated lines between a \COPY command and a line
// with \. alone, and the rest is skipped.
std::vector<Row> ReadPgdbf(const std::string& file, int& status) {
  const Output out = Run("pgdbf '" + file + "' 2>&1");
  status = out.status;
  std::vector<Row> rows;
  bool data = false;
  for (const auto& line : out.lines) {
    // The end mark is tested before a row is taken and the \COPY line after it, so neither of the
    // two is counted as a record.
    if (line == "\\.") data = false;
    if (data) {
      Row row = SeparatedFields(line, '\t');
      // pgdbf writes the date as 2027-01-15, and dropping the hyphens gives 20270115. The size
      // test keeps a malformed line from being indexed past its end; such a row stays as it is and
      // fails the comparison.
      if (row.size() == 5) std::erase(row[3], '-');
      rows.push_back(row);
    }
    if (line.rfind("\\COPY", 0) == 0) data = true;
  }
  return rows;
}

std::vector<Row> ReadDbfread(const std::string& file, int& status) {
  // The script uses single quotes only, since the shell gets it inside double quotes. Strict
  // decoding makes a byte that is no valid text end the script with an error instead of being
  // replaced, and an absent date becomes an empty field.
  const std::string script =
      "import dbfread\n"
      "for r in dbfread.DBF('" +
      file +
      "', char_decode_errors='strict'):\n"
      "    v = list(r.values())\n"
      "    v[3] = v[3].strftime('%Y%m%d') if v[3] else ''\n"
      "    print(':'.join(v))\n";
  const Output out = Run(std::string(kPython) + " -c \"" + script + "\" 2>&1");
  status = out.status;
  std::vector<Row> rows;
  // join puts colons between the values and none at the end, so an empty customer needs
  // SeparatedFields here, where dbview's lines did not.
  for (const auto& line : out.lines) rows.push_back(SeparatedFields(line, ':'));
  return rows;
}

// The first text is the argument main looks for, the second the package named when the reader is
// missing. dbfread is a module and no program, so its presence is tried by importing it.
const Reader kReaders[] = {
    {"dbview", "dbview", [] { return OnPath("dbview"); }, ReadDbview},
    {"pgdbf", "pgdbf", [] { return OnPath("pgdbf"); }, ReadPgdbf},
    {"dbfread", "python3-dbfread",
     [] {
       return Run(std::string(kPython) + " -c 'import dbfread' 2>/dev/null; echo $?").lines ==
              std::vector<std::string>{"0"};
     },
     ReadDbfread},
};

// Compares what the reader sees with the list; prints the differences.
bool Agrees(const Reader& reader, const std::string& file,
            const std::vector<ArchiveIndexEntry>& expected, const std::string& step) {
  int status = -1;
  const std::vector<Row> rows = reader.read(file, status);
  // The counts are compared first; the loop below relies on that when it uses one index for both
  // lists. A nonzero exit is a failure even when the rows match.
  bool good = status == 0 && rows.size() == expected.size();
  for (std::size_t i = 0; good && i < rows.size(); ++i) good = rows[i] == RowOf(expected[i]);
  if (!good) {
    std::cerr << reader.name << " after " << step << ": exit " << status << ", " << rows.size()
              << " rows, expected " << expected.size() << "\n";
    for (const auto& row : rows) {
      for (const auto& field : row) std::cerr << "[" << field << "]";
      std::cerr << "\n";
    }
  }
  return good;
}

// Keeps each part of the date at its width and valid for any n from 0 up: months 01 to 09, days 10
// to 19, years 1990 to 1999. Radio 44 gets 09-14-1994.
ArchiveIndexEntry Radio(int n) {
  return zn::testing::SampleEntry(zn::testing::NumberedSerial(n), "CUSTOMER " + std::to_string(n),
                                  "0" + std::to_string(1 + n % 9) + "-1" + std::to_string(n % 10) +
                                      "-19" + std::to_string(90 + n % 10));
}

// Takes one index through its life, from empty through 45 records back to empty. Each change is
// made to the file and to the list alike, and once something fails the remaining index calls and
// reader runs are skipped.
int Check(const Reader& reader) {
  zn::testing::TempDir dir;
  const std::string file = (dir / "ZN410M.DBF").string();
  ArchiveIndex index;
  std::vector<ArchiveIndexEntry> expected;
  bool good = index.CreateIndexFile(file).result == 0 && Agrees(reader, file, expected, "create");
  for (int n = 0; good && n < 45; ++n) {
    ArchiveIndexEntry e = Radio(n);
    good = index.AppendIndexRecord(e, 'A') == 0;
    expected.push_back(e);
    // True for n = 14, 29 and 44, so the reader runs at 15, 30 and 45 records and not after each
    // append.
    if (n % 15 == 14) good = good && Agrees(reader, file, expected, "appends");
  }
  // The records behind a deleted one move up, in the file as in the list. With record 0 gone,
  // number 20 is therefore the entry made by Radio(21), and 43 records remain.
  for (int record : {0, 20}) {
    good = good && index.DeleteIndexRecord(record) == 0;
    expected.erase(expected.begin() + record);
  }
  good = good && Agrees(reader, file, expected, "deletes");
  // The update takes the date in its stored form, while the list keeps the form the program shows,
  // so the same day is written two ways here.
  good = good && index.UpdateIndexRecord(5, "20270115", "NEW OWNER", "V24QRN5PB1_W") == 0;
  expected[5].date = "01-15-2027";
  expected[5].customer = "NEW OWNER";
  expected[5].model = "V24QRN5PB1_W";
  good = good && Agrees(reader, file, expected, "update");
  ArchiveIndexEntry fresh = zn::testing::SampleEntry("12345", "SHORT SERIAL");
  good = good && index.RecordRadio(fresh).outcome == zn::archive::RecordOutcome::kAppended;
  // The name is filled to its full width before it is split: "A12345" and two blanks, the dot,
  // then three blanks. The inner blanks stay when a reader trims the end.
  fresh.file_name = "A12345  .   ";
  expected.push_back(fresh);
  // Deletes the last record but one each time, so the last one has to move down at every step.
  // From 44 records it takes 43 deletions, and the short serial is the one left.
  while (good && expected.size() > 1) {
    good = index.DeleteIndexRecord(static_cast<int>(expected.size()) - 2) == 0;
    expected.erase(expected.end() - 2);
  }
  good = good && Agrees(reader, file, expected, "deleting all but one");
  good = good && index.DeleteIndexRecord(0) == 0;
  expected.clear();
  // An index emptied by deletions must read as zero records with exit code 0, as the newly created
  // one did.
  good = good && Agrees(reader, file, expected, "deleting the only record");
  std::cout << reader.name << (good ? " reads the index as written\n" : " disagrees\n");
  return good ? 0 : 1;
}

// What the program itself lists of a folder's index.
std::vector<ArchiveIndexEntry> Listed(const std::string& folder) {
  // A new object opens the folder each time, so the list comes from the file and not from what the
  // object that wrote it still holds.
  ArchiveIndex index;
  index.OpenArchive(folder);
  std::vector<ArchiveIndexEntry> all;
  // Pages start at 0, 40, 80 and so on, up to and including last_record(), so a last page with a
  // single record is read too.
  for (int start = 0; start <= index.last_record(); start += 40) {
    for (const ArchiveIndexEntry& e : index.ReadIndexPage(start)) all.push_back(e);
  }
  return all;
}

// The reader sees what the program lists and what the steps should have left.
bool AgreesWithProgram(const Reader& reader, const std::string& folder,
                       const std::vector<ArchiveIndexEntry>& expected, const std::string& step) {
  const std::string file = folder + "/ZN410M.DBF";
  // The program's list is compared as whole entries, blanks included, which is stricter than the
  // trimmed rows of a reader. A difference here ends the step without running the reader.
  if (Listed(folder) != expected) {
    std::cerr << "the program's own list differs after " << step << "\n";
    return false;
  }
  return Agrees(reader, file, expected, step);
}

// UPDATE of every radio into an empty backup, DELETE of one from the working archive and RESTORE
// of it from the backup, with the reader checking both indexes after every step.
int CheckMaintenance(const Reader& reader) {
  zn::testing::TempDir working_dir;
  zn::testing::TempDir backup_dir;
  const std::string working = working_dir.path().string();
  const std::string backup = backup_dir.path().string();
  ArchiveIndex index;
  std::vector<ArchiveIndexEntry> in_working;
  bool good = index.CreateIndexFile(working_dir / "ZN410M.DBF").result == 0 &&
              ArchiveIndex().CreateIndexFile(backup_dir / "ZN410M.DBF").result == 0;
  for (int n = 0; good && n < 3; ++n) {
    ArchiveIndexEntry e = Radio(n);
    // Each record gets its data file as well, because the copies below move the file and the
    // record together.
    good = index.AppendIndexRecord(e, 'A') == 0 &&
           zn::archive::WriteDataFile(working, e.file_name, zn::testing::SampleImage(e.serial),
                                      false) == 0;
    in_working.push_back(e);
  }
  std::vector<ArchiveIndexEntry> in_backup;
  ArchiveIndex target;
  // An index without records opens with a result of its own, kArchiveEmpty; the restore below
  // expects kArchiveOpened, as two records are still there.
  good = good && target.OpenArchive(backup).result == zn::archive::kArchiveEmpty;
  for (const ArchiveIndexEntry& e : in_working) {
    good = good && zn::archive::CopyAndRecord(target, e, e.file_name, working, backup).outcome ==
                       zn::archive::RecordOutcome::kAppended;
    in_backup.push_back(e);
    good = good && AgreesWithProgram(reader, backup, in_backup, "update " + e.serial);
  }
  // Copied before the erase below, since the restore needs the entry and its file name after both
  // lists and files have lost it.
  const ArchiveIndexEntry deleted = in_working[1];
  good = good && zn::archive::RemoveRadioFromArchive(index, working, 1, deleted.file_name).record ==
                     zn::archive::kRecordRemoved;
  in_working.erase(in_working.begin() + 1);
  good = good && AgreesWithProgram(reader, working, in_working, "delete");
  ArchiveIndex restore_target;
  good = good && restore_target.OpenArchive(working).result == zn::archive::kArchiveOpened &&
         zn::archive::CopyAndRecord(restore_target, deleted, deleted.file_name, backup, working)
                 .outcome == zn::archive::RecordOutcome::kAppended;
  // A restored radio is appended and does not go back to its old place: the working archive now
  // lists radios 0, 2 and 1.
  in_working.push_back(deleted);
  good = good && AgreesWithProgram(reader, working, in_working, "restore");
  // The restore only reads from the backup, so its three records must be in it unchanged.
  good = good && AgreesWithProgram(reader, backup, in_backup, "restore (the source)");
  std::cout << reader.name
            << (good ? " reads both indexes through update, delete and restore\n" : " disagrees\n");
  return good ? 0 : 1;
}

// An index the rebuild wrote: after the index was deleted, and again with the old one present,
// the reader sees the records of every data file, as the program lists them.
int CheckRebuild(const Reader& reader) {
  zn::testing::TempDir dir;
  const std::string folder = dir.path().string();
  bool good = ArchiveIndex().CreateIndexFile(dir / "ZN410M.DBF").result == 0;
  for (int n = 0; good && n < 4; ++n) {
    zn::codeplug::CodeplugImage image = zn::testing::SampleCodeplug(zn::testing::NumberedSerial(n));
    good = zn::archive::SaveToArchiveFolder(folder, image, Radio(n).date,
                                            "CUSTOMER " + std::to_string(n))
               .refusal.empty();
  }
  // Listed before the first rebuild, which has the old index beside it and must give back the same
  // entries in the same order.
  const std::vector<ArchiveIndexEntry> saved = Listed(folder);
  good = good && zn::archive::RebuildIndex(folder).refusal.empty() &&
         AgreesWithProgram(reader, folder, saved, "a rebuild beside the old index");
  std::filesystem::remove(dir / "ZN410M.DBF");
  const zn::archive::IndexRebuild rebuild = zn::archive::RebuildIndex(folder);
  // Without an old index the customers and dates of the saves are gone, so only the number of
  // records is compared with the earlier list; the contents are held against what the rebuild says
  // it wrote.
  good = good && rebuild.refusal.empty() && rebuild.records.size() == saved.size() &&
         AgreesWithProgram(reader, folder, rebuild.records, "a rebuild without an index");
  std::cout << reader.name << (good ? " reads the rebuilt indexes\n" : " disagrees\n");
  return good ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Without an argument the name is empty, matches no reader and leads to the usage line.
  const std::string wanted = argc > 1 ? argv[1] : "";
  for (const Reader& reader : kReaders) {
    if (reader.name != wanted) continue;
    if (!reader.present()) {
      std::cout << "SKIP: " << reader.name << " is not installed (Debian package " << reader.package
                << ")\n";
      return kSkip;
    }
    // All three checks run even when an earlier one fails, so each prints its own line; the exit
    // code is that of the first that failed.
    const int written = Check(reader);
    const int maintained = CheckMaintenance(reader);
    const int rebuilt = CheckRebuild(reader);
    return written != 0 ? written : maintained != 0 ? maintained : rebuilt;
  }
  std::cerr << "usage: zn_archive_reader_check dbview|pgdbf|dbfread\n";
  return 2;
}
