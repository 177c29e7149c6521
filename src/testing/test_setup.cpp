#include "testing/test_setup.h"

#include <string>
#include <string_view>

#include "results/results_menu.h"
#include "screen/boxed_screen.h"
#include "shell/menus.h"
#include "testing/multiple_choice.h"
#include "testing/progress.h"
#include "testing/question_loop.h"
#include "wordlists/file_question.h"

namespace vocamira {
namespace {

// The seed has only sixty values, so a user who starts again a whole number
// of minutes later gets the same questions in the same order.
constexpr long kSeedRange = 60;

// Waits for one of `choices` (single characters, Esc included); every other
// key, extended ones too, is ignored.
std::uint8_t WaitForChoice(App& app, std::string_view choices) {
  for (;;) {
    KeyCode key = app.screen.WaitKey();
    if (!key.IsChar()) continue;
    if (choices.find(static_cast<char>(key.Byte(0))) != std::string_view::npos) {
      return key.Byte(0);
    }
  }
}

Next ChooseNewTest(App& app) {
  app.state.TestMode = TestModeKind::OrdinaryTest;
  app.state.QuestionsAnswered = 0;
  app.state.CorrectAnswers = 0;
  return {StartTest};
}

// Whether "1" or "2" of the direction menu may start questions.
bool HasQuestionsLeft(App& app, DirectionKind direction) {
  TestModeKind mode = app.state.TestMode;
  if (mode != TestModeKind::OrdinaryTest && mode != TestModeKind::MissedReview) return false;
  return QuestionsLeft(app.state, direction) > 0;
}

// Multiple choice needs four different answers on the list's answer side; a
// direction without them is refused here rather than left to loop for ever.
Next StartDirection(App& app, DirectionKind direction) {
  if (app.state.TestType == TestTypeKind::MultipleChoice &&
      !CanAskMultipleChoice(app.state, direction)) {
    ShowTooFewAnswersScreen(app, direction);
    return {DirectionMenu};
  }
  app.state.Direction = direction;
  return {QuestionCycle};
}

}  // namespace

Next AnswerCheckingQuestion(App& app) {
  long seconds = app.secondsSinceMidnight();
  app.random.Seed(static_cast<std::uint32_t>(((seconds % kSeedRange) + kSeedRange) % kSeedRange));
  app.files.CloseAll();
  app.state.InFileManagement = 0;
  DrawBoxedScreen(app, {15, 3}, {15, 3}, {5, 18, 12, 68},
                  {{8, 16, "Do you want "},
                   {10, 20, "<1> multiple answers and ignore punctuation,"},
                   {11, 24, "capitalization and spacing?"},
                   {13, 20, "<2> exact and complete answers?"},
                   {15, 20, "<Esc> to quit?"}});
  app.screen.HideCursor();
  for (;;) {
    KeyCode key = app.screen.WaitKey();
    if (key.empty()) continue;
    app.state.LastMenuKey = key.bytes();
    if (key.Is('1') || key.Is('2')) {
      app.state.ExactChecking = key.Is('2') ? 1 : 0;
      return {TestMenu};
    }
    if (key.Is(keys::kEsc)) {
      app.screen.Clear();
      return kEndProgram;
    }
  }
}

Next TestMenu(App& app) {
  SharedState& state = app.state;
  if (state.TestList.WordCount == state.RemainingToForeign &&
      state.TestList.WordCount == state.RemainingToEnglish) {
    return ChooseNewTest(app);
  }
  DrawBoxedScreen(app, {15, 3}, {15, 0}, {6, 18, 12, 68},
                  {{8, 15, "Do you want to"},
                   {10, 25, "<1> test yourself?"},
                   {12, 25, "<2> look at or print your test results?"},
                   {14, 25, "<3> go over missed vocabulary?"},
                   {16, 25, "<Esc> quit?"}});
  switch (WaitForChoice(app, "123\x1b")) {
    case '1':
      return ChooseNewTest(app);
    case '2':
      state.TestMode = TestModeKind::ResultsView;
      return {ResultsMenu};
    case '3':
      state.TestMode = TestModeKind::MissedReview;
      return {PrepareMissedReview};
    default:
      app.files.CloseAll();
      return {MainMenu};
  }
}

Next StartTest(App& app) {
  SharedState& state = app.state;
  app.files.CloseAll();
  state.ScorePercent = 0;
  state.QuestionsAnswered = 0;
  state.CorrectAnswers = 0;
  state.TestList.Clear();
  state.MissedToForeign.fill({});
  state.MissedToEnglish.fill({});
  state.MarkToForeign.fill(0);
  state.MarkToEnglish.fill(0);
  // The old test is thrown away: should the new list not load, the test menu
  // must not offer the results of a test that no longer exists.
  state.RemainingToForeign = 0;
  state.RemainingToEnglish = 0;
  switch (ChooseTestFile(app)) {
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
  DrawBoxedScreen(app, {15, 3}, {15, 0}, {6, 17, 12, 65},
                  {{8, 15, "Do you want "},
                   {10, 25, "<1>  a multiple choice test?"},
                   {12, 25, "<2>  to type in the answers?"},
                   {14, 25, "<Esc>  to return to the main menu?   "}});
  app.screen.HideCursor();
  switch (WaitForChoice(app, "12\x1b")) {
    case '1':
      if (!CanAskMultipleChoice(app.state, DirectionKind::EnglishToForeign) &&
          !CanAskMultipleChoice(app.state, DirectionKind::ForeignToEnglish)) {
        ShowTooFewAnswersScreen(app, std::nullopt);
        return {TestTypeMenu};
      }
      app.state.TestType = TestTypeKind::MultipleChoice;
      return {DirectionMenu};
    case '2':
      app.state.TestType = TestTypeKind::TypedAnswers;
      return {DirectionMenu};
    default:
      return {TestMenu};
  }
}

Next DirectionMenu(App& app) {
  const std::string& language = app.state.LanguageName;
  std::string toEnglish = "<1> translate from " + language + " to English?";
  std::string toForeign = "<2> translate from English to " + language + "?";
  DrawBoxedScreen(app, {15, 3}, {15, 0}, {6, 18, 10, 70},
                  {{8, 15, "Do you want to"},
                   {10, 25, toEnglish.c_str()},
                   {12, 25, toForeign.c_str()},
                   {14, 25, "<3> change the type of test?"},
                   {16, 25, "<Esc> return to the main menu?"}});
  app.screen.HideCursor();
  for (;;) {
    switch (WaitForChoice(app, "123\x1b")) {
      case '1':
        if (!HasQuestionsLeft(app, DirectionKind::ForeignToEnglish)) continue;
        return StartDirection(app, DirectionKind::ForeignToEnglish);
      case '2':
        if (!HasQuestionsLeft(app, DirectionKind::EnglishToForeign)) continue;
        return StartDirection(app, DirectionKind::EnglishToForeign);
      case '3':
        return {TestTypeMenu};
      default:
        return {TestMenu};
    }
  }
}

}  // namespace vocamira
