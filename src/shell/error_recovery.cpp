#include "shell/error_recovery.h"

#include <string>

#include "editor/make_list.h"
#include "results/results_menu.h"
#include "screen/boxed_screen.h"
#include "screen/key_waits.h"
#include "shell/menus.h"
#include "testing/test_setup.h"

namespace vocamira {
namespace {

// A message box on the menu colours, with the cursor hidden, until Esc.
void ShowMessage(Screen& screen, Box box, std::initializer_list<TextAt> texts) {
  DrawBoxedScreen(screen, role::kMenuScreen, box, texts);
  screen.HideCursor();
  WaitForEsc(screen);
}

// What a failure's screen shows with: the screen, the language its wording
// names, and the flags it reads (and, for the file screen, clears).
struct RecoveryView {
  Screen& screen;
  const LanguageState& language;
  NavigationState& navigation;
};

void ShowPrinterScreen(const RecoveryView& view) {
  ShowMessage(view.screen, {6, 18, 12, 68},
              {{9, 16, "Make sure that your printer is properly connected,"},
               {10, 22, "turned on, on line, and fed with paper."},
               {12, 20, "Whatever is wrong is a hardware problem."},
               {15, 27, "Press <Esc> to continue."}});
}

// While a file question is shown the failure can only be its listing, which
// found no list; otherwise the typed name could not be opened (and the
// cursor is left as the question had it).
void ShowFileScreen(const RecoveryView& view) {
  Screen& screen = view.screen;
  DrawBoxedScreen(screen, role::kMenuScreen, {6, 18, 12, 68});
  if (view.navigation.FileQuestionActive) {
    screen.HideCursor();
    screen.PrintAt(8, 21, "There are no " + view.language.LanguageName + " vocabulary files");
    screen.PrintAt(9, 27, "in the current directory.");
  } else {
    screen.PrintAt(9, 18, "I can't open a file with that name or number.");
    screen.PrintAt(11, 20, "You may have typed a character which can't");
    screen.PrintAt(12, 16, "be used in a file name, or you may have typed the ");
    screen.PrintAt(13, 20,
                   "extension  " + view.language.LanguageExtension + "  when you shouldn't have.");
  }
  screen.PrintAt(15, 24, "Press <Esc> to re-enter the file.");
  view.navigation.FileQuestionActive = false;
  WaitForEsc(screen);
}

void ShowDiskFullScreen(const RecoveryView& view) {
  ShowMessage(view.screen, {6, 18, 12, 68},
              {{9, 31, "Your disk is full."},
               {12, 17, "Either delete some files or use another disk."},
               {15, 29, "Press <Esc> to continue"}});
}

void ShowWriteProtectedScreen(const RecoveryView& view) {
  ShowMessage(view.screen, {6, 17, 12, 68},
              {{9, 27, "Your disk is write protected."}, {13, 29, "Press <Esc> to continue."}});
}

void ShowDriveNotReadyScreen(const RecoveryView& view) {
  ShowMessage(view.screen, {6, 18, 12, 68},
              {{9, 27, "The disk drive door is open"},
               {10, 39, "or"},
               {11, 23, "there is no disk in the disk drive."},
               {14, 29, "Press <Esc> to continue."}});
}

// A failure's screen and where Esc leads from it, in each branch.
struct Recovery {
  int code;
  void (*show)(const RecoveryView& view);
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
bool EraseTheOldFile(Screen& screen, const NavigationState& navigation) {
  DrawBoxedScreen(screen, role::kMenuScreen, {5, 18, 12, 68},
                  {{8, 27, "That file already exists."},
                   {11, 21, "Press <Esc> to choose a new file name."},
                   {14, 22, "Press <E> to erase the existing file"},
                   {15, 21, "and start a new one with the same name."}});
  screen.HideCursor();
  bool namingNewList = navigation.FileTask == FileTaskKind::Make;
  return ChooseFromMenu(screen, namingNewList ? "Ee\x1b" : "Ee") != keys::kEsc;
}

}  // namespace

Next ErrorRecovery(App& app, int code, Next resume) {
  NavigationState& navigation = app.state.navigation;
  if (code == failure::kFileExists) {
    return EraseTheOldFile(app.screen, navigation) ? resume : Next{AskNewFileName};
  }
  for (const Recovery& recovery : kRecoveries) {
    if (recovery.code != code) continue;
    recovery.show({app.screen, app.state.language, navigation});
    return navigation.InFileManagement ? recovery.inFileManagement : recovery.inTestBranch;
  }
  app.files.CloseAll();
  app.exitStatus = 1;
  return kEndProgram;
}

}  // namespace vocamira
