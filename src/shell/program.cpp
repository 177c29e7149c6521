#include "shell/program.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "printing/print_job.h"
#include "printing/printer_settings.h"
#include "results/results_menu.h"
#include "shell/error_recovery.h"
#include "shell/menus.h"
#include "testing/test_setup.h"

namespace vocamira {

void ConnectScreens(App& app) {
  app.to = {.mainMenu = {MainMenu},
            .fileManagementMenu = {FileManagementMenu},
            .testMenu = {TestMenu},
            .resultsMenu = {ResultsMenu}};
}

namespace {

// E at the name clash goes on with the failed task's own step, which the
// failure carries with what the task held; the recovery names this stand-in
// for it, and the loop takes the failure's step in its place.
Next GoOnWithTheTask(App&) {
  throw std::logic_error("the stand-in for a failed task's next step was run");
}

}  // namespace

void RunScreens(App& app, Step first) {
  Step step = std::move(first);
  while (step) {
    try {
      step = step(app).run;
    } catch (const ResumableFailure& failure) {
      Next recovered = ErrorRecovery(app, failure.code, {GoOnWithTheTask});
      step = recovered == Next{GoOnWithTheTask} ? failure.resume : Step{recovered.run};
    } catch (const Failure& failure) {
      step = ErrorRecovery(app, failure.code).run;
    }
  }
}

int RunProgram(App& app, Step first) {
  ConnectScreens(app);
  // A list left half rewritten by a save that did not finish is put back
  // before anything reads it; the user is told once the terminal is back.
  app.files.FinishUnfinishedSaves();
  app.state.PrinterType = 1;
  LoadPrinterSettings(app.files, app.state.PrinterType);
  RunScreens(app, std::move(first));
  app.files.CloseAll();
  std::string printing = FinishPrinting(PrintJobOf(app));
  std::string saves = FileSystem::TakeNotesOfUnfinishedSaves();
  app.closingNote = saves.empty() || printing.empty() ? printing + saves : printing + "\n" + saves;
  return app.exitStatus;
}

int RunProgram(App& app) {
  return RunProgram(app, {TitleScreen});
}

}  // namespace vocamira
