#include "testing/test_setup.h"

#include <string>
#include <utility>

#include "screen/boxed_screen.h"
#include "screen/key_waits.h"
#include "testing/multiple_choice.h"
#include "testing/progress.h"
#include "testing/question_loop.h"
#include "wordlists/file_question.h"

namespace vocamira {
namespace {

// The seed has only sixty values, so a user who starts again a whole number
// of minutes later gets the same questions in the same order.
constexpr long kSeedRange = 60;

void BeginNewTest(TestState& test) {
  // The mode decides which counter QuestionsLeft reads, so one left over from a review or the
  // results must be replaced before a new test.
  test.TestMode = TestModeKind::OrdinaryTest;
  test.QuestionsAnswered = 0;
  test.CorrectAnswers = 0;
}

// Whether "1" or "2" of the direction menu may start questions.
bool HasQuestionsLeft(const TestState& test, DirectionKind direction) {
  // In another mode, such as the results view, neither direction starts questions, whatever the
  // counters say.
  if (test.TestMode != TestModeKind::OrdinaryTest && test.TestMode != TestModeKind::MissedReview)
    return false;
  return QuestionsLeft(test, direction) > 0;
}

// Multiple choice needs four different answers on the list's answer side; a
// direction without them is refused (with its message) rather than left to
// loop for ever.
bool MayAskIn(Screen& screen, const SharedState& state, DirectionKind direction) {
  if (state.test.TestType != TestTypeKind::MultipleChoice ||
      CanAskMultipleChoice(state.TestList, direction))
    return true;
  ShowTooFewAnswersScreen(screen, state.language.LanguageName, direction);
  return false;
}

// The test branch begins with every file closed, and failures go to its
// screens from now on.
void OpenTestBranch(FileSystem& files, NavigationState& navigation) {
  files.CloseAll();
  navigation.InFileManagement = false;
}

// The answer-checking question: the random generator reseeded from the
// clock, then the checking chosen; false for Esc, which clears the screen.
bool AskAnswerChecking(Screen& screen, Random& random, long secondsSinceMidnight, TestState& test) {
  random.Seed(
      static_cast<std::uint32_t>(((secondsSinceMidnight % kSeedRange) + kSeedRange) % kSeedRange));
  DrawBoxedScreen(screen, role::kAnswerCheckingScreen, {5, 18, 12, 68},
                  {{8, 16, "Do you want "},
                   {10, 20, "<1> multiple answers and ignore punctuation,"},
                   {11, 24, "capitalization and spacing?"},
                   {13, 20, "<2> exact and complete answers?"},
                   {15, 20, "<Esc> to quit?"}});
  screen.HideCursor();
  switch (ChooseFromMenu(screen, "12\x1b")) {
    case '1':
      test.ExactChecking = false;
      return true;
    case '2':
      test.ExactChecking = true;
      return true;
    default:
      screen.Clear();
      return false;
  }
}

// Throws the last test away: should the new list not load, the test menu
// must not offer the results of a test that no longer exists.
void ClearLastTest(WordList& list, TestState& test) {
  test.ScorePercent = 0;
  test.QuestionsAnswered = 0;
  test.CorrectAnswers = 0;
  list.Clear();
  test.pairLists.clear();
  test.ToForeign.Missed.clear();
  test.ToEnglish.Missed.clear();
  test.ToForeign.Mark.fill(AnswerMark::NotAsked);
  test.ToEnglish.Mark.fill(AnswerMark::NotAsked);
  test.ToForeign.Remaining = 0;
  test.ToEnglish.Remaining = 0;
}

}  // namespace

Next AnswerCheckingQuestion(App& app) {
  OpenTestBranch(app.files, app.state.navigation);
  if (!AskAnswerChecking(app.screen, app.random, app.secondsSinceMidnight(), app.state.test))
    return kEndProgram;
  return {TestMenu};
}

Next TestMenu(App& app) {
  SharedState& state = app.state;
  TestState& test = state.test;
  // One answer in either direction is enough to make the menu appear: with 20 words, counters of
  // 19 and 20 no longer pass this test.
  if (state.TestList.WordCount == test.ToForeign.Remaining &&
      state.TestList.WordCount == test.ToEnglish.Remaining) {
    BeginNewTest(test);
    return {StartTest};
  }
  DrawBoxedScreen(app.screen, role::kMenuScreen, {6, 18, 12, 68},
                  {{8, 15, "Do you want to"},
                   {10, 25, "<1> test yourself?"},
                   {12, 25, "<2> look at or print your test results?"},
                   {14, 25, "<3> go over missed vocabulary?"},
                   {16, 25, "<Esc> quit?"}});
  switch (ChooseFromMenu(app.screen, "123\x1b")) {
    case '1':
      BeginNewTest(test);
      return {StartTest};
    case '2':
      test.TestMode = TestModeKind::ResultsView;
      return app.to.resultsMenu;
    case '3':
      // From here on QuestionsLeft counts pending pairs, so the direction menu accepts only
      // directions with missed pairs still to ask.
      test.TestMode = TestModeKind::MissedReview;
      return {PrepareMissedReview};
    default:
      app.files.CloseAll();
      return app.to.mainMenu;
  }
}

Next StartTest(App& app) {
  SharedState& state = app.state;
  TestState& test = state.test;
  app.files.CloseAll();
  ClearLastTest(state.TestList, test);
  switch (ChooseTestFile(FileQuestionContextOf(app), state.TestList, test)) {
    case ChooserResult::ListChosen:
      return {TestTypeMenu};
    case ChooserResult::NothingChosen:
      return {TestMenu};
    case ChooserResult::ProgramEnds:
      break;
  }
  return kEndProgram;
}

Next TestTypeMenu(App& app) {
  DrawBoxedScreen(app.screen, role::kMenuScreen, {6, 17, 12, 65},
                  {{8, 15, "Do you want "},
                   {10, 25, "<1>  a multiple choice test?"},
                   {12, 25, "<2>  to type in the answers?"},
                   {14, 25, "<Esc>  to return to the main menu?   "}});
  app.screen.HideCursor();
  const WordList& list = app.state.TestList;
  switch (ChooseFromMenu(app.screen, "12\x1b")) {
    case '1':
      // One usable direction is enough to go on. A list with four different foreign texts but only
      // three English ones passes here, and MayAskIn later refuses just the translation into
      // English.
      if (!CanAskMultipleChoice(list, DirectionKind::EnglishToForeign) &&
          !CanAskMultipleChoice(list, DirectionKind::ForeignToEnglish)) {
        ShowTooFewAnswersScreen(app.screen, app.state.language.LanguageName, std::nullopt);
        return {TestTypeMenu};
      }
      // Set only after the check, so a refused choice leaves the earlier test type in place.
      app.state.test.TestType = TestTypeKind::MultipleChoice;
      return {DirectionMenu};
    case '2':
      app.state.test.TestType = TestTypeKind::TypedAnswers;
      return {DirectionMenu};
    default:
      return {TestMenu};
  }
}

Next DirectionMenu(App& app) {
  const std::string& language = app.state.language.LanguageName;
  std::string toEnglish = "<1> translate from " + language + " to English?";
  std::string toForeign = "<2> translate from English to " + language + "?";
  DrawBoxedScreen(app.screen, role::kMenuScreen, {6, 18, 10, 70},
                  {{8, 15, "Do you want to"},
                   {10, 25, toEnglish},
                   {12, 25, toForeign},
                   {14, 25, "<3> change the type of test?"},
                   {16, 25, "<Esc> return to the main menu?"}});
  app.screen.HideCursor();
  for (;;) {
    DirectionKind direction = DirectionKind::None;
    switch (ChooseFromMenu(app.screen, "123\x1b")) {
      case '1':
        direction = DirectionKind::ForeignToEnglish;
        break;
      case '2':
        direction = DirectionKind::EnglishToForeign;
        break;
      case '3':
        return {TestTypeMenu};
      default:
        return {TestMenu};
    }
    // A direction with nothing left to ask is not offered: the menu waits on.
    if (!HasQuestionsLeft(app.state.test, direction)) continue;
    if (!MayAskIn(app.screen, app.state, direction)) return {DirectionMenu};
    app.state.test.Direction = direction;
    return {QuestionCycle};
  }
}

Step OpenTestOn(GatheredList gathered) {
  return [gathered = std::move(gathered)](App& app) -> Next {
    OpenTestBranch(app.files, app.state.navigation);
    TestState& test = app.state.test;
    if (!AskAnswerChecking(app.screen, app.random, app.secondsSinceMidnight(), test))
      return kEndProgram;
    WordList& list = app.state.TestList;
    ClearLastTest(list, test);
    BeginNewTest(test);
    for (const GatheredPair& pair : gathered.pairs) {
      list.Append() = pair.pair;
      test.pairLists.push_back(pair.list);
    }
    test.ToForeign.Remaining = list.WordCount;
    test.ToEnglish.Remaining = list.WordCount;
    test.listName = gathered.name;
    test.listLanguage = app.state.language.LanguageName;
    return {TestTypeMenu};
  };
}

}  // namespace vocamira
