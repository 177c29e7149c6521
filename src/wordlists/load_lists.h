#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/shared_state.h"
#include "listformat/vocabulary_file.h"
#include "platform/file_system.h"
#include "screen/screen.h"

namespace vocamira {

struct FileQuestionContext;
enum class FileMember;

// The file question is over and its file is about to be opened:
// FileQuestionActive is false, and the file is the `typed` name with the
// language's extension, which is returned.
std::string AnsweredFileName(NavigationState& navigation, const std::string& typed,
                             const LanguageState& language);

// Loads the file `fileName` into `list` (the WorkingList), counting the
// records in its box, and keeps in `version` the file as it was read (the
// edit writes back only over that very file). False when the loading was abandoned (a key pressed,
// or a list the program cannot use, whose message has been shown; the list is then empty): the
// caller then goes back to the file-management menu. A file that cannot be opened fails with its
// failure code.
bool LoadWorkingList(Screen& screen, FileSystem& files, const std::string& fileName, WordList& list,
                     FileVersion& version);

// The list a file-management task works on (its WorkingList), as it was read.
struct ChosenList {
  std::string fileName;  // NAME.EXT
  WordList list;
  FileVersion version;
};

// The file question of `member`, then the loading of the list named: the
// list, or nothing when the user left the question or the loading was
// abandoned (the caller then goes back to the file-management menu).
std::optional<ChosenList> AskAndLoadList(const FileQuestionContext& context, FileMember member,
                                         const std::function<void()>& eachDrawing = {});

enum class LoadOutcome { Loaded, TooFew, TooMany, Unreadable };

// Loads the file `fileName` into `list` (the TestList) for a test. Loaded:
// the list holds 4 to 200 entries and both remaining counts of `test` equal
// its WordCount, and its listName is `fileName`. Otherwise its message has been shown and left with
// Esc, and the list is empty. Unreadable: the file ends inside a record, or holds an unclosed quote
// or an over-long text. The caller has ended the file question (FileQuestionActive 0) before: a
// file that cannot be opened fails with its failure code.
LoadOutcome LoadTestList(Screen& screen, FileSystem& files, const std::string& fileName,
                         WordList& list, TestState& test);

// The reading check (see ReadingCheck) of a load that takes no keys: the
// screen is shown again, and a pending signal ends the program there as it
// would at the next wait for a key. Always true.
bool AnswerSignals(Screen& screen);

// Tells why a file cannot be used as a word list (too many pairs, damaged)
// and waits for Esc; the caller then goes back to its menu. Other tasks that
// read a list show the same screen.
void ShowListProblem(Screen& screen, const std::string& fileName, ListReadResult result);

}  // namespace vocamira
