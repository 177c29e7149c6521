#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "screen/scripted_terminal.h"
#include "screen/text_field.h"
#include "shell/language.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

constexpr int kRow = 8;
constexpr int kColumn = 40;

struct Field : ::testing::Test {
  ScriptedTerminal terminal{true};
  App app{terminal, true};

  // What the field showed at every wait: the field's row and the cursor column.
  struct Snapshot {
    std::string row;
    int column;
    bool cursorVisible;
  };
  std::vector<Snapshot> snapshots;

  void SetUp() override {
    terminal.onWait = [this](const ScreenModel& model) {
      snapshots.push_back({model.RowText(kRow), model.column(), model.cursorVisible()});
    };
  }

  FieldResult Read(TextFieldKind kind, int language = 1) {
    SetLanguage(app.state.language, language);
    return ReadTextField(app.screen, app.state.language.LanguageNumber, kind, kRow, kColumn);
  }
};

constexpr std::array<TextFieldKind, 3> kKinds{
    TextFieldKind::EnglishField, TextFieldKind::ForeignField, TextFieldKind::AnswerField};

const char* KindName(TextFieldKind kind) {
  switch (kind) {
    case TextFieldKind::EnglishField:
      return "English";
    case TextFieldKind::ForeignField:
      return "foreign";
    case TextFieldKind::AnswerField:
      return "answer";
  }
  return "?";
}

using Taken = std::optional<std::uint8_t>;
using PerLanguage = std::array<Taken, 4>;  // French, German, Italian, Spanish

PerLanguage All(Taken t) {
  return {t, t, t, t};
}

KeyCode Fn(int n) {
  return KeyCode::Extended(static_cast<std::uint8_t>(keys::kF1 + n - 1));
}

// One key typed after `prefix`, and what each kind of field takes from it in
// each language (nullopt: ignored).
struct KeyCase {
  const char* name;
  std::string prefix;
  KeyCode key;
  PerLanguage english;
  PerLanguage foreign;
  PerLanguage answer;
};

std::vector<KeyCase> KeyCases() {
  const Taken no = std::nullopt;
  auto c = [](std::uint8_t b) { return Taken{b}; };
  return {
      {"letter", "", KeyCode::Char('a'), All(c('a')), All(c('a')), All(c('a'))},
      {"capital", "", KeyCode::Char('Z'), All(c('Z')), All(c('Z')), All(c('Z'))},
      {"blank", "", KeyCode::Char(' '), All(c(' ')), All(c(' ')), All(c(' '))},
      {"tilde 126", "", KeyCode::Char(126), All(c(126)), All(c(126)), All(c(126))},
      {"code 127", "", KeyCode::Char(127), All(c(127)), All(no), All(no)},
      {"code 132 (a-umlaut)", "", KeyCode::Char(132), All(c(132)), All(no), All(no)},
      {"code 255", "", KeyCode::Char(255), All(c(255)), All(no), All(no)},
      {"comma first", "", KeyCode::Char(','), All(no), All(no), All(no)},
      {"comma later", "ab", KeyCode::Char(','), All(no), All(no), All(no)},
      {"quote first", "", KeyCode::Char('"'), All(no), All(no), All(c('"'))},
      {"quote after blanks", "  ", KeyCode::Char('"'), All(no), All(no), All(c('"'))},
      {"quote later", "a", KeyCode::Char('"'), All(c('"')), All(c('"')), All(c('"'))},
      {"quote after a blank and a letter", " a", KeyCode::Char('"'), All(c('"')), All(c('"')),
       All(c('"'))},
      {"Tab", "", KeyCode::Char(keys::kTab), All(no), All(no), All(no)},
      {"Ctrl-A", "x", KeyCode::Char(1), All(no), All(no), All(no)},
      {"code 0", "x", KeyCode::Char(0), All(no), All(no), All(no)},
      {"F1",
       "",
       Fn(1),
       All(no),
       {c(135), c(132), c(133), c(160)},
       {c(135), c(132), c(133), c(160)}},
      {"F2",
       "",
       Fn(2),
       All(no),
       {c(131), c(148), c(138), c(130)},
       {c(131), c(148), c(138), c(130)}},
      {"F3",
       "",
       Fn(3),
       All(no),
       {c(133), c(129), c(141), c(161)},
       {c(133), c(129), c(141), c(161)}},
      {"F4",
       "",
       Fn(4),
       All(no),
       {c(160), c(225), c(149), c(162)},
       {c(160), c(225), c(149), c(162)}},
      {"F5", "", Fn(5), All(no), {c(130), no, c(151), c(163)}, {c(130), no, c(151), c(163)}},
      {"F6", "", Fn(6), All(no), {c(136), no, no, c(129)}, {c(136), no, no, c(129)}},
      {"F7", "", Fn(7), All(no), {c(138), no, no, c(164)}, {c(138), no, no, c(164)}},
      {"F8", "", Fn(8), All(no), {c(139), no, no, c(168)}, {c(139), no, no, c(168)}},
      {"F9", "", Fn(9), All(no), {c(140), no, no, no}, {c(140), no, no, no}},
      {"F10", "", Fn(10), All(no), {c(147), no, no, no}, {c(147), no, no, no}},
      {"Alt-F1",
       "",
       KeyCode::Extended(keys::kAltF1),
       All(no),
       {c(151), no, no, no},
       {c(151), no, no, no}},
      {"Alt-F2",
       "",
       KeyCode::Extended(keys::kAltF2),
       All(no),
       {c(150), no, no, no},
       {c(150), no, no, no}},
      {"F11", "", KeyCode::Extended(keys::kF11), All(no), All(no), All(no)},
      {"Up arrow", "a", KeyCode::Extended(keys::kUp), All(no), All(no), All(no)},
      {"Left arrow", "a", KeyCode::Extended(keys::kLeft), All(no), All(no), All(no)},
      {"Delete", "a", KeyCode::Extended(keys::kDelete), All(no), All(no), All(no)},
  };
}

