/*
 * Runs the questions of a test or a review as steps that return the next step. QuestionCycle draws
 * an entry, asks it, records the judged answer and shows the verdict; AfterVerdict then leads to
 * another question, the other direction or a menu. An ordinary test marks entries in the shared
 * TestState and counts Remaining down. PrepareMissedReview turns the marks of wrong answers into
 * the Missed and Pending tables, so it has to run before the first question of a review.
 */
#include "testing/question_loop.h"

#include "screen/key_waits.h"
#include "testing/answer_check.h"
#include "testing/multiple_choice.h"
#include "testing/progress.h"
#include "testing/question_screen.h"
#include "testing/test_setup.h"
#include "testing/verdict_screens.h"

namespace vocamira {
namespace {

bool InReview(const TestState& test) {
  return test.TestMode == TestModeKind::MissedReview;
}

// Rejection drawing over the whole pool: redrawn until an entry not yet asked
// in this direction comes up; the "working..." label shows on every draw.
void DrawUnaskedQuestion(App& app) {
  const TestState& test = app.state.test;
  QuestionState& question = app.state.question;
  const DirectionState& progress = test.In(test.Direction);
  bool review = InReview(test);
  // In a review QuestionIndex is a position in Missed, otherwise one in TestList. With 3 pairs
  // missed out of 40, a review draws from 1 to 3.
  int pool = review ? progress.MissedCount : app.state.TestList.WordCount;
  // This ends only if some entry is still open, which QuestionCycle makes sure of by checking
  // QuestionsLeft first.
  for (;;) {
    question.QuestionIndex = app.random.Position(pool);
    if (test.TestType == TestTypeKind::MultipleChoice) {
      // The position is drawn again for each rejected entry as well. Moving this out of the loop
      // would change the order of questions that a given seed produces.
      question.CorrectChoice = DrawCorrectChoice(app.random);
    }
    app.screen.ShowWorking();
    if (review) {
      if (progress.Pending[question.QuestionIndex] == 0) continue;
      question.CorrectAnswer = progress.Missed[question.QuestionIndex].answer;
      return;
    }
    if (progress.Mark[question.QuestionIndex] != 0) continue;
    question.CorrectAnswer = AnswerSide(app.state.TestList[question.QuestionIndex], test.Direction);
    return;
  }
}

bool JudgeOrdinaryAnswer(const TestState& test, const QuestionState& question) {
  // A choice is a copy of a list text, so the right line matches exactly. A forgiving check could
  // accept a wrong line that differs only in case or blanks.
  if (test.TestType == TestTypeKind::MultipleChoice || test.ExactChecking == 1) {
    return ExactMatch(question.GivenAnswer, question.CorrectAnswer);
  }
  return ForgivingMatch(question.GivenAnswer, question.CorrectAnswer);
}

// Hands the judged answer to the history, before its verdict is shown: once
// the verdict is on the screen, the answer is kept.
void RecordInHistory(App& app, bool right, bool firstOfTest) {
  if (!app.recordAnswer) return;
  const TestState& test = app.state.test;
  const QuestionState& question = app.state.question;
  bool toForeign = test.Direction == DirectionKind::EnglishToForeign;
  JudgedAnswer answer{.list = test.ListName,
                      .language = test.ListLanguage,
                      .multipleChoice = test.TestType == TestTypeKind::MultipleChoice,
                      .exactChecking = test.ExactChecking == 1,
                      .toForeign = toForeign,
                      .english = toForeign ? question.QuestionText : question.CorrectAnswer,
                      .foreign = toForeign ? question.CorrectAnswer : question.QuestionText,
                      .given = question.GivenAnswer,
                      .right = right,
                      .review = InReview(test),
                      .firstOfTest = firstOfTest};
  app.recordAnswer(answer);
}

// More than display: in an ordinary test ShowRightScreen also raises CorrectAnswers, so this must
// run once for each judged answer.
void ShowVerdict(App& app, bool right) {
  if (right) {
    ShowRightScreen(app.screen, app.state.question, app.state.test);
  } else {
    ShowWrongScreen(app.screen, app.state.question);
  }
}

void RecordOrdinaryAnswer(App& app) {
  TestState& test = app.state.test;
  DirectionState& progress = test.In(test.Direction);
  // Raised before the history call, which recognises the first answer of the test by a count of 1.
  ++test.QuestionsAnswered;
  bool right = JudgeOrdinaryAnswer(test, app.state.question);
  RecordInHistory(app, right, test.QuestionsAnswered == 1);
  ShowVerdict(app, right);
  // Has to follow the verdict, which updates CorrectAnswers. Computed earlier, a right first
  // answer would score 0 instead of 100.
  test.ScorePercent = RoundedScorePercent(test.CorrectAnswers, test.QuestionsAnswered);
  // 1 stands for right, -1 for missed and 0 for not yet asked. The draw skips anything but 0, and
  // the review gathers the -1 entries.
  progress.Mark[app.state.question.QuestionIndex] = right ? 1 : -1;
  // Must fall together with each new mark. If Remaining stayed above 0 with no unmarked entry
  // left, the next draw would never end.
  --progress.Remaining;
}

// The review asks each missed pair once, judges it exactly and leaves the
// marks and the score of the test alone.
void RecordReviewAnswer(App& app) {
  TestState& test = app.state.test;
  const QuestionState& question = app.state.question;
  DirectionState& progress = test.In(test.Direction);
  // The flag and the count change together, for the same reason as Mark and Remaining in the
  // ordinary test.
  progress.Pending[question.QuestionIndex] = 0;
  --progress.PendingCount;
  // The first answer of this review leaves exactly one pair fewer pending
  // than PrepareMissedReview gathered.
  int pending = test.ToForeign.PendingCount + test.ToEnglish.PendingCount;
  // With 3 and 2 pairs gathered, the first answer leaves 4 pending, which equals 5 - 1; later
  // answers leave fewer.
  int gathered = test.ToForeign.MissedCount + test.ToEnglish.MissedCount;
  bool right = ExactMatch(question.GivenAnswer, question.CorrectAnswer);
  RecordInHistory(app, right, pending == gathered - 1);
  ShowVerdict(app, right);
}

EnterOrEsc MoreVocabularyPrompt(Screen& screen) {
  screen.Colors(role::kQuestionScreen);
  screen.PrintAt(24, 12, "Press <Enter> for more vocabulary or  <Esc>  for the menu.");
  screen.BoxColors();
  return WaitEnterOrEsc(screen);
}

// The end of one direction offers the other one.
EnterOrEsc EndOfDirectionPrompt(Screen& screen, const std::string& language,
                                DirectionKind direction) {
  screen.Colors(role::kQuestionScreen);
  // Blanks the row first, since the length of the message depends on the language name.
  screen.PrintAt(23, 2, std::string(78, ' '));
  if (direction == DirectionKind::EnglishToForeign) {
    screen.PrintAt(23, 9,
                   "You have completed all the English to " + language + " translations.    ");
    screen.PrintAt(24, 9, "Press  <Enter>  to change to " + language + " to English translations.");
  } else {
    screen.PrintAt(23, 9,
                   "You have completed all the " + language + " to English translations.    ");
    screen.PrintAt(24, 9, "Press  <Enter>  to change to English to " + language + " translations.");
    screen.Colors(role::kBoxPrompt);
  }
  return WaitEnterOrEsc(screen);
}

void EndOfBothDirectionsPrompt(Screen& screen) {
  screen.Colors(role::kQuestionScreen);
  screen.PrintAt(23, 1, std::string(79, ' '));
  screen.PrintAt(23, 14, "You have been quizzed on all available combinations.");
  screen.HideCursor();
  screen.PrintAt(24, 18, "  Press  <Enter>  to return to the menu.     ");
  screen.BoxColors();
  // The result is dropped, so Enter and Esc both lead on to the test menu.
  WaitEnterOrEsc(screen);
}

void ShowNoMistakesYet(Screen& screen) {
  screen.Colors(role::kQuestionScreen);
  screen.Clear();
  screen.PrintAt(10, 25, "You have made no mistakes.");
  screen.PrintAt(15, 37, "yet...");
  screen.Colors(role::kQuestionScreen);
  screen.HideCursor();
  screen.PrintAt(24, 22, "Press  <Enter>  to return to the menu.");
  screen.Colors(role::kBoxPrompt);
  WaitEnterOrEsc(screen);
}

// The screen after the verdict: the prompt for what is left, and where it
// leads.
Next AfterVerdict(App& app) {
  TestState& test = app.state.test;
  bool toForeignDone = QuestionsLeft(test, DirectionKind::EnglishToForeign) == 0;
  bool toEnglishDone = QuestionsLeft(test, DirectionKind::ForeignToEnglish) == 0;
  // Tested before the current direction alone, which would otherwise offer a switch to a direction
  // with nothing left.
  if (toForeignDone && toEnglishDone) {
    EndOfBothDirectionsPrompt(app.screen);
    return {TestMenu};
  }
  bool directionDone = test.Direction == DirectionKind::EnglishToForeign   ? toForeignDone
                       : test.Direction == DirectionKind::ForeignToEnglish ? toEnglishDone
                                                                           : false;
  if (directionDone) {
    if (EndOfDirectionPrompt(app.screen, app.state.language.LanguageName, test.Direction) ==
        EnterOrEsc::Esc) {
      return {DirectionMenu};
    }
    // Goes straight on to the next question in the other direction, keeping the test type and the
    // mode. On Esc the direction stays as it was.
    test.Direction = OtherDirection(test.Direction);
    return {QuestionCycle};
  }
  if (MoreVocabularyPrompt(app.screen) == EnterOrEsc::Esc) return {DirectionMenu};
  return {QuestionCycle};
}

}  // namespace

Next QuestionCycle(App& app) {
  TestState& test = app.state.test;
  // A direction can be reached without passing the direction menu's checks
  // (the switch at the end of the other direction); never draw from a
  // direction that cannot give a question.
  if (test.TestType == TestTypeKind::MultipleChoice &&
      !CanAskMultipleChoice(app.state.TestList, test.Direction)) {
    ShowTooFewAnswersScreen(app.screen, app.state.language.LanguageName, test.Direction);
    return {DirectionMenu};
  }
  // Without an open entry the draw below would loop for ever.
  if (QuestionsLeft(test, test.Direction) <= 0) return {DirectionMenu};
  app.screen.Clear();
  DrawUnaskedQuestion(app);
  if (test.TestType == TestTypeKind::MultipleChoice) {
    QuestionState& question = app.state.question;
    // The wrong choices come from the whole list even in a review, so a review of a single missed
    // pair can still offer four different texts. CorrectChoice was set by the draw just before.
    question.Choices = BuildChoices(app.state.TestList, test.Direction, app.random,
                                    question.CorrectChoice, question.CorrectAnswer);
  }
  // Esc leaves before anything is recorded, so the entry keeps its mark or pending flag and can be
  // drawn again.
  if (!AskQuestion(app)) return {DirectionMenu};
  if (InReview(test)) {
    RecordReviewAnswer(app);
  } else {
    RecordOrdinaryAnswer(app);
  }
  ShowRemainingLine(app.screen, test);
  return {AfterVerdict};
}

Next PrepareMissedReview(App& app) {
  const WordList& list = app.state.TestList;
  DirectionState& toForeign = app.state.test.ToForeign;
  DirectionState& toEnglish = app.state.test.ToEnglish;
  toForeign.PendingCount = 0;
  toEnglish.PendingCount = 0;
  for (int i = 1; i <= list.WordCount; ++i) {
    // An earlier review may have left flags set. There can be no more missed pairs than words, so
    // clearing up to WordCount is enough.
    toForeign.Pending[i] = 0;
    toEnglish.Pending[i] = 0;
  }
  for (int i = 1; i <= list.WordCount; ++i) {
    const WordPair& pair = list[i];
    // The marks are only read, so the same mistakes can be reviewed again later.
    if (toForeign.Mark[i] == -1) {
      // Missed is filled from 1 without gaps, which lets the draw use a plain range: marks of -1
      // at entries 2 and 7 become positions 1 and 2.
      int k = ++toForeign.PendingCount;
      toForeign.Missed[k] = {pair.english, pair.foreign};
      toForeign.Pending[k] = 1;
    }
    if (toEnglish.Mark[i] == -1) {
      int k = ++toEnglish.PendingCount;
      // The question comes first and the answer second, so the halves are swapped compared with
      // the other direction.
      toEnglish.Missed[k] = {pair.foreign, pair.english};
      toEnglish.Pending[k] = 1;
    }
  }
  if (toForeign.PendingCount == 0 && toEnglish.PendingCount == 0) {
    ShowNoMistakesYet(app.screen);
    return {TestMenu};
  }
  // PendingCount falls as the review goes on, while MissedCount keeps the full size for the draw
  // and for recognising the first answer.
  toForeign.MissedCount = toForeign.PendingCount;
  toEnglish.MissedCount = toEnglish.PendingCount;
  return {DirectionMenu};
}

}  // namespace vocamira
