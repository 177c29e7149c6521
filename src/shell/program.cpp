#include "shell/program.h"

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
  app.state.PrinterType = 1;
  LoadPrinterSettings(app.files, app.state.PrinterType);
  RunScreens(app, {TitleScreen});
  app.files.CloseAll();
  app.closingNote = FinishPrinting(PrintJobOf(app));
  return app.exitStatus;
}

}  // namespace vocamira
