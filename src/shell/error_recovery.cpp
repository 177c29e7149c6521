#include "shell/error_recovery.h"

#include <string>

#include "results/results_menu.h"
#include "screen/boxed_screen.h"
#include "screen/key_waits.h"
#include "shell/menus.h"
#include "testing/test_setup.h"
#include "wordlists/new_file_name.h"

namespace vocamira {
namespace {

// A message box on the menu colours, with the cursor hidden, until Esc.
void ShowMessage(Screen& screen, Box box, std::initializer_list<TextAt> texts) {
  DrawBoxedScreen(screen, role::kMenuScreen, box, texts);
  screen.HideCursor();
  WaitForEsc(screen);
}

void ShowPrinterScreen(App& app) {
  ShowMessage(app.screen, {6, 18, 12, 68},
              {{9, 16, "Make sure that your printer is properly connected,"},
               {10, 22, "turned on, on line, and fed with paper."},
               {12, 20, "Whatever is wrong is a hardware problem."},
               {15, 27, "Press <Esc> to continue."}});
}

// While a file question is shown the failure can only be its listing, which
// found no list; otherwise the typed name could not be opened (and the
// cursor is left as the question had it).
void ShowFileScreen(App& app) {
  Screen& screen = app.screen;
  NavigationState& navigation = app.state.navigation;
  DrawBoxedScreen(screen, role::kMenuScreen, {6, 18, 12, 68});
  if (navigation.FileQuestionActive == 1) {
    screen.HideCursor();
    screen.PrintAt(8, 21, "There are no " + app.state.language.LanguageName + " vocabulary files");
    screen.PrintAt(9, 27, "in the current directory.");
  } else {
    screen.PrintAt(9, 18, "I can't open a file with that name or number.");
    screen.PrintAt(11, 20, "You may have typed a character which can't");
    screen.PrintAt(12, 16, "be used in a file name, or you may have typed the ");
    screen.PrintAt(
        13, 20,
        "extension  " + app.state.language.LanguageExtension + "  when you shouldn't have.");
  }
  screen.PrintAt(15, 24, "Press <Esc> to re-enter the file.");
  navigation.FileQuestionActive = 0;
  WaitForEsc(screen);
}

void ShowDiskFullScreen(App& app) {
  ShowMessage(app.screen, {6, 18, 12, 68},
              {{9, 31, "Your disk is full."},
               {12, 17, "Either delete some files or use another disk."},
               {15, 29, "Press <Esc> to continue"}});
}

void ShowWriteProtectedScreen(App& app) {
  ShowMessage(app.screen, {6, 17, 12, 68},
              {{9, 27, "Your disk is write protected."}, {13, 29, "Press <Esc> to continue."}});
}

void ShowDriveNotReadyScreen(App& app) {
  ShowMessage(app.screen, {6, 18, 12, 68},
              {{9, 27, "The disk drive door is open"},
               {10, 39, "or"},
               {11, 23, "there is no disk in the disk drive."},
               {14, 29, "Press <Esc> to continue."}});
}

// A failure's screen and where Esc leads from it, in each branch.
struct Recovery {
  int code;
  void (*show)(App& app);
  Next inFileManagement;
  Next inTestBranch;
};

constexpr Recovery kRecoveries[] = {
    {failure::kDeviceFault, ShowPrinterScreen, {FileManagementMenu}, {ResultsMenu}},
    {failure::kDeviceIoError, ShowPrinterScreen, {FileManagementMenu}, {ResultsMenu}},
    {failure::kDeviceUnavailable, ShowPrinterScreen, {FileManagementMenu}, {ResultsMenu}},
    {failure::kFileNotFound, ShowFileScreen, {FileManagementMenu}, {TestMenu}},
    {failure::kBadFileName, ShowFileScreen, {FileManagementMenu}, {TestMenu}},
    {failure::kPathNotFound, ShowFileScreen, {FileManagementMenu}, {TestMenu}},
    {failure::kDiskFull, ShowDiskFullScreen, {FileManagementMenu}, {FileManagementMenu}},
    {failure::kPermissionDenied,
     ShowWriteProtectedScreen,
     {FileManagementMenu},
     {FileManagementMenu}},
    {failure::kDiskNotReady, ShowDriveNotReadyScreen, {FileManagementMenu}, {TestMenu}},
};

// The name clash: true for E, which erases the old file; false for Esc,
// which asks for another name (only while a new list is being named).
bool EraseTheOldFile(App& app) {
  DrawBoxedScreen(app.screen, role::kMenuScreen, {5, 18, 12, 68},
                  {{8, 27, "That file already exists."},
                   {11, 21, "Press <Esc> to choose a new file name."},
                   {14, 22, "Press <E> to erase the existing file"},
                   {15, 21, "and start a new one with the same name."}});
  app.screen.HideCursor();
  bool namingNewList = app.state.navigation.FileTask == FileTaskKind::Make;
  return ChooseFromMenu(app.screen, namingNewList ? "Ee\x1b" : "Ee") != keys::kEsc;
}

}  // namespace

Next ErrorRecovery(App& app, int code, Next resume) {
  if (code == failure::kFileExists) return EraseTheOldFile(app) ? resume : Next{AskNewFileName};
  for (const Recovery& recovery : kRecoveries) {
    if (recovery.code != code) continue;
    recovery.show(app);
    return app.state.navigation.InFileManagement == 1 ? recovery.inFileManagement
                                                      : recovery.inTestBranch;
  }
  app.files.CloseAll();
  app.exitStatus = 1;
  return kEndProgram;
}

}  // namespace vocamira
