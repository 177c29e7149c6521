#pragma once

// Starting points and screen pictures shared by the word-list scenarios.
#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fixtures.h"
#include "harness.h"
#include "listformat/vocabulary_file.h"
#include "shell/language.h"
#include "text/cp437.h"

namespace vocamira::test::lists {

// The rows of a shadow box (its shadow is blank), with texts inside.
struct BoxPicture {
  int top, bottom, left, right;
};
inline std::string BoxEdge(const BoxPicture& b, bool top) {
  return (top ? "╔" : "╚") + Repeat("═", b.right - b.left - 1) + (top ? "╗" : "╝");
}

// A screen of 25 empty rows, filled in by the test.
inline std::vector<std::string> EmptyScreen() {
  return std::vector<std::string>(25);
}
inline void DrawBox(std::vector<std::string>& screen, const BoxPicture& b) {
  screen[b.top - 1] = Place({{b.left, BoxEdge(b, true)}});
  screen[b.bottom - 1] = Place({{b.left, BoxEdge(b, false)}});
  for (int row = b.top + 1; row < b.bottom; ++row)
    screen[row - 1] = Place({{b.left, "║"}, {b.right, "║"}});
}
inline void DrawInBox(std::vector<std::string>& screen, const BoxPicture& b, int row, int column,
                      const std::string& text) {
  screen[row - 1] = Place({{b.left, "║"}, {column, text}, {b.right, "║"}});
}

// As the file-management menu leaves things for a task, in French.
inline void InFileManagement(Scenario& s, int language = 1) {
  SetLanguage(s.app.state.language, language);
  s.app.state.navigation.InFileManagement = true;
}

// As the test set-up leaves things for the chooser, in French.
inline void InTestBranch(Scenario& s, int language = 1) {
  SetLanguage(s.app.state.language, language);
  s.app.state.navigation.InFileManagement = false;
}

// A list file of `count` pairs e1,f1,... in the record format.
inline std::string Records(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i)
    bytes += PairRecord("e" + std::to_string(i), "f" + std::to_string(i));
  return bytes;
}

}  // namespace vocamira::test::lists
