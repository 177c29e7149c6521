#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/next.h"
#include "emulated_writer.h"
#include "fixtures.h"
#include "screen/key_code.h"
#include "screen/scripted_terminal.h"

namespace vocamira::test {

namespace key {
inline KeyCode Enter() {
  return KeyCode::Char(keys::kEnter);
}
inline KeyCode Esc() {
  return KeyCode::Char(keys::kEsc);
}
inline KeyCode Backspace() {
  return KeyCode::Char(keys::kBackspace);
}
inline KeyCode Tab() {
  return KeyCode::Char(keys::kTab);
}
inline KeyCode Char(char c) {
  return KeyCode::Char(static_cast<std::uint8_t>(c));
}
// F1 to F10.
inline KeyCode F(int n) {
  return KeyCode::Extended(static_cast<std::uint8_t>(keys::kF1 + n - 1));
}
inline KeyCode AltF(int n) {
  return KeyCode::Extended(static_cast<std::uint8_t>(keys::kAltF1 + n - 1));
}
inline KeyCode Up() {
  return KeyCode::Extended(keys::kUp);
}
}  // namespace key

// One run of the program in a fresh temporary directory, which is the current
// directory while the scenario lives. Keys come from `terminal`.
class Scenario {
 public:
  explicit Scenario(bool color = true);
  ~Scenario();
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  ScriptedTerminal terminal;
  App app;

  const std::filesystem::path& dir() const { return folder_.path(); }
  void WriteFile(const std::string& name, const std::string& bytes);
  std::string ReadFile(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // The names in the directory, sorted.
  std::vector<std::string> Files() const;

  // Types the keys, then runs the screens from `first` (a screen, or a step
  // of a task with what it holds) until the program waits for a key after
  // the last one (true) or ends (false).
  bool Run(Step first);
  // The same from start-up, as `main` runs the program.
  bool RunFromStart();
  // Runs `first` and the screens it hands over to, as the screen loop does
  // (failures are not caught), until one hands over to one of `stops`, and
  // returns that one: where a screen's work leads once it has run through
  // its own steps.
  Next RunUntil(Next first, std::initializer_list<Next> stops);
  bool ended() const { return ended_; }

  void Type(std::initializer_list<KeyCode> keys) { terminal.Type(keys); }
  void TypeText(std::string_view text) { terminal.TypeText(text); }

  // Row `row` (1-25) as UTF-8, trailing blanks removed.
  std::string Row(int row) const;
  // The whole screen as 25 such rows.
  std::vector<std::string> Rows() const;
  const Cell& At(int row, int column) const { return app.screen.model().At(row, column); }

  // Compares the screen with 25 expected rows (UTF-8, trailing blanks do not
  // count); on a difference prints both screens side by side.
  void ExpectScreen(const std::vector<std::string>& expected) const;
  // Every cell of the text at (row, column) has these colours.
  void ExpectColors(int row, int column, int length, int fg, int bg) const;
  // The text stands at (row, column) in the given colours.
  void ExpectText(int row, int column, const std::string& utf8, int fg, int bg) const;

 private:
  void WriteFrame(const ScreenModel& model);

  TempDir folder_;
  bool ended_ = false;
  // Every frame also goes through the real frame writer into a terminal
  // emulator, once per kind of terminal; a writer is dropped at its first
  // difference, which fails the scenario.
  std::vector<std::unique_ptr<EmulatedWriter>> emulated_;
};

// Every screen the program waited on, in order, as rows of UTF-8 without
// trailing blanks (as Scenario::Row gives them).
class ScreenLog {
 public:
  explicit ScreenLog(Scenario& s);
  ~ScreenLog();
  ScreenLog(const ScreenLog&) = delete;
  ScreenLog& operator=(const ScreenLog&) = delete;

  std::vector<std::vector<std::string>> screens;

  // Whether some screen showed `text` anywhere.
  bool Saw(const std::string& text) const;
  // Whether some screen showed `text` on `row`.
  bool AnyShows(int row, const std::string& text) const;
  // The first wait from `from` on (counted from 1) whose row `row` reads
  // `text`; 0 if none.
  std::size_t First(std::size_t from, int row, const std::string& text) const;
  // Row `row` of the screen at wait `wait` (both from 1).
  const std::string& Row(std::size_t wait, int row) const {
    return screens.at(wait - 1).at(row - 1);
  }

 private:
  Scenario& scenario_;
};

// A screen row built by placing UTF-8 texts at their columns, trailing blanks
// removed as Scenario::Row removes them.
std::string Place(std::initializer_list<std::pair<int, std::string>> texts);
std::string Repeat(const std::string& utf8, int times);
bool ShowsFileManagementMenu(const Scenario& s);

// The text, as a row of the screen shows it, converted to code page 437.
std::string Cp437(const std::string& utf8);

}  // namespace vocamira::test
