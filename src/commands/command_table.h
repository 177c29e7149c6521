#pragma once

#include <span>

#include "commands/program_arguments.h"

namespace vocamira {

// The commands of `vocamira COMMAND ...`, in the order --help lists them.
std::span<const CommandRecord* const> ProgramCommands();

}  // namespace vocamira