TEST(TextFieldKeys, EveryKeyClassInEveryFieldAndLanguage) {
  for (const KeyCase& kc : KeyCases()) {
    for (TextFieldKind kind : kKinds) {
      for (int language = 1; language <= 4; ++language) {
        SCOPED_TRACE(std::string(kc.name) + " in the " + KindName(kind) + " field, language " +
                     std::to_string(language));
        const PerLanguage& row = kind == TextFieldKind::EnglishField   ? kc.english
                                 : kind == TextFieldKind::ForeignField ? kc.foreign
                                                                       : kc.answer;
        Taken expected = row[language - 1];

        ScriptedTerminal terminal;
        App app(terminal, true);
        SetLanguage(app.state.language, language);
        std::vector<std::pair<std::string, int>> seen;
        terminal.onWait = [&](const ScreenModel& m) {
          seen.push_back({m.RowText(kRow), m.column()});
        };
        terminal.TypeText(kc.prefix);
        terminal.Type(kc.key);
        terminal.Type(KeyCode::Char(keys::kEsc));
        FieldResult result =
            ReadTextField(app.screen, app.state.language.LanguageNumber, kind, kRow, kColumn);

        ASSERT_EQ(result.end, FieldEnd::Escaped);
        std::string text = kc.prefix;
        if (expected) text.push_back(static_cast<char>(*expected));
        EXPECT_EQ(result.text, text);
        const auto& before = seen[kc.prefix.size()];
        const auto& after = seen[kc.prefix.size() + 1];
        if (expected) {
          EXPECT_EQ(static_cast<std::uint8_t>(after.first[kColumn - 1 + kc.prefix.size()]),
                    *expected);
          EXPECT_EQ(after.second, before.second + 1);
        } else {
          EXPECT_EQ(after, before) << "an ignored key changed the screen or the cursor";
        }
      }
    }
  }
}

