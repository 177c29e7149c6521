#pragma once

#include <optional>
#include <span>

#include "commands/command_line.h"

namespace vocamira {

// The command line of the program, parsed with getopt_long in the GNU manner:
// options come before the command, long options may be abbreviated while
// the abbreviation is unambiguous, and "--" ends the options.
//
// - No argument (or only "--"): returns nothing; the caller starts the trainer.
// - -h or --help, --version: the text on standard output, status 0; the first of
//   them wins and the rest of the line is not looked at. A failed write
//   (a full disk, a closed output) is reported on standard error, status 1.
// - COMMAND ARGUMENT...: the command run by the shared opening of its
//   record (RunCommand), with its own arguments, argv[0] its name. A record
//   whose `run` is null is left out of --help and refused as not available.
// - Anything else (an unknown option, an unknown or unavailable command, an
//   operand where a command belongs): a message, the usage lines and
//   "Try 'vocamira --help' for more information." on standard error,
//   status 2.
//
// Messages name the program "vocamira", whatever argv[0] says.
std::optional<int> HandleCommandLine(int argc, char** argv,
                                     std::span<const CommandRecord* const> commands);

}  // namespace vocamira
