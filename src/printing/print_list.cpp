#include "printing/print_list.h"

#include <string>

#include "printing/print_job.h"
#include "shell/menus.h"
#include "wordlists/file_question.h"
#include "wordlists/load_lists.h"

namespace vocamira {
namespace {

// The foreign text starts at this column unless the English text reaches it.
constexpr int kForeignColumn = 41;

void ShowPrintingNotice(App& app) {
  Screen& screen = app.screen;
  screen.Colors({15, 3}, {0, 15});
  screen.Clear();
  screen.DrawShadowBox(8, 12, 12, 68);
  screen.Colors({15, 1}, {0, 1});
  screen.PrintAt(10, 28, "Now printing " + app.state.FileName);
  screen.ShowNow();
}

}  // namespace

void PrintListDocument(App& app) {
  SendPrinterLine(app, std::string(25, ' ') + "Vocabulary List for  " + app.state.FileName);
  SendPrinterLine(app, std::string(23, ' ') + std::string(34, '='));
  for (int i = 0; i < 3; ++i) EndPrinterLine(app);
  const WordList& list = app.state.WorkingList;
  for (int i = 1; i <= list.WordCount; ++i) {
    const std::string& english = list[i].english;
    SendListText(app, english);
    SendDots(app, kForeignColumn - 1 - static_cast<int>(english.size()));
    SendListText(app, ForeignForPrinter(app, list[i].foreign));
    EndPrinterLine(app);
  }
}

Next PrintWordList(App& app) {
  if (!FileQuestion(app, FileMember::Print)) return {FileManagementMenu};
  if (!LoadWorkingList(app)) return {FileManagementMenu};
  ShowPrintingNotice(app);
  PrintListDocument(app);
  EndPrintJob(app, app.state.FileName);
  return {FileManagementMenu};
}

}  // namespace vocamira
