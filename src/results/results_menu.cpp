#include "results/results_menu.h"

#include "results/missed_vocabulary.h"
#include "results/print_results.h"
#include "results/score_line.h"
#include "screen/boxed_screen.h"
#include "screen/key_waits.h"
#include "testing/test_setup.h"

namespace vocamira {
namespace {

enum class ResultsChoice { See, Print, Leave };

ResultsChoice AskResultsChoice(App& app) {
  QuestionColors(app);
  Screen& screen = app.screen;
  screen.Clear();
  screen.DrawShadowBox(6, 18, 12, 68);
  screen.HideCursor();
  screen.PrintLineAt(8, 20, "Do you want to");
  screen.PrintLineAt(10, 30, "<1> see your results?");
  screen.PrintLineAt(12, 30, "<2> print your results?");
  screen.PrintLineAt(14, 30, "<Esc> return to the main menu?");
  for (;;) {
    KeyCode key = screen.WaitKey();
    if (key.Is('1')) return ResultsChoice::See;
    if (key.Is('2')) return ResultsChoice::Print;
    if (key.Is(keys::kEsc)) return ResultsChoice::Leave;
  }
}

bool NothingAnsweredYet(const SharedState& state) {
  int count = state.TestList.WordCount;
  return count == state.RemainingToForeign && count == state.RemainingToEnglish;
}

}  // namespace

bool AnyPairMissed(const SharedState& state) {
  for (int i = 1; i <= state.TestList.WordCount; ++i) {
    if (state.MarkToForeign[i] == -1 || state.MarkToEnglish[i] == -1) return true;
  }
  return false;
}

Next ResultsMenu(App& app) {
  ResultsChoice choice = AskResultsChoice(app);
  if (choice == ResultsChoice::Leave) return {TestMenu};
  if (NothingAnsweredYet(app.state)) return ShowNoMistakes(app);
  QuestionColors(app);
  app.screen.Clear();
  ShowScoreLine(app);
  // Decided by the marks: a rounded score of 100 can still hide a miss.
  if (!AnyPairMissed(app.state)) return ShowNoMistakes(app);
  if (choice == ResultsChoice::Print) return PrintTestResults(app);
  return ShowMissedVocabulary(app);
}

Next ReturnToResultsMenu(App& app) {
  QuestionColors(app);
  app.screen.HideCursor();
  app.screen.PrintAt(24, 22, "Press  <Enter>  to return to the menu.");
  WaitEnterOrEsc(app);
  return {ResultsMenu};
}

Next ShowNoMistakes(App& app) {
  QuestionColors(app);
  Screen& screen = app.screen;
  screen.Clear();
  screen.PrintLineAt(10, 25, "You have made no mistakes.");
  screen.PrintLineAt(15, 37, "yet...");
  return ReturnToResultsMenu(app);
}

}  // namespace vocamira
