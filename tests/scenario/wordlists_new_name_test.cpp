// Naming a new list: the question, the confirmation, the name test and the
// creation of the empty file, with the name clash settled both ways.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/make_list.h"
#include "harness.h"
#include "shell/menus.h"
#include "wordlists_support.h"

namespace vocamira::test {
namespace {

using namespace lists;

std::vector<std::string> QuestionScreen() {
  std::vector<std::string> screen = EmptyScreen();
  BoxPicture box{8, 12, 10, 70};
  screen[2] = Place({{24, "Don't type the  .grm  extension."}});
  DrawBox(screen, box);
  DrawInBox(screen, box, 10, 14, "What do you want this file to be called?");
  screen[23] = Place({{23, "Press  <F1>  to see the directory."}});
  return screen;
}

bool ShowsNameQuestion(const Scenario& s) {
  return s.Row(10).find("What do you want this file to be called?") != std::string::npos &&
         s.app.screen.model().column() == 55;
}

TEST(AskNewFileName, QuestionScreen) {
  Scenario s;
  InFileManagement(s, 2);
  s.app.state.navigation.FileTask = FileTaskKind::Print;
  ASSERT_TRUE(s.Run(Next{AskNewFileName}));
  s.ExpectScreen(QuestionScreen());
  s.ExpectText(3, 24, "Don't type the  .grm  extension.", 0, 3);
  s.ExpectText(10, 14, "What do you want this file to be called? ", 15, 1);
  EXPECT_EQ(s.app.state.navigation.FileTask, FileTaskKind::Make);
  EXPECT_TRUE(s.app.state.navigation.FileQuestionActive);
  EXPECT_TRUE(ShowsNameQuestion(s));
  EXPECT_TRUE(s.app.screen.model().cursorVisible());
}

TEST(AskNewFileName, ConfirmationScreen) {
  for (bool color : {true, false}) {
    Scenario s(color);
    InFileManagement(s, 2);
    s.TypeText("reisen");
    s.Type({key::Enter()});
    ASSERT_TRUE(s.Run(Next{AskNewFileName}));
    std::vector<std::string> screen = EmptyScreen();
    BoxPicture box{7, 14, 12, 68};
    DrawBox(screen, box);
    DrawInBox(screen, box, 9, 19, "The new file will be called   reisen.grm");
    DrawInBox(screen, box, 12, 33, "Is that O.K.?");
    screen[23] = Place({{20, " Press <Enter> for yes or <N> for no."}});
    s.ExpectScreen(screen);
    s.ExpectText(9, 19, "The new file will be called   reisen.grm", color ? 15 : 0, color ? 1 : 15);
    s.ExpectText(24, 20, " Press <Enter> for yes or <N> for no. ", color ? 0 : 15, color ? 3 : 0);
    EXPECT_FALSE(s.app.screen.model().cursorVisible());
    EXPECT_FALSE(s.app.state.navigation.FileQuestionActive);
    EXPECT_TRUE(s.Files().empty());
  }
}

TEST(AskNewFileName, EnterCreatesAnOpenEmptyList) {
  Scenario s;
  InFileManagement(s, 2);
  s.WriteFile("other.grm", "a,b,");
  s.TypeText("reisen");
  s.Type({key::Enter(), key::Char('x'), key::Enter()});
  s.Run(Next{AskNewFileName});
  EXPECT_EQ(s.Files(), (std::vector<std::string>{"other.grm", "reisen.grm"}));
  EXPECT_EQ(s.ReadFile("reisen.grm"), "");
  EXPECT_TRUE(s.app.files.HasOpenList());
  // The pairs of the new list are typed next.
  EXPECT_EQ(s.Row(2), Place({{26, "You are creating   reisen.grm"}}));
}

struct PathCase {
  const char* name;
  std::vector<KeyCode> keys;
  bool atQuestion;  // else: the file-management menu
};

TEST(AskNewFileName, WaysBackWithoutAFile) {
  for (const PathCase& c : std::vector<PathCase>{
           {"N at the confirmation", {key::Char('a'), key::Enter(), key::Char('N')}, true},
           {"n at the confirmation", {key::Char('a'), key::Enter(), key::Char('n')}, true},
           {"Esc at the confirmation", {key::Char('a'), key::Enter(), key::Esc()}, false},
           {"Esc at the question", {key::Char('a'), key::Esc()}, false},
           {"Backspace on an empty name", {key::Backspace()}, false},
           {"Tab", {key::Tab()}, false},
           {"an arrow key", {key::Char('a'), key::Up()}, false},
           {"a ninth character",
            {key::Char('1'), key::Char('2'), key::Char('3'), key::Char('4'), key::Char('5'),
             key::Char('6'), key::Char('7'), key::Char('8'), key::Char('9')},
            true},
       }) {
    SCOPED_TRACE(c.name);
    Scenario s;
    InFileManagement(s, 2);
    for (const KeyCode& k : c.keys) s.terminal.Type(k);
    ASSERT_TRUE(s.Run(Next{AskNewFileName}));
    if (c.atQuestion) {
      s.ExpectScreen(QuestionScreen());
      EXPECT_TRUE(ShowsNameQuestion(s));
    } else {
      EXPECT_TRUE(ShowsFileManagementMenu(s));
    }
    EXPECT_TRUE(s.Files().empty());
  }
}

TEST(AskNewFileName, F1ListsThenAsksAgain) {
  Scenario s;
  InFileManagement(s, 2);
  s.WriteFile("alt.grm", "");
  ScreenLog log(s);
  s.Type({key::Char('a'), key::F(1), key::Esc()});
  ASSERT_TRUE(s.Run(Next{AskNewFileName}));
  EXPECT_TRUE(log.Saw("German vocabulary files in this directory are:"));
  s.ExpectScreen(QuestionScreen());
}

// A name in use, whatever its case: the clash screen; Esc asks again and the
// old list stays, E empties it under its own name.
TEST(AskNewFileName, NameClash) {
  for (bool erase : {false, true}) {
    SCOPED_TRACE(erase ? "E" : "Esc");
    Scenario s;
    InFileManagement(s, 2);
    s.WriteFile("Reisen.GRM", "train,Zug,");
    ScreenLog log(s);
    s.TypeText("reisen");
    s.Type({key::Enter(), key::Enter(), key::Char('x')});
    s.Type({erase ? key::Char('e') : key::Esc()});
    s.Run(Next{AskNewFileName});
    EXPECT_TRUE(log.Saw("That file already exists."));
    EXPECT_EQ(s.Files(), std::vector<std::string>{"Reisen.GRM"});
    if (erase) {
      EXPECT_EQ(s.ReadFile("Reisen.GRM"), "");
      EXPECT_TRUE(s.app.files.HasOpenList());
    } else {
      EXPECT_EQ(s.ReadFile("Reisen.GRM"), "train,Zug,");
      EXPECT_TRUE(ShowsNameQuestion(s));
      EXPECT_FALSE(s.app.files.HasOpenList());
    }
  }
}

TEST(AskNewFileName, UnusableNamesGiveTheFileScreen) {
  for (const char* typed : {"cats.grm", "..", "a/b", "", "a\x7f"}) {
    SCOPED_TRACE(typed);
    Scenario s;
    InFileManagement(s, 2);
    std::filesystem::create_directory(s.dir() / "a");
    ScreenLog log(s);
    s.TypeText(typed);
    s.Type({key::Enter(), key::Enter(), key::Esc()});
    ASSERT_TRUE(s.Run(Next{AskNewFileName}));
    EXPECT_TRUE(log.Saw("I can't open a file with that name or number."));
    EXPECT_TRUE(log.Saw("extension  .grm  when you shouldn't have."));
    EXPECT_TRUE(ShowsFileManagementMenu(s));
    EXPECT_EQ(s.Files(), std::vector<std::string>{"a"});
    EXPECT_TRUE(std::filesystem::is_empty(s.dir() / "a"));
  }
}

// A name taken by something E could never erase into a list (a directory,
// a pipe, a link that leads nowhere) is no clash to settle: the file screen
// at once, and nothing is made anywhere.
TEST(AskNewFileName, UnusableNameGetsTheFileScreen) {
  namespace fs = std::filesystem;
  struct Kind {
    const char* name;
    void (*make)(const fs::path& entry, const fs::path& nowhere);
  };
  for (const Kind& kind : {
           Kind{"directory", [](const fs::path&e, const fs::path&) { fs::create_directory(e); }},
           Kind{"pipe", [](const fs::path&e, const fs::path&) { mkfifo(e.c_str(), 0644); }},
           Kind{"dangling link",
                [](const fs::path&e, const fs::path&nowhere) { fs::create_symlink(nowhere, e); }},
       }) {
    SCOPED_TRACE(kind.name);
    Scenario s;
    InFileManagement(s, 2);
    fs::path target = s.dir().string() + "-nowhere";
    kind.make(s.dir() / "Reisen.grm", target);
    ScreenLog log(s);
    s.TypeText("reisen");
    s.Type({key::Enter(), key::Enter(), key::Char('e'), key::Esc()});
    ASSERT_TRUE(s.Run(Next{AskNewFileName}));
    EXPECT_TRUE(log.Saw("I can't open a file with that name or number."));
    EXPECT_FALSE(log.Saw("That file already exists."));
    EXPECT_TRUE(ShowsFileManagementMenu(s));
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    EXPECT_EQ(s.Files(), std::vector<std::string>{"Reisen.grm"});
  }
}

TEST(AskNewFileName, AccentedNameIsStoredAsUtf8) {
  Scenario s;
  InFileManagement(s, 2);
  s.Type({key::Char('s'), KeyCode::Char(0x81), key::Char('d'), key::Enter(), key::Enter()});
  s.Run(Next{AskNewFileName});
  EXPECT_EQ(s.Files(), std::vector<std::string>{"s\xc3\xbc"
                                                "d.grm"});
}

TEST(AskNewFileName, WriteProtectedShowsItsScreen) {
  Scenario s;
  InFileManagement(s, 2);
  WriteProtected protect(s.dir());
  if (!protect.ok()) GTEST_SKIP() << "chattr is not available here";
  ScreenLog log(s);
  s.TypeText("reisen");
  s.Type({key::Enter(), key::Enter(), key::Esc()});
  ASSERT_TRUE(s.Run(Next{AskNewFileName}));
  EXPECT_TRUE(log.Saw("Your disk is write protected."));
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_TRUE(s.Files().empty());
}

TEST(AskNewFileName, DriveNotReadyShowsItsScreen) {
  Scenario s;
  InFileManagement(s, 2);
  ScreenLog log(s);
  s.TypeText("reisen");
  s.Type({key::Enter()});
  s.app.files.SimulateNotReady();
  s.Type({key::Enter(), key::Esc()});
  ASSERT_TRUE(s.Run(Next{AskNewFileName}));
  EXPECT_TRUE(log.Saw("The disk drive door is open"));
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_TRUE(s.Files().empty());
}

}  // namespace
}  // namespace vocamira::test
