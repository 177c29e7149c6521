/*
 * Draws the screen that follows a judged answer, showing the question and the correct answer and,
 * after a mistake, the given answer too. Neither screen waits for a key; the prompt is left to the
 * caller. ShowRightScreen also counts the right answer, so showing it twice would distort the
 * score.
 */
#include "testing/verdict_screens.h"

#include <algorithm>

#include "screen/clipped_print.h"

namespace vocamira {
namespace {

int Length(const std::string& text) {
  return static_cast<int>(text.size());
}

// Row 12 is both the question frame's bottom and the answer frame's top; this
// turns the two frames into one outline that steps in or out to the wider one.
void JoinFrames(ScreenModel& model, int questionLength, int answerLength) {
  // The step sits where the narrower frame ends. With 10 and 4 characters, shorter is 4, columns
  // 36 to 45 are blanked and the step goes to column 46.
  int shorter = std::min(questionLength, answerLength);
  model.Put(12, 35, glyph::kDoubleVertical);
  for (int column = 36; column <= 41 + shorter; ++column) model.Put(12, column, ' ');
  std::uint8_t step = glyph::kDoubleVertical;
  // A wider question has a bottom edge running on to the right, so the corner turns down into the
  // answer's side. A wider answer needs the corner that turns up, and equal lengths a straight
  // side.
  if (questionLength > answerLength) step = glyph::kDoubleTopLeft;
  if (questionLength < answerLength) step = glyph::kDoubleBottomLeft;
  model.Put(12, 42 + shorter, step);
}

}  // namespace

void ShowRightScreen(Screen& screen, const QuestionState& question, TestState& test) {
  screen.Colors(role::kMenuScreen);
  screen.Clear();
  screen.DrawShadowBox(5, 19, 3, 76);
  screen.Colors(role::kLabel);
  screen.HideCursor();
  screen.PrintAt(8, 6, "Translate:     ");
  screen.BoxColors();
  PrintClippedAt(screen, 8, 21, question.QuestionText);
  screen.Colors(role::kRight);
  screen.DrawLabelFrame(8, 17, Length(question.QuestionText) + 6, FrameStyle::Double);
  screen.PrintAt(12, 28, " right");
  // The caller computes the percentage from this count after the screen has been drawn.
  if (test.TestMode == TestModeKind::OrdinaryTest) ++test.CorrectAnswers;
  screen.DrawLabelFrame(12, 28, 5, FrameStyle::Single);
  screen.Colors(role::kLabel);
  screen.PrintAt(15, 8, "The correct answer is: ");
  screen.BoxColors();
  PrintClippedAt(screen, 15, 37, question.CorrectAnswer);
  screen.Colors(role::kRight);
  screen.DrawLabelFrame(15, 32, Length(question.CorrectAnswer) + 6, FrameStyle::Double);
  screen.BoxColors();
}

void ShowWrongScreen(Screen& screen, const QuestionState& question) {
  int questionLength = Length(question.QuestionText);
  int answerLength = Length(question.CorrectAnswer);
  screen.Colors(role::kMenuScreen);
  screen.Clear();
  screen.DrawShadowBox(5, 19, 3, 76);
  screen.HideCursor();
  screen.Colors(role::kWrong);
  screen.PrintAt(7, 6, " wrong");
  screen.DrawLabelFrame(7, 6, 5, FrameStyle::Single);
  screen.Colors(role::kLabel);
  screen.PrintAt(11, 20, "To translate:      ");
  screen.BoxColors();
  PrintClippedAt(screen, 11, 39, question.QuestionText);
  // Both frames start at column 35, which the fixed columns in JoinFrames rely on.
  screen.DrawLabelFrame(11, 35, questionLength + 6, FrameStyle::Double);
  screen.Colors(role::kLabel);
  screen.PrintAt(13, 11, "The correct answer is: ");
  screen.BoxColors();
  PrintClippedAt(screen, 13, 39, question.CorrectAnswer);
  screen.DrawLabelFrame(13, 35, answerLength + 6, FrameStyle::Double);
  // Must follow both frames, as drawing either one afterwards would put its edge back on row 12.
  JoinFrames(screen.model(), questionLength, answerLength);
  screen.Colors(role::kLabel);
  screen.PrintAt(16, 16, "Your answer was:");
  screen.Colors(role::kGivenAnswer);
  PrintClippedAt(screen, 16, 35, question.GivenAnswer);
  screen.BoxColors();
}

}  // namespace vocamira
