// The steps both save screens share: looking the radio up when its index opens, recording it on
// F8, and leaving without a file.
#include "archive/archive_names.h"
#include "archive/archive_texts.h"
#include "archive/file_error_report.h"
#include "archive/index_opening.h"
#include "archive/save_screens.h"
#include "archive/screen_text.h"
#include "platform/file_io.h"
#include "shell/catalogue/status_messages.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "shell/messages.h"

namespace zn::archive {
namespace {

// Looks the session's radio up in an archive index and records it there, telling the user of each
// result in the status area. The result leaves through the session's file name: a lookup sets it
// when the serial number is found, and recording then replaces it with the name the index gives
// back. Both steps need an index that is already open. AbandonSave puts the placeholder there
// instead, which SavePass takes to mean that no data file is to be written.
void ShowLineTwoFor(shell::RunState& rs, std::string_view text, platform::Duration d) {
  rs.status_lines[1] = std::string(text);
  shell::ShowStatus(rs, false, false, shell::status::kKept);
  shell::Delay(rs, d);
}

// The system's error text is added only when there is an error number and the user has not been
// told of it yet, so one failure is not explained twice. Otherwise the second line is a single
// space.
void ShowNotUpdated(shell::RunState& rs, const FileOutcome& outcome) {
  const bool named = outcome.error != 0 && !outcome.user_told;
  const std::string reason = named ? " " + platform::ErrorText(outcome.error) : " ";
  ShowStatusText(rs, "Archive File -NOT- Updated.", reason, true, true);
}

}  // namespace

void FindRadio(SaveSession& s, ArchiveIndex& index, bool read_customer) {
  const SerialSearch found = index.FindSerial(s.serial);
  if (found.result != 0) {
    ShowStatusFor(s.rs, shell::status::kSerialNotInArchive, kHalfSecond);
    return;
  }
  s.file_name = found.file_name;
  ShowStatusFor(s.rs, shell::status::kSerialAlreadyInArchive, kHalfSecond);
  if (!read_customer) return;
  std::string customer;
  // A customer that cannot be read becomes fifteen spaces, which keeps the field at its fixed
  // width and drops whatever it held before.
  s.customer = index.ReadIndexCustomer(found.record, customer) == 0
                   ? customer
                   : std::string(kCustomerLength, ' ');
}

bool OpenIndexAndFindRadio(SaveSession& s, ArchiveIndex& index, std::string& path, OpeningKind kind,
                           bool edit, bool read_customer) {
  const shell::KeyDone opened = OpenIndexOnScreen(s.rs, index, path, kind, edit, s.hooks);
  if (shell::Leaves(opened)) {
    AbandonSave(s, opened);
    return false;
  }
  FindRadio(s, index, read_customer);
  return true;
}

void RecordRadioStep(SaveSession& s, ArchiveIndex& index) {
  shell::RunState& rs = s.rs;
  // The data file is named after the serial number, so a serial number that gives no valid name is
  // refused before the index is touched.
  if (!IsDataFileName(DataFileName(s.serial))) {
    shell::Beep(rs);
    ShowStatusText(rs, "Archive File -NOT- Updated.", kBadSerial, true, true);
    return;
  }
  const ArchiveIndexEntry entry{s.serial, s.model, "", ListDateOf(rs.clock.LocalTime()),
                                s.customer};
  RecordedRadio recorded;
  // The operation hands back only an error, so the full result is kept in `recorded` outside the
  // lambda for the messages below.
  const FileOutcome outcome = RunArchiveFileOperation(rs, [&] {
    recorded = index.RecordRadio(entry);
    return recorded.error;
  });
  if (recorded.found) {
    ShowLineTwoFor(rs, kFileAlreadyExists, kHalfSecond);
    s.file_name = recorded.file_name;  // also when the update failed: the image is still written
  } else if (recorded.looked_up) {
    ShowStatusFor(rs, shell::status::kArchiveFileNotFound, kHalfSecond);
  }
  if (recorded.outcome == RecordOutcome::kFailed) {
    ShowNotUpdated(rs, outcome);
  } else {
    // For a radio that was not in the index, this is where the name stops being the placeholder,
    // and SavePass writes no data file without that.
    s.file_name = recorded.file_name;
    shell::ShowStatusMessage(rs, shell::status::kArchiveUpdated);
  }
  shell::Delay(rs, kHalfSecond);
}

void AbandonSave(SaveSession& s, shell::KeyDone how) {
  s.file_name = kPlaceholderName;
  s.left = shell::LeaveAs(s.rs, how);
}

}  // namespace zn::archive
