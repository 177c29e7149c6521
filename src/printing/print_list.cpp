#include "printing/print_list.h"

#include <string>

#include "printing/print_job.h"
#include "wordlists/file_question.h"
#include "wordlists/load_lists.h"

namespace vocamira {
namespace {

// The foreign text starts at this column unless the English text reaches it.
constexpr int kForeignColumn = 41;

// Each drawing of the print question starts the job again, as the printer
// would see it.
void StartTheJob(App& app) {
  StartPrintJob(PrintJobOf(app));
}

}  // namespace

void PrintListDocument(PrintJob job, const std::string& fileName, const WordList& list) {
  SendPrinterLine(job, std::string(25, ' ') + "Vocabulary List for  " + fileName);
  SendPrinterLine(job, std::string(23, ' ') + std::string(34, '='));
  for (int i = 0; i < 3; ++i) EndPrinterLine(job);
  for (int i = 1; i <= list.WordCount; ++i) {
    SendLeaderLine(job, list[i].english, kForeignColumn, ForeignForPrinter(job, list[i].foreign));
  }
}

Next PrintWordList(App& app) {
  if (!FileQuestion(app, FileMember::Print, StartTheJob)) return app.to.fileManagementMenu;
  const std::string& fileName = AnsweredFileName(app.state.navigation, app.state.language);
  if (!LoadWorkingList(app.screen, app.files, fileName, app.state.WorkingList,
                       app.state.WorkingListVersion)) {
    return app.to.fileManagementMenu;
  }
  std::string notice = "Now printing " + fileName;
  ShowPrintingNotice(app.screen, role::kLightMonoScreen, role::kBoxPrompt, {10, 28, notice});
  PrintJob job = PrintJobOf(app);
  PrintListDocument(job, fileName, app.state.WorkingList);
  EndPrintJob(job, fileName);
  return app.to.fileManagementMenu;
}

}  // namespace vocamira
