#pragma once

// Starting points and screen pictures shared by the word-list scenarios.
#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "screen/cp437.h"
#include "shell/language.h"
#include "wordlists/vocabulary_file.h"

namespace vocamira::testing::lists {

// A row of the screen: UTF-8 texts at their columns, trailing blanks removed.
inline std::string At(std::initializer_list<std::pair<int, std::string>> texts) {
  std::vector<std::string> cells(80, " ");
  for (const auto& [column, utf8] : texts) {
    int c = column;
    for (std::size_t i = 0; i < utf8.size(); ++c) {
      std::size_t length = 1;
      while (i + length < utf8.size() && (utf8[i + length] & 0xC0) == 0x80) ++length;
      cells.at(c - 1) = utf8.substr(i, length);
      i += length;
    }
  }
  while (!cells.empty() && cells.back() == " ") cells.pop_back();
  std::string row;
  for (const auto& cell : cells) row += cell;
  return row;
}

inline std::string Repeat(const std::string& utf8, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += utf8;
  return out;
}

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
  screen[b.top - 1] = At({{b.left, BoxEdge(b, true)}});
  screen[b.bottom - 1] = At({{b.left, BoxEdge(b, false)}});
  for (int row = b.top + 1; row < b.bottom; ++row)
    screen[row - 1] = At({{b.left, "║"}, {b.right, "║"}});
}
inline void DrawInBox(std::vector<std::string>& screen, const BoxPicture& b, int row, int column,
                      const std::string& text) {
  screen[row - 1] = At({{b.left, "║"}, {column, text}, {b.right, "║"}});
}

// As the file-management menu leaves things for a task, in French.
inline void InFileManagement(Scenario& s, int language = 1) {
  SetLanguage(s.app, language);
  s.app.state.InFileManagement = 1;
  s.app.state.BlankLine = std::string(80, ' ');
}

// As the test set-up leaves things for the chooser, in French.
inline void InTestBranch(Scenario& s, int language = 1) {
  SetLanguage(s.app, language);
  s.app.state.InFileManagement = 0;
  s.app.state.BlankLine = std::string(80, ' ');
}

// A list file of `count` pairs e1,f1,... in the record format.
inline std::string Records(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i)
    bytes += PairRecord("e" + std::to_string(i), "f" + std::to_string(i));
  return bytes;
}

inline bool ShowsFileManagementMenu(const Scenario& s) {
  return s.Row(9).find("<1> make a new word list?") != std::string::npos;
}

// The rows of every screen the program waited on.
struct WaitLog {
  std::vector<std::vector<std::string>> screens;
  explicit WaitLog(Scenario& s) {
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
  // Whether some screen waited on showed `text` somewhere.
  bool Saw(const std::string& text) const {
    for (const auto& rows : screens)
      for (const auto& row : rows)
        if (row.find(text) != std::string::npos) return true;
    return false;
  }
};

// A file-size limit of the process: a disk that is full for this program.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

// The directory made immutable, which even root cannot write to: a
// write-protected disk.
class WriteProtected {
 public:
  explicit WriteProtected(const std::filesystem::path& dir) : dir_(dir) {
    ok_ = std::system(("chattr +i '" + dir_.string() + "' 2>/dev/null").c_str()) == 0;
  }
  ~WriteProtected() { std::system(("chattr -i '" + dir_.string() + "' 2>/dev/null").c_str()); }
  bool ok() const { return ok_; }

 private:
  std::filesystem::path dir_;
  bool ok_ = false;
};

}  // namespace vocamira::testing::lists
