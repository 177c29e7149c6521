#include "printing/print_list.h"

#include <string>

#include "printing/print_job.h"
#include "wordlists/file_question.h"
#include "wordlists/load_lists.h"

namespace vocamira {
namespace {

// The foreign text starts at this column unless the English text reaches it.
constexpr int kForeignColumn = 41;

}  // namespace

void PrintListDocument(App& app) {
  const std::string& fileName = app.state.navigation.FileName;
  SendPrinterLine(app, std::string(25, ' ') + "Vocabulary List for  " + fileName);
  SendPrinterLine(app, std::string(23, ' ') + std::string(34, '='));
  for (int i = 0; i < 3; ++i) EndPrinterLine(app);
  const WordList& list = app.state.WorkingList;
  for (int i = 1; i <= list.WordCount; ++i) {
    SendLeaderLine(app, list[i].english, kForeignColumn, ForeignForPrinter(app, list[i].foreign));
  }
}

Next PrintWordList(App& app) {
  if (!FileQuestion(app, FileMember::Print, StartPrintJob)) return app.to.fileManagementMenu;
  if (!LoadWorkingList(app)) return app.to.fileManagementMenu;
  std::string notice = "Now printing " + app.state.navigation.FileName;
  ShowPrintingNotice(app.screen, role::kLightMonoScreen, role::kBoxPrompt, {10, 28, notice});
  PrintListDocument(app);
  EndPrintJob(app, app.state.navigation.FileName);
  return app.to.fileManagementMenu;
}

}  // namespace vocamira
