// Names with blanks, commas and signs: listed by F1, and made, added to,
// edited, looked at and tested under the name as typed, in any case.
#include <string>
#include <vector>

#include "harness.h"
#include "shell/menus.h"
#include "wordlists/file_question.h"
#include "wordlists_support.h"

namespace vocamira::test {
namespace {

using namespace lists;

const char* const kNames[] = {"my list", "a,b", "x+y=z", "p;q", "[r]", " , ", "\x82t\x82 ok"};

std::string Upper(std::string name) {
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

bool Shows(const Scenario& s, int row, const std::string& utf8) {
  return s.Row(row).find(utf8) != std::string::npos;
}

TEST(UsableNames, ListedMadeAddedToEditedAndLookedAt) {
  for (const char* typed : kNames) {
    std::string name = typed;
    std::string shown = Cp437ToUtf8(name);
    SCOPED_TRACE(shown);
    Scenario s;
    InFileManagement(s);
    std::string disk = shown + ".frn";

    s.TypeText("1" + name + "\r\r" + "cat\rchat\r\r\x1b");
    ASSERT_TRUE(s.Run({FileManagementMenu}));
    EXPECT_EQ(s.Files(), std::vector<std::string>{disk});
    EXPECT_EQ(s.ReadFile(disk), "cat,chat,");

    s.TypeText("3" + Upper(name) + "\r" + "dog\rchien\r\r\x1b");
    ASSERT_TRUE(s.Run({FileManagementMenu}));
    EXPECT_EQ(s.ReadFile(disk), "cat,chat,dog,chien,");

    s.TypeText("2" + name + "\r" + "DK\r");
    ASSERT_TRUE(s.Run({FileManagementMenu}));
    EXPECT_EQ(s.ReadFile(disk), "dog,chien,");

    ScreenLog log(s);
    s.TypeText("5");
    s.Type({key::F(1), key::Esc()});
    s.TypeText(name + "\r");
    ASSERT_TRUE(s.Run({FileManagementMenu}));
    std::string item = shown + std::string(8 - name.size(), ' ') + ".frn";
    EXPECT_TRUE(log.AnyShows(4, item)) << "the listing shows \"" << item << "\"";
    EXPECT_TRUE(Shows(s, 2, "You are looking at " + disk));
    EXPECT_EQ(s.Files(), std::vector<std::string>{disk});
  }
}

Next ChooseThenEnd(App& app) {
  EXPECT_EQ(ChooseTestFile(FileQuestionContextOf(app), app.state.TestList, app.state.test),
            ChooserResult::ListChosen);
  return kEndProgram;
}

TEST(UsableNames, TheTestsChooserLoadsThem) {
  for (const char* typed : kNames) {
    std::string name = typed;
    SCOPED_TRACE(name);
    Scenario s;
    InTestBranch(s);
    s.WriteFile(Cp437ToUtf8(name) + ".frn", Records(4));
    s.TypeText(name + "\r");
    s.Run({ChooseThenEnd});
    EXPECT_EQ(s.app.state.TestList.WordCount, 4);
  }
}

}  // namespace
}  // namespace vocamira::test
