#include "printing/print_list.h"

#include <optional>
#include <string>

#include "printing/print_job.h"
#include "wordlists/file_question.h"
#include "wordlists/load_lists.h"

namespace vocamira {
namespace {

// The foreign text starts at this column unless the English text reaches it.
constexpr int kForeignColumn = 41;

}  // namespace

void PrintListDocument(PrintJob job, const std::string& fileName, const WordList& list) {
  SendPrinterLine(job, std::string(25, ' ') + "Vocabulary List for  " + fileName);
  SendPrinterLine(job, std::string(23, ' ') + std::string(34, '='));
  for (int i = 0; i < 3; ++i) EndPrinterLine(job);
  for (const WordPair& pair : list.pairs()) {
    SendLeaderLine(job, pair.english, kForeignColumn, ForeignForPrinter(job, pair.foreign));
  }
}

Next PrintWordList(App& app) {
  PrintJob job = PrintJobOf(app);
  // Each drawing of the print question starts the job again, as the printer
  // would see it.
  std::optional<ChosenList> chosen =
      AskAndLoadList(FileQuestionContextOf(app), FileMember::Print, [job] { StartPrintJob(job); });
  if (!chosen) return app.to.fileManagementMenu;
  std::string notice = "Now printing " + chosen->fileName;
  ShowPrintingNotice(app.screen, role::kLightMonoScreen, role::kBoxPrompt, {10, 28, notice});
  PrintListDocument(job, chosen->fileName, chosen->list);
  EndPrintJob(job, chosen->fileName);
  return app.to.fileManagementMenu;
}

}  // namespace vocamira
