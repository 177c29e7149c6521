#pragma once

// Starting points and typing helpers shared by the editor's scenarios.
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "screen/cp437.h"
#include "shell/language.h"

namespace vocamira::testing {

// A screen row built by placing UTF-8 texts at their columns, trailing blanks
// removed as Scenario::Row removes them.
inline std::string Place(std::initializer_list<std::pair<int, std::string>> texts) {
  std::vector<std::string> cells(80, " ");
  for (const auto& [column, utf8] : texts) {
    std::size_t i = 0;
    int c = column;
    while (i < utf8.size()) {
      std::size_t length = 1;
      while (i + length < utf8.size() && (utf8[i + length] & 0xC0) == 0x80) ++length;
      cells[c - 1] = utf8.substr(i, length);
      i += length;
      ++c;
    }
  }
  std::string row;
  while (!cells.empty() && cells.back() == " ") cells.pop_back();
  for (const auto& cell : cells) row += cell;
  return row;
}

inline std::string Repeat(const std::string& utf8, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += utf8;
  return out;
}

// As the file-management menu leaves things for a task.
inline void InFileManagement(Scenario& s, int language, const char* menuKey, FileTaskKind task) {
  SetLanguage(s.app, language);
  s.app.state.InFileManagement = 1;
  s.app.state.LastMenuKey = menuKey;
  s.app.state.FileTask = task;
}

// As the new-file question leaves a new list: created empty and open.
inline void StartMaking(Scenario& s, int language, const std::string& fileName) {
  InFileManagement(s, language, "1", FileTaskKind::Make);
  s.app.state.FileName = fileName;
  s.app.files.CreateListFile(fileName);
}

// Types both halves and confirms with Enter.
inline void TypePair(Scenario& s, const std::string& english, const std::string& foreign) {
  s.TypeText(english);
  s.Type({key::Enter()});
  s.TypeText(foreign);
  s.Type({key::Enter(), key::Enter()});
}

inline bool ShowsFileManagementMenu(const Scenario& s) {
  return s.Row(9).find("<1> make a new word list?") != std::string::npos;
}

// The screen at every wait for a key, as rows of UTF-8 without trailing blanks.
struct ScreenLog {
  std::vector<std::vector<std::string>> screens;

  explicit ScreenLog(Scenario& s) {
    s.terminal.onWait = [this](const ScreenModel& model) {
      std::vector<std::string> rows;
      for (int row = 1; row <= kRows; ++row) {
        std::string text = GlyphsToUtf8(model.RowText(row));
        while (!text.empty() && text.back() == ' ') text.pop_back();
        rows.push_back(text);
      }
      screens.push_back(rows);
    };
  }
  // Row `row` of the screen at wait `wait` (both from 1).
  const std::string& Row(std::size_t wait, int row) const {
    return screens.at(wait - 1).at(row - 1);
  }
};

}  // namespace vocamira::testing
