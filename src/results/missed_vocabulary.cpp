#include "results/missed_vocabulary.h"

#include <string>

#include "results/results_menu.h"
#include "results/score_line.h"
#include "screen/boxed_screen.h"
#include "screen/key_waits.h"

namespace vocamira {
namespace {

// The answer of a missed line starts at this column unless the question
// reaches it.
constexpr int kQuestionColumn = 6;
constexpr int kAnswerColumn = 39;
// A page is full when the line count reaches a multiple of this: 15 lines,
// since the count starts at 1.
constexpr int kPageLines = 16;

void DrawPageBox(App& app) {
  app.screen.DrawShadowBox(4, 22, 4, 76);
}

// Walks the missed pairs page by page, as the user reads them.
class MissedPages {
 public:
  explicit MissedPages(App& app) : app_(app) {}

  // False when the user left at a page break.
  bool ShowAll() {
    DrawPageBox(app_);
    app_.screen.PrintLineAt(5, 22, "The following vocabulary was missed:");
    app_.screen.model().LineEnd();
    const SharedState& state = app_.state;
    const WordList& list = state.TestList;
    for (int i = 1; i <= list.WordCount; ++i) {
      if (state.MarkToForeign[i] == -1 && !ShowLine(list[i].english, list[i].foreign)) {
        return false;
      }
      if (state.MarkToEnglish[i] == -1 && !ShowLine(list[i].foreign, list[i].english)) {
        return false;
      }
    }
    if (!shownOnPage_) ShowNothingMore();
    return true;
  }

 private:
  // Shows one missed line, then breaks the page when it is full. False when
  // the user left at the break.
  bool ShowLine(const std::string& question, const std::string& answer) {
    Screen& screen = app_.screen;
    if (newPage_ && !alsoHeaderShown_) {
      DrawPageBox(app_);
      screen.PrintAt(5, 22, "The following vocabulary was also missed:");
      screen.HideCursor();
      screen.MoveTo(7, 1);
      alsoHeaderShown_ = true;
    }
    screen.model().MoveToColumn(kQuestionColumn);
    screen.Print(question);
    int dots = kAnswerColumn - kQuestionColumn - static_cast<int>(question.size());
    if (dots > 0) screen.Print(std::string(static_cast<std::size_t>(dots), '.'));
    screen.PrintLine(answer);
    ++lineCount_;
    shownOnPage_ = true;
    if (lineCount_ % kPageLines != 0) return true;
    return BreakPage();
  }

  bool BreakPage() {
    Screen& screen = app_.screen;
    QuestionColors(app_);
    screen.HideCursor();
    screen.PrintAt(24, 15, "Press  <Enter>  to see if you missed more vocabulary.");
    if (WaitEnterOrEsc(app_) == EnterOrEsc::Esc) return false;
    QuestionColors(app_);
    screen.Clear();
    ++lineCount_;
    newPage_ = true;
    alsoHeaderShown_ = false;
    shownOnPage_ = false;
    ShowScoreLine(app_);
    return true;
  }

  void ShowNothingMore() {
    Screen& screen = app_.screen;
    screen.Clear();
    screen.DrawShadowBox(8, 12, 18, 62);
    screen.Colors({15, 1});
    screen.PrintLineAt(10, 23, "There is no more missed vocabulary.");
  }

  App& app_;
  int lineCount_ = 1;
  bool newPage_ = false;
  bool alsoHeaderShown_ = false;
  bool shownOnPage_ = false;
};

}  // namespace

Next ShowMissedVocabulary(App& app) {
  MissedPages pages(app);
  if (!pages.ShowAll()) return {ResultsMenu};
  return ReturnToResultsMenu(app);
}

}  // namespace vocamira
