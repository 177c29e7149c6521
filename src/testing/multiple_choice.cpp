#include "testing/multiple_choice.h"

#include <set>
#include <string>

#include "screen/boxed_screen.h"
#include "screen/clipped_print.h"
#include "screen/key_waits.h"
#include "testing/progress.h"

namespace vocamira {
namespace {

bool AllDifferent(const std::array<std::string, kChoiceCount>& choices) {
  for (std::size_t p = 0; p < choices.size(); ++p) {
    for (std::size_t q = p + 1; q < choices.size(); ++q) {
      if (choices[p] == choices[q]) return false;
    }
  }
  return true;
}

// The key that chooses a line, and the line a key chooses.
char KeyOfLine(int line) {
  return static_cast<char>('1' + line);
}
int LineOfKey(std::uint8_t key) {
  return key - '1';
}

}  // namespace

int DrawCorrectChoice(Random& random) {
  return random.Index(kChoiceCount);
}

std::array<std::string, kChoiceCount> BuildChoices(const WordList& list, DirectionKind direction,
                                                   Random& random, int correctChoice,
                                                   std::string_view correctAnswer) {
  std::array<std::string, kChoiceCount> choices;
  do {
    choices[static_cast<std::size_t>(correctChoice)] = correctAnswer;
    for (int line = 0; line < kChoiceCount; ++line) {
      if (line == correctChoice) continue;
      int drawn = random.Index(list.WordCount);
      choices[static_cast<std::size_t>(line)] = AnswerSide(list[drawn], direction);
    }
  } while (!AllDifferent(choices));
  return choices;
}

bool CanAskMultipleChoice(const WordList& list, DirectionKind direction) {
  std::set<std::string> answers;
  for (const WordPair& pair : list.pairs()) {
    answers.insert(AnswerSide(pair, direction));
    if (static_cast<int>(answers.size()) >= kChoiceCount) return true;
  }
  return false;
}

void ShowChoiceList(Screen& screen, const QuestionState& question) {
  for (int line = 0; line < kChoiceCount; ++line) {
    std::string text = std::string("<") + KeyOfLine(line) + "> " +
                       question.Choices[static_cast<std::size_t>(line)];
    PrintClippedLineAt(screen, 11 + 2 * line, 35, text);
  }
}

bool ReadChoice(Screen& screen, QuestionState& question) {
  screen.Colors(role::kChoicePrompt);
  screen.PrintAt(21, 28, "Which one do you choose?  ");
  screen.Colors(role::kBoxPrompt);
  std::uint8_t key = ChooseFromMenu(screen, "1234\x1b");
  if (key == keys::kEsc) return false;
  screen.PrintLineAt(21, 50, std::string(1, static_cast<char>(key)));
  question.GivenAnswer = question.Choices[static_cast<std::size_t>(LineOfKey(key))];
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
