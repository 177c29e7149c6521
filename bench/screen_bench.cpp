// The work behind one frame: drawing a screen into the model, turning its
// cells into what the terminal is sent, and reading keys.

#include <benchmark/benchmark.h>

#include <string>

#include "app/app.h"
#include "screen/scripted_terminal.h"
#include "shell/menus.h"
#include "text/cp437.h"
#include "tty/cell_style.h"
#include "tty/frame_writer.h"
#include "tty/key_decoder.h"
#include "tty/wide_curses.h"

namespace vocamira {
namespace {

// A menu drawn whole (colours, clear, shadow box, texts) up to its wait for a
// key, which Esc answers.
template <Next (*Menu)(App&)>
void DrawMenu(benchmark::State& state) {
  ScriptedTerminal terminal(state.range(0) != 0);
  App app(terminal, terminal.HasColor());
  for (auto _ : state) {
    terminal.Type(KeyCode::Char(keys::kEsc));
    benchmark::DoNotOptimize(Menu(app));
  }
}
BENCHMARK(DrawMenu<TitleScreen>)->Arg(1)->Arg(0)->ArgName("color");
BENCHMARK(DrawMenu<MainMenu>)->Arg(1)->Arg(0)->ArgName("color");
BENCHMARK(DrawMenu<FileManagementMenu>)->Arg(1);

// A full screen of the main menu's cells as the UTF-8 text a terminal gets.
void FrameToUtf8(benchmark::State& state) {
  ScriptedTerminal terminal;
  App app(terminal, true);
  terminal.Type(KeyCode::Char(keys::kEsc));
  MainMenu(app);
  std::string cells;
  for (int row = 1; row <= kRows; ++row) cells += app.screen.model().RowText(row);
  for (auto _ : state) benchmark::DoNotOptimize(Cp437ToUtf8(cells));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(cells.size()));
}
BENCHMARK(FrameToUtf8);

// Every byte's glyph and its colour style, as a frame's 2000 cells need.
void FrameGlyphsAndStyles(benchmark::State& state) {
  ScriptedTerminal terminal;
  App app(terminal, true);
  terminal.Type(KeyCode::Char(keys::kEsc));
  MainMenu(app);
  const ScreenModel& model = app.screen.model();
  for (auto _ : state) {
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        const Cell& cell = model.At(row, column);
        benchmark::DoNotOptimize(Cp437ToUnicode(cell.ch));
        benchmark::DoNotOptimize(StyleFor(cell.fg, cell.bg, ColorDepth::Sixteen));
      }
    }
  }
}
BENCHMARK(FrameGlyphsAndStyles);

// The writer with ECMA-48 sequences, as tmux-256color has them.
FrameWriter EcmaWriter() {
  TerminalSequences s;
  auto csi = [](int n, char final) { return "\033[" + std::to_string(n) + final; };
  s.moveTo = [](int row, int column) {
    return "\033[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  };
  s.moveToColumn = [csi](int column) { return csi(column + 1, 'G'); };
  s.moveRight = [csi](int n) { return csi(n, 'C'); };
  s.moveLeft = [csi](int n) { return csi(n, 'D'); };
  s.resetLook = "\033[m\033[39;49m";
  s.clearScreen = "\033[H\033[J";
  s.foreground = [=](int c) { return csi(c < 8 ? 30 + c : 90 + c - 8, 'm'); };
  s.background = [=](int c) { return csi(c < 8 ? 40 + c : 100 + c - 8, 'm'); };
  s.autoMargins = s.wrapPending = true;
  std::array<GlyphBytes, 256> glyphs;
  for (int b = 0; b < 256; ++b) {
    glyphs[b].bytes = Utf8Encode(Cp437ToUnicode(static_cast<std::uint8_t>(b)));
  }
  auto lookOf = [](const Cell& cell) {
    CellStyle style = StyleFor(cell.fg, cell.bg, ColorDepth::Sixteen);
    return Look{style.fg, style.bg, false, false, false};
  };
  return FrameWriter(s, lookOf, glyphs);
}

// The frames of the real terminal: the main menu drawn whole, the same frame
// again (what a poll while loading hands over: the cost of finding that
// nothing changed), and one changed count as loading shows it.
void WriteFrame(benchmark::State& state) {
  ScriptedTerminal terminal;
  App app(terminal, true);
  terminal.Type(KeyCode::Char(keys::kEsc));
  MainMenu(app);
  ScreenModel& model = app.screen.model();
  FrameWriter writer = EcmaWriter();
  std::string out;
  writer.Write(model, out);
  int count = 0;
  for (auto _ : state) {
    out.clear();
    if (state.range(0) == 0) writer.Forget();
    if (state.range(0) == 2) {
      model.MoveTo(10, 45);
      model.Print(IntegerItem(++count % 200));
    }
    writer.Write(model, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(state.range(0) == 0 ? "whole" : (state.range(0) == 1 ? "unchanged" : "a count"));
}
BENCHMARK(WriteFrame)->Arg(0)->Arg(1)->Arg(2);

void TypedTextToCp437(benchmark::State& state) {
  const std::string typed = "Où est la bibliothèque? ¿Dónde está? Straße, Größe, perché";
  for (auto _ : state) benchmark::DoNotOptimize(Utf8ToCp437(typed));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(typed.size()));
}
BENCHMARK(TypedTextToCp437);

// A burst of typed-ahead keys with function keys and an Alt-prefixed one.
void DecodeKeys(benchmark::State& state) {
  const CursesInput burst[] = {
      {false, '2'},   {true, KEY_F(1)}, {false, 27},          {true, KEY_F(1)}, {false, 0xE9},
      {true, KEY_UP}, {false, 13},      {false, 27},          {false, '['},     {false, '9'},
      {false, '~'},   {false, 'a'},     {true, KEY_BACKSPACE}};
  for (auto _ : state) {
    KeyDecoder decoder;
    for (const CursesInput& input : burst) benchmark::DoNotOptimize(decoder.Feed(input));
    benchmark::DoNotOptimize(decoder.Idle());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(burst)));
}
BENCHMARK(DecodeKeys);

}  // namespace
}  // namespace vocamira
