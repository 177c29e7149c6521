#include "results/print_results.h"

#include <string>

#include "printing/print_job.h"
#include "screen/boxed_screen.h"
#include "testing/test_setup.h"

namespace vocamira {
namespace {

// The answer starts at this column unless the question reaches it.
constexpr int kAnswerColumn = 40;

void ShowPrintingNotice(App& app) {
  Screen& screen = app.screen;
  QuestionColors(app);
  screen.Clear();
  screen.DrawShadowBox(8, 12, 12, 68);
  screen.PrintAt(10, 24, "Now printing missed vocabulary.");
  screen.ShowNow();
}

void SendMissedLine(App& app, const std::string& question, const std::string& answer) {
  SendListText(app, question);
  SendDots(app, kAnswerColumn - 1 - static_cast<int>(question.size()));
  SendListText(app, answer);
  EndPrinterLine(app);
}

}  // namespace

Next PrintTestResults(App& app) {
  app.screen.Clear();
  StartPrintJob(app);
  ShowPrintingNotice(app);
  SendPrinterLine(app, std::string(33, ' ') + "TEST RESULTS");
  EndPrinterLine(app);
  SendPrinterLine(app, "The following vocabulary was missed:");
  EndPrinterLine(app);
  const SharedState& state = app.state;
  const WordList& list = state.TestList;
  for (int i = 1; i <= list.WordCount; ++i) {
    // Only the foreign text is folded, on either side of the dots.
    std::string foreign = ForeignForPrinter(app, list[i].foreign);
    if (state.MarkToForeign[i] == -1) SendMissedLine(app, list[i].english, foreign);
    if (state.MarkToEnglish[i] == -1) SendMissedLine(app, foreign, list[i].english);
  }
  EndPrintJob(app, "test results");
  return {TestMenu};
}

}  // namespace vocamira
