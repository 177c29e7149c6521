#include "editor/entry_screen.h"

#include <array>
#include <string>

#include "editor/confirm_pair.h"
#include "editor/edit_list.h"
#include "editor/text_field.h"

namespace vocamira {
namespace {

struct Header {
  const char* key;
  int column;
  const char* text;
};

// Each text ends where the file name starts, at column 45.
constexpr std::array kHeaders{
    Header{"1", 26, "You are creating   "},
    Header{"2", 24, "  You are editing:   "},
    Header{"3", 22, "  You are adding to:   "},
};

void WriteHeader(Screen& screen, const NavigationState& navigation) {
  for (const Header& header : kHeaders) {
    if (navigation.LastMenuKey == header.key) {
      screen.PrintLineAt(2, header.column, header.text + navigation.FileName);
    }
  }
}

void Underline(Screen& screen, int row) {
  screen.BoxColors();
  screen.PrintAt(row, 40, std::string(33, static_cast<char>(glyph::kSingleHorizontal)));
}

}  // namespace

Next EntryScreen(App& app) {
  app.screen.Colors(role::kQuestionScreen);
  app.screen.Clear();
  WriteHeader(app.screen, app.state.navigation);
  app.screen.PrintAt(24, 19, "  <Esc> = save file and go to main menu  ");
  return {EnterPair};
}

Next EnterPair(App& app) {
  Screen& screen = app.screen;
  int language = app.state.language.LanguageNumber;
  WordPair& pair = app.state.editing.PendingPair;
  pair = WordPair{};
  screen.DrawShadowBox(4, 19, 3, 75);
  screen.Colors(role::kLabel);
  screen.PrintAt(8, 6, "Type English word or expression: ");
  Underline(screen, 9);
  FieldResult english = ReadTextField(screen, language, TextFieldKind::EnglishField, 8, 40);
  if (english.end == FieldEnd::Escaped) return app.to.fileManagementMenu;
  if (english.end == FieldEnd::TooLong) return {AfterTooLong};
  pair.english = english.text;

  ShowAccentLegend(screen, language);
  screen.Colors(role::kLabel);
  screen.PrintAt(14, 6, "Type " + app.state.language.LanguageName + " word or expression: ");
  Underline(screen, 15);
  FieldResult foreign = ReadTextField(screen, language, TextFieldKind::ForeignField, 14, 40);
  if (foreign.end == FieldEnd::Escaped) return {EntryScreen};
  if (foreign.end == FieldEnd::TooLong) return {AfterTooLong};
  pair.foreign = foreign.text;
  return {ConfirmPair};
}

Next AfterTooLong(App& app) {
  if (ShowTooLongMessage(app.screen) == FieldEnd::Escaped) return app.to.fileManagementMenu;
  if (app.state.navigation.FileTask == FileTaskKind::Edit) return {ReplacementScreen};
  return {EntryScreen};
}

}  // namespace vocamira
