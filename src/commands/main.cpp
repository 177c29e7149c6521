// The commands' entry, which `vocamira COMMAND ...` hands over to: the
// command line (commands/program_arguments.h), else the trainer, which this
// executable holds as well for `vocamira practice`. SQLite is linked here.

#include "commands/command_table.h"
#include "commands/program_arguments.h"
#include "shell/menus.h"
#include "shell/trainer.h"

int main(int argc, char** argv) {
  if (auto status = vocamira::HandleCommandLine(argc, argv, vocamira::ProgramCommands())) {
    return *status;
  }
  return vocamira::StartTrainer({vocamira::TitleScreen});
}
