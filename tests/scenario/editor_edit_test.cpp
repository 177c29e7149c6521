// Editing a list: the review keys, the replacement pair and the rewritten file.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/edit_list.h"
#include "editor_support.h"
#include "listformat/vocabulary_file.h"
#include "shell/menus.h"

namespace vocamira::test {
namespace {

const std::string kThree = "one,un,two,deux,three,trois,";
const std::string kFive = "one,un,two,deux,three,trois,four,quatre,five,cinq,";

// Starts the edit task of the list from the file-management menu.
void Edit(Scenario& s, const std::string& fileName, const std::string& bytes) {
  s.WriteFile(fileName, bytes);
  ChooseList(s, '2', fileName.substr(0, fileName.find('.')));
}

void Review(Scenario& s, std::string_view keys) {
  for (char c : keys) s.Type({key::Char(c)});
}

// The result message, then Enter back to the menu.
void RunToTheMenu(Scenario& s) {
  s.Type({key::Esc(), key::Char('x'), key::Enter()});
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  EXPECT_TRUE(ShowsFileManagementMenu(s));
}

struct EditList : ::testing::Test {
  Scenario s;
  void SetUp() override { InFileManagement(s, 1, FileTaskKind::Make); }
  void Edit(const std::string& fileName, const std::string& bytes) {
    test::Edit(s, fileName, bytes);
  }
  void Review(std::string_view keys) { test::Review(s, keys); }
  void RunToTheMenu() { test::RunToTheMenu(s); }
};

TEST_F(EditList, ThePairUnderReview) {
  Edit("WORDS.frn", kThree);
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  std::vector<std::string> rows(25, "");
  std::string inside = "║" + std::string(63, ' ') + "║";
  rows[1] = Place({{24, "  You are editing:   WORDS.frn"}});
  rows[5] = Place({{8, "╔" + Repeat("═", 63) + "╗"}});
  for (int r = 7; r <= 15; ++r) rows[r - 1] = Place({{8, inside}});
  rows[7] = Place({{8, inside}, {15, "English:   one"}});
  rows[11] = Place({{8, inside}, {15, "French:    un"}});
  rows[15] = Place({{8, "╚" + Repeat("═", 63) + "╝"}});
  rows[23] =
      Place({{2, "<K> = keep   <D> = delete   <C> = change   <F> = finished   <Esc> = main menu"}});
  s.ExpectScreen(rows);
  s.ExpectText(8, 15, "English:   ", 11, 1);
  s.ExpectText(8, 26, "one", 15, 1);
  s.ExpectText(12, 15, "French:    ", 11, 1);
  s.ExpectText(12, 26, "un", 15, 1);
  s.ExpectColors(24, 2, 77, 0, 3);
  EXPECT_FALSE(s.app.screen.model().cursorVisible());
}

TEST_F(EditList, ItalianTextOneColumnFurtherRight) {
  SetLanguage(s.app.state.language, 3);
  Edit("PAROLE.ita", "one,uno,");
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  s.ExpectText(12, 15, "Italian:    ", 11, 1);
  s.ExpectText(12, 27, "uno", 15, 1);
}

// Each way through the review writes the kept pairs, the replacements in
// their places, and from F on the pairs not yet reviewed.
TEST(EditListSequences, EachWayWritesItsList) {
  struct Sequence {
    const char* name;
    const char* fileName;
    std::string bytes;
    std::string_view before;  // review keys; the last one C when a replacement follows
    std::optional<WordPair> replacement;
    std::string_view after;
    std::string written;
  };
  const std::vector<Sequence> sequences = {
      {"keep, delete, keep writes pairs one and three",
       "WORDS.frn",
       kThree,
       "KdK",
       {},
       "",
       "one,un,three,trois,"},
      {"a changed pair takes the place of the reviewed one", "WORDS.frn", kThree, "kc",
       WordPair{"TWO", "DEUX"}, "K", "one,un,TWO,DEUX,three,trois,"},
      {"without the first keep only the replacement and pair three stay", "WORDS.frn", kThree, "DC",
       WordPair{"TWO", "DEUX"}, "k", "TWO,DEUX,three,trois,"},
      {"finished keeps the pair on the screen and all after it",
       "WORDS.frn",
       kFive,
       "Kf",
       {},
       "",
       kFive},
      {"finished at the first pair rewrites the list as records",
       "LINES.frn",
       "one,un\r\ntwo ,  deux\r\n",
       "F",
       {},
       "",
       "one,un,two,deux,"},
      {"deleting every pair leaves an empty file", "WORDS.frn", kThree, "DDD", {}, "", ""},
  };
  for (const Sequence& c : sequences) {
    SCOPED_TRACE(c.name);
    Scenario s;
    InFileManagement(s, 1, FileTaskKind::Make);
    Edit(s, c.fileName, c.bytes);
    Review(s, c.before);
    if (c.replacement) TypePair(s, c.replacement->english, c.replacement->foreign);
    Review(s, c.after);
    RunToTheMenu(s);
    EXPECT_TRUE(s.Exists(c.fileName));
    EXPECT_EQ(s.ReadFile(c.fileName), c.written);
  }
}

TEST_F(EditList, ResultScreenNamesFileAndWayBack) {
  Edit("WORDS.frn", kThree);
  Review("KdK");
  ScreenLog log(s);
  RunToTheMenu();
  const auto& result = log.screens.at(log.screens.size() - 4);
  EXPECT_EQ(
      result[9],
      Place({{8, "║"}, {15, "An edited file called WORDS.frn is being created."}, {68, "║"}}));
  EXPECT_EQ(result[12],
            Place({{8, "║"}, {20, "Press <Enter> to return to the main menu."}, {68, "║"}}));
}

// A text that only the quoting rule can read (a comma, a line end in it) is
// written back between quotes, so the list loads again with the same pairs.
TEST(EditListQuoted, KeepingEveryPairKeepsTheFile) {
  const std::string list = "\"salt, fine\",sel fin,dog,chien,\"one\r\ntwo\",\"un, deux\",";
  for (std::string_view keys : {"F", "KKK", "KF"}) {
    SCOPED_TRACE(keys);
    Scenario s;
    InFileManagement(s, 1, FileTaskKind::Make);
    s.WriteFile("SALT.frn", list);
    ChooseList(s, '2', "salt");
    for (char c : keys) s.Type({key::Char(c)});
    s.Type({key::Enter()});
    ASSERT_TRUE(s.Run({FileManagementMenu}));
    EXPECT_TRUE(ShowsFileManagementMenu(s));
    EXPECT_EQ(s.ReadFile("SALT.frn"), list);
    StringSource reread(s.ReadFile("SALT.frn"));
    WordList pairs;
    ASSERT_EQ(ReadWordList(reread, pairs, nullptr), ListReadResult::Complete);
    ASSERT_EQ(pairs.WordCount, 3);
    EXPECT_EQ(pairs[0].english, "salt, fine");
    EXPECT_EQ(pairs[2].foreign, "un, deux");
  }
}

TEST_F(EditList, AnEmptyListGoesStraightToTheResult) {
  Edit("EMPTY.frn", "");
  ScreenLog log(s);
  RunToTheMenu();
  ASSERT_GE(log.screens.size(), 4u);
  EXPECT_NE(
      log.Row(log.screens.size() - 3, 10).find("An edited file called EMPTY.frn is being created."),
      std::string::npos);
  EXPECT_EQ(s.ReadFile("EMPTY.frn"), "");
}

TEST_F(EditList, OnlyEnterLeavesTheResult) {
  Edit("WORDS.frn", kThree);
  Review("F");
  s.Type({key::Esc(), key::Char('k'), key::F(1)});
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  EXPECT_NE(s.Row(13).find("Press <Enter> to return to the main menu."), std::string::npos);
}

// Every way out before the result leaves the file as it was; the list is in
// a form the rewrite would change, so any writing would show.
const std::string kUntouched = "one , un\r\ntwo,deux\r\nthree,trois\r\nfour,quatre\r\n";

TEST_F(EditList, EscAfterChangesKeepsTheFile) {
  Edit("WORDS.frn", kUntouched);
  Review("KdC");
  TypePair(s, "TWO", "DEUX");
  s.Type({key::Esc()});
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_EQ(s.ReadFile("WORDS.frn"), kUntouched);
  EXPECT_EQ(s.Files(), std::vector<std::string>{"WORDS.frn"});
}

TEST(EditListWaysOut, ReplacementLeftKeepsTheFile) {
  struct WayOut {
    const char* name;
    std::function<void(Scenario&)> keys;
  };
  const std::vector<WayOut> ways = {
      {"Esc in the English field", [](Scenario& s) { s.Type({key::Esc()}); }},
      {"Esc at the too-long message",
       [](Scenario& s) {
         s.TypeText(std::string(33, 'x'));
         s.Type({key::Esc()});
       }},
      {"Esc at the confirmation",
       [](Scenario& s) {
         s.TypeText("a");
         s.Type({key::Enter()});
         s.TypeText("b");
         s.Type({key::Enter(), key::Esc()});
       }},
  };
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    Scenario s;
    InFileManagement(s, 1, FileTaskKind::Make);
    s.WriteFile("WORDS.frn", kUntouched);
    ChooseList(s, '2', "WORDS");
    s.Type({key::Char('K'), key::Char('C')});
    way.keys(s);
    ASSERT_TRUE(s.Run({FileManagementMenu}));
    EXPECT_TRUE(ShowsFileManagementMenu(s));
    EXPECT_EQ(s.ReadFile("WORDS.frn"), kUntouched);
  }
}

TEST_F(EditList, ReplacementScreenAndItsKeys) {
  Edit("WORDS.frn", kThree);
  Review("C");
  ScreenLog log(s);
  s.TypeText("TWO");
  s.Type({key::Enter()});
  s.TypeText("DE");
  s.Type({key::Esc()});  // foreign Esc: the full entry screen, same pair
  s.TypeText(std::string(33, 'x'));
  s.Type({key::Enter()});  // too long, then Enter: the replacement screen again
  s.TypeText("ONE");
  s.Type({key::Enter()});
  s.TypeText("UN");
  s.Type({key::Enter(), key::Char('n')});  // refused: the full entry screen again
  TypePair(s, "Un", "Une");
  Review("DK");
  RunToTheMenu();

  // The English field of the replacement screen, without a header.
  const std::string bottomLine = Place({{20, "Type in the replacement word or phrase."}});
  const std::size_t first = log.First(1, 24, bottomLine);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(log.Row(first, 2), "");
  EXPECT_EQ(log.Row(first, 8),
            Place({{3, "║"}, {6, "Type English word or expression:"}, {75, "║"}}));
  // After Esc in the foreign field: the header of the edit task and the Esc hint.
  const std::size_t afterEsc = first + 3 + 1 + 2 + 1;
  EXPECT_EQ(log.Row(afterEsc, 2), Place({{24, "  You are editing:   WORDS.frn"}}));
  EXPECT_EQ(log.Row(afterEsc, 24), Place({{19, "  <Esc> = save file and go to main menu"}}));
  // After the too-long message: the replacement screen once more.
  const std::size_t afterTooLong = afterEsc + 33 + 1;
  EXPECT_NE(log.Row(afterTooLong - 1, 9).find("Your expression cannot be more than 32"),
            std::string::npos);
  EXPECT_EQ(log.Row(afterTooLong, 2), "");
  EXPECT_EQ(log.Row(afterTooLong, 24), bottomLine);
  // After N: the entry screen with the header.
  const std::size_t afterN = afterTooLong + 3 + 1 + 2 + 1 + 1;
  EXPECT_NE(log.Row(afterN - 1, 14).find("O.K. to save?"), std::string::npos);
  EXPECT_EQ(log.Row(afterN, 2), Place({{24, "  You are editing:   WORDS.frn"}}));

  EXPECT_EQ(s.ReadFile("WORDS.frn"), "Un,Une,three,trois,");
}

TEST_F(EditList, DiskFullKeepsTheOldListWhole) {
  Edit("WORDS.frn", kFive);
  // Pair one replaced by a longer one: the new list is larger than the old.
  Review("C");
  TypePair(s, "a much longer first English text", "un texte beaucoup plus long");
  Review("KKKK");
  s.Type({key::Esc()});
  ScreenLog log(s);
  {
    FileSizeLimit limit(kFive.size() + 5);
    ASSERT_TRUE(s.Run({FileManagementMenu}));
  }
  ExpectTheFaultKeptTheList(s, log, 31, "Your disk is full.", "WORDS.frn", kFive);
  EXPECT_EQ(s.Files(), std::vector<std::string>{"WORDS.frn"}) << "a half-written copy was left";
}

// The disk faults that writing an edited list meets, for real where the
// system can make them: each shows its screen, leads to the file-management
// menu and leaves the old list byte for byte as it was.
TEST(EditListFaults, ARealFullDiskKeepsTheOldList) {
  Scenario s;
  TmpfsOver disk(s.dir(), "64k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
  InFileManagement(s, 1, FileTaskKind::Make);
  s.WriteFile("WORDS.frn", kFive);
  disk.Fill("FILLER");
  ChooseList(s, '2', "WORDS");
  s.Type({key::Char('F'), key::Esc()});
  ScreenLog log(s);
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  ExpectTheFaultKeptTheList(s, log, 31, "Your disk is full.", "WORDS.frn", kFive);
  EXPECT_EQ(s.Files(), (std::vector<std::string>{"FILLER", "WORDS.frn"}));
}

TEST(EditListFaults, AReadOnlyDiskKeepsTheOldList) {
  Scenario s;
  TmpfsOver disk(s.dir(), "1m");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
  InFileManagement(s, 1, FileTaskKind::Make);
  s.WriteFile("WORDS.frn", kFive);
  ASSERT_TRUE(disk.MakeReadOnly());
  ChooseList(s, '2', "WORDS");
  s.Type({key::Char('D'), key::Char('F'), key::Esc()});
  ScreenLog log(s);
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  ExpectTheFaultKeptTheList(s, log, 27, "Your disk is write protected.", "WORDS.frn", kFive);
  EXPECT_EQ(s.Files(), std::vector<std::string>{"WORDS.frn"});
}

// A drive that is not ready cannot be made for real; the file system's own
// switch makes the writing its next operation fail so.
TEST(EditListFaults, ADriveNotReadyKeepsTheOldList) {
  Scenario s;
  InFileManagement(s, 1, FileTaskKind::Make);
  s.WriteFile("WORDS.frn", kThree);
  ChooseList(s, '2', "WORDS");
  s.Type({key::Char('K'), key::Char('D'), key::Char('F'), key::Esc()});
  ScreenLog log(s);
  auto logWait = s.terminal.onWait;
  s.terminal.onWait = [&](const ScreenModel& model) {
    logWait(model);
    if (model.RowText(8).find("English:   three") != std::string::npos)
      s.app.files.SimulateNotReady();
  };
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  ExpectTheFaultKeptTheList(s, log, 27, "The disk drive door is open", "WORDS.frn", kThree);
}

}  // namespace
}  // namespace vocamira::test
