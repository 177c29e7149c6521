#pragma once

#include "commands/command_line.h"

namespace vocamira {

// The non-interactive commands of the program: `vocamira import`, `export`
// and `check`, each a record for the shared opening (command_line.h).
extern const CommandRecord kImportCommand;
extern const CommandRecord kExportCommand;
extern const CommandRecord kCheckCommand;

// Each command run on its arguments, argv[0] its name, as the program runs it.
inline int RunImport(int argc, char** argv, const CommandStreams& streams = {}) {
  return RunCommand(kImportCommand, argc, argv, streams);
}
inline int RunExport(int argc, char** argv, const CommandStreams& streams = {}) {
  return RunCommand(kExportCommand, argc, argv, streams);
}
inline int RunCheck(int argc, char** argv, const CommandStreams& streams = {}) {
  return RunCommand(kCheckCommand, argc, argv, streams);
}

}  // namespace vocamira
