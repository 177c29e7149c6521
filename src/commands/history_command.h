#pragma once

#include <cstdio>

#include "commands/command_line.h"

namespace vocamira::history {

// The record of the command, for the program's table of commands.
extern const CommandRecord kHistoryCommand;

// `vocamira history [LIST...] [--words] [--format csv|json]`,
// `vocamira history --missed|--due [LIST...] -o NAME.EXT [--force]`:
// argv[0] is the command's name; returns the exit status. Colour only when
// `out` is a terminal and NO_COLOR is unset or empty; block characters in a
// UTF-8 locale.
int RunHistory(int argc, char** argv, std::FILE* out, std::FILE* err);
inline int RunHistory(int argc, char** argv) {
  return RunHistory(argc, argv, stdout, stderr);
}

// The exit statuses, as the other commands have them.
namespace history_status {
inline constexpr int kDone = 0;
inline constexpr int kWithFindings = 1;  // a named list has no history
inline constexpr int kUsage = 2;
inline constexpr int kNotDone = 3;  // the history cannot be read, or no list written
}  // namespace history_status

}  // namespace vocamira::history
