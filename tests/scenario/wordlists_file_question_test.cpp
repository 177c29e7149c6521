// The file questions of the file-management tasks and the test's chooser:
// their screens and every way a key leads out of them.
#include <string>
#include <vector>

#include "harness.h"
#include "platform/printer_port.h"
#include "printing/print_job.h"
#include "shell/menus.h"
#include "wordlists/file_question.h"
#include "wordlists_support.h"

namespace vocamira::test {
namespace {

using namespace lists;

// What the last question answered, for the screens below.
bool accepted = false;
std::string typedName;
ChooserResult chosen = ChooserResult::NothingChosen;

Next Accepted(App&) {
  accepted = true;
  return kEndProgram;
}

// Each member as its task asks it: the print task has the printer set-up
// sent at every drawing.
template <FileMember member>
Next Ask(App& app) {
  accepted = false;
  QuestionDrawn startJob = [&app] { StartPrintJob(PrintJobOf(app)); };
  QuestionDrawn eachDrawing = member == FileMember::Print ? startJob : QuestionDrawn{};
  std::optional<std::string> typed = FileQuestion(FileQuestionContextOf(app), member, eachDrawing);
  if (!typed) return Next{FileManagementMenu};
  typedName = *typed;
  return Next{Accepted};
}

Next Choose(App& app) {
  chosen = ChooseTestFile(FileQuestionContextOf(app), app.state.TestList, app.state.test);
  return kEndProgram;
}

struct MemberCase {
  const char* name;
  Next::ScreenFunction ask;
  FileTaskKind task;  // Make stands for "left as it was"
  int promptColumn;
  std::string prompt;
  int fieldColumn;
  int boxLeft;
};

const std::vector<MemberCase>& Members() {
  static const std::vector<MemberCase> members = {
      {"look at", Ask<FileMember::LookAt>, FileTaskKind::Make, 21,
       "Which file do you want to look at?", 56, 12},
      {"edit", Ask<FileMember::Edit>, FileTaskKind::Edit, 22, "Which file do you want to edit?", 55,
       12},
      {"add to", Ask<FileMember::AddTo>, FileTaskKind::Add, 22, "Which file do you want to add to?",
       57, 10},
      {"print", Ask<FileMember::Print>, FileTaskKind::Print, 22, "Which file do you want to print?",
       56, 12},
  };
  return members;
}

// A scenario whose printer output goes to a file of its directory.
void PrintToFile(Scenario& s) {
  s.app.printer = PrinterPort::ToPath((s.dir() / "printer.out").string());
  s.app.state.PrinterType = 1;
}

TEST(FileQuestion, LookAtScreen) {
  Scenario s;
  InFileManagement(s);
  ASSERT_TRUE(s.Run(Next{Ask<FileMember::LookAt>}));
  std::vector<std::string> screen = EmptyScreen();
  BoxPicture box{8, 12, 12, 68};
  screen[2] = Place({{24, "Don't type the  .frn  extension."}});
  DrawBox(screen, box);
  DrawInBox(screen, box, 10, 21, "Which file do you want to look at?");
  screen[23] = Place({{23, "Press  <F1>  to see the directory."}});
  s.ExpectScreen(screen);
  s.ExpectText(3, 24, "Don't type the  .frn  extension.", 0, 3);
  s.ExpectText(10, 21, "Which file do you want to look at?  ", 15, 1);
  s.ExpectText(24, 23, "Press  <F1>  to see the directory.", 0, 3);
  s.ExpectColors(13, 14, 57, 15, 0);  // the shadow
  EXPECT_TRUE(s.app.screen.model().cursorVisible());
  EXPECT_EQ(s.app.screen.model().row(), 10);
  EXPECT_EQ(s.app.screen.model().column(), 56);
  EXPECT_TRUE(s.app.state.navigation.FileQuestionActive);
}

TEST(FileQuestion, MonochromeColours) {
  for (const MemberCase& m : Members()) {
    SCOPED_TRACE(m.name);
    Scenario s(false);
    InFileManagement(s);
    PrintToFile(s);
    ASSERT_TRUE(s.Run(Next{m.ask}));
    s.ExpectText(3, 24, "Don't type the  .frn  extension.", 15, 0);
    s.ExpectText(24, 23, "Press  <F1>  to see the directory.", 15, 0);
    // The print member's prompt is black on blue even without colours.
    s.ExpectText(10, m.promptColumn, m.prompt, 0, m.ask == Members()[3].ask ? 1 : 15);
  }
}

TEST(FileQuestion, EveryMemberAtItsCells) {
  for (const MemberCase& m : Members()) {
    SCOPED_TRACE(m.name);
    Scenario s;
    InFileManagement(s);
    PrintToFile(s);
    s.app.state.navigation.FileTask = FileTaskKind::Make;
    ASSERT_TRUE(s.Run(Next{m.ask}));
    s.ExpectText(10, m.promptColumn, m.prompt + "  ", 15, 1);
    EXPECT_EQ(s.Row(8).substr(0, m.boxLeft + 2), std::string(m.boxLeft - 1, ' ') + "╔");
    EXPECT_EQ(s.app.state.navigation.FileTask, m.task);
    EXPECT_EQ(s.app.screen.model().row(), 10);
    EXPECT_EQ(s.app.screen.model().column(), m.fieldColumn);
    // The typed name is echoed from the field on.
    s.TypeText("ab");
    ASSERT_TRUE(s.Run(Next{m.ask}));
    s.ExpectText(10, m.fieldColumn, "ab", 15, 1);
  }
}

struct KeysCase {
  const char* name;
  std::vector<KeyCode> keys;
  bool accepted;        // else: the file-management menu
  std::string typed;    // FileNameField when accepted
  bool printTakesThem;  // the print member takes the keys into the name
};

TEST(FileQuestion, KeysAndWhereTheyLead) {
  const std::vector<KeysCase> cases = {
      {"Enter on an empty name", {key::Enter()}, true, "", false},
      {"a name",
       {key::Char('d'), key::Char('o'), key::Char('g'), key::Enter()},
       true,
       "dog",
       false},
      {"blank and comma are taken",
       {key::Char('a'), key::Char(' '), key::Char(','), key::Enter()},
       true,
       "a ,",
       false},
      {"code page 437 letters",
       {KeyCode::Char(0x82), KeyCode::Char(0xff), key::Enter()},
       true,
       "\x82\xff",
       false},
      {"Backspace erases",
       {key::Char('a'), key::Char('b'), key::Backspace(), key::Char('c'), key::Enter()},
       true,
       "ac",
       false},
      {"Esc", {key::Char('a'), key::Esc()}, false, "", false},
      {"Backspace on an empty name", {key::Backspace()}, false, "", false},
      {"Backspace until empty, then again",
       {key::Char('a'), key::Backspace(), key::Backspace()},
       false,
       "",
       false},
      {"Tab", {key::Char('a'), key::Tab(), key::Enter()}, false, "a\t", true},
      {"an arrow key", {key::Up(), key::Enter()}, false, std::string("\0H", 2), true},
      {"F2", {key::F(2), key::Enter()}, false, std::string("\0<", 2), true},
      {"Ctrl-A", {KeyCode::Char(1), key::Enter()}, false, "\x01", true},
  };
  for (const MemberCase& m : Members()) {
    bool isPrint = m.ask == Members()[3].ask;
    for (const KeysCase& c : cases) {
      SCOPED_TRACE(std::string(m.name) + ": " + c.name);
      Scenario s;
      InFileManagement(s);
      PrintToFile(s);
      s.Type(std::initializer_list<KeyCode>{});
      for (const KeyCode& k : c.keys) s.terminal.Type(k);
      accepted = false;
      s.Run(Next{m.ask});
      bool expectAccepted = c.accepted || (isPrint && c.printTakesThem);
      EXPECT_EQ(accepted, expectAccepted);
      if (expectAccepted) {
        EXPECT_EQ(typedName, c.typed);
      } else {
        EXPECT_TRUE(ShowsFileManagementMenu(s));
      }
    }
  }
}

TEST(FileQuestion, PrintEchoesAnExtendedKey) {
  Scenario s;
  InFileManagement(s);
  PrintToFile(s);
  std::vector<int> columns;
  s.terminal.onWait = [&](const ScreenModel& model) { columns.push_back(model.column()); };
  s.Type({key::Char('a'), key::Up(), key::Backspace(), key::Enter()});
  ASSERT_FALSE(s.Run(Next{Ask<FileMember::Print>}));
  EXPECT_EQ(s.app.screen.model().RowText(10).substr(55, 3), std::string("a\0 ", 3));
  // Backspace takes one character at a time, the scan code first.
  EXPECT_EQ(columns, (std::vector<int>{56, 57, 59, 58}));
  EXPECT_EQ(typedName, std::string("a\0", 2));
}

TEST(FileQuestion, NinthCharacterStartsAgain) {
  for (const MemberCase& m : Members()) {
    SCOPED_TRACE(m.name);
    Scenario s;
    InFileManagement(s);
    PrintToFile(s);
    std::vector<std::string> echoed;
    s.terminal.onWait = [&](const ScreenModel& model) {
      echoed.push_back(model.RowText(10).substr(m.fieldColumn - 1, 9));
    };
    s.TypeText("abcdefghi");
    ASSERT_TRUE(s.Run(Next{m.ask}));
    // Eight characters stand in the field; after the ninth the question is new.
    EXPECT_EQ(echoed.at(8), "abcdefgh ");
    EXPECT_EQ(echoed.back(), "         ");
    EXPECT_EQ(s.app.screen.model().column(), m.fieldColumn);
    s.TypeText("xy");
    s.Type({key::Enter()});
    accepted = false;
    s.Run(Next{m.ask});
    EXPECT_TRUE(accepted);
    EXPECT_EQ(typedName, "xy");
  }
}

TEST(FileQuestion, PrintSendsSetUpAtEachDrawing) {
  Scenario s;
  InFileManagement(s);
  PrintToFile(s);
  s.WriteFile("one.frn", "a,b,");
  s.Type({key::F(1), key::Esc()});
  s.TypeText("abcdefghi");
  ASSERT_TRUE(s.Run(Next{Ask<FileMember::Print>}));
  std::string sent = s.ReadFile("printer.out");
  std::size_t drawings = 0;
  for (std::size_t at = sent.find("\x1b"
                                  "6");
       at != std::string::npos; at = sent.find("\x1b"
                                               "6",
                                               at + 1))
    ++drawings;
  EXPECT_EQ(drawings, 3u);
}

TEST(FileQuestion, F1ListsThenAsksAgain) {
  Scenario s;
  InFileManagement(s);
  s.WriteFile("animals.frn", "dog,chien,");
  ScreenLog log(s);
  s.Type({key::Char('x'), key::F(1), key::Enter(), key::Char('q'), key::Esc()});
  ASSERT_TRUE(s.Run(Next{Ask<FileMember::Edit>}));
  ASSERT_EQ(log.screens.size(), 6u);
  for (std::size_t wait : {2u, 3u, 4u}) {
    EXPECT_EQ(log.screens[wait][1], "  French vocabulary files in this directory are:");
    EXPECT_EQ(log.screens[wait][3], "animals .frn");
  }
  // Only Esc leaves the listing; the question is drawn anew, the name empty.
  s.ExpectText(10, 22, "Which file do you want to edit?", 15, 1);
  EXPECT_EQ(s.app.screen.model().column(), 55);
  EXPECT_EQ(s.app.screen.model().RowText(10).substr(54, 8), std::string(8, ' '));
}

TEST(FileQuestion, F1WithoutListsShowsNoFiles) {
  Scenario s;
  InFileManagement(s, 2);
  s.WriteFile("animals.frn", "dog,chien,");
  ScreenLog log(s);
  s.Type({key::F(1), key::Esc()});
  ASSERT_TRUE(s.Run(Next{Ask<FileMember::LookAt>}));
  EXPECT_TRUE(log.Saw("There are no German vocabulary files"));
  EXPECT_TRUE(log.Saw("in the current directory."));
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_FALSE(s.app.state.navigation.FileQuestionActive);
}

TEST(ChooseTestFile, Screen) {
  Scenario s;
  InTestBranch(s, 4);
  s.app.state.TestList.WordCount = 7;
  ASSERT_TRUE(s.Run(Next{Choose}));
  std::vector<std::string> screen = EmptyScreen();
  BoxPicture box{7, 13, 15, 61};
  screen[2] = Place({{23, "Type the name of your choice."}});
  screen[3] = Place({{24, "(without  .spn  extension)"}});
  DrawBox(screen, box);
  DrawInBox(screen, box, 10, 22, "Enter file name or number:");
  screen[23] = Place({{23, "Press  <F1>  to see the directory."}});
  s.ExpectScreen(screen);
  s.ExpectText(3, 23, "Type the name of your choice.", 0, 3);
  s.ExpectText(10, 22, "Enter file name or number: ", 15, 1);
  EXPECT_EQ(s.app.screen.model().column(), 51);
  EXPECT_EQ(s.app.state.TestList.WordCount, 0);
  EXPECT_TRUE(s.app.state.navigation.FileQuestionActive);
}

TEST(ChooseTestFile, KeysThatStartANewPass) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
  };
  for (const Case& c : std::vector<Case>{
           {"Backspace on an empty name", {key::Backspace()}},
           {"Tab", {key::Char('a'), key::Tab()}},
           {"an arrow key", {key::Char('a'), key::Up()}},
           {"a ninth character",
            {key::Char('1'), key::Char('2'), key::Char('3'), key::Char('4'), key::Char('5'),
             key::Char('6'), key::Char('7'), key::Char('8'), key::Char('9')}},
       }) {
    SCOPED_TRACE(c.name);
    Scenario s;
    InTestBranch(s);
    int passes = 0;
    s.terminal.onWait = [&](const ScreenModel& model) {
      if (model.RowText(10).substr(21, 30) == "Enter file name or number:    ") ++passes;
    };
    for (const KeyCode& k : c.keys) s.terminal.Type(k);
    ASSERT_TRUE(s.Run(Next{Choose}));
    EXPECT_EQ(s.app.screen.model().column(), 51);
    EXPECT_GE(passes, 2);
  }
}

