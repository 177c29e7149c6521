#include "shell/commands.h"

#include <cstdio>
#include <string>

#include "interchange/commands.h"
#include "platform/file_system.h"

namespace vocamira {
namespace {

// A command starts as the trainer does: a list left half rewritten by a save
// that did not finish is put back first, and the user is told at the end.
template <int (*Run)(int, char**)>
int AfterPuttingBack(int argc, char** argv) {
  FileSystem().PutBackUnfinishedSaves();
  int status = Run(argc, argv);
  std::string notes = FileSystem::TakeNotesOfSavesPutBack();
  if (!notes.empty()) std::fprintf(stderr, "%s\n", notes.c_str());
  return status;
}

// The word-list interchange commands. A command whose function is not set
// is refused as not available and left out of --help, so the help never
// promises what the program cannot do.
constexpr Command kCommands[] = {
    {.name = "import",
     .arguments = "FILE [-o NAME.EXT] [--language LANGUAGE] [--swap] [--force]",
     .description = "make word lists in the current directory from FILE ('-': standard\n"
                    "input): CSV, tab-separated or flash-card text, KVTML 1 or 2;\n"
                    "LANGUAGE is french, german, italian or spanish\n",
     .run = AfterPuttingBack<RunImport>},
    {.name = "export",
     .arguments = "LIST [-o FILE] [--format csv|tsv|kvtml]",
     .description = "write the word list LIST of the current directory as CSV,\n"
                    "flash-card text (tsv) or KVTML to FILE or standard output\n",
     .run = AfterPuttingBack<RunExport>},
    {.name = "check",
     .arguments = "[LIST]...",
     .description = "tell for each list (every list of the current directory when none\n"
                    "is named) whether the trainer can use it, and what to look at\n",
     .run = AfterPuttingBack<RunCheck>},
};

}  // namespace

std::span<const Command> ProgramCommands() {
  return kCommands;
}

}  // namespace vocamira
