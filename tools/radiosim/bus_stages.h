// Where the time of a codeplug read goes, from the time stamps of a bus trace: the quiet-line
// wait, the echoes, the turnaround, the reply and what lies between reads, each against its
// floor, and the program's own time from an echo to the next character it writes.
#pragma once

#include <filesystem>

namespace zn::radiosim {

// Prints the stages of the 8-byte block reads traced between the notes "reads" and "end".
void PrintReadStages(const std::filesystem::path& trace);

}  // namespace zn::radiosim
