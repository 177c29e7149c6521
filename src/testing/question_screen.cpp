#include "testing/question_screen.h"

#include <string>

#include "screen/clipped_print.h"
#include "screen/text_field.h"
#include "testing/multiple_choice.h"
#include "testing/progress.h"

namespace vocamira {
namespace {

constexpr int kAnswerRow = 14;
constexpr int kAnswerColumn = 36;
constexpr int kAnswerUnderlineWidth = 32;

const std::string& QuestionOf(const TestState& test, const WordList& list, int index) {
  if (test.TestMode == TestModeKind::MissedReview) {
    return test.In(test.Direction).Missed[static_cast<std::size_t>(index)].question;
  }
  return QuestionSide(list[index], test.Direction);
}

// The divider between the choices and the prompt below them.
void DrawChoiceDivider(Screen& screen) {
  screen.BoxColors();
  ScreenModel& model = screen.model();
  for (int column = 4; column <= 75; ++column) model.Put(20, column, glyph::kDoubleHorizontal);
  model.Put(20, 3, glyph::kDoubleLeftTee);
  model.Put(20, 76, glyph::kDoubleRightTee);
}

bool ReadTypedAnswer(Screen& screen, int language, QuestionState& question) {
  screen.Colors(role::kLabel);
  screen.PrintAt(kAnswerRow, 12, "Type your answer: ");
  screen.PrintAt(kAnswerRow + 1, kAnswerColumn,
                 std::string(kAnswerUnderlineWidth, static_cast<char>(glyph::kSingleHorizontal)));
  screen.BoxColors();
  FieldResult result =
      ReadTextField(screen, language, TextFieldKind::AnswerField, kAnswerRow, kAnswerColumn);
  if (result.end == FieldEnd::Escaped) return false;
  // A 33rd character ends the input as Enter would.
  question.GivenAnswer = result.text;
  return true;
}

}  // namespace

bool AskQuestion(Screen& screen, const LanguageState& language, const TestState& test,
                 const WordList& list, QuestionState& question) {
  bool choice = test.TestType == TestTypeKind::MultipleChoice;
  screen.Colors(role::kQuestionScreen);
  screen.Clear();
  screen.DrawShadowBox(5, choice ? 22 : 18, 3, 76);
  if (choice) DrawChoiceDivider(screen);
  screen.Colors(role::kLabel);
  screen.PrintLineAt(8, 7, "Translate: ");
  question.QuestionText = QuestionOf(test, list, question.QuestionIndex);
  screen.BoxColors();
  PrintClippedLineAt(screen, 8, 23, question.QuestionText);
  screen.Colors(role::kLabel);
  screen.DrawLabelFrame(8, 19, static_cast<int>(question.QuestionText.size()) + 6,
                        FrameStyle::Double);
  screen.BoxColors();
  if (choice) {
    ShowChoiceList(screen, question);
    return ReadChoice(screen, question);
  }
  int number = language.LanguageNumber;
  if (test.Direction == DirectionKind::EnglishToForeign) ShowAccentLegend(screen, number);
  return ReadTypedAnswer(screen, number, question);
}

}  // namespace vocamira
