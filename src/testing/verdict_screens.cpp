#include "testing/verdict_screens.h"

#include <algorithm>

#include "screen/boxed_screen.h"
#include "screen/clipped_print.h"

namespace vocamira {
namespace {

int Length(const std::string& text) {
  return static_cast<int>(text.size());
}

void LabelColors(App& app) {
  app.screen.Colors({11, 1}, {0, 15});
}

void TextColors(App& app) {
  app.screen.Colors({15, 1}, {0, 15});
}

// Row 12 is both the question frame's bottom and the answer frame's top; this
// turns the two frames into one outline that steps in or out to the wider one.
void JoinFrames(App& app, int questionLength, int answerLength) {
  ScreenModel& model = app.screen.model();
  int shorter = std::min(questionLength, answerLength);
  model.Put(12, 35, glyph::kDoubleVertical);
  for (int column = 36; column <= 41 + shorter; ++column) model.Put(12, column, ' ');
  std::uint8_t step = glyph::kDoubleVertical;
  if (questionLength > answerLength) step = glyph::kDoubleTopLeft;
  if (questionLength < answerLength) step = glyph::kDoubleBottomLeft;
  model.Put(12, 42 + shorter, step);
}

}  // namespace

void ShowRightScreen(App& app) {
  Screen& screen = app.screen;
  SharedState& state = app.state;
  MenuColors(app);
  screen.Clear();
  screen.DrawShadowBox(5, 19, 3, 76);
  LabelColors(app);
  screen.HideCursor();
  screen.PrintAt(8, 6, "Translate:     ");
  TextColors(app);
  PrintClippedAt(screen, 8, 21, state.QuestionText);
  screen.Colors({10, 1}, {0, 15});
  screen.DrawLabelFrame(8, 17, Length(state.QuestionText) + 6, FrameStyle::Double);
  screen.PrintAt(12, 28, " right");
  if (state.TestMode == TestModeKind::OrdinaryTest) ++state.CorrectAnswers;
  screen.DrawLabelFrame(12, 28, 5, FrameStyle::Single);
  LabelColors(app);
  screen.PrintAt(15, 8, "The correct answer is: ");
  TextColors(app);
  PrintClippedAt(screen, 15, 37, state.CorrectAnswer);
  screen.Colors({10, 1}, {0, 15});
  screen.DrawLabelFrame(15, 32, Length(state.CorrectAnswer) + 6, FrameStyle::Double);
  TextColors(app);
}

void ShowWrongScreen(App& app) {
  Screen& screen = app.screen;
  SharedState& state = app.state;
  int questionLength = Length(state.QuestionText);
  int answerLength = Length(state.CorrectAnswer);
  MenuColors(app);
  screen.Clear();
  screen.DrawShadowBox(5, 19, 3, 76);
  screen.HideCursor();
  screen.Colors({12, 1}, {15, 0});
  screen.PrintAt(7, 6, " wrong");
  screen.DrawLabelFrame(7, 6, 5, FrameStyle::Single);
  LabelColors(app);
  screen.PrintAt(11, 20, "To translate:      ");
  TextColors(app);
  PrintClippedAt(screen, 11, 39, state.QuestionText);
  screen.DrawLabelFrame(11, 35, questionLength + 6, FrameStyle::Double);
  LabelColors(app);
  screen.PrintAt(13, 11, "The correct answer is: ");
  TextColors(app);
  PrintClippedAt(screen, 13, 39, state.CorrectAnswer);
  screen.DrawLabelFrame(13, 35, answerLength + 6, FrameStyle::Double);
  JoinFrames(app, questionLength, answerLength);
  LabelColors(app);
  screen.PrintAt(16, 16, "Your answer was:");
  screen.Colors({4, 1}, {0, 15});
  PrintClippedAt(screen, 16, 35, state.GivenAnswer);
  TextColors(app);
}

}  // namespace vocamira
