// Every program answers --help and --version; zn410 has no other options.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

// Runs each program through the shell, from a path given by a macro, and checks its exit status
// together with its text. Ask gathers both in one Answer: the first test wants status 0 for
// --version and --help, the second wants status 2 and the usage for an unknown option.
struct Answer {
  int status = -1;
  std::string output;
};

Answer Ask(const std::string& program, const std::string& arguments) {
  // Standard error is folded into the pipe, so the checks hold whichever stream a text came on. A
  // program that reads its input meets end of file instead of waiting.
  const std::string command = program + " " + arguments + " 2>&1 </dev/null";
  Answer answer;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return answer;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) answer.output.append(buffer, got);
  const int status = ::pclose(pipe);
  // pclose gives a wait status, not an exit code. Anything but a normal exit becomes -1, the value
  // a failed popen also leaves, and no test expects it.
  answer.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return answer;
}

TEST(ProgramOptionsTest, EveryProgramAnswersHelpAndVersion) {
  struct Case {
    const char* program;
    const char* name;
    const char* usage;
  };
  const Case cases[] = {
      {ZN_MAIN_PROGRAM, "zn410", "usage: zn410 [--help | --version]"},
      {ZN_CODEPLUG_TOOL, "zn410-codeplug", "usage: zn410-codeplug show FILE"},
      {ZN_RADIOSIM_PROGRAM, "zn410-radiosim", "usage: zn410-radiosim"},
      {ZN_BUS_SPEED_PROGRAM, "zn410-bus-speed", "usage: zn410-bus-speed [OPTIONS] [RADIOSIM]"},
      {ZN_HELPC_PROGRAM, "helpc", "usage: helpc"},
  };
  for (const Case& c : cases) {
    Answer answer = Ask(c.program, "--version");
    EXPECT_EQ(answer.status, 0) << c.name;
    // "NAME 1.0.0 (R01.00.00A" and, from a checkout, ", git REVISION)".
    EXPECT_EQ(answer.output.rfind(std::string(c.name) + " 1.", 0), 0u) << answer.output;
    EXPECT_NE(answer.output.find("(R"), std::string::npos) << answer.output;
    answer = Ask(c.program, "--help");
    EXPECT_EQ(answer.status, 0) << c.name;
    EXPECT_NE(answer.output.find(c.usage), std::string::npos) << answer.output;
  }
}

TEST(ProgramOptionsTest, CompanionProgramsRefuseABadOptionWithTheUsage) {
  for (const char* program :
       {ZN_CODEPLUG_TOOL, ZN_RADIOSIM_PROGRAM, ZN_BUS_SPEED_PROGRAM, ZN_HELPC_PROGRAM}) {
    const Answer answer = Ask(program, "--no-such-option");
    EXPECT_EQ(answer.status, 2) << program;
    EXPECT_NE(answer.output.find("usage:"), std::string::npos) << answer.output;
  }
}

}  // namespace
