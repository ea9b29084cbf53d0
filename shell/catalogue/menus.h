// The menus by MenuId, the number that chooses the key-bar label table in force, and the key-bar
// sets of each table (key_bar_tables.cpp holds their labels). A screen names its set here, and a
// new screen of a menu adds its set to that menu's list.
#pragma once

namespace zn::shell {

enum class MenuId : int {
  kMainMenuId = 0,
  kServiceMenuId = 2,          // the SERVICE menu and its screens
  kGetSaveMenuId = 3,          // the GET / SAVE menu and its screens
  kChangeViewMenuId = 4,       // the CHANGE/VIEW menu and the editor screens
  kPrintMenuId = 5,            // the PRINT menu
  kFileMaintenanceMenuId = 6,  // the FILE MAINTENANCE menu and its screens
  kSetupMenuId = 9,            // the SETUP menu and its screens
};
using enum MenuId;

// A set of the key-bar table of the menu in force; the sets of each table are named below.
enum class KeyBarSet : int {};

namespace keybar {

// Sets of every table.
inline constexpr KeyBarSet kHelpPage{1};  // MORE HELP, KEYBOARD HELP, PRINT HELP, OTHER HELP,
                                          // EXIT HELP
inline constexpr KeyBarSet kBlank{10};  // the blank bar: while printing, and while a transfer runs

namespace main_menu {
inline constexpr KeyBarSet kMenu{3};  // SERVICE, GET SAVE, CHANGE VIEW, PRINT, SETUP, EXIT TO DOS
inline constexpr KeyBarSet kHelpOnly{5};  // HELP, EXIT
}  // namespace main_menu

namespace service {
inline constexpr KeyBarSet kMenu{2};       // ALIGNMENT, BOARD REPLACE, CONTROL HEAD CHANGE
inline constexpr KeyBarSet kAlignment{3};  // DEVIATION SET, REF OSC WARP, TX POWER
inline constexpr KeyBarSet kAdjust{4};     // PRINT SCREEN, TOGGLE PTT, PROGRAM VALUE
// LOGIC OR RF BD, PA BD, SQ / AUDIO BD, INTERCONNECT
inline constexpr KeyBarSet kBoardReplacement{5};
inline constexpr KeyBarSet kProgramRadio{6};         // PRINT SCREEN, PROGRAM RADIO
inline constexpr KeyBarSet kCalibration{7};          // REF XTAL DATA to DRIVE LIMIT
inline constexpr KeyBarSet kDriveLimit{8};           // 75W DRV LIMIT, 100W DRV LIMIT
inline constexpr KeyBarSet kNinetyWatts{9};          // TOGGLE PTT, SET 90 WATTS
inline constexpr KeyBarSet kTxPowerCalibration{11};  // CAL POWER, 75W DRV LIMIT, 100W DRV LIMIT
inline constexpr KeyBarSet kResetRadio{12};          // RESET RADIO, PROGRAM RADIO
inline constexpr KeyBarSet kHeadType{13};  // CANCEL CHANGES, PRINT SCREEN, RADIO INFO EDIT, PROGRAM
inline constexpr KeyBarSet kDefaultModel{14};  // PROGRAM RADIO
inline constexpr KeyBarSet kSquelchHelp{15};   // HELP, EXIT: the squelch instructions
}  // namespace service

namespace get_save {
inline constexpr KeyBarSet kMenu{2};  // READ CODEPLUG, GET FILE, CLONE RADIO, SAVE FILE, PROGRAM
inline constexpr KeyBarSet kRead{3};  // no keys while the codeplug is read
// CHANGE ARCHIVE, PRINT ARCHIVE, ENTER S/N, GET CURRENT/SELECTED
inline constexpr KeyBarSet kGetFile{4};
inline constexpr KeyBarSet kClone{5};        // no keys while a radio is cloned
inline constexpr KeyBarSet kArchiveList{6};  // CHANGE ARCHIVE, PRINT ARCHIVE
inline constexpr KeyBarSet kSaveFile{7};     // CHANGE ARCHIVE, SAVE FILE
inline constexpr KeyBarSet kBackup{8};       // CHANGE BACKUP, MAKE BACKUP, ABORT BACKUP
inline constexpr KeyBarSet kProgram{9};      // no keys while the codeplug is programmed
}  // namespace get_save

namespace change_view {
inline constexpr KeyBarSet kMenu{2};  // RADIO CONFIG, MODE CONFIG
// MTQ CONFIG, PRINT SCREEN, SCAN CONFIG, SIGNALING OPTIONS
inline constexpr KeyBarSet kRadioWide{3};
inline constexpr KeyBarSet kMtq{4};          // GOTO, PREVIOUS, NEXT MTQ, PRINT SCREEN
inline constexpr KeyBarSet kSignalling{5};   // PRINT SCREEN, CHANGE VIEW
inline constexpr KeyBarSet kPrintScreen{6};  // PRINT SCREEN only
inline constexpr KeyBarSet kMode{7};  // GOTO, PREVIOUS, NEXT MODE, PRINT SCREEN, SCAN LIST, UTILITY
inline constexpr KeyBarSet kScanList{8};     // GOTO, PREVIOUS, NEXT MODE, PRINT SCREEN, ERASE LIST
inline constexpr KeyBarSet kModeUtility{9};  // EXECUTE UTILITY
}  // namespace change_view

namespace print {
inline constexpr KeyBarSet kMenu{3};  // RADIO CONFIG, ARCHIVE FILES, RADIO ALIGN, IMAGE ALIGN
inline constexpr KeyBarSet kArchiveList{6};  // CHANGE ARCHIVE, PRINT ARCHIVE
}  // namespace print

namespace file_maintenance {
inline constexpr KeyBarSet kMenu{2};             // ADD PATH, DELETE ARCHIVE, RESTORE, UPDATE BACKUP
inline constexpr KeyBarSet kCreateDirectory{4};  // HELP, EXIT
inline constexpr KeyBarSet kDeleteFile{6};       // CHANGE ARCHIVE, DELETE FILE
inline constexpr KeyBarSet kRestoreFile{7};      // CHANGE SOURCE, CHANGE TARGET, RESTORE FILE
inline constexpr KeyBarSet kUpdateFile{8};       // CHANGE SOURCE, CHANGE TARGET, UPDATE FILE
}  // namespace file_maintenance

namespace setup {
inline constexpr KeyBarSet kMenu{2};           // PC CONFIG, SCREEN COLOR
inline constexpr KeyBarSet kComputer{4};       // COMM TEST, PRINT SCREEN, SAVE, RESET DEFAULT
inline constexpr KeyBarSet kScreenColours{5};  // PRINT SCREEN, SAVE, RESET DEFAULT
}  // namespace setup

}  // namespace keybar
}  // namespace zn::shell
