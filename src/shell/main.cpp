// The trainer's entry. `vocamira` alone (or with nothing but "--") is the
// full-screen trainer on the real terminal; any other command line belongs
// to the commands' executable (src/commands/main.cpp), which this process
// becomes, so the trainer maps only what it uses: not the formats' and the
// dictionaries' libraries, and SQLite only at the first answer.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "history/sqlite_on_demand.h"
#include "platform/program_handover.h"
#include "shell/menus.h"
#include "shell/trainer.h"

namespace {

// The commands' executable relative to the folder of the trainer's, as the
// build lays both out when it installs them ("../libexec/vocamira/...").
constexpr const char* kCommandsFromTrainer = VOCAMIRA_COMMANDS_FROM_BINARY;

bool TrainerAlone(int argc, char** argv) {
  return argc <= 1 || (argc == 2 && std::string_view(argv[1]) == "--");
}

// The commands run as `vocamira` runs them: argument 0 is "vocamira",
// whatever name this executable was started by.
int HandOverToCommands(int argc, char** argv) {
  std::vector<char*> arguments(argv, argv + argc);
  static char name[] = "vocamira";
  arguments[0] = name;
  arguments.push_back(nullptr);
  std::string path = vocamira::PathBesideExecutable(kCommandsFromTrainer);
  int error = path.empty() ? errno : vocamira::ExecInstead(path, arguments.data());
  std::fprintf(stderr, "vocamira: the commands cannot be started (%s: %s)\n",
               path.empty() ? "/proc/self/exe" : path.c_str(), std::strerror(error));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (!TrainerAlone(argc, argv)) return HandOverToCommands(argc, argv);
  return vocamira::StartTrainer({vocamira::TitleScreen}, vocamira::history::LoadSqlite);
}
