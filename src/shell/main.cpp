// The program's entry: the command line, else the trainer on the real
// terminal (shell/trainer.h).

#include "shell/command_table.h"
#include "shell/menus.h"
#include "shell/program_arguments.h"
#include "shell/trainer.h"

int main(int argc, char** argv) {
  if (auto status = vocamira::HandleCommandLine(argc, argv, vocamira::ProgramCommands())) {
    return *status;
  }
  return vocamira::StartTrainer({vocamira::TitleScreen});
}
