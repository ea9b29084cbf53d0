/*
 * Turns a prompt or status number into its two lines of text by direct array lookup. Each family
 * has its own constant table in which the position is the number, and a public function that tests
 * the range before it indexes. Entry 0 serves twice: it is the message that clears an area and the
 * answer to a number outside the table. The entries are views of string literals, so what is
 * returned stays valid for the whole run and costs no copy of the text. Nothing here keeps state;
 * ShowPrompt and ShowStatus store and draw the lines.
 */
#include "shell/message_tables.h"

namespace zn::shell {
namespace {

// Entry 0 empties both lines; an entry of one line has a single blank as its second.
constexpr std::array<MessageEntry, kPromptMessages + 1> kPromptTable = {{
    {"", ""},
    {"Select Function Key F1 - F10.", " "},                                           // 1
    {"Press F10 To Return To Previous Menu.", " "},                                   // 2
    {"Press F2 To Continue.", " "},                                                   // 3
    {"Press F10 To Abort.", " "},                                                     // 4
    {"Use UP/DOWN Arrows To Enable.", " "},                                           // 5
    {"Use UP/DOWN Arrows To Adjust Value.", " "},                                     // 6
    {"Use UP/DOWN Arrows To Select Type.", " "},                                      // 7
    {"Use UP/DOWN Arrows To Select.", " "},                                           // 8
    {"Refer To Service Manual For Complete", " Alignment Procedure."},                // 9
    {"Please Wait.", " "},                                                            // 10
    {"Enter Value.", " "},                                                            // 11
    {"Enter Freq. In Hz.", " "},                                                      // 12
    {"Enter Path Name.", " "},                                                        // 13
    {"View Only. Field May NOT Be Changed.", " "},                                    // 14
    {"Enter Radio Model Number.", " Press F1 (HELP) For Model # List."},              // 15
    {"Enter Radio Serial Number Directly.", " "},                                     // 16
    {"Press Enter To Move To Next Field.", " "},                                      // 17
    {"Press F8 AGAIN To Program Radio.", " "},                                        // 18
    {"Press F2 To QUIT.", " "},                                                       // 19
    {"Enter Freq. In MHz. Ex: 48.2000", " "},                                         // 20
    {"Enter Freq. In MHz. Ex: 159.4200", " "},                                        // 21
    {"Enter Freq. In MHz. Ex: 451.6500", " "},                                        // 22
    {"Enter Freq. In MHz. Ex: 860.9625", " "},                                        // 23
    {"Enter Freq. In MHz. Ex: 896.0125", " "},                                        // 24
    {"Enter TQ Freq. In Hz.  Ex: 192.8", " or Enter TQ Code Directly  Ex:  7A"},      // 25
    {"Enter DTQ Code.  Ex:  031", " "},                                               // 26
    {"Enter NAME (1-8 Characters).", " Ex: DISPATCH"},                                // 27
    {"Enter NAME (1-11 Characters).", " Ex: DISPATCH 01"},                            // 28
    {"Press F2 To Retry Or", " Press F10 To Abort."},                                 // 29
    {"Enter HOME Mode.", " "},                                                        // 30
    {"Enter MODE #.", " "},                                                           // 31
    {"Enter CHANNEL #.", " "},                                                        // 32
    {"Use PgUp / PgDn To View Help.", " Press F10 To Return To Menu."},               // 33
    {"Function Not Available While Keyed.", " "},                                     // 34
    {"Enter Trunking FLEET ID.  Ex:  12A", " "},                                      // 35
    {"Enter Trunking SYSTEM ID.  Ex:  153B", " "},                                    // 36
    {"Enter Trunking INDIVIDUAL ID.", " Ex:  30B"},                                   // 37
    {"Enter Trunking INDIVIDUAL ID.", " Ex:  130B"},                                  // 38
    {"Enter SIZECODE: A-K, M, O, or Q.", " "},                                        // 39
    {"Enter DECIMAL ID.  Ex:  040400", " "},                                          // 40
    {"Enter Freq. In Hz.  Ex:  105.88", " "},                                         // 41
    {"Enter Trunking SUBFLEET.", " "},                                                // 42
    {"Enter Trunking TALKGROUP.", " "},                                               // 43
    {"Enter Trunking USER GROUP.", " "},                                              // 44
    {"MODE Names Are Disabled.", " Refer To Radio-Wide Config."},                     // 45
    {"Master TOT Is Disabled.", " Refer To Radio-Wide Config."},                      // 46
    {"KDS Signalling Is Disabled.", " Refer To Conventional Config."},                // 47
    {"PHONE Is Disabled.", " Refer To Conventional Config."},                         // 48
    {"PHONE Is Disabled.", " Refer To Personality Config."},                          // 49
    {"Enter KDS UNIT ID.  Ex:  14782", " "},                                          // 50
    {"Enter KDS GROUP ID. Ex:  43", " "},                                             // 51
    {"Enter KDS FLEET ID. Ex:  3", " "},                                              // 52
    {"UMsg 53", " "},                                                                 // 53
    {"UMsg 54", " "},                                                                 // 54
    {"Enter Phone Number (16 Digit Max).", " Use \"P\" For Pause.  Ex:  9P5551234"},  // 55
    {"Press F8 To Program TARGET Radio", " or F10 To Return To GET/SAVE Menu."},      // 56
    {"Enter OPTIONAL Customer Name or ID;", " Press F8 To Save File."},               // 57
    {"UMsg 58", " "},                                                                 // 58
    {"UMsg 59", " "},                                                                 // 59
    {"Not Applicable For CSQ Mode.", " "},                                            // 60
    {"Master Override Is Disabled.", " Refer To Radio-Wide Config."},                 // 61
    {"UMsg 62", " "},                                                                 // 62
    {"UMsg 63", " "},                                                                 // 63
    {"UMsg 64", " "},                                                                 // 64
    {"UMsg 65", " "},                                                                 // 65
    {"UMsg 66", " "},                                                                 // 66
    {"UMsg 67", " "},                                                                 // 67
    {"UMsg 68", " "},                                                                 // 68
    {"UMsg 69", " "},                                                                 // 69
    {"Enter Freq. In MHz. Ex:  32.4000", " "},                                        // 70
    {"Enter Freq. In MHz. Ex:  38.8000", " "},                                        // 71
    {"Enter Freq. In MHz. Ex: 141.2600", " "},                                        // 72
    {"Enter Freq. In MHz. Ex: 422.0000", " "},                                        // 73
    {"Enter Freq. In MHz. Ex: 474.8000", " "},                                        // 74
    {"Enter Freq. In MHz. Ex: 505.6600", " "},                                        // 75
    {"UMsg 76", " "},                                                                 // 76
}};

// A status number counts only in this table: 7 is "Key Not Defined." here and an arrow-key hint
// among the prompts. The trailing numbers are notes, and only the order decides, so an entry put
// in or taken out midway shifts the meaning of each later number. Entries such as "Ust 38" keep
// later ones in place, and 42 to 44 must stay three entries although they share one text.
// kStatusMessages + 1 is 70, for 0 to 69: one initialiser too many does not compile, but one too
// few compiles and leaves the last entry empty.
constexpr std::array<MessageEntry, kStatusMessages + 1> kStatusTable = {{
    {"", ""},
    {"Accessing Serial Bus.", " "},                                               // 1
    {"Please Wait.", " "},                                                        // 2
    {"Initializing Memory.  Please Wait.", " "},                                  // 3
    {"Decoding Codeplug Data. Please Wait.", " "},                                // 4
    {"Use UP/DOWN Arrows To Change Value.", " "},                                 // 5
    {"Use Function Keys For Selection.", " "},                                    // 6
    {"Key Not Defined.  See Menu Below.", " "},                                   // 7
    {"Replacement Procedures Must Be", " Performed In Sequence."},                // 8
    {"Help File Not Found.", " "},                                                // 9
    {"Transmitter Must Be Keyed Before", " Adjusting Value."},                    // 10
    {"Transmitter Must Be De-Keyed Before", " Programming New Value."},           // 11
    {"Adjustment At MINIMUM Value.", " "},                                        // 12
    {"Adjustment At MAXIMUM Value.", " "},                                        // 13
    {"Blank RECEIVE Frequencies Not Allowed.", " "},                              // 14
    {"Value Outside Range For This Model.", " Please Refer To Service Manual."},  // 15
    {"Value Out Of Range.", " "},                                                 // 16
    {"Value Out Of Range.  Set To MAX.", " "},                                    // 17
    {"Value Out Of Range.  Set To MIN.", " "},                                    // 18
    {"Not Available For This Model;", " Please Refer To Catalog Sheet."},         // 19
    {"Not A Valid Entry.", " "},                                                  // 20
    {"Not A Valid Code.", " "},                                                   // 21
    {"Conventional-Only Model.", " "},                                            // 22
    {"Trunking-Only Model.", " "},                                                // 23
    {"No HELP Available.", " "},                                                  // 24
    {"Reading Codeplug From Archive Disk.", " "},                                 // 25
    {"Saving Data To Archive Disk.", " "},                                        // 26
    {"PATH Does NOT Exist.", " "},                                                // 27
    {"Archive File Not Found.", " "},                                             // 28
    {"S/N Not In Archive.", " "},                                                 // 29
    {"S/N Already In Archive.", " "},                                             // 30
    {"Archive Updated OK.", " "},                                                 // 31
    {"Archive File -NOT- Updated.", " "},                                         // 32
    {"Radio Communications OK.", " "},                                            // 33
    {"Radio Communications Failed.", " "},                                        // 34
    {"No Trunking SYSTEM Has Been Defined.", " "},                                // 35
    {"No Trunking PERSONALITY Has Been", " Defined."},                            // 36
    {"NO FILE(s) FOUND in Directory", " "},                                       // 37
    {"Ust 38", " "},                                                              // 38
    {"Ust 39", " "},                                                              // 39
    {"Printing. Please Wait.", " "},                                              // 40
    {"Print Complete.", " "},                                                     // 41
    {"Printer ERROR or PAPER OUT. ABORTED.", " "},                                // 42
    {"Printer ERROR or PAPER OUT. ABORTED.", " "},                                // 43
    {"Printer ERROR or PAPER OUT. ABORTED.", " "},                                // 44
    {"Serial Bus Failure: Bus Timeout.", " "},                                    // 45
    {"Serial Bus Failure: Busy Line Locked.", " "},                               // 46
    {"Serial Bus Failure: Power Fault.", " "},                                    // 47
    {"Serial Bus Failure: Protocol Error.", " "},                                 // 48
    {"Serial Bus Failure.", " "},                                                 // 49
    {"SCAN LIST Full. Must Delete Other", " Entry First."},                       // 50
    {"SCAN Not Enabled.", " "},                                                   // 51
    {"SCAN Configured For Operator Select.", " Mode Slave List Not Allowed."},    // 52
    {"Ust 53", " "},                                                              // 53
    {"Ust 54", " "},                                                              // 54
    {"PHONE Is Disabled.", " "},                                                  // 55
    {"Ust 56", " "},                                                              // 56
    {"Ust 57", " "},                                                              // 57
    {"Ust 58", " "},                                                              // 58
    {"Ust 59", " "},                                                              // 59
    {"Value Outside NORMAL Operating Range", " For This Model."},                 // 60
    {"Not A Valid Mode.", " "},                                                   // 61
    {"Ust 62", " "},                                                              // 62
    {"Ust 63", " "},                                                              // 63
    {"Ust 64", " "},                                                              // 64
    {"Ust 65", " "},                                                              // 65
    {"Ust 66", " "},                                                              // 66
    {"Ust 67", " "},                                                              // 67
    {"Ust 68", " "},                                                              // 68
    {"Ust 69", " "},                                                              // 69
}};

}  // namespace

// Looks up a prompt by number: 20 gives "Enter Freq. In MHz. Ex: 48.2000" with a blank second
// line, and 77, one past the end, gives two empty lines. The result is a small struct of two views
// returned by value, so the caller cannot change the table through it. ShowPrompt calls this only
// for numbers from 0 up, because it takes negative ones as a request to keep the present lines.
// That meaning is not known here: a negative number passed in directly clears instead of keeping.
MessageEntry PromptMessage(Prompt p) {
  // NumberOf is called once and the plain int is used from here on; it has to be signed for the
  // test below zero to work.
  const int n = NumberOf(p);
  // kPromptMessages is the highest number, not the count of entries, so the upper test is > and
  // not >=: 76 is the last prompt and must pass. The table has 77 elements because of entry 0. The
  // [] of std::array promises no check of its own, so this line is what keeps a stray number from
  // reading past the table.
  if (n < 0 || n > kPromptMessages) return kPromptTable[0];
  // The cast may only follow the test above: -1 turned into std::size_t would be the largest index
  // there is. Raising kPromptMessages needs a matching row in the table, or this returns empty
  // views for the new number.
  return kPromptTable[static_cast<std::size_t>(n)];
}

// Works as PromptMessage does, on the status table: 45 gives "Serial Bus Failure: Bus Timeout."
// and 70 gives two empty lines. The callers differ, though. ShowStatus holds back only
// status::kKept, so another negative number would come through to here and empty the area, while
// ShowPrompt stops each negative number itself. A further value that keeps the status lines must
// therefore be handled in ShowStatus, since this function can say "empty" but has no way to say
// "leave as it is".
MessageEntry StatusMessage(Status s) {
  const int n = NumberOf(s);
  // The limit is the status table's own: 69 passes and 70 does not. The two tables differ in
  // length, so 72 is a valid prompt but no valid status, and testing with the prompt limit would
  // read past the end for 70 to 76.
  if (n < 0 || n > kStatusMessages) return kStatusTable[0];
  // Both lines come back as they are split in the table: 8 gives "Replacement Procedures Must Be"
  // and " Performed In Sequence.", the leading blank included. A text too long for its line is cut
  // when drawn, not wrapped, so a new long entry has to be split by hand.
  return kStatusTable[static_cast<std::size_t>(n)];
}

}  // namespace zn::shell
