#include "results/missed_vocabulary.h"

#include <string>

#include "results/results_menu.h"
#include "results/score_line.h"
#include "screen/key_waits.h"
#include "screen/leader_line.h"

namespace vocamira {
namespace {

// The answer of a missed line starts at this column unless the question
// reaches it.
constexpr int kQuestionColumn = 6;
constexpr int kAnswerColumn = 39;
// A page is full when the line count reaches a multiple of this: 15 lines,
// since the count starts at 1.
constexpr int kPageLines = 16;

bool Missed(const DirectionState& direction, int index) {
  return direction.Mark[static_cast<std::size_t>(index)] == AnswerMark::Missed;
}

void DrawPageBox(Screen& screen) {
  screen.DrawShadowBox(4, 22, 4, 76);
}

// Walks the missed pairs page by page, as the user reads them.
class MissedPages {
 public:
  MissedPages(Screen& screen, const TestState& test, const WordList& list)
      : screen_(screen), test_(test), list_(list) {}

  // False when the user left at a page break.
  bool ShowAll() {
    DrawPageBox(screen_);
    screen_.PrintLineAt(5, 22, "The following vocabulary was missed:");
    screen_.model().LineEnd();
    for (int i = 0; i < list_.WordCount; ++i) {
      const WordPair& pair = list_[i];
      if (Missed(test_.ToForeign, i) && !ShowLine(pair.english, pair.foreign)) return false;
      if (Missed(test_.ToEnglish, i) && !ShowLine(pair.foreign, pair.english)) return false;
    }
    if (!shownOnPage_) ShowNothingMore();
    return true;
  }

 private:
  // Shows one missed line, then breaks the page when it is full. False when
  // the user left at the break.
  bool ShowLine(const std::string& question, const std::string& answer) {
    if (newPage_ && !alsoHeaderShown_) {
      DrawPageBox(screen_);
      screen_.PrintAt(5, 22, "The following vocabulary was also missed:");
      screen_.HideCursor();
      screen_.MoveTo(7, 1);
      alsoHeaderShown_ = true;
    }
    PrintLeaderLine(screen_, kQuestionColumn, question, kAnswerColumn, answer);
    ++lineCount_;
    shownOnPage_ = true;
    if (lineCount_ % kPageLines != 0) return true;
    return BreakPage();
  }

  bool BreakPage() {
    screen_.Colors(role::kQuestionScreen);
    screen_.HideCursor();
    screen_.PrintAt(24, 15, "Press  <Enter>  to see if you missed more vocabulary.");
    if (WaitEnterOrEsc(screen_) == EnterOrEsc::Esc) return false;
    screen_.Colors(role::kQuestionScreen);
    screen_.Clear();
    ++lineCount_;
    newPage_ = true;
    alsoHeaderShown_ = false;
    shownOnPage_ = false;
    ShowScoreLine(screen_, test_, list_.WordCount);
    return true;
  }

  void ShowNothingMore() {
    screen_.Clear();
    screen_.DrawShadowBox(8, 12, 18, 62);
    screen_.Colors(role::kBoxOnBothDisplays);
    screen_.PrintLineAt(10, 23, "There is no more missed vocabulary.");
  }

  Screen& screen_;
  const TestState& test_;
  const WordList& list_;
  int lineCount_ = 1;
  bool newPage_ = false;
  bool alsoHeaderShown_ = false;
  bool shownOnPage_ = false;
};

}  // namespace

Next ShowMissedVocabulary(App& app) {
  MissedPages pages(app.screen, app.state.test, app.state.TestList);
  if (!pages.ShowAll()) return {ResultsMenu};
  WaitToReturnToTheMenu(app.screen);
  return {ResultsMenu};
}

}  // namespace vocamira
