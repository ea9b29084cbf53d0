// The fixed texts of the archive screens, with their exact spacing: the screens place them by
// column. Their numbered messages, help topics and key-bar sets are in shell/catalogue/.
#pragma once

#include <string_view>

namespace zn::archive {

inline constexpr std::string_view kSaveTag = ":SAVE FILE";
inline constexpr std::string_view kBackupTag = ":BACKUP";
inline constexpr std::string_view kGetTag = ":GET FILE";

inline constexpr std::string_view kSaveTitle = "SAVE CODEPLUG DATA TO ARCHIVE FILE";
inline constexpr std::string_view kBackupTitle = "FILE BACKUP PROCEDURE";
inline constexpr std::string_view kListTitle = "RADIO SERIAL NUMBERS";
inline constexpr std::string_view kReadTitle = "GET CODEPLUG DATA FROM ARCHIVE FILE";

inline constexpr std::string_view kArchivePathLabel = "Archive Path: ";
inline constexpr std::string_view kBackupPathLabel = "Backup  Path: ";
inline constexpr std::string_view kModelLabel = "Model #:      ";
inline constexpr std::string_view kSerialLabel = "Serial #:     ";
inline constexpr std::string_view kCustomerLabel = "Customer ID:  ";
inline constexpr std::string_view kPressF8 = "Press F8 to SAVE File";
inline constexpr std::string_view kStepLabel = "STEP";
inline constexpr std::string_view kBackupStep1 = "1   Install BACKUP Diskette In Disk Drive";
inline constexpr std::string_view kBackupStep2 =
    "2   Press F8 to BACKUP File (or F10 To Abort BACKUP Procedure)";

inline constexpr std::string_view kListModelLabel = "Model #:  ";
inline constexpr std::string_view kListCustomerLabel = "Customer:  ";
inline constexpr std::string_view kListDateLabel = "Date:  ";

inline constexpr std::string_view kSavingBlocks = "Saving Data File Block  xx of   .";
inline constexpr std::string_view kGettingBlocks = "Getting Data File Block  xx of   .";
inline constexpr std::string_view kCurrentFile = "Current File: ";

// Status texts of the system's own that are not in the numbered table.
inline constexpr std::string_view kFileAlreadyExists = "File already exists";
inline constexpr std::string_view kCreationFailed = "Error occurred in creation";
inline constexpr std::string_view kEmptyArchive = "Empty Archive File";
// A folder on a file system without locks (some network shares) is used as it is, but the shop
// must know that two PCs saving there at once can lose a record.
inline constexpr std::string_view kNoLocksLine1 = "Folder Keeps No File Locks:";
inline constexpr std::string_view kNoLocksLine2 = " Save From One PC At A Time.";
inline constexpr std::string_view kInsufficientSpace = "Insufficient Disk Space:";
inline constexpr std::string_view kNewPathOrDisk = "  Enter New Path OR Insert New Disk";
inline constexpr std::string_view kDataFileNotSaved = "Archive Data File -NOT- Saved.";
inline constexpr std::string_view kPreviousNotKept = " Previous Version Cannot Be Kept.";
inline constexpr std::string_view kDataFileDamagedText = "Archive Data File Is Damaged:";
inline constexpr std::string_view kDataFileTooLongText = "Archive Data File Too Long;";
inline constexpr std::string_view kDataFileLinkText = "Archive Data File Is A Link;";
inline constexpr std::string_view kDataFileNotRegularText = "Archive Data File Not A Regular File;";
inline constexpr std::string_view kDataFileNotCodeplugText = "Archive Data File Not A Codeplug;";
inline constexpr std::string_view kNotDecoded = " Codeplug NOT Loaded.";
inline constexpr std::string_view kBadFileName = "Archive File Name Not Valid.";
inline constexpr std::string_view kBadSerial = " S/N Not Valid For A File Name.";

}  // namespace zn::archive
