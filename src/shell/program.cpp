#include "shell/program.h"

#include <string>

#include "editor/entry_screen.h"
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
            .entryScreen = {EntryScreen},
            .testMenu = {TestMenu},
            .resultsMenu = {ResultsMenu}};
}

void RunScreens(App& app, Next first) {
  Next next = first;
  while (!next.ends()) {
    try {
      next = next.run(app);
    } catch (const ResumableFailure& failure) {
      next = ErrorRecovery(app, failure.code, failure.resume);
    } catch (const Failure& failure) {
      next = ErrorRecovery(app, failure.code);
    }
  }
}

int RunProgram(App& app) {
  ConnectScreens(app);
  // A list left half rewritten by a save that did not finish is put back
  // before anything reads it; the user is told once the terminal is back.
  app.files.PutBackUnfinishedSaves();
  app.state.PrinterType = 1;
  LoadPrinterSettings(app.files, app.state.PrinterType);
  RunScreens(app, {TitleScreen});
  app.files.CloseAll();
  std::string printing = FinishPrinting(PrintJobOf(app));
  std::string saves = FileSystem::TakeNotesOfSavesPutBack();
  app.closingNote = saves.empty() || printing.empty() ? printing + saves : printing + "\n" + saves;
  return app.exitStatus;
}

}  // namespace vocamira
