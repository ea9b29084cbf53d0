// The numbered messages of the header's prompt area (what the user should do next), shown with
// ShowPrompt; their texts are in message_tables.cpp, and the comment gives the first line. The
// "UMsg" entries hold a place in the table; screens show four of them, as placeholders.
#pragma once

#include "shell/catalogue/numbered.h"

namespace zn::shell {

enum class Prompt : int {
  kAsShown = -2,                    // a field prompt that leaves the prompt area as it stands
  kKept = -1,                       // the prompt lines as they stand (SetPromptLines)
  kClear = 0,                       // both prompt lines empty
  kSelectFunctionKey = 1,           // "Select Function Key F1 - F10."
  kPressF10ToReturn = 2,            // "Press F10 To Return To Previous Menu."
  kPressF2ToContinue = 3,           // "Press F2 To Continue."
  kPressF10ToAbort = 4,             // "Press F10 To Abort."
  kArrowsToEnable = 5,              // "Use UP/DOWN Arrows To Enable."
  kArrowsToAdjust = 6,              // "Use UP/DOWN Arrows To Adjust Value."
  kArrowsToSelectType = 7,          // "Use UP/DOWN Arrows To Select Type."
  kArrowsToSelect = 8,              // "Use UP/DOWN Arrows To Select."
  kReferToServiceManual = 9,        // "Refer To Service Manual For Complete"
  kPleaseWait = 10,                 // "Please Wait."
  kEnterValue = 11,                 // "Enter Value."
  kEnterFrequencyHz = 12,           // "Enter Freq. In Hz."
  kEnterPath = 13,                  // "Enter Path Name."
  kViewOnly = 14,                   // "View Only. Field May NOT Be Changed."
  kEnterModelNumber = 15,           // "Enter Radio Model Number."
  kEnterSerialNumber = 16,          // "Enter Radio Serial Number Directly."
  kEnterToNextField = 17,           // "Press Enter To Move To Next Field."
  kPressF8Again = 18,               // "Press F8 AGAIN To Program Radio."
  kPressF2ToQuit = 19,              // "Press F2 To QUIT."
  kEnterFrequency48 = 20,           // "Enter Freq. In MHz. Ex: 48.2000"
  kEnterFrequency159 = 21,          // "Enter Freq. In MHz. Ex: 159.4200"
  kEnterFrequency451 = 22,          // "Enter Freq. In MHz. Ex: 451.6500"
  kEnterFrequency860 = 23,          // "Enter Freq. In MHz. Ex: 860.9625"
  kEnterFrequency896 = 24,          // "Enter Freq. In MHz. Ex: 896.0125"
  kEnterTqCode = 25,                // "Enter TQ Freq. In Hz.  Ex: 192.8"
  kEnterDtqCode = 26,               // "Enter DTQ Code.  Ex:  031"
  kEnterName8 = 27,                 // "Enter NAME (1-8 Characters)."
  kEnterName11 = 28,                // "Enter NAME (1-11 Characters)."
  kRetryOrAbort = 29,               // "Press F2 To Retry Or"
  kEnterHomeMode = 30,              // "Enter HOME Mode."
  kEnterModeNumber = 31,            // "Enter MODE #."
  kEnterChannelNumber = 32,         // "Enter CHANNEL #."
  kHelpPaging = 33,                 // "Use PgUp / PgDn To View Help."
  kNotWhileKeyed = 34,              // "Function Not Available While Keyed."
  kEnterFleetId = 35,               // "Enter Trunking FLEET ID.  Ex:  12A"
  kEnterSystemId = 36,              // "Enter Trunking SYSTEM ID.  Ex:  153B"
  kEnterIndividualId = 37,          // "Enter Trunking INDIVIDUAL ID." (Ex: 30B)
  kEnterIndividualIdLong = 38,      // "Enter Trunking INDIVIDUAL ID." (Ex: 130B)
  kEnterSizeCode = 39,              // "Enter SIZECODE: A-K, M, O, or Q."
  kEnterDecimalId = 40,             // "Enter DECIMAL ID.  Ex:  040400"
  kEnterToneHz = 41,                // "Enter Freq. In Hz.  Ex:  105.88"
  kEnterSubfleet = 42,              // "Enter Trunking SUBFLEET."
  kEnterTalkgroup = 43,             // "Enter Trunking TALKGROUP."
  kEnterUserGroup = 44,             // "Enter Trunking USER GROUP."
  kModeNamesDisabled = 45,          // "MODE Names Are Disabled."
  kMasterTotDisabled = 46,          // "Master TOT Is Disabled."
  kKdsDisabled = 47,                // "KDS Signalling Is Disabled."
  kPhoneDisabledConventional = 48,  // "PHONE Is Disabled." (Conventional Config)
  kPhoneDisabledPersonality = 49,   // "PHONE Is Disabled." (Personality Config)
  kEnterKdsUnitId = 50,             // "Enter KDS UNIT ID.  Ex:  14782"
  kEnterKdsGroupId = 51,            // "Enter KDS GROUP ID. Ex:  43"
  kEnterKdsFleetId = 52,            // "Enter KDS FLEET ID. Ex:  3"
  kUnused53 = 53,                   // "UMsg 53"
  kUnused54 = 54,                   // "UMsg 54"
  kEnterPhoneNumber = 55,           // "Enter Phone Number (16 Digit Max)."
  kProgramTarget = 56,              // "Press F8 To Program TARGET Radio"
  kEnterCustomer = 57,              // "Enter OPTIONAL Customer Name or ID;"
  kUnused58 = 58,                   // "UMsg 58"
  kUnused59 = 59,                   // "UMsg 59"
  kNotForCsq = 60,                  // "Not Applicable For CSQ Mode."
  kMasterOverrideDisabled = 61,     // "Master Override Is Disabled."
  kUnused62 = 62,                   // "UMsg 62"
  kUnused63 = 63,                   // "UMsg 63"
  kPlaceholder64 = 64,              // "UMsg 64": the single tones and ACK DURATION show it
  kUnused65 = 65,                   // "UMsg 65"
  kPlaceholder66 = 66,              // "UMsg 66": PULSE-CODE UNIT ID shows it
  kPlaceholder67 = 67,              // "UMsg 67": PULSE-CODE GROUP ID shows it
  kPlaceholder68 = 68,              // "UMsg 68": PULSE-CODE FLEET ID shows it
  kUnused69 = 69,                   // "UMsg 69"
  kEnterFrequency32 = 70,           // "Enter Freq. In MHz. Ex:  32.4000"
  kEnterFrequency38 = 71,           // "Enter Freq. In MHz. Ex:  38.8000"
  kEnterFrequency141 = 72,          // "Enter Freq. In MHz. Ex: 141.2600"
  kEnterFrequency422 = 73,          // "Enter Freq. In MHz. Ex: 422.0000"
  kEnterFrequency474 = 74,          // "Enter Freq. In MHz. Ex: 474.8000"
  kEnterFrequency505 = 75,          // "Enter Freq. In MHz. Ex: 505.6600"
  kUnused76 = 76,                   // "UMsg 76"
};
namespace prompt {
using enum Prompt;
}  // namespace prompt

}  // namespace zn::shell
