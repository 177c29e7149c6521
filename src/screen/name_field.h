#pragma once

#include <cstddef>
#include <string>

#include "screen/screen.h"

namespace vocamira {

// How a name field ended.
enum class NameEnd {
  Entered,         // Enter
  TooLong,         // a character past the field's length was typed
  DirectoryKey,    // F1, which asks for the listing
  Escaped,         // Esc
  EmptyBackspace,  // Backspace with nothing typed
  ControlKey,      // any other key below the blank, when the policy ends on it
};

// What a key below the blank (a control character, or an extended key other
// than F1) does in a name field.
enum class ControlKeys {
  EndTheField,  // the field ends with ControlKey
  AreTyped,     // it is typed like any character, an extended key with both of its bytes
};

// The one name field of the file questions: `name` is emptied, then each
// typed character is echoed from (row, column) with the cursor shown, and
// Backspace takes the last one back. The field ends as NameEnd says; `name`
// then holds what was typed (one character too many for TooLong).
NameEnd ReadNameField(Screen& screen, std::string& name, int row, int column, std::size_t maxLength,
                      ControlKeys controlKeys);

}  // namespace vocamira
