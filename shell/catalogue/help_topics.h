// The topics of ZN410.HLP that screens open, by the screen or field that opens them. A topic
// block per menu: 1000 main, 2000 SERVICE, 3000 GET / SAVE, 4000 CHANGE/VIEW, 5000 PRINT,
// 6000 FILE MAINTENANCE, 9000 SETUP. A new screen adds its topics here and to data/help.
#pragma once

namespace zn::shell::topic {

// The main menu and the help screen's own keys.
inline constexpr int kMainMenu = 1000;
inline constexpr int kKeyboardHelp = 1300;        // F2 on the help screen
inline constexpr int kProgramInformation = 1901;  // F9 on the help screen, with live values

// SERVICE.
inline constexpr int kServiceMenu = 2000;
inline constexpr int kBlankBoard = 2001;            // BLANK BOARD INITIALIZATION
inline constexpr int kBoardReplacementMenu = 2600;  // BOARD REPLACEMENT MENU
inline constexpr int kLogicBoardDone = 2620;        // the LOGIC or RF procedure's last step
inline constexpr int kCrystalData = 2621;           // CRYSTAL DATA
inline constexpr int kPowerCalibration = 2622;      // TX POWER CALIBRATION
inline constexpr int kDeviationCalibration = 2623;  // TX DEVIATION CALIBRATION
inline constexpr int kTqDeviation = 2624;           // TOTAL RADIO DEVIATION WITH TQ
inline constexpr int kDtqDeviation = 2625;          // TOTAL RADIO DEVIATION WITH DTQ
inline constexpr int kAmplifierDone = 2640;         // the POWER AMPLIFIER procedure's last step
inline constexpr int kSquelchInstructions = 2660;   // opened by the board replacement procedure
inline constexpr int kDriveLimit = 2690;            // RF DRIVE LIMIT CALIBRATION
inline constexpr int kDriveLimitMenu = 2695;        // DRIVE LIMIT MENU
inline constexpr int kHeadType = 2700;              // CHANGE CONTROL HEAD TYPE

// GET / SAVE and the archive screens.
inline constexpr int kGetSaveMenu = 3000;
inline constexpr int kGetFile = 3300;
inline constexpr int kGetPath = 3301;
inline constexpr int kSerialEntry = 3302;
inline constexpr int kSaveFile = 3700;
inline constexpr int kSavePath = 3701;
inline constexpr int kBackup = 3710;
inline constexpr int kBackupPath = 3711;

// CHANGE/VIEW and the editor screens.
inline constexpr int kChangeViewMenu = 4000;
inline constexpr int kRadioWideModel = 4200;  // the model lines and the headings
inline constexpr int kRadioWideTimeOutTimer = 4203;
inline constexpr int kRadioWideTalkAround = 4204;
inline constexpr int kRadioWideAudibleTones = 4205;
inline constexpr int kRadioWideUnmuting = 4206;
inline constexpr int kScanNonPriorityModes = 4207;
inline constexpr int kScanPriorityMode = 4208;
inline constexpr int kScanPrioritySampleRate = 4209;
inline constexpr int kScanPriorityAlertTone = 4210;
inline constexpr int kScanCarrierSquelch = 4211;
inline constexpr int kScanHangUpBox = 4212;
inline constexpr int kRadioWideHomeMode = 4214;
inline constexpr int kRadioWideMtq = 4215;
inline constexpr int kScanMinimumHoleSize = 4216;
inline constexpr int kRadioWideHorn = 4217;
inline constexpr int kRadioWideLights = 4218;
inline constexpr int kRadioWideHeadAndDisplay = 4219;  // F/R CONTROL HEAD, ZONE/MODE DISPLAY
inline constexpr int kScanRxHangtime = 4220;
inline constexpr int kScanTxHangtime = 4221;
inline constexpr int kModeNumber = 4500;
inline constexpr int kModeName = 4501;
inline constexpr int kModeRxFrequency = 4503;
inline constexpr int kModeTxFrequency = 4504;
inline constexpr int kModeSquelchType = 4507;
inline constexpr int kModeTone = 4508;
inline constexpr int kModeDigitalCode = 4509;
inline constexpr int kModeOptions = 4510;

// PRINT and FILE MAINTENANCE.
inline constexpr int kPrintMenu = 5000;
inline constexpr int kPrintArchiveFiles = 5006;  // the ARCHIVE FILE LIST's folder
inline constexpr int kFileMaintenanceMenu = 6000;
inline constexpr int kCreateDirectoryPath = 6001;
inline constexpr int kDeleteArchiveFile = 6002;
inline constexpr int kRestoreArchive = 6003;
inline constexpr int kUpdateBackup = 6004;

// SETUP. The two screens open the topic of their first field plus the field's number.
inline constexpr int kSetupMenu = 9000;
inline constexpr int kConfigureComputer = 9300;  // fields 1 to 4: 9301 to 9304
inline constexpr int kConfigureScreen = 9700;    // fields 1 to 7: 9701 to 9707

}  // namespace zn::shell::topic
