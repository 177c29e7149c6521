#include "commands/command_table.h"

#include "commands/commands.h"
#include "commands/history_command.h"
#include "commands/practice_command.h"

namespace vocamira {
namespace {

// The commands of `vocamira COMMAND ...`; each record (its synopsis, its
// summary, its help and its options) stands with the command's code.
constexpr const CommandRecord* kCommands[] = {&kImportCommand, &kExportCommand, &kCheckCommand,
                                              &history::kHistoryCommand, &kPracticeCommand};

}  // namespace

std::span<const CommandRecord* const> ProgramCommands() {
  return kCommands;
}

}  // namespace vocamira
