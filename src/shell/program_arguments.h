#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace vocamira {

// A command of `vocamira COMMAND [ARGUMENT]...`. `run` gets the command's own
// arguments, argument 0 being the command's name (argv[argc] is null), with
// getopt's scan reset (optind 0), so it can parse them with getopt_long as
// the program does; it returns the exit status. A command whose `run` is null
// is not built yet: it is left out of --help, and naming it is refused like
// any unknown command, with a note that it is not available.
struct Command {
  std::string_view name;
  std::string_view arguments;    // what follows the name in the usage lines
  std::string_view description;  // lines for --help, each ending in a line end
  int (*run)(int argc, char** argv) = nullptr;
};

// The command line of the program, parsed with getopt_long in the GNU manner:
// options come before the command, long options may be abbreviated while
// the abbreviation is unambiguous, and "--" ends the options.
//
// - No argument (or only "--"): returns nothing; the caller starts the trainer.
// - --help, --version: the text on standard output, status 0; the first of
//   them wins and the rest of the line is not looked at. A failed write
//   (a full disk, a closed output) is reported on standard error, status 1.
// - COMMAND ARGUMENT...: the status of the command's `run`.
// - Anything else (an unknown option, an unknown or unavailable command, an
//   operand where a command belongs): a message, the usage lines and
//   "Try 'vocamira --help' for more information." on standard error,
//   status 2.
//
// Messages name the program "vocamira", whatever argv[0] says.
std::optional<int> HandleCommandLine(int argc, char** argv, std::span<const Command> commands);

}  // namespace vocamira
