#include "editor/entry_screen.h"

#include <array>
#include <string>

#include "editor/confirm_pair.h"
#include "editor/edit_list.h"
#include "editor/text_field.h"
#include "screen/boxed_screen.h"
#include "shell/menus.h"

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

void WriteHeader(App& app) {
  for (const Header& header : kHeaders) {
    if (app.state.LastMenuKey == header.key) {
      app.screen.PrintLineAt(2, header.column, header.text + app.state.FileName);
    }
  }
}

void LabelColors(App& app) {
  app.screen.Colors({11, 1}, {0, 15});
}

void Underline(App& app, int row) {
  app.screen.BoxColors();
  app.screen.PrintAt(row, 40, std::string(33, static_cast<char>(glyph::kSingleHorizontal)));
}

// A text of more than 32 characters throws the pair away; Enter there starts
// the pair again on the screen the task began it on.
Next AfterTooLong(App& app) {
  if (ShowTooLongMessage(app) == FieldEnd::Escaped) return {FileManagementMenu};
  if (app.state.FileTask == FileTaskKind::Edit) return {ReplacementScreen};
  return {EntryScreen};
}

}  // namespace

Next EntryScreen(App& app) {
  QuestionColors(app);
  app.screen.Clear();
  WriteHeader(app);
  app.screen.PrintAt(24, 19, "  <Esc> = save file and go to main menu  ");
  return EnterPair(app);
}

Next EnterPair(App& app) {
  Screen& screen = app.screen;
  WordPair& pair = app.state.PendingPair;
  pair = WordPair{};
  screen.DrawShadowBox(4, 19, 3, 75);
  LabelColors(app);
  screen.PrintAt(8, 6, "Type English word or expression: ");
  Underline(app, 9);
  FieldResult english = ReadTextField(app, TextFieldKind::EnglishField, 8, 40);
  if (english.end == FieldEnd::Escaped) return {FileManagementMenu};
  if (english.end == FieldEnd::TooLong) return AfterTooLong(app);
  pair.english = english.text;

  ShowAccentLegend(app);
  LabelColors(app);
  screen.PrintAt(14, 6, "Type " + app.state.LanguageName + " word or expression: ");
  Underline(app, 15);
  FieldResult foreign = ReadTextField(app, TextFieldKind::ForeignField, 14, 40);
  if (foreign.end == FieldEnd::Escaped) return {EntryScreen};
  if (foreign.end == FieldEnd::TooLong) return AfterTooLong(app);
  pair.foreign = foreign.text;
  return {ConfirmPair};
}

}  // namespace vocamira
