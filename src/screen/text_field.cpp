#include "screen/text_field.h"

#include <array>

#include "screen/accent_keys.h"
#include "screen/boxed_screen.h"
#include "screen/key_waits.h"

namespace vocamira {
namespace {

constexpr std::size_t kMaxText = 32;
constexpr std::uint8_t kComma = 44;
constexpr std::uint8_t kQuote = 34;

bool IsEntryField(TextFieldKind kind) {
  return kind != TextFieldKind::AnswerField;
}

// A text that starts with a double quote would be read back as a quoted field
// swallowing the records after it, so the entry fields refuse the quote until
// something other than blanks has been typed.
bool OnlyBlanks(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

// The character a key adds to the text in this field, if any.
std::optional<std::uint8_t> Accepted(int language, TextFieldKind kind, const KeyCode& key,
                                     const std::string& text) {
  if (key.IsExtended()) {
    if (kind == TextFieldKind::EnglishField) return std::nullopt;
    return AccentLetter(language, key.ScanCode());
  }
  if (!key.IsChar()) return std::nullopt;
  std::uint8_t c = key.Byte(0);
  if (c < 32 || c == kComma) return std::nullopt;
  if (c > 126 && kind != TextFieldKind::EnglishField) return std::nullopt;
  if (c == kQuote && IsEntryField(kind) && OnlyBlanks(text)) return std::nullopt;
  return c;
}

}  // namespace

FieldResult ReadTextField(Screen& screen, int language, TextFieldKind kind, int row, int column) {
  ScreenModel& model = screen.model();
  screen.ShowCursorAt(row, column);
  std::string text;
  for (;;) {
    if (text.size() > kMaxText) return {text, FieldEnd::TooLong};
    KeyCode key = screen.WaitKey();
    if (key.Is(keys::kEnter)) {
      if (text.empty() && IsEntryField(kind)) continue;
      return {text, FieldEnd::Entered};
    }
    if (key.Is(keys::kEsc)) return {text, FieldEnd::Escaped};
    if (key.Is(keys::kBackspace)) {
      if (text.empty()) continue;
      model.Put(row, column - 1, ' ');
      --column;
      screen.ShowCursorAt(row, column);
      text.pop_back();
      continue;
    }
    std::optional<std::uint8_t> c = Accepted(language, kind, key, text);
    if (!c) continue;
    screen.ShowCursorAt(row, column);
    model.Print(std::string(1, static_cast<char>(*c)));
    column = model.column();
    text.push_back(static_cast<char>(*c));
  }
}

namespace {

// Where a language's legend goes: its table rows from `first` (counted within
// the language) on, `count` of them, starting at (row, column), then the trailer.
struct LegendLine {
  int language;
  int first;
  int count;
  int row;
  int column;
  const char* trailer;
};

constexpr std::array kLegendLines{
    LegendLine{1, 0, 6, 23, 14, ""},         LegendLine{1, 6, 6, 24, 10, ""},
    LegendLine{2, 0, 4, 24, 15, "        "}, LegendLine{3, 0, 5, 24, 16, "   "},
    LegendLine{4, 0, 8, 24, 5, ""},
};

std::string LegendText(const LegendLine& line) {
  std::string text;
  int index = 0;
  for (const AccentKey& key : AccentKeyTable()) {
    if (key.language != line.language) continue;
    if (index >= line.first && index < line.first + line.count) {
      text += key.label;
      text.push_back(static_cast<char>(key.letter));
    }
    ++index;
  }
  return text + line.trailer;
}

}  // namespace

void ShowAccentLegend(Screen& screen, int language) {
  screen.Colors(role::kQuestionScreen);
  screen.PrintAt(23, 1, std::string(78, ' '));
  screen.PrintAt(24, 1, std::string(78, ' '));
  for (const LegendLine& line : kLegendLines) {
    if (line.language == language) screen.PrintAt(line.row, line.column, LegendText(line));
  }
}

FieldEnd ShowTooLongMessage(Screen& screen) {
  DrawBoxedScreen(screen, role::kTooLongScreen, {8, 10, 12, 68},
                  {{9, 15, "Your expression cannot be more than 32 characters."}});
  screen.Colors(role::kTooLongScreen);
  screen.HideCursor();
  screen.PrintAt(24, 28, "Press <Enter> to continue.");
  screen.Colors(role::kWhiteText);
  return WaitEnterOrEsc(screen) == EnterOrEsc::Enter ? FieldEnd::Entered : FieldEnd::Escaped;
}

}  // namespace vocamira
