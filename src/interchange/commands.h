#pragma once

#include <cstdio>

namespace vocamira {

// The non-interactive commands of the program: `vocamira import`, `export`
// and `check`. Each takes its arguments with argv[0] the command's name,
// parses its own options (getopt_long, so GNU abbreviations and "--" work)
// and returns the exit status.

struct CommandStreams {
  std::FILE* in = stdin;
  std::FILE* out = stdout;
  std::FILE* err = stderr;
};

// Exit statuses shared by the commands.
namespace command_status {
inline constexpr int kDone = 0;
// import: pairs were changed or left out; check: a list the program cannot
// use.
inline constexpr int kWithFindings = 1;
inline constexpr int kUsage = 2;
// import: nothing was written; export: the list could not be read, or the
// output not written.
inline constexpr int kNotDone = 3;
}  // namespace command_status

int RunImport(int argc, char** argv, const CommandStreams& streams);
int RunExport(int argc, char** argv, const CommandStreams& streams);
int RunCheck(int argc, char** argv, const CommandStreams& streams);

inline int RunImport(int argc, char** argv) {
  return RunImport(argc, argv, CommandStreams{});
}
inline int RunExport(int argc, char** argv) {
  return RunExport(argc, argv, CommandStreams{});
}
inline int RunCheck(int argc, char** argv) {
  return RunCheck(argc, argv, CommandStreams{});
}

}  // namespace vocamira
