#include "shell/command_table.h"

#include "interchange/commands.h"

namespace vocamira {
namespace {

// The word-list interchange commands. A command whose function is not set
// is refused as not available and left out of --help, so the help never
// promises what the program cannot do.
constexpr Command kCommands[] = {
    {.name = "import",
     .arguments = "FILE [-o NAME.EXT] [--language LANGUAGE] [--swap] [--force]",
     .description = "make word lists in the current directory from FILE ('-': standard\n"
                    "input): CSV, tab-separated or flash-card text, KVTML 1 or 2;\n"
                    "LANGUAGE is french, german, italian or spanish\n",
     .run = RunImport},
    {.name = "export",
     .arguments = "LIST [-o FILE] [--format csv|tsv|kvtml]",
     .description = "write the word list LIST of the current directory as CSV,\n"
                    "flash-card text (tsv) or KVTML to FILE or standard output\n",
     .run = RunExport},
    {.name = "check",
     .arguments = "[LIST]...",
     .description = "tell for each list (every list of the current directory when none\n"
                    "is named) whether the trainer can use it, and what to look at\n",
     .run = RunCheck},
};

}  // namespace

std::span<const Command> ProgramCommands() {
  return kCommands;
}

}  // namespace vocamira
