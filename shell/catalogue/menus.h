// The menus by MenuId, the number that chooses the key-bar label table in force, and the key-bar
// sets of each table (key_bar_tables.cpp holds their labels). A screen names its set here, and a
// new screen of a menu adds its set to that menu's list.
#pragma once

namespace zn::shell {

enum MenuId : int {
  kMainMenuId = 0,
  kServiceMenuId = 2,          // the SERVICE menu and its screens
  kGetSaveMenuId = 3,          // the GET / SAVE menu and its screens
  kChangeViewMenuId = 4,       // the CHANGE/VIEW menu and the editor screens
  kPrintMenuId = 5,            // the PRINT menu
  kFileMaintenanceMenuId = 6,  // the FILE MAINTENANCE menu and its screens
  kSetupMenuId = 9,            // the SETUP menu and its screens
};

namespace keybar {

// Sets of every table.
inline constexpr int kHelpPage = 1;  // MORE HELP, KEYBOARD HELP, PRINT HELP, OTHER HELP, EXIT HELP
inline constexpr int kBlank = 10;    // the blank bar: while printing, and while a transfer runs

namespace main_menu {
inline constexpr int kMenu = 3;      // SERVICE, GET SAVE, CHANGE VIEW, PRINT, SETUP, EXIT TO DOS
inline constexpr int kHelpOnly = 5;  // HELP, EXIT
}  // namespace main_menu

namespace service {
inline constexpr int kMenu = 2;              // ALIGNMENT, BOARD REPLACE, CONTROL HEAD CHANGE
inline constexpr int kAlignment = 3;         // DEVIATION SET, REF OSC WARP, TX POWER
inline constexpr int kAdjust = 4;            // PRINT SCREEN, TOGGLE PTT, PROGRAM VALUE
inline constexpr int kBoardReplacement = 5;  // LOGIC OR RF BD, PA BD, SQ / AUDIO BD, INTERCONNECT
inline constexpr int kProgramRadio = 6;      // PRINT SCREEN, PROGRAM RADIO
inline constexpr int kCalibration = 7;       // REF XTAL DATA to DRIVE LIMIT
inline constexpr int kDriveLimit = 8;        // 75W DRV LIMIT, 100W DRV LIMIT
inline constexpr int kNinetyWatts = 9;       // TOGGLE PTT, SET 90 WATTS
inline constexpr int kTxPowerCalibration = 11;  // CAL POWER, 75W DRV LIMIT, 100W DRV LIMIT
inline constexpr int kResetRadio = 12;          // RESET RADIO, PROGRAM RADIO
inline constexpr int kHeadType = 13;      // CANCEL CHANGES, PRINT SCREEN, RADIO INFO EDIT, PROGRAM
inline constexpr int kDefaultModel = 14;  // PROGRAM RADIO
inline constexpr int kSquelchHelp = 15;   // HELP, EXIT: the squelch instructions
}  // namespace service

namespace get_save {
inline constexpr int kMenu = 2;  // READ CODEPLUG, GET FILE, CLONE RADIO, SAVE FILE, PROGRAM
inline constexpr int kRead = 3;  // no keys while the codeplug is read
inline constexpr int kGetFile =
    4;                            // CHANGE ARCHIVE, PRINT ARCHIVE, ENTER S/N, GET CURRENT/SELECTED
inline constexpr int kClone = 5;  // no keys while a radio is cloned
inline constexpr int kArchiveList = 6;  // CHANGE ARCHIVE, PRINT ARCHIVE
inline constexpr int kSaveFile = 7;     // CHANGE ARCHIVE, SAVE FILE
inline constexpr int kBackup = 8;       // CHANGE BACKUP, MAKE BACKUP, ABORT BACKUP
inline constexpr int kProgram = 9;      // no keys while the codeplug is programmed
}  // namespace get_save

namespace change_view {
inline constexpr int kMenu = 2;         // RADIO CONFIG, MODE CONFIG
inline constexpr int kRadioWide = 3;    // MTQ CONFIG, PRINT SCREEN, SCAN CONFIG, SIGNALING OPTIONS
inline constexpr int kMtq = 4;          // GOTO, PREVIOUS, NEXT MTQ, PRINT SCREEN
inline constexpr int kSignalling = 5;   // PRINT SCREEN, CHANGE VIEW
inline constexpr int kPrintScreen = 6;  // PRINT SCREEN only
inline constexpr int kMode = 7;      // GOTO, PREVIOUS, NEXT MODE, PRINT SCREEN, SCAN LIST, UTILITY
inline constexpr int kScanList = 8;  // GOTO, PREVIOUS, NEXT MODE, PRINT SCREEN, ERASE LIST
inline constexpr int kModeUtility = 9;  // EXECUTE UTILITY
}  // namespace change_view

namespace print {
inline constexpr int kMenu = 3;         // RADIO CONFIG, ARCHIVE FILES, RADIO ALIGN, IMAGE ALIGN
inline constexpr int kArchiveList = 6;  // CHANGE ARCHIVE, PRINT ARCHIVE
}  // namespace print

namespace file_maintenance {
inline constexpr int kMenu = 2;             // ADD PATH, DELETE ARCHIVE, RESTORE, UPDATE BACKUP
inline constexpr int kCreateDirectory = 4;  // HELP, EXIT
inline constexpr int kDeleteFile = 6;       // CHANGE ARCHIVE, DELETE FILE
inline constexpr int kRestoreFile = 7;      // CHANGE SOURCE, CHANGE TARGET, RESTORE FILE
inline constexpr int kUpdateFile = 8;       // CHANGE SOURCE, CHANGE TARGET, UPDATE FILE
}  // namespace file_maintenance

namespace setup {
inline constexpr int kMenu = 2;           // PC CONFIG, SCREEN COLOR
inline constexpr int kComputer = 4;       // COMM TEST, PRINT SCREEN, SAVE, RESET DEFAULT
inline constexpr int kScreenColours = 5;  // PRINT SCREEN, SAVE, RESET DEFAULT
}  // namespace setup

}  // namespace keybar
}  // namespace zn::shell
