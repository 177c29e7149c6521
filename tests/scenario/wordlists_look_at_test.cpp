// Looking at a list page by page, from the file-management menu's task.
#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"
#include "shell/menus.h"
#include "wordlists/look_at_list.h"
#include "wordlists_support.h"

namespace vocamira::test {
namespace {

using namespace lists;

const BoxPicture kPageBox{3, 21, 4, 76};
const std::string kMore = Place({{21, "Press <Enter> to see more vocabulary."}});
const std::string kBack = Place({{18, "Press <Enter> to return to the main menu."}});

std::string Dots(const std::string& english) {
  int dots = 34 - static_cast<int>(english.size());
  return english + std::string(dots > 0 ? dots : 0, '.');
}

// A page as the screen shows it: the header, the box and the pairs.
std::vector<std::string> Page(const std::string& fileName,
                              const std::vector<std::pair<std::string, std::string>>& pairs,
                              const std::string& prompt) {
  std::vector<std::string> screen = EmptyScreen();
  screen[1] = Place({{25, "You are looking at " + fileName}});
  DrawBox(screen, kPageBox);
  int row = 4;
  for (const auto& [english, foreign] : pairs)
    DrawInBox(screen, kPageBox, row++, 6, GlyphsToUtf8(Dots(english) + foreign));
  screen[23] = prompt;
  return screen;
}

std::vector<std::pair<std::string, std::string>> Numbered(int from, int to) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int i = from; i <= to; ++i)
    pairs.emplace_back("e" + std::to_string(i), "f" + std::to_string(i));
  return pairs;
}

// Looks at a list of `count` pairs and logs every screen waited on.
struct Look {
  Scenario s;
  ScreenLog log{s};
  explicit Look(int count, const std::vector<KeyCode>& keys = {}) {
    InFileManagement(s);
    s.WriteFile("list.frn", Records(count));
    s.TypeText("list");
    s.Type({key::Enter()});
    for (const KeyCode& k : keys) s.terminal.Type(k);
    s.Run(Next{LookAtList});
  }
  // The screens after the file question (its five keys).
  const std::vector<std::string>& Screen(std::size_t i) const { return log.screens.at(5 + i); }
};

TEST(LookAtList, PagesOfSixteen) {
  struct Case {
    int pairs;
    std::vector<std::vector<std::pair<std::string, std::string>>> pages;
  };
  for (const Case& c : std::vector<Case>{
           {0, {{}}},
           {1, {Numbered(1, 1)}},
           {16, {Numbered(1, 16), {}}},
           {17, {Numbered(1, 16), Numbered(17, 17)}},
           {33, {Numbered(1, 16), Numbered(17, 32), Numbered(33, 33)}},
       }) {
    SCOPED_TRACE(c.pairs);
    Look look(c.pairs, std::vector<KeyCode>(c.pages.size() - 1, key::Enter()));
    ASSERT_EQ(look.log.screens.size(), 5 + c.pages.size());
    for (std::size_t page = 0; page < c.pages.size(); ++page) {
      SCOPED_TRACE(page + 1);
      bool last = page + 1 == c.pages.size();
      EXPECT_EQ(look.Screen(page), Page("list.frn", c.pages[page], last ? kBack : kMore));
    }
  }
}

TEST(LookAtList, EnterOrEscAtTheEndLeadToTheMenu) {
  for (const KeyCode& k : {key::Enter(), key::Esc()}) {
    Look look(3, {key::Char('x'), key::F(1), k});
    EXPECT_TRUE(ShowsFileManagementMenu(look.s));
    EXPECT_EQ(look.log.screens.size(), 5u + 3 + 1);
  }
}

TEST(LookAtList, EscAtAFullPageLeadsToTheMenu) {
  Look look(40, {key::Char(' '), key::Esc()});
  EXPECT_TRUE(ShowsFileManagementMenu(look.s));
  EXPECT_EQ(look.log.screens.size(), 5u + 2 + 1);
}

TEST(LookAtList, ColoursAndCursor) {
  for (bool color : {true, false}) {
    Scenario s(color);
    InFileManagement(s);
    s.WriteFile("list.frn", Records(2));
    s.TypeText("list");
    s.Type({key::Enter()});
    ASSERT_TRUE(s.Run(Next{LookAtList}));
    s.ExpectText(2, 25, "You are looking at list.frn", color ? 0 : 15, color ? 3 : 0);
    s.ExpectText(4, 6, "e1", color ? 15 : 0, color ? 1 : 15);
    s.ExpectText(24, 18, "Press <Enter> to return to the main menu.", color ? 0 : 15,
                 color ? 3 : 0);
    EXPECT_FALSE(s.app.screen.model().cursorVisible());
  }
}

TEST(LookAtList, DotsReachColumn39) {
  Scenario s;
  InFileManagement(s);
  std::string e32(32, 'a'), e34(34, 'b'), e36(36, 'c');
  s.WriteFile("Long.FRN", PairRecord(e32, "x") + PairRecord(e34, "y") + PairRecord(e36, "z") +
                              PairRecord("", "empty") + PairRecord("\x82t\x82", "summer"));
  s.TypeText("LONG");
  s.Type({key::Enter()});
  ASSERT_TRUE(s.Run(Next{LookAtList}));
  EXPECT_EQ(s.Row(2), Place({{25, "You are looking at LONG.frn"}}));
  EXPECT_EQ(s.Row(4), Place({{4, "║"}, {6, e32 + "..x"}, {76, "║"}}));
  EXPECT_EQ(s.Row(5), Place({{4, "║"}, {6, e34 + "y"}, {76, "║"}}));
  EXPECT_EQ(s.Row(6), Place({{4, "║"}, {6, e36 + "z"}, {76, "║"}}));
  EXPECT_EQ(s.Row(7), Place({{4, "║"}, {6, std::string(34, '.') + "empty"}, {76, "║"}}));
  EXPECT_EQ(s.Row(8), Place({{4, "║"}, {6, "été" + std::string(31, '.') + "summer"}, {76, "║"}}));
}

TEST(LookAtList, UnshowableListLeadsBack) {
  Scenario s;
  InFileManagement(s);
  s.WriteFile("big.frn", Records(300));
  ScreenLog log(s);
  s.TypeText("big");
  s.Type({key::Enter(), key::Esc()});
  ASSERT_TRUE(s.Run(Next{LookAtList}));
  EXPECT_TRUE(log.Saw("The file big.frn holds more than 200 pairs."));
  EXPECT_FALSE(log.Saw("You are looking at"));
  EXPECT_TRUE(ShowsFileManagementMenu(s));
}

TEST(LookAtList, FromTheMenuWithTheSampleLists) {
  Scenario s;
  SetLanguage(s.app.state.language, 1);
  s.app.state.navigation.InFileManagement = true;
  std::filesystem::path examples =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples";
  for (const auto& entry : std::filesystem::directory_iterator(examples))
    std::filesystem::copy_file(entry.path(), s.dir() / entry.path().filename());
  s.Type({key::Char('5')});
  s.TypeText("MAISON");
  s.Type({key::Enter()});
  ASSERT_TRUE(s.Run(Next{FileManagementMenu}));
  EXPECT_EQ(s.Row(2), Place({{25, "You are looking at MAISON.frn"}}));
  EXPECT_EQ(s.Row(4), Place({{4, "║"}, {6, Dots("house; home") + "la maison"}, {76, "║"}}));
  EXPECT_EQ(s.Row(7), Place({{4, "║"}, {6, Dots("window") + "la fenêtre"}, {76, "║"}}));
  EXPECT_EQ(s.Row(24), kMore);
}

}  // namespace
}  // namespace vocamira::test
