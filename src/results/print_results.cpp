#include "results/print_results.h"

#include <string>

#include "printing/print_job.h"

namespace vocamira {
namespace {

// The answer starts at this column unless the question reaches it.
constexpr int kAnswerColumn = 40;

}  // namespace

Next PrintTestResults(App& app) {
  app.screen.Clear();
  PrintJob job = PrintJobOf(app);
  StartPrintJob(job);
  ShowPrintingNotice(app.screen, role::kQuestionScreen, role::kBox,
                     {10, 24, "Now printing missed vocabulary."});
  SendPrinterLine(job, std::string(33, ' ') + "TEST RESULTS");
  EndPrinterLine(job);
  SendPrinterLine(job, "The following vocabulary was missed:");
  EndPrinterLine(job);
  const TestState& test = app.state.test;
  const WordList& list = app.state.TestList;
  for (int i = 1; i <= list.WordCount; ++i) {
    // Only the foreign text is folded, on either side of the dots.
    std::string foreign = ForeignForPrinter(job, list[i].foreign);
    if (test.ToForeign.Mark[i] == -1) SendLeaderLine(job, list[i].english, kAnswerColumn, foreign);
    if (test.ToEnglish.Mark[i] == -1) SendLeaderLine(job, foreign, kAnswerColumn, list[i].english);
  }
  EndPrintJob(job, "test results");
  return app.to.testMenu;
}

}  // namespace vocamira
