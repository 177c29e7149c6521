#include "results/results_menu.h"

#include "results/missed_vocabulary.h"
#include "results/print_results.h"
#include "results/score_line.h"
#include "screen/key_waits.h"

namespace vocamira {
namespace {

enum class ResultsChoice { See, Print, Leave };

ResultsChoice AskResultsChoice(Screen& screen) {
  screen.Colors(role::kQuestionScreen);
  screen.Clear();
  screen.DrawShadowBox(6, 18, 12, 68);
  screen.HideCursor();
  screen.PrintLineAt(8, 20, "Do you want to");
  screen.PrintLineAt(10, 30, "<1> see your results?");
  screen.PrintLineAt(12, 30, "<2> print your results?");
  screen.PrintLineAt(14, 30, "<Esc> return to the main menu?");
  switch (ChooseFromMenu(screen, "12\x1b")) {
    case '1':
      return ResultsChoice::See;
    case '2':
      return ResultsChoice::Print;
    default:
      return ResultsChoice::Leave;
  }
}

bool NothingAnsweredYet(const TestState& test, int wordCount) {
  return wordCount == test.ToForeign.Remaining && wordCount == test.ToEnglish.Remaining;
}

}  // namespace

bool AnyPairMissed(const TestState& test, int wordCount) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(wordCount); ++i) {
    if (test.ToForeign.Mark[i] == AnswerMark::Missed ||
        test.ToEnglish.Mark[i] == AnswerMark::Missed)
      return true;
  }
  return false;
}

Next ResultsMenu(App& app) {
  const TestState& test = app.state.test;
  int wordCount = app.state.TestList.WordCount;
  ResultsChoice choice = AskResultsChoice(app.screen);
  if (choice == ResultsChoice::Leave) return app.to.testMenu;
  if (NothingAnsweredYet(test, wordCount)) return {ShowNoMistakes};
  app.screen.Colors(role::kQuestionScreen);
  app.screen.Clear();
  ShowScoreLine(app.screen, test, wordCount);
  // Decided by the marks: a rounded score of 100 can still hide a miss.
  if (!AnyPairMissed(test, wordCount)) return {ShowNoMistakes};
  if (choice == ResultsChoice::Print) return {PrintTestResults};
  return {ShowMissedVocabulary};
}

void WaitToReturnToTheMenu(Screen& screen) {
  screen.Colors(role::kQuestionScreen);
  screen.HideCursor();
  screen.PrintAt(24, 22, "Press  <Enter>  to return to the menu.");
  WaitEnterOrEsc(screen);
}

Next ShowNoMistakes(App& app) {
  Screen& screen = app.screen;
  screen.Colors(role::kQuestionScreen);
  screen.Clear();
  screen.PrintLineAt(10, 25, "You have made no mistakes.");
  screen.PrintLineAt(15, 37, "yet...");
  WaitToReturnToTheMenu(screen);
  return {ResultsMenu};
}

}  // namespace vocamira
