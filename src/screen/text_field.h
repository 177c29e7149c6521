#pragma once

#include <string>

#include "screen/screen.h"

namespace vocamira {

enum class TextFieldKind { EnglishField, ForeignField, AnswerField };
enum class FieldEnd { Entered, Escaped, TooLong };

struct FieldResult {
  std::string text;
  FieldEnd end;
};

// The line input of pair halves and typed answers: echoes at (row, column),
// refuses the comma, types the accented letters of `language`
// (LanguageNumber) on the function keys, and ends with TooLong once a 33rd
// character is in.
FieldResult ReadTextField(Screen& screen, int language, TextFieldKind kind, int row, int column);
// The accented keys of `language`, on rows 23 and 24.
void ShowAccentLegend(Screen& screen, int language);
// The message for a text of more than 32 characters; Entered or Escaped.
FieldEnd ShowTooLongMessage(Screen& screen);

}  // namespace vocamira
