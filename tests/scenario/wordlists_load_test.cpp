// Loading lists from real files: the loading screens and their counts, the
// screens for lists a test or a task cannot use, and the failures on opening.
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"
#include "shell/menus.h"
#include "wordlists/load_lists.h"
#include "wordlists_support.h"

namespace vocamira::test {
namespace {

using namespace lists;

bool loaded = false;
LoadOutcome outcome = LoadOutcome::Loaded;
std::string typedName;
// The list the task loads, and the file it loaded it from.
WordList working;
std::string workingName;

Next Loaded(App&) {
  loaded = true;
  return kEndProgram;
}

Next LoadWorking(App& app) {
  loaded = false;
  workingName = AnsweredFileName(app.state.navigation, typedName, app.state.language);
  FileVersion version;
  bool done = LoadWorkingList(app.screen, app.files, workingName, working, version);
  return done ? Next{Loaded} : Next{FileManagementMenu};
}

Next LoadTest(App& app) {
  // As the test's chooser loads it.
  app.state.navigation.FileQuestionActive = false;
  std::string fileName = AnsweredFileName(app.state.navigation, typedName, app.state.language);
  outcome = LoadTestList(app.screen, app.files, fileName, app.state.TestList, app.state.test);
  return kEndProgram;
}

// The row-10 texts of every immediate show, where the running count stands.
struct Shows {
  std::vector<std::string> row10;
  explicit Shows(Scenario& s) {
    s.terminal.onShow = [this](const ScreenModel& model) {
      std::string row = GlyphsToUtf8(model.RowText(10));
      if (row10.empty() || row10.back() != row) row10.push_back(row);
    };
  }
};

std::string Trim(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST(LoadWorkingList, LoadsAndCountsEveryRecord) {
  Scenario s;
  InFileManagement(s);
  s.WriteFile("ANIMALS.FRN", "dog,chien,cat,chat,bird,oiseau,");
  typedName = "animals";
  s.app.state.navigation.FileQuestionActive = true;
  Shows shows(s);
  EXPECT_FALSE(s.Run(Next{LoadWorking}));
  EXPECT_TRUE(loaded);
  EXPECT_EQ(workingName, "animals.frn");
  EXPECT_FALSE(s.app.state.navigation.FileQuestionActive);
  const WordList& list = working;
  ASSERT_EQ(list.WordCount, 3);
  EXPECT_EQ(list[2].english, "bird");
  EXPECT_EQ(list[2].foreign, "oiseau");
  // The screen is left showing the loading box.
  std::string box = Place({{30, "║"}, {35, "loading..."}, {45, " 3"}, {53, "║"}});
  EXPECT_EQ(s.Row(10), box);
  s.ExpectText(10, 35, "loading...", 15, 1);
  ASSERT_EQ(shows.row10.size(), 4u);
  EXPECT_EQ(Trim(shows.row10[0]), Place({{30, "║"}, {35, "loading..."}, {53, "║"}}));
  EXPECT_EQ(Trim(shows.row10[1]), Place({{30, "║"}, {35, "loading..."}, {45, " 1"}, {53, "║"}}));
  EXPECT_EQ(Trim(shows.row10[3]), box);
}

TEST(LoadWorkingList, AnEmptyFileShowsNoCount) {
  Scenario s;
  InFileManagement(s);
  s.WriteFile("empty.frn", "");
  typedName = "empty";
  working.WordCount = 5;
  EXPECT_FALSE(s.Run(Next{LoadWorking}));
  EXPECT_TRUE(loaded);
  EXPECT_EQ(working.WordCount, 0);
  EXPECT_EQ(s.Row(10), Place({{30, "║"}, {35, "loading..."}, {53, "║"}}));
}

TEST(LoadWorkingList, AKeyTypedAheadAbandonsIt) {
  Scenario s;
  InFileManagement(s);
  s.WriteFile("list.frn", Records(10));
  typedName = "list";
  s.terminal.TypeAhead(key::Char('x'));
  ASSERT_TRUE(s.Run(Next{LoadWorking}));
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_EQ(s.terminal.keysLeft(), 0u);
  EXPECT_EQ(working.WordCount, 0);
}

TEST(LoadWorkingList, TrailingLineEndsEndTheList) {
  for (const char* ending : {"\r\n", " ", "\n", "\r\n\r\n", "\x1a"}) {
    SCOPED_TRACE(ending);
    Scenario s;
    InFileManagement(s);
    s.WriteFile("list.frn", Records(3) + ending);
    typedName = "list";
    EXPECT_FALSE(s.Run(Next{LoadWorking}));
    EXPECT_TRUE(loaded);
    EXPECT_EQ(working.WordCount, 3);
  }
}

struct ProblemCase {
  const char* name;
  std::string bytes;
  std::string first;
  std::string second;
};

const std::vector<ProblemCase>& Problems() {
  static const std::vector<ProblemCase> cases = {
      {"201 records", Records(201), "The file list.frn holds more than 200 pairs.",
       "A word list can hold at most 200 pairs."},
      {"cut short", Records(2) + "lonely,",
       "The file list.frn is damaged:", "it ends in the middle of a pair."},
      {"no foreign text", Records(2) + "lonely",
       "The file list.frn is damaged:", "it ends in the middle of a pair."},
      {"unclosed quote", Records(2) + "\"quoted,text,",
       "The file list.frn is damaged:", "a text in it has no closing quote (\")."},
      {"a binary file", std::string(70000, 'x') + ",",
       "The file list.frn is damaged:", "a text in it is longer than 65536 characters."},
      // The NUL bytes are dropped from the text but count against its bound.
      {"a text running into zeros", Records(2) + "lonely" + std::string(70000, '\0') + ",seul,",
       "The file list.frn is damaged:", "a text in it is longer than 65536 characters."},
  };
  return cases;
}

std::vector<std::string> ProblemScreen(const ProblemCase& c) {
  std::vector<std::string> screen = EmptyScreen();
  BoxPicture box{7, 13, 10, 71};
  DrawBox(screen, box);
  DrawInBox(screen, box, 9, 41 - static_cast<int>(c.first.size()) / 2, c.first);
  DrawInBox(screen, box, 11, 41 - static_cast<int>(c.second.size()) / 2, c.second);
  screen[23] = Place({{22, "Press  <Esc>  to return to the menu."}});
  return screen;
}

TEST(LoadWorkingList, UnusableListIsNamed) {
  for (const ProblemCase& c : Problems()) {
    SCOPED_TRACE(c.name);
    Scenario s;
    InFileManagement(s);
    s.WriteFile("list.frn", c.bytes);
    typedName = "list";
    ScreenLog log(s);
    s.Type({key::Enter(), key::Char('e'), key::Esc()});
    ASSERT_TRUE(s.Run(Next{LoadWorking}));
    ASSERT_GE(log.screens.size(), 1u);
    std::vector<std::string> expected = ProblemScreen(c);
    for (int row = 0; row < 25; ++row) EXPECT_EQ(log.screens[0][row], expected[row]) << row + 1;
    EXPECT_EQ(log.screens.size(), 4u);  // Enter and e are ignored
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(ShowsFileManagementMenu(s));
    EXPECT_EQ(working.WordCount, 0);
    EXPECT_EQ(s.ReadFile("list.frn"), c.bytes);
    EXPECT_EQ(s.Files(), std::vector<std::string>{"list.frn"});
  }
}

TEST(LoadWorkingList, ProblemScreenColours) {
  for (bool color : {true, false}) {
    Scenario s(color);
    InFileManagement(s);
    s.WriteFile("list.frn", "a");
    typedName = "list";
    ASSERT_TRUE(s.Run(Next{LoadWorking}));
    s.ExpectText(9, 27, "The file list.frn is damaged:", color ? 15 : 0, color ? 1 : 15);
    s.ExpectText(24, 22, "Press  <Esc>  to return to the menu.", color ? 0 : 15, color ? 3 : 0);
    EXPECT_FALSE(s.app.screen.model().cursorVisible());
  }
}

struct OpenCase {
  const char* name;
  std::string typed;
  bool makeDirectory;
};

// A name that cannot be opened: the file screen's second variant, then the
// menu of the branch.
TEST(LoadWorkingList, ANameThatCannotBeOpened) {
  for (const OpenCase& c :
       {OpenCase{"missing", "nothere", false}, OpenCase{"extension typed", "cats.frn", false},
        OpenCase{"a blank", "a b", false}, OpenCase{"a slash", "../cats", false},
        OpenCase{"empty", "", false}, OpenCase{"a directory", "folder", true}}) {
    SCOPED_TRACE(c.name);
    Scenario s;
    InFileManagement(s);
    s.WriteFile("cats.frn", "cat,chat,");
    s.WriteFile("cats.frn.frn", "cat,chat,");
    if (c.makeDirectory) std::filesystem::create_directory(s.dir() / "folder.frn");
    typedName = c.typed;
    s.app.state.navigation.FileQuestionActive = true;
    ScreenLog log(s);
    s.Type({key::Esc()});
    ASSERT_TRUE(s.Run(Next{LoadWorking}));
    ASSERT_EQ(log.screens.size(), 2u);
    EXPECT_EQ(log.screens[0][8],
              Place({{12, "║"}, {18, "I can't open a file with that name or number."}, {68, "║"}}));
    EXPECT_EQ(log.screens[0][12],
              Place({{12, "║"}, {20, "extension  .frn  when you shouldn't have."}, {68, "║"}}));
    EXPECT_TRUE(ShowsFileManagementMenu(s));
  }
}

TEST(LoadTestList, LimitsOfATest) {
  struct Case {
    int records;
    LoadOutcome outcome;
    std::string lastCount;
  };
  for (const Case& c : {Case{0, LoadOutcome::TooFew, ""}, Case{3, LoadOutcome::TooFew, " 3"},
                        Case{4, LoadOutcome::Loaded, " 4"}, Case{200, LoadOutcome::Loaded, " 200"},
                        Case{201, LoadOutcome::TooMany, " 200"}}) {
    SCOPED_TRACE(c.records);
    Scenario s;
    InTestBranch(s);
    s.WriteFile("Verbs.FRN", Records(c.records) + "\r\n");
    typedName = "verbs";
    Shows shows(s);
    s.Type({key::Enter(), key::Esc()});
    EXPECT_FALSE(s.Run(Next{LoadTest}));
    EXPECT_EQ(outcome, c.outcome);
    std::string last = Trim(shows.row10.back());
    EXPECT_EQ(last, Place({{22, "║"}, {35, "loading..."}, {45, c.lastCount}, {58, "║"}}));
    bool ok = c.outcome == LoadOutcome::Loaded;
    EXPECT_EQ(s.app.state.TestList.WordCount, ok ? c.records : 0);
    EXPECT_EQ(s.app.state.test.ToEnglish.Remaining, ok ? c.records : 0);
    EXPECT_EQ(s.app.state.test.ToForeign.Remaining, ok ? c.records : 0);
    EXPECT_EQ(s.terminal.keysLeft(), ok ? 2u : 0u);
  }
}

// Too few and too many pairs for a test: a message box of its own, each in
// the colours of its display.
TEST(LoadTestList, TooFewAndTooManyScreens) {
  struct Colors {
    int fg, bg;
  };
  struct Case {
    const char* name;
    bool color;
    int records;
    BoxPicture box;
    int column;
    std::string message;
    Colors messageColors;
    Colors promptColors;
  };
  const std::vector<Case> cases = {
      {"too few, in colour",
       true,
       3,
       {8, 12, 15, 67},
       20,
       "You must have at least 4 words in your file.",
       {15, 1},
       {0, 1}},
      {"too many, in monochrome",
       false,
       250,
       {8, 12, 13, 67},
       17,
       "You cannot test more than 200 words at a time.",
       {0, 15},
       {15, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s(c.color);
    InTestBranch(s);
    s.WriteFile("list.frn", Records(c.records));
    typedName = "list";
    ASSERT_TRUE(s.Run(Next{LoadTest}));
    std::vector<std::string> screen = EmptyScreen();
    DrawBox(screen, c.box);
    DrawInBox(screen, c.box, 10, c.column, c.message);
    screen[23] = Place({{22, "Press  <Esc>  to return to the menu."}});
    s.ExpectScreen(screen);
    s.ExpectText(10, c.column, c.message, c.messageColors.fg, c.messageColors.bg);
    s.ExpectText(24, 22, "Press  <Esc>  to return to the menu.", c.promptColors.fg,
                 c.promptColors.bg);
  }
}

TEST(LoadTestList, AListItCannotUseIsNamed) {
  for (const ProblemCase& c : Problems()) {
    if (c.bytes.size() > 200 && c.bytes == Records(201)) continue;  // that one is too many
    SCOPED_TRACE(c.name);
    Scenario s;
    InTestBranch(s);
    s.WriteFile("list.frn", c.bytes);
    typedName = "list";
    ScreenLog log(s);
    s.Type({key::Esc()});
    EXPECT_FALSE(s.Run(Next{LoadTest}));
    EXPECT_EQ(outcome, LoadOutcome::Unreadable);
    ASSERT_EQ(log.screens.size(), 1u);
    EXPECT_EQ(log.screens[0], ProblemScreen(c));
    EXPECT_EQ(s.app.state.TestList.WordCount, 0);
    EXPECT_EQ(s.ReadFile("list.frn"), c.bytes);
  }
}

// An 8 GiB sparse file, as `truncate` makes one, gets its screen at once and
// in little memory: the holes are passed over, and what the file holds
// decides as for any file. Records followed by the hole are the list.
TEST(LoadTestList, HugeSparseFileGetsItsScreen) {
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  struct Case {
    const char* name;
    std::string start;
    LoadOutcome outcome;
    int row;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"nothing but a hole", "", LoadOutcome::TooFew, 10,
       "You must have at least 4 words in your file."},
      {"records, then a hole", Records(5), LoadOutcome::Loaded, 10, "loading..."},
      {"a text running into the hole", Records(2) + "lonely", LoadOutcome::Unreadable, 11,
       "a text in it is longer than 65536 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    InTestBranch(s);
    s.WriteFile("huge.frn", c.start);
    std::filesystem::resize_file(s.dir() / "huge.frn", std::uintmax_t{8} << 30);
    typedName = "huge";
    s.Type({key::Esc()});
    EXPECT_FALSE(s.Run(Next{LoadTest}));
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_NE(s.Row(c.row).find(c.message), std::string::npos) << s.Row(c.row);
    EXPECT_EQ(s.app.state.TestList.WordCount, c.outcome == LoadOutcome::Loaded ? 5 : 0);
  }
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kilobytes";
}

// Keys are looked at while a long stretch without records is read, so a key
// abandons the loading of a huge file of zeros (written out, so every byte
// must be read), which has no record after which to look.
TEST(LoadWorkingList, AKeyAbandonsAFileOfZeros) {
  Scenario s;
  InFileManagement(s);
  s.WriteFile("zeros.frn", std::string(32 << 20, '\0'));
  typedName = "zeros";
  s.terminal.TypeAhead(key::Char('x'));
  ASSERT_TRUE(s.Run(Next{LoadWorking}));
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_EQ(working.WordCount, 0);
}

TEST(LoadTestList, AMissingFileLeadsToTheTestMenu) {
  Scenario s;
  InTestBranch(s);
  typedName = "nothere";
  ScreenLog log(s);
  s.Type({key::Esc()});
  ASSERT_TRUE(s.Run(Next{LoadTest}));
  ASSERT_GE(log.screens.size(), 2u);
  EXPECT_EQ(log.screens[0][8],
            Place({{12, "║"}, {18, "I can't open a file with that name or number."}, {68, "║"}}));
  EXPECT_NE(log.screens[1][8], log.screens[0][8]);
}

}  // namespace
}  // namespace vocamira::test
