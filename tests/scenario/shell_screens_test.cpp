// The shell's screens as data: keys from start-up, then the whole screen.
#include <string>
#include <vector>

#include "harness.h"

namespace vocamira::test {
namespace {

using Rows = std::vector<std::string>;

const Rows kTitle = {
    "",
    "",
    "",
    "",
    "           ╔════════════════════════════════════════════════════╗",
    "           ║                                                    ║",
    "           ║          Vocamira 2.0                              ║",
    "           ║                                                    ║",
    "           ║                                                    ║",
    "           ║                                                    ║",
    "           ║                                                    ║",
    "           ║                                                    ║",
    "           ║                                                    ║",
    "           ║                                                    ║",
    "           ║                                                    ║",
    "           ║                                                    ║",
    "           ╠════════════════════════════════════════════════════╣",
    "           ║               Press <Enter> to begin.              ║",
    "           ╚════════════════════════════════════════════════════╝",
};

const Rows kLanguage = {
    "",
    "",
    "",
    "",
    "              ╔══════════════════════════════════════════════╗",
    "              ║                                              ║",
    "              ║                                              ║",
    "              ║         Pick a language:                     ║",
    "              ║                                              ║",
    "              ║                     <1> French               ║",
    "              ║                                              ║",
    "              ║                     <2> German               ║",
    "              ║                                              ║",
    "              ║                     <3> Italian              ║",
    "              ║                                              ║",
    "              ║                     <4> Spanish              ║",
    "              ║                                              ║",
    "              ║                     <Esc> quit               ║",
    "              ║                                              ║",
    "              ║                                              ║",
    "              ╚══════════════════════════════════════════════╝",
};

const Rows kMainMenu = {
    "",
    "",
    "",
    "",
    "           ╔═══════════════════════════════════════════════════════╗",
    "           ║                                                       ║",
    "           ║       Do you want to                                  ║",
    "           ║                                                       ║",
    "           ║                 <1> test yourself?                    ║",
    "           ║                                                       ║",
    "           ║                 <2> do file management?               ║",
    "           ║                                                       ║",
    "           ║                 <3> select a printer?                 ║",
    "           ║                                                       ║",
    "           ║                 <Esc> quit?                           ║",
    "           ║                                                       ║",
    "           ║                                                       ║",
    "           ╚═══════════════════════════════════════════════════════╝",
};

const Rows kFileManagementMenu = {
    "",
    "",
    "",
    "",
    "           ╔═══════════════════════════════════════════════════════╗",
    "           ║                                                       ║",
    "           ║       Do you want to                                  ║",
    "           ║                                                       ║",
    "           ║                 <1> make a new word list?             ║",
    "           ║                                                       ║",
    "           ║                 <2> edit an existing word list?       ║",
    "           ║                                                       ║",
    "           ║                 <3> add to an existing word list?     ║",
    "           ║                                                       ║",
    "           ║                 <4> print a word list?                ║",
    "           ║                                                       ║",
    "           ║                 <5> look at a word list?              ║",
    "           ║                                                       ║",
    "           ║                 <Esc> quit?                           ║",
    "           ║                                                       ║",
    "           ╚═══════════════════════════════════════════════════════╝",
};

const Rows kCleared(25, "");

struct NavigationCase {
  const char* name;
  std::vector<KeyCode> keys;
  const Rows* screen;
  bool ended;
};

std::vector<NavigationCase> NavigationCases() {
  using namespace key;
  return {
      {"Start", {}, &kTitle, false},
      {"TitleIgnoresOtherKeys", {Char('1'), Char('x'), F(1), Up(), Tab()}, &kTitle, false},
      {"TitleEnterAsksLanguage", {Enter()}, &kLanguage, false},
      {"TitleEscEnds", {Esc()}, &kCleared, true},
      {"LanguageIgnoresOtherKeys",
       {Enter(), Char('5'), Char('0'), Char('a'), F(2)},
       &kLanguage,
       false},
      {"LanguageEscEnds", {Enter(), Esc()}, &kCleared, true},
      {"LanguageDigitsToMainMenu", {Enter(), Char('4')}, &kMainMenu, false},
      {"MainMenuIgnoresOtherKeys",
       {Enter(), Char('1'), Char('q'), F(1), AltF(1), Char('4'), Char('0')},
       &kMainMenu,
       false},
      {"MainMenuEscAsksLanguage", {Enter(), Char('1'), Esc()}, &kLanguage, false},
      {"MainMenuTwoShowsFileMenu", {Enter(), Char('2'), Char('2')}, &kFileManagementMenu, false},
      {"FileMenuIgnoresOtherKeys",
       {Enter(), Char('2'), Char('2'), Char('6'), Char('a'), F(3), Up()},
       &kFileManagementMenu,
       false},
      {"FileMenuEscShowsMainMenu", {Enter(), Char('2'), Char('2'), Esc()}, &kMainMenu, false},
      {"BackToLanguageAndOut",
       {Enter(), Char('2'), Char('2'), Esc(), Esc(), Esc()},
       &kCleared,
       true},
  };
}

void PrintTo(const NavigationCase& c, std::ostream* os) {
  *os << c.name;
}

class Navigation : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(Navigation, Keys) {
  for (bool color : {true, false}) {
    SCOPED_TRACE(color ? "colour display" : "monochrome display");
    Scenario s(color);
    for (const KeyCode& k : GetParam().keys) s.terminal.Type(k);
    s.RunFromStart();
    EXPECT_EQ(s.ended(), GetParam().ended);
    EXPECT_EQ(s.terminal.keysLeft(), 0u);
    s.ExpectScreen(*GetParam().screen);
  }
}

INSTANTIATE_TEST_SUITE_P(Shell, Navigation, ::testing::ValuesIn(NavigationCases()),
                         [](const auto& test) { return std::string(test.param.name); });

// The colours of one menu screen: (screen, box, text, shadow) on each display.
struct ColourCase {
  bool color;
  int screenFg, screenBg, boxFg, boxBg, shadowFg;
};

TEST(ShellColours, MenusOnColourAndMonochrome) {
  for (const ColourCase& c :
       {ColourCase{true, 15, 3, 15, 1, 15}, ColourCase{false, 15, 0, 0, 15, 0}}) {
    SCOPED_TRACE(c.color ? "colour" : "monochrome");
    Scenario s(c.color);
    s.Type({key::Enter(), key::Char('1')});
    s.RunFromStart();
    s.ExpectColors(1, 1, 80, c.screenFg, c.screenBg);
    s.ExpectColors(5, 12, 57, c.boxFg, c.boxBg);
    s.ExpectText(9, 30, "<1> test yourself?", c.boxFg, c.boxBg);
    s.ExpectColors(6, 69, 2, c.shadowFg, 0);  // the shadow right of the box
    s.ExpectColors(19, 14, 56, c.shadowFg, 0);
    s.ExpectColors(19, 13, 1, c.screenFg, c.screenBg);
    EXPECT_FALSE(s.app.screen.model().cursorVisible());
  }
}

TEST(ShellColours, EscAtTitleClearsInBoxColours) {
  for (auto [color, fg, bg] : {std::tuple{true, 15, 1}, std::tuple{false, 0, 15}}) {
    Scenario s(color);
    s.Type({key::Esc()});
    s.RunFromStart();
    EXPECT_TRUE(s.ended());
    s.ExpectColors(1, 1, 80, fg, bg);
    s.ExpectColors(25, 1, 80, fg, bg);
    EXPECT_EQ(s.app.exitStatus, 0);
  }
}

TEST(ShellState, LanguageChoiceSetsTheThreeValues) {
  struct Case {
    char key;
    int number;
    const char* name;
    const char* extension;
  };
  for (const Case& c : {Case{'1', 1, "French", ".frn"}, Case{'2', 2, "German", ".grm"},
                        Case{'3', 3, "Italian", ".ita"}, Case{'4', 4, "Spanish", ".spn"}}) {
    Scenario s;
    s.Type({key::Enter(), key::Char(c.key)});
    s.RunFromStart();
    EXPECT_EQ(s.app.state.language.LanguageNumber, c.number);
    EXPECT_EQ(s.app.state.language.LanguageName, c.name);
    EXPECT_EQ(s.app.state.language.LanguageExtension, c.extension);
  }
}

TEST(ShellState, MenusRecordTheBranch) {
  Scenario s;
  s.Type({key::Enter(), key::Char('2'), key::Char('2'), key::Char('x')});
  s.RunFromStart();
  EXPECT_TRUE(s.app.state.navigation.InFileManagement);
}

TEST(ShellState, EscAtMainMenuKeepsLanguage) {
  Scenario s;
  s.Type({key::Enter(), key::Char('1'), key::Esc(), key::Char('2')});
  s.RunFromStart();
  EXPECT_EQ(s.app.state.language.LanguageName, "German");
  EXPECT_EQ(s.app.state.language.LanguageExtension, ".grm");
  s.ExpectScreen(kMainMenu);
}

}  // namespace
}  // namespace vocamira::test
