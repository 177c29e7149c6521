#include "wordlists/load_lists.h"

#include "screen/boxed_screen.h"
#include "screen/key_waits.h"
#include "wordlists/file_question.h"

namespace vocamira {
namespace {

constexpr const char* kReturnPrompt = "Press  <Esc>  to return to the menu.";

// The prompt under a message box, then Esc.
void PromptAndWait(Screen& screen, ColorRole promptColors) {
  screen.Colors(promptColors);
  screen.HideCursor();
  screen.PrintAt(24, 22, kReturnPrompt);
  WaitForEsc(screen);
}

void ShowTooFew(Screen& screen) {
  DrawBoxedScreen(screen, role::kMenuScreen, {8, 12, 15, 67},
                  {{10, 20, "You must have at least 4 words in your file."}});
  PromptAndWait(screen, role::kDarkOnBox);
}

void ShowTooMany(Screen& screen) {
  DrawBoxedScreen(screen, role::kMenuScreen, {8, 12, 13, 67},
                  {{10, 17, "You cannot test more than 200 words at a time."}});
  PromptAndWait(screen, role::kQuestionScreen);
}

struct ProblemText {
  ListReadResult result;
  const char* first;  // follows "The file NAME"
  const char* second;
};

// Why a file cannot be used as a word list, in the user's words.
constexpr ProblemText kProblems[] = {
    {ListReadResult::TooMany, " holds more than 200 pairs.",
     "A word list can hold at most 200 pairs."},
    {ListReadResult::CutShort, " is damaged:", "it ends in the middle of a pair."},
    {ListReadResult::Unclosed, " is damaged:", "a text in it has no closing quote (\")."},
    {ListReadResult::TooLong, " is damaged:", "a text in it is longer than 65536 characters."},
};

int Centred(const std::string& text) {
  int column = 41 - static_cast<int>(text.size()) / 2;
  return column < 12 ? 12 : column;
}

// The running count of the loading box at row 10, column 45.
void ShowCount(Screen& screen, int count) {
  screen.HideCursor();
  screen.PrintLineAt(10, 45, IntegerItem(count));
  screen.ShowNow();
}

}  // namespace

// A file the program cannot work on: nothing is changed, and Esc leads back
// to the menu of the branch.
void ShowListProblem(Screen& screen, const std::string& fileName, ListReadResult result) {
  for (const ProblemText& problem : kProblems) {
    if (problem.result != result) continue;
    std::string first = "The file " + fileName + problem.first;
    std::string second = problem.second;
    DrawBoxedScreen(screen, role::kMenuScreen, {7, 13, 10, 71});
    screen.HideCursor();
    screen.PrintAt(9, Centred(first), first);
    screen.PrintAt(11, Centred(second), second);
    PromptAndWait(screen, role::kQuestionScreen);
    return;
  }
}

bool AnswerSignals(Screen& screen) {
  screen.ShowNow();
  return true;
}

std::string AnsweredFileName(NavigationState& navigation, const std::string& typed,
                             const LanguageState& language) {
  navigation.FileQuestionActive = false;
  return typed + language.LanguageExtension;
}

bool LoadWorkingList(Screen& screen, FileSystem& files, const std::string& fileName, WordList& list,
                     FileVersion& version) {
  DrawBoxedScreen(screen, role::kMenuScreen, {9, 11, 30, 53}, {{10, 35, "loading..."}});
  screen.HideCursor();
  screen.ShowNow();

  FileReader file = files.OpenForReading(fileName);
  version = file.version();
  // A key typed during the loading, or ahead of it, abandons it; a long
  // stretch without records is looked at for keys (and signals) as well.
  auto noKey = [&screen] { return screen.PollKey().empty(); };
  ListReadResult result = ReadWordList(
      file, list,
      [&](int count) {
        if (!noKey()) return false;
        ShowCount(screen, count);
        return true;
      },
      noKey);
  if (result == ListReadResult::Complete) return true;
  list.Clear();
  if (result != ListReadResult::Abandoned) ShowListProblem(screen, fileName, result);
  return false;
}

std::optional<ChosenList> AskAndLoadList(const FileQuestionContext& context, FileMember member,
                                         const std::function<void()>& eachDrawing) {
  std::optional<std::string> typed = FileQuestion(context, member, eachDrawing);
  if (!typed) return std::nullopt;
  std::optional<ChosenList> chosen{
      ChosenList{AnsweredFileName(context.navigation, *typed, context.language), {}, {}}};
  if (!LoadWorkingList(context.screen, context.files, chosen->fileName, chosen->list,
                       chosen->version)) {
    return std::nullopt;
  }
  return chosen;
}

LoadOutcome LoadTestList(Screen& screen, FileSystem& files, const std::string& fileName,
                         WordList& list, TestState& test) {
  DrawBoxedScreen(screen, role::kMenuScreen, {9, 11, 22, 58});
  screen.HideCursor();
  screen.PrintLineAt(10, 35, "loading... ");
  screen.ShowNow();

  ListReadResult result;
  {
    FileReader file = files.OpenForReading(fileName);
    result = ReadWordList(
        file, list,
        [&screen](int count) {
          ShowCount(screen, count);
          return true;
        },
        [&screen] { return AnswerSignals(screen); });
  }

  LoadOutcome outcome = LoadOutcome::Loaded;
  if (result == ListReadResult::TooMany) {
    ShowTooMany(screen);
    outcome = LoadOutcome::TooMany;
  } else if (result != ListReadResult::Complete) {
    ShowListProblem(screen, fileName, result);
    outcome = LoadOutcome::Unreadable;
  } else if (list.WordCount < kFewestTestPairs) {
    ShowTooFew(screen);
    outcome = LoadOutcome::TooFew;
  }
  if (outcome != LoadOutcome::Loaded) {
    list.Clear();
    return outcome;
  }
  test.ToEnglish.Remaining = list.WordCount;
  test.ToForeign.Remaining = list.WordCount;
  test.listName = fileName;
  return outcome;
}

}  // namespace vocamira
