#pragma once

// Starting points and typing helpers shared by the editor's scenarios.
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "editor/append_pairs.h"
#include "fixtures.h"
#include "harness.h"
#include "shell/language.h"
#include "text/cp437.h"

namespace vocamira::test {

// As the file-management menu leaves things for a task.
inline void InFileManagement(Scenario& s, int language, FileTaskKind task) {
  SetLanguage(s.app.state.language, language);
  s.app.state.navigation.InFileManagement = true;
  s.app.state.navigation.FileTask = task;
}

// As the new-file question leaves a new list: created empty and open. Returns
// the make task's step that takes its pairs, to run with Scenario::Run.
inline Step StartMaking(Scenario& s, int language, const std::string& fileName) {
  InFileManagement(s, language, FileTaskKind::Make);
  s.app.files.CreateListFile(fileName);
  return [fileName](App& app) {
    AppendTypedPairs(app.screen, app.files, app.state.language, EntryTask::Make, fileName, 0);
    return app.to.fileManagementMenu;
  };
}

// From the file-management menu: option `menuKey`, the name, Enter.
inline void ChooseList(Scenario& s, char menuKey, const std::string& name) {
  s.Type({key::Char(menuKey)});
  s.TypeText(name);
  s.Type({key::Enter()});
}

// What a disk fault met while a list is written leaves: its message box
// (`message` at `column` of row 9) as the screen before the last, the
// file-management menu after it, and the list `fileName` holding `kept` byte
// for byte.
inline void ExpectTheFaultKeptTheList(const Scenario& s, const ScreenLog& log, int column,
                                      const std::string& message, const std::string& fileName,
                                      const std::string& kept) {
  ASSERT_GE(log.screens.size(), 2u);
  EXPECT_EQ(log.screens[log.screens.size() - 2][8],
            Place({{12, "║"}, {column, message}, {68, "║"}}));
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_EQ(s.ReadFile(fileName), kept);
}

// Types both halves and confirms with Enter.
inline void TypePair(Scenario& s, const std::string& english, const std::string& foreign) {
  s.TypeText(english);
  s.Type({key::Enter()});
  s.TypeText(foreign);
  s.Type({key::Enter(), key::Enter()});
}

}  // namespace vocamira::test
