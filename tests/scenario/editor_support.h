#pragma once

// Starting points and typing helpers shared by the editor's scenarios.
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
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

// From the file-management menu: option `menuKey`, the name, Enter.
inline void ChooseList(Scenario& s, char menuKey, const std::string& name) {
  s.Type({key::Char(menuKey)});
  s.TypeText(name);
  s.Type({key::Enter()});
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
  // The first wait from `from` on whose row `row` reads `text`; 0 if none.
  std::size_t First(std::size_t from, int row, const std::string& text) const {
    for (std::size_t wait = from; wait <= screens.size(); ++wait)
      if (Row(wait, row) == text) return wait;
    return 0;
  }
  // Row `row` of the screen at wait `wait` (both from 1).
  const std::string& Row(std::size_t wait, int row) const {
    return screens.at(wait - 1).at(row - 1);
  }
};

// A file-size limit of the process, the one full disk that root cannot
// override; the file system turns the refused write into the disk-full code.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

// A small tmpfs mounted over the scenario's directory, which becomes the
// current directory again, for real full and read-only disks. Mounting needs
// root; `mounted()` tells whether it worked.
class TmpfsOver {
 public:
  TmpfsOver(const std::filesystem::path& dir, const char* size) : dir_(dir) {
    std::string options = std::string("size=") + size;
    mounted_ = mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (mounted_) mounted_ = chdir(dir.c_str()) == 0;
  }
  ~TmpfsOver() {
    if (!mounted_) return;
    if (chdir(dir_.parent_path().c_str()) == 0) umount(dir_.c_str());
    if (chdir(dir_.c_str()) != 0) return;
  }
  bool mounted() const { return mounted_; }
  bool MakeReadOnly() {
    return mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  // Fills the free space with a file of that name.
  void Fill(const std::string& name) {
    FILE* f = fopen((dir_ / name).c_str(), "wb");
    if (f == nullptr) return;
    std::string block(512, 'z');
    while (fwrite(block.data(), 1, block.size(), f) == block.size() && fflush(f) == 0) {
    }
    fclose(f);
  }

 private:
  std::filesystem::path dir_;
  bool mounted_ = false;
};

}  // namespace vocamira::testing
