// The F1 listing: items of 18 columns, four to a line, sorted without regard
// to case, and how a long listing scrolls before its lines are cleaned up.
#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"
#include "wordlists/file_question.h"
#include "wordlists_support.h"

namespace vocamira::test {
namespace {

using namespace lists;

Next List(App& app) {
  ShowDirectory(app.screen, app.files, app.state.language);
  return kEndProgram;
}

std::string Item(const std::string& name, const std::string& extension = ".frn",
                 bool directory = false) {
  std::string item = name;
  item.resize(8, ' ');
  item += extension;
  item.resize(12, ' ');
  return item + (directory ? "<DIR> " : "      ");
}

// Items in code page 437, as a row of the screen shows them.
std::string Line(const std::vector<std::string>& items) {
  std::string line;
  for (const auto& item : items) line += item;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return GlyphsToUtf8(line);
}

std::string Header(const std::string& language) {
  return "  " + language + " vocabulary files in this directory are:";
}

const std::string kPrompt = Place({{28, "Press <Esc> to continue."}});

TEST(ShowDirectory, FourToALineSortedAnyCase) {
  Scenario s;
  InFileManagement(s);
  for (const char* name : {"b.frn", "A.FRN", "c.frn", "d.Frn", "E.frn", "skip.grm", "frn"})
    s.WriteFile(name, "");
  ASSERT_TRUE(s.Run(Next{List}));
  std::vector<std::string> screen = EmptyScreen();
  screen[1] = Header("French");
  screen[3] = Line({Item("A", ".FRN"), Item("b"), Item("c"), Item("d", ".Frn")});
  screen[4] = Line({Item("E")});
  screen[23] = kPrompt;
  s.ExpectScreen(screen);
  s.ExpectText(2, 3, "French vocabulary files in this directory are:", 0, 3);
  s.ExpectText(4, 1, "A       .FRN", 0, 3);
  EXPECT_FALSE(s.app.screen.model().cursorVisible());
}

// Names alike in their first eight letters are told apart by the rest, and
// names alike but for case by the name itself.
TEST(ShowDirectory, SamePrefixSortsByTheRest) {
  Scenario s;
  InFileManagement(s);
  for (const char* name :
       {"abcdefgh.frn", "ABCDEFGH.frn", "abcdefgh.Frn", "ABCDEFGH.FRN", "abcdefgh.frN"})
    s.WriteFile(name, "");
  ASSERT_TRUE(s.Run(Next{List}));
  EXPECT_EQ(s.Row(4), Line({Item("ABCDEFGH", ".FRN"), Item("ABCDEFGH"), Item("abcdefgh", ".Frn"),
                            Item("abcdefgh", ".frN")}));
  EXPECT_EQ(s.Row(5), Line({Item("abcdefgh")}));
}

TEST(ShowDirectory, LongNamesCutFoldersMarked) {
  Scenario s;
  InFileManagement(s, 3);
  s.WriteFile("verylongname.ita", "");
  s.WriteFile("caff\xc3\xa8.ita", "");  // caffè, UTF-8 on disk
  std::filesystem::create_directory(s.dir() / "old.ita");
  std::filesystem::create_directory(s.dir() / "elsewhere");
  ASSERT_TRUE(s.Run(Next{List}));
  EXPECT_EQ(s.Row(2), Header("Italian"));
  EXPECT_EQ(s.Row(4),
            Line({Item("caff\x8a", ".ita"), Item("old", ".ita", true), Item("verylong", ".ita")}));
  EXPECT_EQ(s.Row(5), "");
}

TEST(ShowDirectory, OnlyEscLeaves) {
  Scenario s;
  InFileManagement(s);
  s.WriteFile("a.frn", "");
  s.Type({key::Enter(), key::F(1), key::Char('x'), key::Esc()});
  EXPECT_FALSE(s.Run(Next{List}));
  EXPECT_EQ(s.terminal.keysLeft(), 0u);
}

// A full last line is followed by an empty line, which shows once the
// listing scrolls: 80 files scroll the screen by two rows, 79 by one.
TEST(ShowDirectory, LongListingScrolls) {
  struct Case {
    int files;
    int firstItemRowShown;  // the row of items that stands on screen row 4
  };
  for (Case c : {Case{79, 2}, Case{80, 3}, Case{120, 13}}) {
    SCOPED_TRACE(c.files);
    Scenario s;
    InFileManagement(s);
    std::vector<std::string> names;
    for (int i = 1; i <= c.files; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "w%03d", i);
      names.push_back(name);
      s.WriteFile(std::string(name) + ".frn", "");
    }
    ASSERT_TRUE(s.Run(Next{List}));
    int itemRows = (c.files + 3) / 4;
    bool fullLast = c.files % 4 == 0;
    auto itemLine = [&](int itemRow) {
      std::vector<std::string> items;
      for (int i = (itemRow - 1) * 4; i < std::min(c.files, itemRow * 4); ++i)
        items.push_back(Item(names[i]));
      return Line(items);
    };
    std::vector<std::string> screen = EmptyScreen();
    screen[1] = Header("French");
    int row = 4;
    for (int itemRow = c.firstItemRowShown; itemRow <= itemRows; ++itemRow, ++row)
      screen[row - 1] = itemLine(itemRow);
    // Then the empty line after a full line, and the cleared free-space line.
    EXPECT_EQ(row + (fullLast ? 1 : 0), 23);
    screen[23] = kPrompt;
    // Row 1 is never cleared: what scrolled up there stays, at 80 files the
    // directory's path.
    if (c.files == 80) screen[0] = s.dir().string();
    if (c.files > 80) screen[0] = itemLine(c.firstItemRowShown - 3);
    s.ExpectScreen(screen);
  }
}

// A listing of hundreds of lines: the screen holds its last lines, the one
// that scrolled up to row 1 included, as if every line had been printed.
TEST(ShowDirectory, LongListingPrintedInFull) {
  for (int files : {1001, 1004}) {
    SCOPED_TRACE(files);
    Scenario s;
    InFileManagement(s);
    std::vector<std::string> items;
    for (int i = 1; i <= files; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "v%04d", i);
      items.push_back(Item(name));
      s.WriteFile(std::string(name) + ".frn", "");
    }
    ASSERT_TRUE(s.Run(Next{List}));
    auto itemLine = [&](int itemRow) {
      auto first = items.begin() + static_cast<std::ptrdiff_t>(itemRow - 1) * 4;
      return Line(std::vector<std::string>(first, std::min(first + 4, items.end())));
    };
    int itemRows = (files + 3) / 4;
    int rowsShown = files % 4 == 0 ? 18 : 19;  // a full last line leaves an empty one
    std::vector<std::string> screen = EmptyScreen();
    screen[0] = itemLine(itemRows - rowsShown - 2);
    screen[1] = Header("French");
    for (int i = 0; i < rowsShown; ++i) screen[3 + i] = itemLine(itemRows - rowsShown + 1 + i);
    screen[23] = kPrompt;
    s.ExpectScreen(screen);
  }
}

TEST(ShowDirectory, NoListIsFileNotFound) {
  Scenario s;
  InFileManagement(s);
  s.WriteFile("other.grm", "");
  std::filesystem::create_directory(s.dir() / "frn");
  s.app.state.navigation.FileQuestionActive = true;
  ScreenLog log(s);
  s.Type({key::Esc()});
  ASSERT_TRUE(s.Run(Next{List}));
  ASSERT_EQ(log.screens.size(), 2u);
  EXPECT_EQ(log.screens[0][7],
            Place({{12, "║"}, {21, "There are no French vocabulary files"}, {68, "║"}}));
  EXPECT_TRUE(ShowsFileManagementMenu(s));
}

}  // namespace
}  // namespace vocamira::test
