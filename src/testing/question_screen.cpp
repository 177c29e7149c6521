#include "testing/question_screen.h"

#include <string>

#include "editor/text_field.h"
#include "screen/boxed_screen.h"
#include "screen/clipped_print.h"
#include "testing/multiple_choice.h"
#include "testing/progress.h"

namespace vocamira {
namespace {

constexpr int kAnswerRow = 14;
constexpr int kAnswerColumn = 36;
constexpr int kAnswerUnderlineWidth = 32;

const std::string& QuestionOf(SharedState& state) {
  if (state.TestMode == TestModeKind::MissedReview) {
    return ProgressOf(state, state.Direction).missed[state.QuestionIndex].question;
  }
  return QuestionSide(state.TestList[state.QuestionIndex], state.Direction);
}

// The divider between the choices and the prompt below them.
void DrawChoiceDivider(Screen& screen) {
  screen.BoxColors();
  ScreenModel& model = screen.model();
  for (int column = 4; column <= 75; ++column) model.Put(20, column, glyph::kDoubleHorizontal);
  model.Put(20, 3, glyph::kDoubleLeftTee);
  model.Put(20, 76, glyph::kDoubleRightTee);
}

bool ReadTypedAnswer(App& app) {
  Screen& screen = app.screen;
  screen.Colors({11, 1}, {0, 15});
  screen.PrintAt(kAnswerRow, 12, "Type your answer: ");
  screen.PrintAt(kAnswerRow + 1, kAnswerColumn,
                 std::string(kAnswerUnderlineWidth, static_cast<char>(glyph::kSingleHorizontal)));
  screen.BoxColors();
  FieldResult result = ReadTextField(app, TextFieldKind::AnswerField, kAnswerRow, kAnswerColumn);
  if (result.end == FieldEnd::Escaped) return false;
  // A 33rd character ends the input as Enter would.
  app.state.GivenAnswer = result.text;
  return true;
}

}  // namespace

bool AskQuestion(App& app) {
  Screen& screen = app.screen;
  SharedState& state = app.state;
  bool choice = state.TestType == TestTypeKind::MultipleChoice;
  QuestionColors(app);
  screen.Clear();
  screen.DrawShadowBox(5, choice ? 22 : 18, 3, 76);
  if (choice) DrawChoiceDivider(screen);
  screen.Colors({11, 1}, {0, 15});
  screen.PrintLineAt(8, 7, "Translate: ");
  state.QuestionText = QuestionOf(state);
  screen.BoxColors();
  PrintClippedLineAt(screen, 8, 23, state.QuestionText);
  screen.Colors({11, 1}, {0, 15});
  screen.DrawLabelFrame(8, 19, static_cast<int>(state.QuestionText.size()) + 6, FrameStyle::Double);
  screen.BoxColors();
  if (choice) {
    ShowChoiceList(app);
    return ReadChoice(app);
  }
  if (state.Direction == DirectionKind::EnglishToForeign) ShowAccentLegend(app);
  return ReadTypedAnswer(app);
}

}  // namespace vocamira
