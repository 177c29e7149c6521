#include "wordlists/file_question.h"

namespace vocamira {

bool FileQuestion(App&, FileMember) { return false; }
ChooserResult ChooseTestFile(App&) { return ChooserResult::NothingChosen; }
void ShowDirectory(App&) {}
void ShowDirectoryHint(App&) {}

}  // namespace vocamira
