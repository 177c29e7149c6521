#include "testing/question_loop.h"

#include <utility>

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
QuestionState DrawUnaskedQuestion(Screen& screen, Random& random, const TestState& test,
                                  const WordList& list) {
  QuestionState question;
  const DirectionState& progress = test.In(test.Direction);
  bool review = InReview(test);
  int pool = review ? progress.MissedCount : list.WordCount;
  for (;;) {
    question.QuestionIndex = random.Index(pool);
    if (test.TestType == TestTypeKind::MultipleChoice) {
      question.CorrectChoice = DrawCorrectChoice(random);
    }
    screen.ShowWorking();
    auto index = static_cast<std::size_t>(question.QuestionIndex);
    if (review) {
      if (!progress.Pending[index]) continue;
      question.CorrectAnswer = progress.Missed[index].answer;
      return question;
    }
    if (progress.Mark[index] != AnswerMark::NotAsked) continue;
    question.CorrectAnswer = AnswerSide(list[question.QuestionIndex], test.Direction);
    return question;
  }
}

bool JudgeOrdinaryAnswer(const TestState& test, const QuestionState& question) {
  if (test.TestType == TestTypeKind::MultipleChoice || test.ExactChecking) {
    return ExactMatch(question.GivenAnswer, question.CorrectAnswer);
  }
  return ForgivingMatch(question.GivenAnswer, question.CorrectAnswer);
}

// The list a pair of the TestList is of, for the history: the test's own,
// or the one a gathered pair came from.
const std::string& ListOfPair(const TestState& test, int pair) {
  return test.pairLists.empty() ? test.listName : test.pairLists.at(static_cast<std::size_t>(pair));
}

// The questions the test (or the review) has for the list `name` in each
// direction: its pairs, or the review's missed questions of them.
int QuestionsOfList(const TestState& test, const WordList& list, const std::string& name) {
  int questions = 0;
  if (InReview(test)) {
    for (const DirectionState* direction : {&test.ToForeign, &test.ToEnglish}) {
      for (int i = 0; i < direction->MissedCount; ++i) {
        if (ListOfPair(test, direction->Missed[static_cast<std::size_t>(i)].pair) == name)
          ++questions;
      }
    }
    return questions;
  }
  if (test.pairLists.empty()) return list.WordCount;
  for (int i = 0; i < list.WordCount; ++i) {
    if (test.pairLists[static_cast<std::size_t>(i)] == name) ++questions;
  }
  return questions;
}

// Hands the judged answer to the history, before its verdict is shown: once
// the verdict is on the screen, the answer is kept. Each answer counts for
// the list its pair is of.
void RecordInHistory(const AnswerRecorder& recordAnswer, const TestState& test,
                     const WordList& list, const QuestionState& question, bool right,
                     bool firstOfTest) {
  if (!recordAnswer) return;
  bool toForeign = test.Direction == DirectionKind::EnglishToForeign;
  int pair =
      InReview(test)
          ? test.In(test.Direction).Missed[static_cast<std::size_t>(question.QuestionIndex)].pair
          : question.QuestionIndex;
  const std::string& name = ListOfPair(test, pair);
  JudgedAnswer answer{.list = name,
                      .language = test.listLanguage,
                      .pairs = QuestionsOfList(test, list, name),
                      .gathered = !test.pairLists.empty(),
                      .multipleChoice = test.TestType == TestTypeKind::MultipleChoice,
                      .exactChecking = test.ExactChecking,
                      .toForeign = toForeign,
                      .english = toForeign ? question.QuestionText : question.CorrectAnswer,
                      .foreign = toForeign ? question.CorrectAnswer : question.QuestionText,
                      .given = question.GivenAnswer,
                      .right = right,
                      .review = InReview(test),
                      .firstOfTest = firstOfTest};
  recordAnswer(answer);
}

void ShowVerdict(Screen& screen, const QuestionState& question, TestState& test, bool right) {
  if (right) {
    ShowRightScreen(screen, question, test);
  } else {
    ShowWrongScreen(screen, question);
  }
}

void RecordOrdinaryAnswer(Screen& screen, const AnswerRecorder& recordAnswer, TestState& test,
                          const WordList& list, const QuestionState& question) {
  DirectionState& progress = test.In(test.Direction);
  ++test.QuestionsAnswered;
  bool right = JudgeOrdinaryAnswer(test, question);
  RecordInHistory(recordAnswer, test, list, question, right, test.QuestionsAnswered == 1);
  ShowVerdict(screen, question, test, right);
  test.ScorePercent = RoundedScorePercent(test.CorrectAnswers, test.QuestionsAnswered);
  progress.Mark[static_cast<std::size_t>(question.QuestionIndex)] =
      right ? AnswerMark::Right : AnswerMark::Missed;
  --progress.Remaining;
}

// The review asks each missed pair once, judges it exactly and leaves the
// marks and the score of the test alone.
void RecordReviewAnswer(Screen& screen, const AnswerRecorder& recordAnswer, TestState& test,
                        const WordList& list, const QuestionState& question) {
  DirectionState& progress = test.In(test.Direction);
  progress.Pending[static_cast<std::size_t>(question.QuestionIndex)] = false;
  --progress.PendingCount;
  // The first answer of this review leaves exactly one pair fewer pending
  // than PrepareMissedReview gathered.
  int pending = test.ToForeign.PendingCount + test.ToEnglish.PendingCount;
  int gathered = test.ToForeign.MissedCount + test.ToEnglish.MissedCount;
  bool right = ExactMatch(question.GivenAnswer, question.CorrectAnswer);
  RecordInHistory(recordAnswer, test, list, question, right, pending == gathered - 1);
  ShowVerdict(screen, question, test, right);
}

