/*
 * Defines one block of help text that lists the export, import and check commands, each with its
 * arguments and a line or two on what it is for.
 */
#include "interchange/commands.h"

namespace vocamira {

const char* const kCommandsHelp =
    "Commands (\"vocamira COMMAND --help\" tells more of each):\n"
    "  export LIST [-o FILE] [--format csv|tsv|kvtml]\n"
    "             write a word list for spreadsheets, flash-card programs and\n"
    "             the desktop vocabulary trainers\n"
    "  import FILE [-o NAME.EXT] [--language LANGUAGE] [--swap] [--force]\n"
    "             make word lists from such a file\n"
    "  check [LIST...]\n"
    "             tell whether the word lists can be used, and how\n";

}  // namespace vocamira
