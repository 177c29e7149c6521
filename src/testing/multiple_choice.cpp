#include "testing/multiple_choice.h"

#include <set>
#include <string>

#include "screen/boxed_screen.h"
#include "screen/clipped_print.h"
#include "testing/progress.h"

namespace vocamira {
namespace {

constexpr int kChoiceCount = 4;

bool AllDifferent(const std::array<std::string, 5>& choices) {
  for (int p = 1; p <= kChoiceCount; ++p) {
    for (int q = p + 1; q <= kChoiceCount; ++q) {
      if (choices[p] == choices[q]) return false;
    }
  }
  return true;
}

}  // namespace

void DrawCorrectChoice(App& app) {
  app.state.CorrectChoice = app.random.Position(kChoiceCount);
}

void BuildChoices(App& app) {
  SharedState& state = app.state;
  do {
    state.Choices[state.CorrectChoice] = state.CorrectAnswer;
    for (int p = 1; p <= kChoiceCount; ++p) {
      if (p == state.CorrectChoice) continue;
      int drawn = app.random.Position(state.TestList.WordCount);
      state.Choices[p] = AnswerSide(state.TestList[drawn], state.Direction);
    }
  } while (!AllDifferent(state.Choices));
}

bool CanAskMultipleChoice(const SharedState& state, DirectionKind direction) {
  std::set<std::string> answers;
  for (int i = 1; i <= state.TestList.WordCount; ++i) {
    answers.insert(AnswerSide(state.TestList[i], direction));
    if (static_cast<int>(answers.size()) >= kChoiceCount) return true;
  }
  return false;
}

void ShowChoiceList(App& app) {
  for (int p = 1; p <= kChoiceCount; ++p) {
    std::string line = "<" + std::to_string(p) + "> " + app.state.Choices[p];
    PrintClippedLineAt(app.screen, 9 + 2 * p, 35, line);
  }
}

bool ReadChoice(App& app) {
  Screen& screen = app.screen;
  screen.Colors({11, kKeep}, {0, 15});
  screen.PrintAt(21, 28, "Which one do you choose?  ");
  screen.Colors({15, 1}, {0, 1});
  for (;;) {
    KeyCode key = screen.WaitKey();
    if (key.Is(keys::kEsc)) return false;
    if (key.IsChar() && key.Byte(0) >= '1' && key.Byte(0) <= '4') {
      int chosen = key.Byte(0) - '0';
      screen.PrintLineAt(21, 50, std::string(1, static_cast<char>(key.Byte(0))));
      app.state.GivenAnswer = app.state.Choices[chosen];
      return true;
    }
  }
}

void ShowTooFewAnswersScreen(App& app, std::optional<DirectionKind> direction) {
  Screen& screen = app.screen;
  const std::string& language = app.state.LanguageName;
  std::string which = "for a multiple choice test in either direction.";
  if (direction == DirectionKind::EnglishToForeign) {
    which = "for a multiple choice test from English to " + language + ".";
  } else if (direction == DirectionKind::ForeignToEnglish) {
    which = "for a multiple choice test from " + language + " to English.";
  }
  DrawBoxedScreen(
      app, {15, 3}, {15, 0}, {7, 13, 10, 70},
      {{9, 15, "This list has fewer than four different answers"}, {11, 15, which.c_str()}});
  QuestionColors(app);
  screen.HideCursor();
  screen.PrintAt(24, 22, "Press  <Esc>  to return to the menu.");
  while (!screen.WaitKey().Is(keys::kEsc)) {
  }
}

}  // namespace vocamira