TEST_F(Field, EchoesInTheCallersColoursAndShowsTheCursor) {
  app.screen.Colors(role::kBoxOnBothDisplays);
  app.screen.HideCursor();
  terminal.TypeText("ab");
  terminal.Type(Fn(1));
  terminal.Type(KeyCode::Char(keys::kEnter));
  FieldResult result = Read(TextFieldKind::ForeignField, 2);
  EXPECT_EQ(result.text, "ab\x84");
  EXPECT_EQ(result.end, FieldEnd::Entered);
  ASSERT_FALSE(snapshots.empty());
  EXPECT_TRUE(snapshots.front().cursorVisible);
  EXPECT_EQ(snapshots.front().column, kColumn);
  for (int column = kColumn; column < kColumn + 3; ++column) {
    EXPECT_EQ(app.screen.model().At(kRow, column).fg, 15);
    EXPECT_EQ(app.screen.model().At(kRow, column).bg, 1);
  }
  EXPECT_EQ(app.screen.model().column(), kColumn + 3);
}

TEST_F(Field, EnterOnAnEmptyField) {
  for (TextFieldKind kind : {TextFieldKind::EnglishField, TextFieldKind::ForeignField}) {
    SCOPED_TRACE(KindName(kind));
    snapshots.clear();
    terminal.Type({KeyCode::Char(keys::kEnter), KeyCode::Char('x'), KeyCode::Char(keys::kEnter)});
    FieldResult result = Read(kind);
    EXPECT_EQ(result.text, "x");
    EXPECT_EQ(result.end, FieldEnd::Entered);
    ASSERT_EQ(snapshots.size(), 3u);
    EXPECT_EQ(snapshots[1].column, kColumn) << "the cursor moved on an ignored Enter";
  }
  terminal.Type(KeyCode::Char(keys::kEnter));
  FieldResult answer = Read(TextFieldKind::AnswerField);
  EXPECT_EQ(answer.text, "");
  EXPECT_EQ(answer.end, FieldEnd::Entered);
}

TEST_F(Field, BackspaceErasesTheLastCharacter) {
  for (TextFieldKind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    app.screen.Clear();
    snapshots.clear();
    terminal.Type(KeyCode::Char(keys::kBackspace));
    terminal.TypeText("ab");
    terminal.Type(KeyCode::Char(keys::kBackspace));
    terminal.Type(KeyCode::Char(keys::kEsc));
    FieldResult result = Read(kind);
    EXPECT_EQ(result.text, "a");
    EXPECT_EQ(result.end, FieldEnd::Escaped);
    ASSERT_EQ(snapshots.size(), 5u);
    EXPECT_EQ(snapshots[1].column, kColumn) << "Backspace on an empty field moved the cursor";
    EXPECT_EQ(snapshots[1].row, snapshots[0].row);
    EXPECT_EQ(snapshots[4].row.substr(kColumn - 1, 3), "a  ");
    EXPECT_EQ(snapshots[4].column, kColumn + 1) << "the cursor belongs on the erased cell";
  }
}

TEST_F(Field, ThirtyThirdCharacterEndsTheField) {
  for (TextFieldKind kind : kKinds) {
    SCOPED_TRACE(KindName(kind));
    app.screen.Clear();
    std::string text32(32, 'x');
    terminal.TypeText(text32);
    terminal.Type(KeyCode::Char(keys::kEnter));
    FieldResult full = Read(kind);
    EXPECT_EQ(full.text, text32);
    EXPECT_EQ(full.end, FieldEnd::Entered);

    app.screen.Clear();
    terminal.TypeText(text32 + "y");
    terminal.Type(KeyCode::Char('z'));  // must not be read
    FieldResult tooLong = Read(kind);
    EXPECT_EQ(tooLong.text, text32 + "y");
    EXPECT_EQ(tooLong.end, FieldEnd::TooLong);
    EXPECT_EQ(terminal.keysLeft(), 1u) << "a key was read after the 33rd character";
    EXPECT_EQ(app.screen.model().At(kRow, kColumn + 32).ch, 'y') << "the 33rd is echoed";
    terminal.Type(KeyCode::Char(keys::kEsc));
    Read(kind);  // drain the left-over key
  }
}

TEST_F(Field, EscReturnsTheTextTypedSoFar) {
  terminal.TypeText("maison");
  terminal.Type(KeyCode::Char(keys::kEsc));
  FieldResult result = Read(TextFieldKind::ForeignField);
  EXPECT_EQ(result.text, "maison");
  EXPECT_EQ(result.end, FieldEnd::Escaped);
}

// The legend rows of each language, as they stand from column 1.
struct LegendCase {
  int language;
  std::string row23;
  std::string row24;
};

