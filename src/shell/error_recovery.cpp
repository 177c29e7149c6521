#include "shell/error_recovery.h"

#include <string>

#include "results/results_menu.h"
#include "screen/boxed_screen.h"
#include "shell/menus.h"
#include "testing/test_setup.h"
#include "wordlists/new_file_name.h"

namespace vocamira {
namespace {

// Where Esc leads from a screen whose target depends on the branch.
Next BranchTarget(App& app, Next testBranch) {
  return app.state.InFileManagement == 1 ? Next{FileManagementMenu} : testBranch;
}

void WaitForEsc(App& app) {
  while (!app.screen.WaitKey().Is(keys::kEsc)) {
  }
}

Next PrinterScreen(App& app) {
  DrawBoxedScreen(app, {15, 3}, {15, 0}, {6, 18, 12, 68}, {});
  app.screen.HideCursor();
  app.screen.PrintAt(9, 16, "Make sure that your printer is properly connected,");
  app.screen.PrintAt(10, 22, "turned on, on line, and fed with paper.");
  app.screen.PrintAt(12, 20, "Whatever is wrong is a hardware problem.");
  app.screen.PrintAt(15, 27, "Press <Esc> to continue.");
  WaitForEsc(app);
  return BranchTarget(app, {ResultsMenu});
}

Next FileScreen(App& app) {
  DrawBoxedScreen(app, {15, 3}, {15, 0}, {6, 18, 12, 68}, {});
  Screen& screen = app.screen;
  if (app.state.FileQuestionActive == 1) {
    screen.HideCursor();
    screen.PrintAt(8, 21, "There are no " + app.state.LanguageName + " vocabulary files");
    screen.PrintAt(9, 27, "in the current directory.");
  } else {
    screen.PrintAt(9, 18, "I can't open a file with that name or number.");
    screen.PrintAt(11, 20, "You may have typed a character which can't");
    screen.PrintAt(12, 16, "be used in a file name, or you may have typed the ");
    screen.PrintAt(13, 20,
                   "extension  " + app.state.LanguageExtension + "  when you shouldn't have.");
  }
  screen.PrintAt(15, 24, "Press <Esc> to re-enter the file.");
  app.state.FileQuestionActive = 0;
  WaitForEsc(app);
  return BranchTarget(app, {TestMenu});
}

Next NameClashScreen(App& app, Next resume) {
  DrawBoxedScreen(app, {15, 3}, {15, 0}, {5, 18, 12, 68}, {});
  Screen& screen = app.screen;
  screen.HideCursor();
  screen.PrintAt(8, 27, "That file already exists.");
  screen.PrintAt(11, 21, "Press <Esc> to choose a new file name.");
  screen.PrintAt(14, 22, "Press <E> to erase the existing file");
  screen.PrintAt(15, 21, "and start a new one with the same name.");
  for (;;) {
    KeyCode key = screen.WaitKey();
    if (key.Is(keys::kEsc) && app.state.FileTask == FileTaskKind::Make) return {AskNewFileName};
    if (key.IsLetter('E')) return resume;
  }
}

// The disk screens share one shape: a box, its texts, and Esc.
Next DiskScreen(App& app, Box box, std::initializer_list<TextAt> texts, Next target) {
  DrawBoxedScreen(app, {15, 3}, {15, 0}, box, {});
  app.screen.HideCursor();
  for (const TextAt& t : texts) app.screen.PrintAt(t.row, t.column, t.text);
  WaitForEsc(app);
  return target;
}

}  // namespace

Next ErrorRecovery(App& app, int code, Next resume) {
  switch (code) {
    case failure::kDeviceFault:
    case failure::kDeviceIoError:
    case failure::kDeviceUnavailable:
      return PrinterScreen(app);
    case failure::kFileNotFound:
    case failure::kBadFileName:
    case failure::kPathNotFound:
      return FileScreen(app);
    case failure::kFileExists:
      return NameClashScreen(app, resume);
    case failure::kDiskFull:
      return DiskScreen(app, {6, 18, 12, 68},
                        {{9, 31, "Your disk is full."},
                         {12, 17, "Either delete some files or use another disk."},
                         {15, 29, "Press <Esc> to continue"}},
                        {FileManagementMenu});
    case failure::kPermissionDenied:
      return DiskScreen(
          app, {6, 17, 12, 68},
          {{9, 27, "Your disk is write protected."}, {13, 29, "Press <Esc> to continue."}},
          {FileManagementMenu});
    case failure::kDiskNotReady:
      return DiskScreen(app, {6, 18, 12, 68},
                        {{9, 27, "The disk drive door is open"},
                         {10, 39, "or"},
                         {11, 23, "there is no disk in the disk drive."},
                         {14, 29, "Press <Esc> to continue."}},
                        BranchTarget(app, {TestMenu}));
    default:
      app.files.CloseAll();
      app.exitStatus = 1;
      return kEndProgram;
  }
}

}  // namespace vocamira
