#include "editor/entry_screen.h"

#include <array>
#include <string>

#include "editor/confirm_pair.h"
#include "screen/text_field.h"

namespace vocamira {
namespace {

struct Header {
  EntryTask task;
  int column;
  const char* text;
};

// Each text ends where the file name starts, at column 45.
constexpr std::array kHeaders{
    Header{EntryTask::Make, 26, "You are creating   "},
    Header{EntryTask::Edit, 24, "  You are editing:   "},
    Header{EntryTask::Add, 22, "  You are adding to:   "},
};

void WriteHeader(Screen& screen, EntryTask task, const std::string& fileName) {
  for (const Header& header : kHeaders) {
    if (header.task == task) screen.PrintLineAt(2, header.column, header.text + fileName);
  }
}

// The header, the Esc hint, then the fields.
void EntryScreen(Screen& screen, EntryTask task, const std::string& fileName) {
  screen.Colors(role::kQuestionScreen);
  screen.Clear();
  WriteHeader(screen, task, fileName);
  screen.PrintAt(24, 19, "  <Esc> = save file and go to main menu  ");
}

// The edit's replacement of a pair: the fields under a bottom line of their own.
void ReplacementScreen(Screen& screen) {
  screen.Colors(role::kQuestionScreen);
  screen.Clear();
  screen.PrintAt(24, 20, "Type in the replacement word or phrase.");
  screen.Colors(role::kWhiteText);
}

void Underline(Screen& screen, int row) {
  screen.BoxColors();
  screen.PrintAt(row, 40, std::string(33, static_cast<char>(glyph::kSingleHorizontal)));
}

// How the typing of the two halves ended.
enum class Typed { Pair, Left, ForeignEscaped, TooLong };

// The box, the two prompts and the two fields.
Typed EnterPair(Screen& screen, const LanguageState& language, WordPair& pair) {
  int number = language.LanguageNumber;
  pair = WordPair{};
  screen.DrawShadowBox(4, 19, 3, 75);
  screen.Colors(role::kLabel);
  screen.PrintAt(8, 6, "Type English word or expression: ");
  Underline(screen, 9);
  FieldResult english = ReadTextField(screen, number, TextFieldKind::EnglishField, 8, 40);
  if (english.end == FieldEnd::Escaped) return Typed::Left;
  if (english.end == FieldEnd::TooLong) return Typed::TooLong;
  pair.english = english.text;

  ShowAccentLegend(screen, number);
  screen.Colors(role::kLabel);
  screen.PrintAt(14, 6, "Type " + language.LanguageName + " word or expression: ");
  Underline(screen, 15);
  FieldResult foreign = ReadTextField(screen, number, TextFieldKind::ForeignField, 14, 40);
  if (foreign.end == FieldEnd::Escaped) return Typed::ForeignEscaped;
  if (foreign.end == FieldEnd::TooLong) return Typed::TooLong;
  pair.foreign = foreign.text;
  return Typed::Pair;
}

}  // namespace

std::optional<WordPair> TypePair(Screen& screen, const LanguageState& language, EntryTask task,
                                 const std::string& fileName, EntryStart start) {
  EntryStart next = start;
  WordPair pair;
  for (;;) {
    if (next == EntryStart::Header) {
      EntryScreen(screen, task, fileName);
    } else {
      ReplacementScreen(screen);
    }
    switch (EnterPair(screen, language, pair)) {
      case Typed::Left:
        return std::nullopt;
      case Typed::TooLong:
        if (ShowTooLongMessage(screen) == FieldEnd::Escaped) return std::nullopt;
        next = start;
        continue;
      case Typed::ForeignEscaped:
        next = EntryStart::Header;
        continue;
      case Typed::Pair:
        break;
    }
    switch (ConfirmPair(screen, pair)) {
      case Confirmation::Save:
        return pair;
      case Confirmation::Leave:
        return std::nullopt;
      case Confirmation::TypeAgain:
        next = EntryStart::Header;
        break;
    }
  }
}

}  // namespace vocamira