TEST_F(Field, LegendOfEachLanguage) {
  const std::vector<LegendCase> cases = {
      {1, std::string(13, ' ') + " <F1>=ç   <F2>=â   <F3>=à   <F4>=á   <F5>=é   <F6>=ê",
       std::string(9, ' ') + " <F7>=è   <F8>=ï   <F9>=î   <F10>=ô   <Alt-F1>=ù   <Alt-F2>=û"},
      {2, "", std::string(14, ' ') + "        <F1>=ä   <F2>=ö   <F3>=ü   <F4>=ß"},
      {3, "", std::string(15, ' ') + "   <F1>=à   <F2>=è   <F3>=ì   <F4>=ò   <F5>=ù"},
      {4, "",
       std::string(4, ' ') +
           "<F1>=á   <F2>=é   <F3>=í   <F4>=ó   <F5>=ú   <F6>=ü   <F7>=ñ   <F8>=¿"},
  };
  for (const LegendCase& lc : cases) {
    SCOPED_TRACE(lc.language);
    app.screen.Colors(ColorRole{{7, 0}, {7, 0}});  // no role's: left alone
    app.screen.Clear();
    app.screen.model().Put(23, 80, 'Q');  // outside the 78 blanks: left alone
    app.screen.model().Put(24, 79, 'Q');
    SetLanguage(app.state.language, lc.language);
    ShowAccentLegend(app.screen, app.state.language.LanguageNumber);
    const ScreenModel& m = app.screen.model();
    auto padded = [](const std::string& utf8, char last79, char last80) {
      std::string row = Utf8ToCp437(utf8);
      row.resize(78, ' ');
      return row + last79 + last80;
    };
    EXPECT_EQ(GlyphsToUtf8(m.RowText(23)), GlyphsToUtf8(padded(lc.row23, ' ', 'Q')));
    EXPECT_EQ(GlyphsToUtf8(m.RowText(24)), GlyphsToUtf8(padded(lc.row24, 'Q', ' ')));
    for (int row : {23, 24}) {
      for (int column = 1; column <= 78; ++column) {
        EXPECT_EQ(m.At(row, column).fg, 0) << row << "," << column;
        EXPECT_EQ(m.At(row, column).bg, 3) << row << "," << column;
      }
    }
  }
}

TEST(Legend, MonochromeColours) {
  ScriptedTerminal terminal(false);
  App app(terminal, false);
  SetLanguage(app.state.language, 2);
  ShowAccentLegend(app.screen, app.state.language.LanguageNumber);
  EXPECT_EQ(app.screen.model().At(24, 30).fg, 15);
  EXPECT_EQ(app.screen.model().At(24, 30).bg, 0);
}

TEST_F(Field, TooLongMessageScreenAndItsKeys) {
  terminal.Type({KeyCode::Char('y'), Fn(1), KeyCode::Char(keys::kEnter)});
  EXPECT_EQ(ShowTooLongMessage(app.screen), FieldEnd::Entered);
  EXPECT_EQ(terminal.keysLeft(), 0u);
  const ScreenModel& m = app.screen.model();
  EXPECT_EQ(
      GlyphsToUtf8(m.RowText(8).substr(11, 57)), "╔" + [] {
        std::string s;
        for (int i = 0; i < 55; ++i) s += "═";
        return s;
      }() + "╗");
  EXPECT_EQ(m.RowText(9).substr(14, 50), "Your expression cannot be more than 32 characters.");
  EXPECT_EQ(m.RowText(24).substr(27, 26), "Press <Enter> to continue.");
  EXPECT_EQ(m.At(24, 28).fg, 0);
  EXPECT_EQ(m.At(24, 28).bg, 3);
  EXPECT_EQ(m.At(1, 1).bg, 3);
  EXPECT_FALSE(m.cursorVisible());
  EXPECT_EQ(m.fg(), 15) << "the foreground is left bright white";
  EXPECT_EQ(m.bg(), 3);

  terminal.Type(KeyCode::Char(keys::kEsc));
  EXPECT_EQ(ShowTooLongMessage(app.screen), FieldEnd::Escaped);
}

}  // namespace
}  // namespace vocamira