// The judged answer counted where it belongs, told to the history and its
// verdict shown.
void RecordAnswer(Screen& screen, const AnswerRecorder& recordAnswer, TestState& test,
                  const WordList& list, const QuestionState& question) {
  if (InReview(test)) {
    RecordReviewAnswer(screen, recordAnswer, test, list, question);
  } else {
    RecordOrdinaryAnswer(screen, recordAnswer, test, list, question);
  }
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

// Where the prompt after a verdict leads.
enum class AfterPrompt { NextQuestion, DirectionMenu, TestMenu };

// The prompt after the verdict, for what is left; the end of one direction
// offers the other one, which Enter turns to.
AfterPrompt AfterVerdict(Screen& screen, const LanguageState& language, TestState& test) {
  bool toForeignDone = QuestionsLeft(test, DirectionKind::EnglishToForeign) == 0;
  bool toEnglishDone = QuestionsLeft(test, DirectionKind::ForeignToEnglish) == 0;
  if (toForeignDone && toEnglishDone) {
    EndOfBothDirectionsPrompt(screen);
    return AfterPrompt::TestMenu;
  }
  bool directionDone = test.Direction == DirectionKind::EnglishToForeign   ? toForeignDone
                       : test.Direction == DirectionKind::ForeignToEnglish ? toEnglishDone
                                                                           : false;
  if (directionDone) {
    if (EndOfDirectionPrompt(screen, language.LanguageName, test.Direction) == EnterOrEsc::Esc) {
      return AfterPrompt::DirectionMenu;
    }
    test.Direction = OtherDirection(test.Direction);
    return AfterPrompt::NextQuestion;
  }
  if (MoreVocabularyPrompt(screen) == EnterOrEsc::Esc) return AfterPrompt::DirectionMenu;
  return AfterPrompt::NextQuestion;
}

// Whether the current direction can give a question. A direction can be
// reached without passing the direction menu's checks (the switch at the end
// of the other direction); never draw from one that cannot.
bool CanAsk(Screen& screen, const LanguageState& language, const TestState& test,
            const WordList& list) {
  if (test.TestType == TestTypeKind::MultipleChoice &&
      !CanAskMultipleChoice(list, test.Direction)) {
    ShowTooFewAnswersScreen(screen, language.LanguageName, test.Direction);
    return false;
  }
  return QuestionsLeft(test, test.Direction) > 0;
}

// The next question, drawn on a cleared screen, with its four choices for
// multiple choice.
QuestionState DrawQuestion(Screen& screen, Random& random, const TestState& test,
                           const WordList& list) {
  screen.Clear();
  QuestionState question = DrawUnaskedQuestion(screen, random, test, list);
  if (test.TestType == TestTypeKind::MultipleChoice) {
    question.Choices =
        BuildChoices(list, test.Direction, random, question.CorrectChoice, question.CorrectAnswer);
  }
  return question;
}

// Adds a missed pair to the review of its direction, still to be asked.
void Gather(DirectionState& direction, QuestionPair pair) {
  direction.Pending[static_cast<std::size_t>(direction.PendingCount++)] = true;
  direction.Missed.push_back(std::move(pair));
}

}  // namespace

Next QuestionCycle(App& app) {
  Screen& screen = app.screen;
  const LanguageState& language = app.state.language;
  TestState& test = app.state.test;
  const WordList& list = app.state.TestList;
  for (;;) {
    if (!CanAsk(screen, language, test, list)) return {DirectionMenu};
    QuestionState question = DrawQuestion(screen, app.random, test, list);
    if (!AskQuestion(screen, language, test, list, question)) return {DirectionMenu};
    RecordAnswer(screen, app.recordAnswer, test, list, question);
    ShowRemainingLine(screen, test);
    switch (AfterVerdict(screen, language, test)) {
      case AfterPrompt::NextQuestion:
        break;
      case AfterPrompt::DirectionMenu:
        return {DirectionMenu};
      case AfterPrompt::TestMenu:
        return {TestMenu};
    }
  }
}

Next PrepareMissedReview(App& app) {
  const WordList& list = app.state.TestList;
  DirectionState& toForeign = app.state.test.ToForeign;
  DirectionState& toEnglish = app.state.test.ToEnglish;
  toForeign.PendingCount = 0;
  toEnglish.PendingCount = 0;
  toForeign.Missed.clear();
  toEnglish.Missed.clear();
  toForeign.Pending.fill(false);
  toEnglish.Pending.fill(false);
  for (int i = 0; i < list.WordCount; ++i) {
    const WordPair& pair = list[i];
    auto at = static_cast<std::size_t>(i);
    if (toForeign.Mark[at] == AnswerMark::Missed)
      Gather(toForeign, {pair.english, pair.foreign, i});
    if (toEnglish.Mark[at] == AnswerMark::Missed)
      Gather(toEnglish, {pair.foreign, pair.english, i});
  }
  if (toForeign.PendingCount == 0 && toEnglish.PendingCount == 0) {
    ShowNoMistakesYet(app.screen);
    return {TestMenu};
  }
  toForeign.MissedCount = toForeign.PendingCount;
  toEnglish.MissedCount = toEnglish.PendingCount;
  return {DirectionMenu};
}

}  // namespace vocamira
