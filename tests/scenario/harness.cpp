#include "harness.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "shell/program.h"
#include "text/cp437.h"

namespace vocamira::test {
namespace {

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Length in characters of UTF-8 text, for aligning the side-by-side view.
std::size_t Width(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

std::string Cp437(const std::string& utf8) {
  return Utf8ToCp437(utf8);
}

Scenario::Scenario(bool color) : terminal(color), app(terminal, color) {
  folder_.Enter();
  app.secondsSinceMidnight = [] { return 0L; };
  // A scenario may start at any screen, so the screens are connected first.
  ConnectScreens(app);
  // No scenario may reach a real printer; those that print choose their own port.
  app.printer = PrinterPort::ToPath(dir().string() + ".printer");
  for (const TerminalKind& kind : ScenarioKinds()) {
    auto writer = EmulatedWriter::For(kind);
    if (writer == nullptr) throw std::runtime_error("no description " + kind.term);
    emulated_.push_back(std::move(writer));
  }
  terminal.onFrame = [this](const ScreenModel& model) { WriteFrame(model); };
}

void Scenario::WriteFrame(const ScreenModel& model) {
  for (auto& writer : emulated_) {
    if (writer == nullptr) continue;
    std::string difference = writer->Frame(model);
    if (difference.empty()) continue;
    ADD_FAILURE() << "a frame the terminal does not show as the screen has it:\n" << difference;
    writer.reset();
  }
}

Scenario::~Scenario() {
  // A test may have closed the folder; the folder itself goes with folder_.
  std::error_code ignored;
  std::filesystem::permissions(dir(), std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove(dir().string() + ".printer", ignored);
}

void Scenario::WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(dir() / name, std::ios::binary);
  out << bytes;
}

std::string Scenario::ReadFile(const std::string& name) const {
  std::ifstream in(dir() / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Scenario::Exists(const std::string& name) const {
  return std::filesystem::exists(dir() / name);
}

std::vector<std::string> Scenario::Files() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool Scenario::Run(Step first) {
  try {
    RunScreens(app, std::move(first));
    ended_ = true;
  } catch (const ScriptEnded&) {
    ended_ = false;
  }
  return !ended_;
}

bool Scenario::RunFromStart() {
  try {
    RunProgram(app);
    ended_ = true;
  } catch (const ScriptEnded&) {
    ended_ = false;
  }
  return !ended_;
}

Next Scenario::RunUntil(Next first, std::initializer_list<Next> stops) {
  Next next = first;
  do {
    next = next.run(app);
  } while (!next.ends() && std::find(stops.begin(), stops.end(), next) == stops.end());
  return next;
}

std::string Scenario::Row(int row) const {
  return TrimRight(GlyphsToUtf8(app.screen.model().RowText(row)));
}

std::vector<std::string> Scenario::Rows() const {
  std::vector<std::string> rows;
  for (int row = 1; row <= kRows; ++row) rows.push_back(Row(row));
  return rows;
}

void Scenario::ExpectScreen(const std::vector<std::string>& expected) const {
  std::vector<std::string> actual = Rows();
  std::vector<std::string> wanted = expected;
  wanted.resize(kRows);
  bool same = true;
  for (int i = 0; i < kRows; ++i) same = same && TrimRight(wanted[i]) == actual[i];
  if (same) return;
  std::ostringstream view;
  view << "expected" << std::string(74, ' ') << "| actual\n";
  for (int i = 0; i < kRows; ++i) {
    std::string left = TrimRight(wanted[i]);
    std::size_t width = Width(left);
    view << left << std::string(width < 80 ? 80 - width : 0, ' ')
         << (left == actual[i] ? "  | " : "X | ") << actual[i] << "\n";
  }
  ADD_FAILURE() << "screen differs (rows marked X):\n" << view.str();
}

void Scenario::ExpectColors(int row, int column, int length, int fg, int bg) const {
  for (int c = column; c < column + length; ++c) {
    const Cell& cell = At(row, c);
    EXPECT_EQ(cell.fg, fg) << "foreground at row " << row << ", column " << c;
    EXPECT_EQ(cell.bg, bg) << "background at row " << row << ", column " << c;
  }
}

void Scenario::ExpectText(int row, int column, const std::string& utf8, int fg, int bg) const {
  std::string text = Cp437(utf8);
  std::string onScreen = app.screen.model().RowText(row).substr(column - 1, text.size());
  EXPECT_EQ(GlyphsToUtf8(onScreen), utf8) << "text at row " << row << ", column " << column;
  ExpectColors(row, column, static_cast<int>(text.size()), fg, bg);
}

std::string Place(std::initializer_list<std::pair<int, std::string>> texts) {
  std::vector<std::string> cells(kColumns, " ");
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

std::string Repeat(const std::string& utf8, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += utf8;
  return out;
}

bool ShowsFileManagementMenu(const Scenario& s) {
  return s.Row(9).find("<1> make a new word list?") != std::string::npos;
}

ScreenLog::ScreenLog(Scenario& s) : scenario_(s) {
  s.terminal.onWait = [this](const ScreenModel&) { screens.push_back(scenario_.Rows()); };
}

ScreenLog::~ScreenLog() {
  scenario_.terminal.onWait = nullptr;
}

bool ScreenLog::Saw(const std::string& text) const {
  for (const auto& rows : screens) {
    for (const auto& row : rows) {
      if (row.find(text) != std::string::npos) return true;
    }
  }
  return false;
}

bool ScreenLog::AnyShows(int row, const std::string& text) const {
  for (const auto& rows : screens) {
    if (rows.at(row - 1).find(text) != std::string::npos) return true;
  }
  return false;
}

std::size_t ScreenLog::First(std::size_t from, int row, const std::string& text) const {
  for (std::size_t wait = from; wait <= screens.size(); ++wait) {
    if (Row(wait, row) == text) return wait;
  }
  return 0;
}

}  // namespace vocamira::test
