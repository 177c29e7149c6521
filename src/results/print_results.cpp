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
  for (std::size_t i = 0; i < static_cast<std::size_t>(list.WordCount); ++i) {
    const WordPair& pair = list.pairs()[i];
    // Only the foreign text is folded, on either side of the dots.
    std::string foreign = ForeignForPrinter(job, pair.foreign);
    if (test.ToForeign.Mark[i] == AnswerMark::Missed)
      SendLeaderLine(job, pair.english, kAnswerColumn, foreign);
    if (test.ToEnglish.Mark[i] == AnswerMark::Missed)
      SendLeaderLine(job, foreign, kAnswerColumn, pair.english);
  }
  EndPrintJob(job, "test results");
  return app.to.testMenu;
}

}  // namespace vocamira
