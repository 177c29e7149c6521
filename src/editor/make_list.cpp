#include "editor/make_list.h"

#include <optional>

#include "editor/append_pairs.h"
#include "platform/failure.h"
#include "wordlists/new_file_name.h"

namespace vocamira {

Next AskNewFileName(App& app) {
  std::optional<std::string> fileName = ReadNewFileName(FileQuestionContextOf(app));
  if (!fileName) return app.to.fileManagementMenu;
  // The name is tested without creating anything: only the list itself is
  // ever made, and only after the user has agreed to it. A name whose entry
  // could never become a list (a dangling link, a directory) is no clash to
  // settle: E could not erase it.
  if (!FileSystem::IsUsableName(*fileName)) Fail(failure::kBadFileName);
  app.files.MustBeFileOrFree(*fileName);
  if (app.files.Exists(*fileName)) {
    Fail(failure::kFileExists,
         [name = *fileName](App& resumed) { return CreateNewList(resumed, name); });
  }
  return CreateNewList(app, *fileName);
}

Next CreateNewList(App& app, const std::string& fileName) {
  app.files.CreateListFile(fileName);
  AppendTypedPairs(app.screen, app.files, app.state.language, EntryTask::Make, fileName, 0);
  return app.to.fileManagementMenu;
}

}  // namespace vocamira
