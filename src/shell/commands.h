#pragma once

#include <span>

#include "shell/command_line.h"

namespace vocamira {

// The commands of `vocamira COMMAND ...`, in the order --help lists them.
std::span<const CommandRecord* const> ProgramCommands();

}  // namespace vocamira
