#include "testing/question_loop.h"

#include "screen/boxed_screen.h"
#include "screen/key_waits.h"
#include "testing/answer_check.h"
#include "testing/multiple_choice.h"
#include "testing/progress.h"
#include "testing/question_screen.h"
#include "testing/test_setup.h"
#include "testing/verdict_screens.h"

namespace vocamira {
namespace {

bool InReview(const SharedState& state) {
  return state.TestMode == TestModeKind::MissedReview;
}

// Rejection drawing over the whole pool: redrawn until an entry not yet asked
// in this direction comes up; the "working..." label shows on every draw.
void DrawUnaskedQuestion(App& app) {
  SharedState& state = app.state;
  DirectionProgress progress = ProgressOf(state, state.Direction);
  bool review = InReview(state);
  int pool = review ? progress.missedCount : state.TestList.WordCount;
  for (;;) {
    state.QuestionIndex = app.random.Position(pool);
    if (state.TestType == TestTypeKind::MultipleChoice) DrawCorrectChoice(app);
    app.screen.ShowWorking();
    if (review) {
      if (progress.pending[state.QuestionIndex] == 0) continue;
      state.CorrectAnswer = progress.missed[state.QuestionIndex].answer;
      return;
    }
    if (progress.marks[state.QuestionIndex] != 0) continue;
    state.CorrectAnswer = AnswerSide(state.TestList[state.QuestionIndex], state.Direction);
    return;
  }
}

bool JudgeOrdinaryAnswer(const SharedState& state) {
  if (state.TestType == TestTypeKind::MultipleChoice || state.ExactChecking == 1) {
    return ExactMatch(state.GivenAnswer, state.CorrectAnswer);
  }
  return ForgivingMatch(state.GivenAnswer, state.CorrectAnswer);
}

void ShowVerdict(App& app, bool right) {
  if (right) {
    ShowRightScreen(app);
  } else {
    ShowWrongScreen(app);
  }
}

Next MoreVocabularyPrompt(App& app) {
  QuestionColors(app);
  app.screen.PrintAt(24, 12, "Press <Enter> for more vocabulary or  <Esc>  for the menu.");
  app.screen.BoxColors();
  return WaitEnterOrEsc(app) == EnterOrEsc::Enter ? Next{QuestionCycle} : Next{DirectionMenu};
}

// The end of one direction offers the other one.
Next EndOfDirection(App& app) {
  SharedState& state = app.state;
  const std::string& language = state.LanguageName;
  bool toForeign = state.Direction == DirectionKind::EnglishToForeign;
  QuestionColors(app);
  app.screen.PrintAt(23, 2, std::string(78, ' '));
  if (toForeign) {
    app.screen.PrintAt(23, 9,
                       "You have completed all the English to " + language + " translations.    ");
    app.screen.PrintAt(24, 9,
                       "Press  <Enter>  to change to " + language + " to English translations.");
  } else {
    app.screen.PrintAt(23, 9,
                       "You have completed all the " + language + " to English translations.    ");
    app.screen.PrintAt(24, 9,
                       "Press  <Enter>  to change to English to " + language + " translations.");
    app.screen.Colors({15, 1}, {0, 1});
  }
  if (WaitEnterOrEsc(app) == EnterOrEsc::Esc) return {DirectionMenu};
  state.Direction = OtherDirection(state.Direction);
  return {QuestionCycle};
}

Next EndOfBothDirections(App& app) {
  QuestionColors(app);
  app.screen.PrintAt(23, 1, std::string(79, ' '));
  app.screen.PrintAt(23, 14, "You have been quizzed on all available combinations.");
  app.screen.HideCursor();
  app.screen.PrintAt(24, 18, "  Press  <Enter>  to return to the menu.     ");
  app.screen.BoxColors();
  WaitEnterOrEsc(app);
  return {TestMenu};
}

Next EndOfCycle(App& app, int leftToForeign, int leftToEnglish) {
  DirectionKind direction = app.state.Direction;
  if (leftToForeign == 0 && leftToEnglish == 0) return EndOfBothDirections(app);
  if (leftToForeign == 0 && direction == DirectionKind::EnglishToForeign) {
    return EndOfDirection(app);
  }
  if (leftToEnglish == 0 && direction == DirectionKind::ForeignToEnglish) {
    return EndOfDirection(app);
  }
  return MoreVocabularyPrompt(app);
}

Next RecordOrdinaryAnswer(App& app) {
  SharedState& state = app.state;
  DirectionProgress progress = ProgressOf(state, state.Direction);
  ++state.QuestionsAnswered;
  bool right = JudgeOrdinaryAnswer(state);
  ShowVerdict(app, right);
  state.ScorePercent = RoundedScorePercent(state.CorrectAnswers, state.QuestionsAnswered);
  progress.marks[state.QuestionIndex] = right ? 1 : -1;
  --progress.remaining;
  ShowRemainingLine(app);
  return EndOfCycle(app, state.RemainingToForeign, state.RemainingToEnglish);
}

// The review asks each missed pair once, judges it exactly and leaves the
// marks and the score of the test alone.
Next RecordReviewAnswer(App& app) {
  SharedState& state = app.state;
  DirectionProgress progress = ProgressOf(state, state.Direction);
  progress.pending[state.QuestionIndex] = 0;
  --progress.pendingCount;
  ShowVerdict(app, ExactMatch(state.GivenAnswer, state.CorrectAnswer));
  ShowRemainingLine(app);
  return EndOfCycle(app, state.PendingToForeignCount, state.PendingToEnglishCount);
}

Next ShowNoMistakesYet(App& app) {
  Screen& screen = app.screen;
  QuestionColors(app);
  screen.Clear();
  screen.PrintAt(10, 25, "You have made no mistakes.");
  screen.PrintAt(15, 37, "yet...");
  QuestionColors(app);
  screen.HideCursor();
  screen.PrintAt(24, 22, "Press  <Enter>  to return to the menu.");
  screen.Colors({15, 1}, {0, 1});
  WaitEnterOrEsc(app);
  return {TestMenu};
}

}  // namespace

Next QuestionCycle(App& app) {
  SharedState& state = app.state;
  // A direction can be reached without passing the direction menu's checks
  // (the switch at the end of the other direction); never draw from a
  // direction that cannot give a question.
  if (state.TestType == TestTypeKind::MultipleChoice &&
      !CanAskMultipleChoice(state, state.Direction)) {
    ShowTooFewAnswersScreen(app, state.Direction);
    return {DirectionMenu};
  }
  if (QuestionsLeft(state, state.Direction) <= 0) return {DirectionMenu};
  app.screen.Clear();
  DrawUnaskedQuestion(app);
  if (state.TestType == TestTypeKind::MultipleChoice) BuildChoices(app);
  if (!AskQuestion(app)) return {DirectionMenu};
  return InReview(state) ? RecordReviewAnswer(app) : RecordOrdinaryAnswer(app);
}

Next PrepareMissedReview(App& app) {
  SharedState& s = app.state;
  s.PendingToForeignCount = 0;
  s.PendingToEnglishCount = 0;
  for (int i = 1; i <= s.TestList.WordCount; ++i) {
    s.PendingToForeign[i] = 0;
    s.PendingToEnglish[i] = 0;
  }
  for (int i = 1; i <= s.TestList.WordCount; ++i) {
    const WordPair& pair = s.TestList[i];
    if (s.MarkToForeign[i] == -1) {
      int k = ++s.PendingToForeignCount;
      s.MissedToForeign[k] = {pair.english, pair.foreign};
      s.PendingToForeign[k] = 1;
    }
    if (s.MarkToEnglish[i] == -1) {
      int k = ++s.PendingToEnglishCount;
      s.MissedToEnglish[k] = {pair.foreign, pair.english};
      s.PendingToEnglish[k] = 1;
    }
  }
  if (s.PendingToForeignCount == 0 && s.PendingToEnglishCount == 0) return ShowNoMistakesYet(app);
  s.MissedToForeignCount = s.PendingToForeignCount;
  s.MissedToEnglishCount = s.PendingToEnglishCount;
  return {DirectionMenu};
}

}  // namespace vocamira
