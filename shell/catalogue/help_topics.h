// The topics of ZN410.HLP that screens open, by the screen or field that opens them. A topic
// block per menu: 1000 main, 2000 SERVICE, 3000 GET / SAVE, 4000 CHANGE/VIEW, 5000 PRINT,
// 6000 FILE MAINTENANCE, 9000 SETUP. A new screen adds its topics here and to data/help.
#pragma once

#include "shell/catalogue/numbered.h"

namespace zn::shell {

enum class Topic : int {
  kNone = 0,  // no topic: help says there is none
  // The main menu and the help screen's own keys.
  kMainMenu = 1000,
  kKeyboardHelp = 1300,        // F2 on the help screen
  kProgramInformation = 1901,  // F9 on the help screen, with live values

  // SERVICE.
  kServiceMenu = 2000,
  kBlankBoard = 2001,            // BLANK BOARD INITIALIZATION
  kAlignmentMenu = 2200,         // ALIGNMENT MENU
  kDeviationAdjustment = 2230,   // TRANSMITTER DEVIATION ADJUSTMENT
  kWarpAdjustment = 2250,        // TRANSMITTER FREQUENCY WARP
  kPowerAdjustment = 2270,       // TRANSMITTER POWER ADJUSTMENT
  kBoardReplacementMenu = 2600,  // BOARD REPLACEMENT MENU
  kLogicBoardDone = 2620,        // the LOGIC or RF procedure's last step
  kCrystalData = 2621,           // CRYSTAL DATA
  kPowerCalibration = 2622,      // TX POWER CALIBRATION
  kDeviationCalibration = 2623,  // TX DEVIATION CALIBRATION
  kTqDeviation = 2624,           // TOTAL RADIO DEVIATION WITH TQ
  kDtqDeviation = 2625,          // TOTAL RADIO DEVIATION WITH DTQ
  kAmplifierDone = 2640,         // the POWER AMPLIFIER procedure's last step
  kSquelchInstructions = 2660,   // opened by the board replacement procedure
  kDriveLimit = 2690,            // RF DRIVE LIMIT CALIBRATION
  kDriveLimitMenu = 2695,        // DRIVE LIMIT MENU
  kHeadType = 2700,              // CHANGE CONTROL HEAD TYPE

  // GET / SAVE and the archive screens.
  kGetSaveMenu = 3000,
  kGetFile = 3300,
  kGetPath = 3301,
  kSerialEntry = 3302,
  kSaveFile = 3700,
  kSavePath = 3701,
  kBackup = 3710,
  kBackupPath = 3711,

  // CHANGE/VIEW and the editor screens.
  kChangeViewMenu = 4000,
  kRadioWideModel = 4200,  // the model lines and the headings
  kRadioWideTimeOutTimer = 4203,
  kRadioWideTalkAround = 4204,
  kRadioWideAudibleTones = 4205,
  kRadioWideUnmuting = 4206,
  kScanNonPriorityModes = 4207,
  kScanPriorityMode = 4208,
  kScanPrioritySampleRate = 4209,
  kScanPriorityAlertTone = 4210,
  kScanCarrierSquelch = 4211,
  kScanHangUpBox = 4212,
  kRadioWideHomeMode = 4214,
  kRadioWideMtq = 4215,
  kScanMinimumHoleSize = 4216,
  kRadioWideHorn = 4217,
  kRadioWideLights = 4218,
  kRadioWideHeadAndDisplay = 4219,  // F/R CONTROL HEAD, ZONE/MODE DISPLAY
  kScanRxHangtime = 4220,
  kScanTxHangtime = 4221,
  kMtqConfiguration = 4250,    // the MTQ table's entry fields
  kSignallingType = 4280,      // SIGNALING TYPE
  kPulseCode = 4281,           // PULSE-CODE SIGNALING OPTIONS
  kDtmfInterconnect = 4283,    // TELEPHONE INTERCONNECT
  kDtmfId = 4284,              // DTMF ID
  kDtmfDecode = 4285,          // DTMF DECODE OPTIONS
  kSmartTone = 4286,           // SMART TONE
  kDtmfCallOptions = 4287,     // DTMF CALL OPTIONS
  kSingleToneDuration = 4288,  // SINGLETONE DURATION
  kSingleTonePretime = 4289,   // SINGLETONE PRETIME
  kTalkInhibitTone = 4290,     // TALK INHIBIT ALERT TONE
  kToneDisplay = 4291,         // TONE DISPLAY
  kSingleTone = 4292,          // SINGLE TONE 1 to 9
  kPageToneTones = 4293,       // PAGE TONE II TONES
  kPageCallFormat = 4294,      // CALL FORMAT
  kPageCallType = 4295,        // CALL TYPE
  kPageUnmute = 4296,          // UNMUTE CONDITION
  kPageAcknowledge = 4297,     // TONE ACKNOWLEDGE
  kPageChannelSense = 4298,    // CHANNEL SENSE
  kPageAckPretime = 4299,      // ACK PRETIME
  kModeNumber = 4500,
  kModeName = 4501,
  kModeRxFrequency = 4503,
  kModeTxFrequency = 4504,
  kModeSquelchType = 4507,
  kModeTone = 4508,
  kModeDigitalCode = 4509,
  kModeOptions = 4510,
  kScanList = 4560,            // MODE SLAVED SCAN LIST
  kModeUtility = 4580,         // MODE UTILITY
  kUtilityInsertAfter = 4581,  // INSERT AFTER MODE
  kUtilityCopyFrom = 4582,     // COPY FROM MODE
  kUtilityMoveMode = 4583,     // MODE TO MOVE
  kUtilityDeleteMode = 4584,   // MODE TO DELETE
  kUtilityCopyMode = 4585,     // COPY MODE

  // PRINT and FILE MAINTENANCE.
  kPrintMenu = 5000,
  kPrintArchiveFiles = 5006,  // the ARCHIVE FILE LIST's folder
  kFileMaintenanceMenu = 6000,
  kCreateDirectoryPath = 6001,
  kDeleteArchiveFile = 6002,
  kRestoreArchive = 6003,
  kUpdateBackup = 6004,

  // SETUP. The two screens open the topic of their first field plus the field's number.
  kSetupMenu = 9000,
  kConfigureComputer = 9300,  // fields 1 to 4: 9301 to 9304
  kConfigureScreen = 9700,    // fields 1 to 7: 9701 to 9707
};
namespace topic {
using enum Topic;
}  // namespace topic

// The topic of field `field` of a screen whose fields open the screen's topic plus their number.
constexpr Topic FieldTopic(Topic screen, int field) {
  return Topic{NumberOf(screen) + field};
}
// The topic of the menu a topic belongs to: its thousand.
constexpr Topic MenuTopicOf(Topic t) {
  return Topic{NumberOf(t) / 1000 * 1000};
}

}  // namespace zn::shell
