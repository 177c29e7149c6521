#include "testing/multiple_choice.h"

#include <set>
#include <string>

#include "screen/boxed_screen.h"
#include "screen/clipped_print.h"
#include "screen/key_waits.h"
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

int DrawCorrectChoice(Random& random) {
  return random.Position(kChoiceCount);
}

std::array<std::string, 5> BuildChoices(const WordList& list, DirectionKind direction,
                                        Random& random, int correctChoice,
                                        std::string_view correctAnswer) {
  std::array<std::string, 5> choices;
  do {
    choices[correctChoice] = correctAnswer;
    for (int p = 1; p <= kChoiceCount; ++p) {
      if (p == correctChoice) continue;
      int drawn = random.Position(list.WordCount);
      choices[p] = AnswerSide(list[drawn], direction);
    }
  } while (!AllDifferent(choices));
  return choices;
}

bool CanAskMultipleChoice(const WordList& list, DirectionKind direction) {
  std::set<std::string> answers;
  for (int i = 1; i <= list.WordCount; ++i) {
    answers.insert(AnswerSide(list[i], direction));
    if (static_cast<int>(answers.size()) >= kChoiceCount) return true;
  }
  return false;
}

void ShowChoiceList(Screen& screen, const QuestionState& question) {
  for (int p = 1; p <= kChoiceCount; ++p) {
    std::string line = "<" + std::to_string(p) + "> " + question.Choices[p];
    PrintClippedLineAt(screen, 9 + 2 * p, 35, line);
  }
}

bool ReadChoice(Screen& screen, QuestionState& question) {
  screen.Colors(role::kChoicePrompt);
  screen.PrintAt(21, 28, "Which one do you choose?  ");
  screen.Colors(role::kBoxPrompt);
  std::uint8_t key = ChooseFromMenu(screen, "1234\x1b");
  if (key == keys::kEsc) return false;
  screen.PrintLineAt(21, 50, std::string(1, static_cast<char>(key)));
  question.GivenAnswer = question.Choices[key - '0'];
  return true;
}

void ShowTooFewAnswersScreen(Screen& screen, const std::string& languageName,
                             std::optional<DirectionKind> direction) {
  std::string which = "for a multiple choice test in either direction.";
  if (direction == DirectionKind::EnglishToForeign) {
    which = "for a multiple choice test from English to " + languageName + ".";
  } else if (direction == DirectionKind::ForeignToEnglish) {
    which = "for a multiple choice test from " + languageName + " to English.";
  }
  DrawBoxedScreen(screen, role::kMenuScreen, {7, 13, 10, 70},
                  {{9, 15, "This list has fewer than four different answers"}, {11, 15, which}});
  screen.Colors(role::kQuestionScreen);
  screen.HideCursor();
  screen.PrintAt(24, 22, "Press  <Esc>  to return to the menu.");
  WaitForEsc(screen);
}

}  // namespace vocamira
