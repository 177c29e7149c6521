#include "commands/program_arguments.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "text/shown_argument.h"

namespace vocamira {
namespace {

// Argument 0 for getopt, which an exec may leave out (argc 0).
char kProgramName[] = "vocamira";

constexpr std::string_view kVersionText =
    "Vocamira 2.0\n"
    "Copyright (C) 2026 The Vocamira developers\n"
    "License MIT: the MIT licence <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

constexpr std::string_view kAbout =
    "Vocamira, a full-screen vocabulary trainer: English against French, German,\n"
    "Italian or Spanish. With no arguments it starts in the terminal, which must\n"
    "have at least 80 columns and 25 rows.\n";

constexpr std::string_view kOptionsText =
    "\n"
    "Options:\n"
    "  -h, --help     display this help and exit\n"
    "      --version  output version information and exit\n";

constexpr std::string_view kFilesAndEnvironment =
    "\n"
    "Files, all in the current folder (names matched without regard to case):\n"
    "  NAME.frn  NAME.grm    the word lists: French, German,\n"
    "  NAME.ita  NAME.spn    Italian, Spanish (NAME: up to 8 characters)\n"
    "  PRINTER.DTA           the printer type chosen in the printer menu\n"
    "\n"
    "Environment:\n"
    "  VOCAMIRA_PRINTER  a printer device or a file that every print job is\n"
    "                    appended to; unset or empty: the spooler, through lp\n"
    "  LPDEST, PRINTER   the spooler's queue (LPDEST first), else its default\n"
    "  VOCAMIRA_HISTORY  the file of the history of answers (default:\n"
    "                    $XDG_STATE_HOME/vocamira/history.sqlite3, else\n"
    "                    ~/.local/state/vocamira/); set and empty: none is kept\n"
    "  NO_COLOR          set and not empty: draw as on a monochrome display\n"
    "  TERM              the terminal type; it must be able to place text\n"
    "\n"
    "Exit status: 0 when you end the program, 1 after a failure it cannot handle\n"
    "(or without a terminal), 2 for a bad argument.\n"
    "\n"
    "Keys and screens: 'man vocamira'.\n";

constexpr std::string_view kTry = "Try 'vocamira --help' for more information.\n";

using Commands = std::span<const CommandRecord* const>;

bool IsAvailable(const CommandRecord* command) {
  return command->run != nullptr;
}

bool AnyAvailable(Commands commands) {
  return std::any_of(commands.begin(), commands.end(), IsAvailable);
}

std::string UsageLines(Commands commands) {
  std::string text = "Usage: vocamira [--help | --version]\n";
  if (AnyAvailable(commands)) text += "  or:  vocamira COMMAND [ARGUMENT]...\n";
  return text;
}

// Each line of a command's description, indented under its usage line.
std::string CommandsText(Commands commands) {
  if (!AnyAvailable(commands)) return "";
  std::string text = "\nCommands:\n";
  for (const CommandRecord* command : commands) {
    if (!IsAvailable(command)) continue;
    text.append(UsageText("  " + std::string(command->name) + " ", command->synopsis));
    std::string_view rest = command->summary;
    while (!rest.empty()) {
      std::size_t end = std::min(rest.find('\n'), rest.size() - 1) + 1;
      text.append("      ").append(rest.substr(0, end));
      rest.remove_prefix(end);
    }
  }
  return text + "'vocamira COMMAND --help' describes each command.\n";
}

std::string HelpText(Commands commands) {
  std::string text = UsageLines(commands);
  text.append(kAbout).append(kOptionsText).append(CommandsText(commands));
  return text.append(kFilesAndEnvironment);
}

// The form every command's usage errors take too (interchange/command_line.h).
int ProgramUsageError(Commands commands, const std::string& message) {
  std::fprintf(stderr, "vocamira: %s\n", ShownArgument(message).c_str());
  std::fputs(UsageLines(commands).c_str(), stderr);
  std::fwrite(kTry.data(), 1, kTry.size(), stderr);
  return 2;
}

// Output that cannot be written is a failure, not a silent success.
int PrintAndExit(std::string_view text) {
  errno = 0;
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  int error = errno;
  if (error != 0) {
    std::fprintf(stderr, "vocamira: write error: %s\n", std::strerror(error));
  } else {
    std::fputs("vocamira: write error\n", stderr);
  }
  return 1;
}

const CommandRecord* Find(Commands commands, std::string_view name) {
  auto found = std::find_if(commands.begin(), commands.end(),
                            [name](const CommandRecord* command) { return command->name == name; });
  return found == commands.end() ? nullptr : *found;
}

int Dispatch(Commands commands, int count, char** arguments) {
  std::string name = ShownArgument(arguments[0]);
  const CommandRecord* command = Find(commands, arguments[0]);
  if (command == nullptr) {
    if (!AnyAvailable(commands))
      return ProgramUsageError(commands, "unexpected argument '" + name + "'");
    return ProgramUsageError(commands, "unknown command '" + name + "'");
  }
  if (!IsAvailable(command)) {
    return ProgramUsageError(commands,
                             "the command '" + name + "' is not available in this version");
  }
  // A command starts as the trainer does: a list left half rewritten by a
  // save that did not finish is put back first, and the user is told at the
  // end.
  FileSystem().FinishUnfinishedSaves();
  int status = RunCommand(*command, count, arguments, CommandStreams{});
  std::string notes = FileSystem::TakeNotesOfUnfinishedSaves();
  if (!notes.empty()) std::fprintf(stderr, "%s\n", notes.c_str());
  return status;
}

// -h as each command has it; --version has no letter, as is usual.
enum OptionCode { kHelp = 'h', kVersion = 256 };

constexpr option kOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

}  // namespace

std::optional<int> HandleCommandLine(int argc, char** argv, Commands commands) {
  std::vector<char*> arguments(argv, argv + std::max(argc, 1));
  arguments[0] = kProgramName;
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);

  // "+": the options end at the first operand, the command, whose own
  // options are its own to parse. ":" and opterr 0: getopt says nothing, and
  // the problem is told in the words the commands use.
  optind = 0;
  opterr = 0;
  switch (int c = getopt_long(count, arguments.data(), "+:h", kOptions, nullptr)) {
    case kHelp:
      return PrintAndExit(HelpText(commands));
    case kVersion:
      return PrintAndExit(kVersionText);
    case -1:
      break;
    default:
      return ProgramUsageError(commands, OptionProblem(c, count, arguments.data(), kOptions));
  }
  if (optind >= count) return std::nullopt;
  return Dispatch(commands, count - optind, arguments.data() + optind);
}

}  // namespace vocamira
