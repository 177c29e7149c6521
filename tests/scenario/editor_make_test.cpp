// Making a new list: the entry screen, the confirmation and the bytes on disk.
#include <string>
#include <vector>

#include "editor_support.h"
#include "shell/menus.h"

namespace vocamira::test {
namespace {

TEST(MakeList, EntryScreenWhileTheForeignHalfIsTyped) {
  Scenario s;
  Step typing = StartMaking(s, 1, "ANIMALS.frn");
  s.TypeText("house");
  s.Type({key::Enter()});
  ASSERT_TRUE(s.Run(typing));

  std::string inside = "║" + std::string(71, ' ') + "║";
  std::vector<std::string> rows(25, "");
  rows[1] = Place({{26, "You are creating   ANIMALS.frn"}});
  rows[3] = Place({{3, "╔" + Repeat("═", 71) + "╗"}});
  for (int r = 5; r <= 18; ++r) rows[r - 1] = Place({{3, inside}});
  rows[7] = Place({{3, inside}, {6, "Type English word or expression: "}, {40, "house"}});
  rows[8] = Place({{3, inside}, {40, Repeat("─", 33)}});
  rows[13] = Place({{3, inside}, {6, "Type French word or expression: "}});
  rows[14] = Place({{3, inside}, {40, Repeat("─", 33)}});
  rows[18] = Place({{3, "╚" + Repeat("═", 71) + "╝"}});
  rows[22] = Place({{14, " <F1>=ç   <F2>=â   <F3>=à   <F4>=á   <F5>=é   <F6>=ê"}});
  rows[23] = Place({{10, " <F7>=è   <F8>=ï   <F9>=î   <F10>=ô   <Alt-F1>=ù   <Alt-F2>=û"}});
  s.ExpectScreen(rows);

  s.ExpectText(2, 26, "You are creating   ANIMALS.frn", 0, 3);
  s.ExpectText(8, 6, "Type English word or expression: ", 11, 1);
  s.ExpectText(8, 40, "house", 15, 1);
  s.ExpectText(9, 40, Repeat("─", 33), 15, 1);
  s.ExpectText(14, 6, "Type French word or expression: ", 11, 1);
  s.ExpectColors(23, 1, 78, 0, 3);
  EXPECT_EQ(s.app.screen.model().row(), 14);
  EXPECT_EQ(s.app.screen.model().column(), 40);
  EXPECT_TRUE(s.app.screen.model().cursorVisible());
}

TEST(MakeList, EnglishFieldHintAndLegend) {
  Scenario s;
  Step typing = StartMaking(s, 2, "TIERE.grm");
  ASSERT_TRUE(s.Run(typing));
  EXPECT_EQ(s.Row(24), Place({{19, "  <Esc> = save file and go to main menu"}}));
  s.ExpectColors(24, 19, 41, 0, 3);
  EXPECT_EQ(s.Row(2), Place({{26, "You are creating   TIERE.grm"}}));

  s.TypeText("cat");
  s.Type({key::Enter()});
  ASSERT_TRUE(s.Run(typing));
  EXPECT_EQ(s.Row(23), "");
  EXPECT_EQ(s.Row(24), Place({{15, "        <F1>=ä   <F2>=ö   <F3>=ü   <F4>=ß"}}));
  EXPECT_EQ(s.Row(14), Place({{3, "║"}, {6, "Type German word or expression:"}, {75, "║"}}));
}

TEST(MakeList, TenPairsGiveTheExactBytes) {
  Scenario s;
  Step typing = StartMaking(s, 1, "MIXED.frn");
  TypePair(s, "house", "maison");
  TypePair(s, " cat ", "chat");     // blanks are stored as typed
  TypePair(s, "\"big\"", "grand");  // the leading quote is refused, the later one taken
  s.TypeText("boy");
  s.Type({key::F(1), key::Enter()});  // no accents in the English field
  s.TypeText("gar");
  s.Type({key::F(1)});
  s.TypeText("on");
  s.Type({key::Enter(), key::Enter()});
  TypePair(s, "I'm", "je suis");
  TypePair(s, "to eat", "manger");
  s.TypeText("where");
  s.Type({key::Enter(), key::Char('o'), key::AltF(1), key::Enter(), key::Enter()});
  s.TypeText("brother");
  s.Type({key::Enter(), key::Char('f'), key::Char('r'), key::F(7)});
  s.TypeText("re");
  s.Type({key::Enter(), key::Enter()});
  TypePair(s, "a,b", "c,d");  // commas refused in both fields
  s.TypeText("island");
  s.Type({key::Enter(), key::F(9)});
  s.TypeText("le");
  s.Type({key::Enter(), key::Enter()});
  s.Type({key::Esc()});
  ASSERT_TRUE(s.Run(typing));

  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_EQ(s.ReadFile("MIXED.frn"),
            "house,maison, cat ,chat,big\",grand,boy,gar\x87on,I'm,je suis,to eat,manger,"
            "where,o\x97,brother,fr\x8Are,ab,cd,island,\x8Cle,");
  EXPECT_EQ(s.Files(), std::vector<std::string>{"MIXED.frn"});
}

TEST(MakeList, EscAtTheFirstFieldLeavesAnEmptyFile) {
  Scenario s;
  Step typing = StartMaking(s, 3, "VUOTO.ita");
  s.Type({key::Esc()});
  ASSERT_TRUE(s.Run(typing));
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_TRUE(s.Exists("VUOTO.ita"));
  EXPECT_EQ(s.ReadFile("VUOTO.ita"), "");
}

TEST(MakeList, EachPairIsOnDiskBeforeTheNext) {
  Scenario s;
  Step typing = StartMaking(s, 4, "CASA.spn");
  std::vector<std::string> seen;
  s.terminal.onWait = [&](const ScreenModel&) { seen.push_back(s.ReadFile("CASA.spn")); };
  TypePair(s, "house", "casa");
  TypePair(s, "dog", "perro");
  ASSERT_TRUE(s.Run(typing));
  // Waits: 5 keys of "house", Enter, 4 of "casa", Enter, the confirmation,
  // then the first key of the next pair.
  ASSERT_GT(seen.size(), 12u);
  EXPECT_EQ(seen[11], "");
  EXPECT_EQ(seen[12], "house,casa,");
  EXPECT_EQ(seen.back(), "house,casa,dog,perro,");
}

TEST(MakeList, EscInForeignDropsTheEnglish) {
  Scenario s;
  Step typing = StartMaking(s, 1, "A.frn");
  s.TypeText("house");
  s.Type({key::Enter()});
  s.TypeText("mai");
  s.Type({key::Esc()});
  ASSERT_TRUE(s.Run(typing));
  EXPECT_EQ(s.Row(8), Place({{3, "║"}, {6, "Type English word or expression:"}, {75, "║"}}));
  EXPECT_EQ(s.Row(14), Place({{3, "║"}, {75, "║"}}));
  EXPECT_EQ(s.Row(23), "");
  EXPECT_NE(s.Row(24).find("<Esc> = save file and go to main menu"), std::string::npos);
  EXPECT_EQ(s.app.screen.model().column(), 40);
  EXPECT_EQ(s.ReadFile("A.frn"), "");
}

TEST(MakeList, ConfirmationKeys) {
  Scenario s;
  Step typing = StartMaking(s, 1, "KEYS.frn");
  auto typeHalves = [&](const char* e, const char* f) {
    s.TypeText(e);
    s.Type({key::Enter()});
    s.TypeText(f);
    s.Type({key::Enter()});
  };
  typeHalves("one", "un");
  s.Type({key::Char('Y'), key::F(1), key::Char('n')});  // Y and F1 ignored, n refuses
  typeHalves("two", "deux");
  s.Type({key::Char('N')});
  typeHalves("three", "trois");
  s.Type({key::Enter()});
  typeHalves("four", "quatre");
  s.Type({key::Esc()});
  ASSERT_TRUE(s.Run(typing));
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_EQ(s.ReadFile("KEYS.frn"), "three,trois,");
}

TEST(MakeList, TooLongTextsDropThePair) {
  Scenario s;
  Step typing = StartMaking(s, 1, "LONG.frn");
  ScreenLog log(s);
  s.TypeText(std::string(33, 'e'));
  s.Type({key::Char('x'), key::Enter()});  // x is ignored; Enter: the entry screen again
  s.TypeText("a");
  s.Type({key::Enter()});
  s.TypeText(std::string(33, 'f'));
  s.Type({key::Esc()});  // at the message: the file-management menu
  ASSERT_TRUE(s.Run(typing));

  const std::size_t message = 33 + 1;  // the wait after the 33rd character
  EXPECT_EQ(log.Row(message, 9),
            Place({{12, "║  Your expression cannot be more than 32 characters."}, {68, "║"}}));
  EXPECT_EQ(log.Row(message, 24), "                           Press <Enter> to continue.");
  EXPECT_EQ(log.Row(message + 1, 9), log.Row(message, 9)) << "x must be ignored there";
  const std::size_t entryAgain = message + 2;
  EXPECT_EQ(log.Row(entryAgain, 2), Place({{26, "You are creating   LONG.frn"}}));
  EXPECT_EQ(log.Row(entryAgain, 8),
            Place({{3, "║"}, {6, "Type English word or expression:"}, {75, "║"}}));
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_EQ(s.ReadFile("LONG.frn"), "");
}

TEST(MakeList, TheListHoldsAtMost200Pairs) {
  Scenario s;
  Step typing = StartMaking(s, 2, "VOLL.grm");
  std::string expected;
  for (int i = 1; i <= 200; ++i) {
    std::string e = "e" + std::to_string(i), f = "f" + std::to_string(i);
    TypePair(s, e, f);
    expected += e + "," + f + ",";
  }
  ScreenLog log(s);
  TypePair(s, "extra", "mehr");
  s.Type({key::Enter(), key::Char('k'), key::Esc()});  // only Esc leaves the message
  ASSERT_TRUE(s.Run(typing));

  const auto& full = log.screens.at(log.screens.size() - 4);
  EXPECT_EQ(full[8], Place({{12, "║     This word list is full: it holds 200 pairs."}, {68, "║"}}));
  EXPECT_EQ(full[10], Place({{12, "║        The pair you typed has not been saved."}, {68, "║"}}));
  EXPECT_EQ(full[14], Place({{12, "║               Press <Esc> to continue."}, {68, "║"}}));
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_EQ(s.ReadFile("VOLL.grm"), expected);
}

TEST(MakeList, DiskFullKeepsEarlierPairsWhole) {
  Scenario s;
  Step typing = StartMaking(s, 1, "FULL.frn");
  TypePair(s, "house", "maison");
  TypePair(s, "horse", "cheval");
  s.Type({key::Esc()});
  {
    FileSizeLimit limit(20);
    ASSERT_TRUE(s.Run(typing));
  }
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_EQ(s.ReadFile("FULL.frn"), "house,maison,");
}

TEST(MakeList, ADiskFullWhileSavingShowsItsMessage) {
  Scenario s;
  Step typing = StartMaking(s, 1, "FULL.frn");
  TypePair(s, "a long English text", "un long texte");
  {
    FileSizeLimit limit(10);
    ASSERT_TRUE(s.Run(typing));
  }
  EXPECT_EQ(s.Row(9), Place({{12, "║"}, {31, "Your disk is full."}, {68, "║"}}));
  EXPECT_EQ(s.ReadFile("FULL.frn"), "");
}

TEST(MakeList, FromTheMenuThroughTheNameQuestion) {
  Scenario s;
  InFileManagement(s, 1, FileTaskKind::Make);
  ChooseList(s, '1', "ANIMALS");
  s.Type({key::Enter()});  // "Is that O.K.?"
  ScreenLog log(s);
  TypePair(s, "house", "maison");
  s.Type({key::Esc()});
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  EXPECT_NE(log.First(1, 2, Place({{26, "You are creating   ANIMALS.frn"}})), 0u);
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_EQ(s.Files(), std::vector<std::string>{"ANIMALS.frn"});
  EXPECT_EQ(s.ReadFile("ANIMALS.frn"), "house,maison,");
}

TEST(MakeList, ErasingSameNameStartsItEmpty) {
  Scenario s;
  InFileManagement(s, 1, FileTaskKind::Make);
  s.WriteFile("ANIMALS.frn", "old,vieux,");
  ChooseList(s, '1', "animals");
  s.Type({key::Enter(), key::Char('e')});  // the name clash: erase
  TypePair(s, "cat", "chat");
  s.Type({key::Esc()});
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  EXPECT_EQ(s.Files(), std::vector<std::string>{"ANIMALS.frn"});
  EXPECT_EQ(s.ReadFile("ANIMALS.frn"), "cat,chat,");
}

// The count of a full list must not follow the user into the next list.
TEST(MakeList, ANewListAfterAFullOneTakesPairs) {
  Scenario s;
  InFileManagement(s, 1, FileTaskKind::Make);
  std::string full;
  for (int i = 1; i <= 200; ++i) full += "e" + std::to_string(i) + ",f,";
  s.WriteFile("FULL.frn", full);
  ChooseList(s, '3', "FULL");
  TypePair(s, "extra", "encore");
  s.Type({key::Esc()});  // the full-list message
  ChooseList(s, '1', "NEXT");
  s.Type({key::Enter()});
  TypePair(s, "house", "maison");
  s.Type({key::Esc()});
  ASSERT_TRUE(s.Run({FileManagementMenu}));
  EXPECT_EQ(s.ReadFile("FULL.frn"), full);
  EXPECT_EQ(s.ReadFile("NEXT.frn"), "house,maison,");
}

}  // namespace
}  // namespace vocamira::test
