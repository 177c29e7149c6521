// Adding to a list: the existence check, the label, the appended records and
// the capacity of a list.
#include <string>
#include <vector>

#include "editor/add_to_list.h"
#include "editor_support.h"
#include "shell/menus.h"

namespace vocamira::test {
namespace {

const std::string kTwo = "one,un,two,deux,";

std::string Records(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i)
    bytes += "e" + std::to_string(i) + ",f" + std::to_string(i) + ",";
  return bytes;
}

struct AddToList : ::testing::Test {
  Scenario s;
  void SetUp() override { InFileManagement(s, 1, FileTaskKind::Make); }
  void Add(const std::string& fileName, const std::string& bytes) {
    s.WriteFile(fileName, bytes);
    ChooseList(s, '3', fileName.substr(0, fileName.find('.')));
  }
};

TEST_F(AddToList, TwoPairsGoAfterTheOldRecords) {
  Add("WORDS.frn", kTwo);
  TypePair(s, "three", "trois");
  TypePair(s, "four", "quatre");
  s.Type({key::Esc()});
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_EQ(s.ReadFile("WORDS.frn"), kTwo + "three,trois,four,quatre,");
}

TEST_F(AddToList, TheLabelWhileOpeningAndTheHeader) {
  Add("WORDS.frn", kTwo);
  std::vector<std::string> shown;
  s.terminal.onShow = [&](const ScreenModel& m) { shown.push_back(GlyphsToUtf8(m.RowText(10))); };
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  const std::string label = Place({{30, "║    loading..."}, {49, "║"}}) + "  ";
  EXPECT_NE(std::find(shown.begin(), shown.end(), label + std::string(29, ' ')), shown.end())
      << "no loading label was shown";
  EXPECT_EQ(s.Row(2), Place({{22, "  You are adding to:   WORDS.frn"}}));
  EXPECT_EQ(s.Row(2).find("WORDS.frn"), 44u);
  s.ExpectText(8, 6, "Type English word or expression: ", 11, 1);
}

TEST_F(AddToList, EscAtFirstFieldKeepsTheFile) {
  Add("WORDS.frn", kTwo);
  s.Type({key::Esc()});
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_EQ(s.ReadFile("WORDS.frn"), kTwo);
}

TEST_F(AddToList, MissingFileCreatesNothing) {
  ChooseList(s, '3', "NOTHERE");
  ScreenLog log(s);
  s.Type({key::Esc()});
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  ASSERT_GE(log.screens.size(), 2u);
  const auto& screen = log.screens[log.screens.size() - 2];
  EXPECT_EQ(screen[8],
            Place({{12, "║"}, {18, "I can't open a file with that name or number."}, {68, "║"}}));
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_TRUE(s.Files().empty());
}

TEST_F(AddToList, AnExistingFileOfAnotherCaseIsAddedTo) {
  Add("words.frn", kTwo);
  TypePair(s, "three", "trois");
  s.Type({key::Esc()});
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  EXPECT_EQ(s.Files(), std::vector<std::string>{"words.frn"});
  EXPECT_EQ(s.ReadFile("words.frn"), kTwo + "three,trois,");
}

TEST_F(AddToList, ListOf199TakesOneMore) {
  Add("BIG.frn", Records(199));
  TypePair(s, "last", "dernier");
  TypePair(s, "extra", "encore");
  ScreenLog log(s);
  s.Type({key::Enter(), key::Esc()});
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  ASSERT_GE(log.screens.size(), 3u);
  EXPECT_EQ(log.screens[log.screens.size() - 2][8],
            Place({{12, "║     This word list is full: it holds 200 pairs."}, {68, "║"}}));
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_EQ(s.ReadFile("BIG.frn"), Records(199) + "last,dernier,");
}

TEST_F(AddToList, ListPastCapacityTakesNothing) {
  Add("HUGE.frn", Records(201));
  TypePair(s, "extra", "encore");
  s.Type({key::Esc()});
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_EQ(s.ReadFile("HUGE.frn"), Records(201));
}

TEST_F(AddToList, DamagedListIsNotAddedTo) {
  Add("BROKEN.frn", "one,un,two");
  ScreenLog log(s);
  s.Type({key::Esc()});
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  ASSERT_GE(log.screens.size(), 2u);
  const auto& screen = log.screens[log.screens.size() - 2];
  EXPECT_NE(screen[8].find("The file BROKEN.frn is damaged:"), std::string::npos);
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_EQ(s.ReadFile("BROKEN.frn"), "one,un,two");
}

TEST_F(AddToList, DiskFullKeepsOldRecordsWhole) {
  Add("WORDS.frn", kTwo);
  TypePair(s, "three", "trois");
  TypePair(s, "a long English text", "un long texte");
  ScreenLog log(s);
  s.Type({key::Esc()});
  {
    FileSizeLimit limit(kTwo.size() + 20);
    ASSERT_TRUE(s.Run({FileManagementMenu}));
  }
  ExpectTheFaultKeptTheList(s, log, 31, "Your disk is full.", "WORDS.frn", kTwo + "three,trois,");
}

}  // namespace
}  // namespace vocamira::test
