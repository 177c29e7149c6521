#pragma once

#include <optional>
#include <string>

#include "wordlists/file_question.h"

namespace vocamira {

// The name question of a new word list and its confirmation, until the user
// agrees to a name or leaves: the name with the language's extension, or
// nothing when the user left for the file-management menu. The question is
// the make task's: it sets FileTask, and FileQuestionActive while it shows.
// Nothing is created or tested here.
std::optional<std::string> ReadNewFileName(const FileQuestionContext& context);

}  // namespace vocamira
