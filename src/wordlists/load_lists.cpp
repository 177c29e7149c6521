#include "wordlists/load_lists.h"

#include "listformat/vocabulary_file.h"
#include "screen/boxed_screen.h"

namespace vocamira {
namespace {

constexpr const char* kReturnPrompt = "Press  <Esc>  to return to the menu.";

void WaitForEsc(App& app) {
  while (!app.screen.WaitKey().Is(keys::kEsc)) {
  }
}

// The prompt under a message box, then Esc.
void PromptAndWait(App& app, ColorPair color, ColorPair mono) {
  app.screen.Colors(color, mono);
  app.screen.HideCursor();
  app.screen.PrintAt(24, 22, kReturnPrompt);
  WaitForEsc(app);
}

void ShowTooFew(App& app) {
  DrawBoxedScreen(app, {15, 3}, {15, 0}, {8, 12, 15, 67},
                  {{10, 20, "You must have at least 4 words in your file."}});
  PromptAndWait(app, {0, 1}, {0, 15});
}

void ShowTooMany(App& app) {
  DrawBoxedScreen(app, {15, 3}, {15, 0}, {8, 12, 13, 67},
                  {{10, 17, "You cannot test more than 200 words at a time."}});
  PromptAndWait(app, {0, 3}, {15, 0});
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

// The "loading..." box with the running count at row 10, column 45.
void ShowCount(App& app, int count) {
  app.screen.HideCursor();
  app.screen.PrintLineAt(10, 45, IntegerItem(count));
  app.screen.ShowNow();
}

}  // namespace

// A file the program cannot work on: nothing is changed, and Esc leads back
// to the menu of the branch.
void ShowListProblem(App& app, const std::string& fileName, ListReadResult result) {
  for (const ProblemText& problem : kProblems) {
    if (problem.result != result) continue;
    std::string first = "The file " + fileName + problem.first;
    std::string second = problem.second;
    MenuColors(app);
    app.screen.Clear();
    app.screen.DrawShadowBox(7, 13, 10, 71);
    app.screen.HideCursor();
    app.screen.PrintAt(9, Centred(first), first);
    app.screen.PrintAt(11, Centred(second), second);
    PromptAndWait(app, {0, 3}, {15, 0});
    return;
  }
}

bool AnswerSignals(App& app) {
  app.screen.ShowNow();
  return true;
}

bool LoadWorkingList(App& app) {
  SharedState& state = app.state;
  MenuColors(app);
  app.screen.Clear();
  app.screen.DrawShadowBox(9, 11, 30, 53);
  app.screen.HideCursor();
  app.screen.PrintAt(10, 35, "loading...");
  app.screen.ShowNow();

  state.FileQuestionActive = 0;
  state.FileName = state.FileNameField + state.LanguageExtension;
  FileReader file = app.files.OpenForReading(state.FileName);
  // A key typed during the loading, or ahead of it, abandons it; a long
  // stretch without records is looked at for keys (and signals) as well.
  auto noKey = [&app] { return app.screen.PollKey().empty(); };
  ListReadResult result = ReadWordList(
      file, state.WorkingList,
      [&](int count) {
        if (!noKey()) return false;
        ShowCount(app, count);
        return true;
      },
      noKey);
  if (result == ListReadResult::Complete) return true;
  state.WorkingList.Clear();
  if (result != ListReadResult::Abandoned) ShowListProblem(app, state.FileName, result);
  return false;
}

LoadOutcome LoadTestList(App& app, const std::string& typedName) {
  SharedState& state = app.state;
  MenuColors(app);
  app.screen.Clear();
  app.screen.DrawShadowBox(9, 11, 22, 58);
  app.screen.HideCursor();
  app.screen.PrintLineAt(10, 35, "loading... ");
  app.screen.ShowNow();

  state.FileQuestionActive = 0;
  std::string fileName = typedName + state.LanguageExtension;
  ListReadResult result;
  {
    FileReader file = app.files.OpenForReading(fileName);
    result = ReadWordList(
        file, state.TestList,
        [&app](int count) {
          ShowCount(app, count);
          return true;
        },
        [&app] { return AnswerSignals(app); });
  }

  LoadOutcome outcome = LoadOutcome::Loaded;
  if (result == ListReadResult::TooMany) {
    ShowTooMany(app);
    outcome = LoadOutcome::TooMany;
  } else if (result != ListReadResult::Complete) {
    ShowListProblem(app, fileName, result);
    outcome = LoadOutcome::Unreadable;
  } else if (state.TestList.WordCount < 4) {
    ShowTooFew(app);
    outcome = LoadOutcome::TooFew;
  }
  if (outcome != LoadOutcome::Loaded) {
    state.TestList.Clear();
    return outcome;
  }
  state.RemainingToEnglish = state.TestList.WordCount;
  state.RemainingToForeign = state.TestList.WordCount;
  return outcome;
}

}  // namespace vocamira
