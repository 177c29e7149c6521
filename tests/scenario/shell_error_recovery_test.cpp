// The error recovery, reached with the failure codes themselves: each code's
// screen, the keys it takes, and the screen it goes on with in both branches.
#include <string>
#include <vector>

#include "editor/make_list.h"
#include "harness.h"
#include "results/results_menu.h"
#include "screen/boxed_screen.h"
#include "shell/error_recovery.h"
#include "shell/language.h"
#include "shell/menus.h"
#include "testing/test_setup.h"

namespace vocamira::test {
namespace {

Next Resumed(App&) {
  return kEndProgram;
}

struct Recovered {
  Next next;
  bool waiting;  // the screen still waits for a key after the script
};

// Shows the screen of `code`, types `keys`, and tells where it went on.
Recovered Recover(Scenario& s, int code, const std::vector<KeyCode>& keys) {
  for (const KeyCode& k : keys) s.terminal.Type(k);
  try {
    return {ErrorRecovery(s.app, code, Next{Resumed}), false};
  } catch (const ScriptEnded&) {
    return {Next{}, true};
  }
}

struct TargetCase {
  int code;
  int inFileManagement;
  Next target;
};

TEST(ErrorRecovery, EscLeadsByCodeAndBranch) {
  for (const TargetCase& c : {
           TargetCase{25, 1, {FileManagementMenu}},
           TargetCase{25, 0, {ResultsMenu}},
           TargetCase{57, 1, {FileManagementMenu}},
           TargetCase{57, 0, {ResultsMenu}},
           TargetCase{68, 1, {FileManagementMenu}},
           TargetCase{68, 0, {ResultsMenu}},
           TargetCase{53, 1, {FileManagementMenu}},
           TargetCase{53, 0, {TestMenu}},
           TargetCase{64, 1, {FileManagementMenu}},
           TargetCase{64, 0, {TestMenu}},
           TargetCase{76, 1, {FileManagementMenu}},
           TargetCase{76, 0, {TestMenu}},
           TargetCase{61, 1, {FileManagementMenu}},
           TargetCase{61, 0, {FileManagementMenu}},
           TargetCase{70, 1, {FileManagementMenu}},
           TargetCase{70, 0, {FileManagementMenu}},
           TargetCase{71, 1, {FileManagementMenu}},
           TargetCase{71, 0, {TestMenu}},
       }) {
    SCOPED_TRACE("code " + std::to_string(c.code) + ", InFileManagement " +
                 std::to_string(c.inFileManagement));
    Scenario s;
    SetLanguage(s.app.state.language, 1);
    s.app.state.navigation.InFileManagement = c.inFileManagement;
    // Other keys first: the screen ignores them.
    Recovered r = Recover(s, c.code, {key::Enter(), key::Char('e'), key::F(1), key::Esc()});
    EXPECT_FALSE(r.waiting);
    EXPECT_TRUE(r.next == c.target);
    EXPECT_EQ(s.app.exitStatus, 0);
  }
}

TEST(ErrorRecovery, PrinterScreen) {
  Scenario s;
  Recover(s, 25, {});
  s.ExpectScreen({
      "",
      "",
      "",
      "",
      "",
      "           ╔═══════════════════════════════════════════════════════╗",
      "           ║                                                       ║",
      "           ║                                                       ║",
      "           ║   Make sure that your printer is properly connected,  ║",
      "           ║         turned on, on line, and fed with paper.       ║",
      "           ║                                                       ║",
      "           ║       Whatever is wrong is a hardware problem.        ║",
      "           ║                                                       ║",
      "           ║                                                       ║",
      "           ║              Press <Esc> to continue.                 ║",
      "           ║                                                       ║",
      "           ║                                                       ║",
      "           ╚═══════════════════════════════════════════════════════╝",
  });
  s.ExpectText(9, 16, "Make sure that your printer is properly connected,", 15, 1);
  s.ExpectColors(1, 1, 80, 15, 3);
  EXPECT_FALSE(s.app.screen.model().cursorVisible());
}

TEST(ErrorRecovery, FileScreenAtAQuestionSaysNoLists) {
  Scenario s(false);
  SetLanguage(s.app.state.language, 2);
  s.app.state.navigation.FileQuestionActive = true;
  Recover(s, 53, {});
  s.ExpectText(8, 21, "There are no German vocabulary files", 0, 15);
  s.ExpectText(9, 27, "in the current directory.", 0, 15);
  s.ExpectText(15, 24, "Press <Esc> to re-enter the file.", 0, 15);
  s.ExpectColors(1, 1, 80, 15, 0);
  EXPECT_FALSE(s.app.state.navigation.FileQuestionActive);
  EXPECT_FALSE(s.app.screen.model().cursorVisible());
}

TEST(ErrorRecovery, FileScreenKeepsTheCursor) {
  Scenario s;
  SetLanguage(s.app.state.language, 1);
  s.app.screen.ShowCursorAt(10, 56);
  Recover(s, 64, {});
  s.ExpectText(9, 18, "I can't open a file with that name or number.", 15, 1);
  s.ExpectText(11, 20, "You may have typed a character which can't", 15, 1);
  s.ExpectText(12, 16, "be used in a file name, or you may have typed the ", 15, 1);
  s.ExpectText(13, 20, "extension  .frn  when you shouldn't have.", 15, 1);
  s.ExpectText(15, 24, "Press <Esc> to re-enter the file.", 15, 1);
  EXPECT_TRUE(s.app.screen.model().cursorVisible());
}

TEST(ErrorRecovery, SecondFileFailureVariant) {
  Scenario s;
  SetLanguage(s.app.state.language, 1);
  s.app.state.navigation.FileQuestionActive = true;
  Recover(s, 53, {key::Esc()});
  Recover(s, 53, {});
  s.ExpectText(9, 18, "I can't open a file with that name or number.", 15, 1);
}

TEST(ErrorRecovery, NameClashTakesEOrEscByTask) {
  struct Case {
    FileTaskKind task;
    KeyCode key;
    bool waiting;
    Next next;
  };
  for (const Case& c : {
           Case{FileTaskKind::Make, key::Esc(), false, {AskNewFileName}},
           Case{FileTaskKind::Make, key::Char('E'), false, {Resumed}},
           Case{FileTaskKind::Make, key::Char('e'), false, {Resumed}},
           Case{FileTaskKind::Make, key::Char('x'), true, {}},
           Case{FileTaskKind::Edit, key::Esc(), true, {}},
           Case{FileTaskKind::Edit, key::Char('e'), false, {Resumed}},
       }) {
    Scenario s;
    s.app.state.navigation.FileTask = c.task;
    Recovered r = Recover(s, 58, {c.key});
    EXPECT_EQ(r.waiting, c.waiting);
    EXPECT_TRUE(r.next == c.next);
    s.ExpectText(8, 27, "That file already exists.", 15, 1);
    s.ExpectText(11, 21, "Press <Esc> to choose a new file name.", 15, 1);
    s.ExpectText(14, 22, "Press <E> to erase the existing file", 15, 1);
    s.ExpectText(15, 21, "and start a new one with the same name.", 15, 1);
    EXPECT_EQ(s.At(5, 12).ch, 201);
  }
}

TEST(ErrorRecovery, DiskScreens) {
  struct Case {
    int code;
    int boxBottom;
    std::vector<TextAt> texts;
  };
  for (const Case& c : {
           Case{61,
                18,
                {{9, 31, "Your disk is full."},
                 {12, 17, "Either delete some files or use another disk."},
                 {15, 29, "Press <Esc> to continue"}}},
           Case{70,
                17,
                {{9, 27, "Your disk is write protected."}, {13, 29, "Press <Esc> to continue."}}},
           Case{71,
                18,
                {{9, 27, "The disk drive door is open"},
                 {10, 39, "or"},
                 {11, 23, "there is no disk in the disk drive."},
                 {14, 29, "Press <Esc> to continue."}}},
       }) {
    SCOPED_TRACE(c.code);
    Scenario s;
    Recover(s, c.code, {});
    for (const TextAt& t : c.texts) s.ExpectText(t.row, t.column, std::string(t.text), 15, 1);
    EXPECT_EQ(s.At(6, 12).ch, 201);
    EXPECT_EQ(s.At(c.boxBottom, 68).ch, 188);
    EXPECT_FALSE(s.app.screen.model().cursorVisible());
  }
}

TEST(ErrorRecovery, UnknownCodeEndsWithoutScreen) {
  Scenario s;
  s.app.screen.Colors(role::kAnswerCheckingScreen);
  s.app.screen.Clear();
  s.app.screen.PrintAt(3, 3, "left as it was");
  Recovered r = Recover(s, 27, {});
  EXPECT_FALSE(r.waiting);
  EXPECT_TRUE(r.next.ends());
  EXPECT_EQ(s.Row(3), "  left as it was");
  EXPECT_EQ(s.app.exitStatus, 1);
}

// A failure thrown from inside a screen reaches the recovery through the
// screen loop, and the loop goes on at the screen it names.
Next FailingScreen(App&) {
  Fail(failure::kDiskFull);
}

TEST(ErrorRecovery, ScreenLoopCatchesAFailure) {
  Scenario s;
  SetLanguage(s.app.state.language, 1);
  s.Type({key::Esc()});
  s.Run({FailingScreen});
  EXPECT_FALSE(s.ended());
  EXPECT_EQ(s.Row(9), "           ║                 <1> make a new word list?             ║");
}

}  // namespace
}  // namespace vocamira::test