TEST(ChooseTestFile, EscEndsWithoutClearing) {
  Scenario s;
  InTestBranch(s);
  s.Type({key::Char('a'), key::Esc()});
  EXPECT_FALSE(s.Run(Next{Choose}));
  EXPECT_EQ(chosen, ChooserResult::ProgramEnds);
  EXPECT_EQ(s.Row(3), Place({{23, "Type the name of your choice."}}));
}

TEST(ChooseTestFile, ANumberIsAName) {
  Scenario s;
  InTestBranch(s);
  s.WriteFile("3.frn", Records(4));
  s.Type({key::Char('3'), key::Enter()});
  EXPECT_FALSE(s.Run(Next{Choose}));
  EXPECT_EQ(chosen, ChooserResult::ListChosen);
  EXPECT_EQ(s.app.state.TestList.WordCount, 4);
  EXPECT_EQ(s.app.state.test.ToEnglish.Remaining, 4);
  EXPECT_EQ(s.app.state.test.ToForeign.Remaining, 4);
}

TEST(ChooseTestFile, F1ListsThenStartsANewPass) {
  Scenario s;
  InTestBranch(s);
  s.WriteFile("verbs.frn", Records(5));
  s.Type({key::F(1), key::Esc()});
  s.TypeText("verbs");
  s.Type({key::Enter()});
  EXPECT_FALSE(s.Run(Next{Choose}));
  EXPECT_EQ(chosen, ChooserResult::ListChosen);
  EXPECT_EQ(s.app.state.TestList.WordCount, 5);
}

}  // namespace
}  // namespace vocamira::test
