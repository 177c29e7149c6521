#pragma once

#include <string>

#include "app/app.h"

namespace vocamira {

enum class TextFieldKind { EnglishField, ForeignField, AnswerField };
enum class FieldEnd { Entered, Escaped, TooLong };

struct FieldResult {
  std::string text;
  FieldEnd end;
};

// The line input of pair halves and typed answers: echoes at (row, column),
// refuses the comma, types accented letters on the function keys, and ends
// with TooLong once a 33rd character is in.
FieldResult ReadTextField(App& app, TextFieldKind kind, int row, int column);
// The accented keys of the current language, on rows 23 and 24.
void ShowAccentLegend(App& app);
// The message for a text of more than 32 characters; Entered or Escaped.
FieldEnd ShowTooLongMessage(App& app);

}  // namespace vocamira
