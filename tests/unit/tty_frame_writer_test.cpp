// The frame writer against a small ECMA-48 terminal that runs its bytes: after
// every frame the terminal must show the model cell for cell, in the right
// look, with the cursor where the model has it; and the bytes for the small
// frames that typing makes must be the few they need.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "edge_frames.h"
#include "terminal_description.h"
#include "text/cp437.h"
#include "tty/cell_style.h"
#include "tty/frame_writer.h"

namespace vocamira {
namespace {

std::string Csi(int n, char final) {
  return "\033[" + std::to_string(n) + final;
}

TerminalSequences EcmaSequences() {
  TerminalSequences s;
  s.moveTo = [](int row, int column) {
    return "\033[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  };
  s.moveToColumn = [](int column) { return Csi(column + 1, 'G'); };
  s.moveRight = [](int n) { return n == 1 ? std::string("\033[C") : Csi(n, 'C'); };
  s.moveLeft = [](int n) { return n == 1 ? std::string("\b") : Csi(n, 'D'); };
  s.resetLook = "\033[m";
  s.clearScreen = "\033[H\033[2J";
  s.foreground = [=](int c) { return Csi(c < 8 ? 30 + c : 90 + c - 8, 'm'); };
  s.background = [=](int c) { return Csi(c < 8 ? 40 + c : 100 + c - 8, 'm'); };
  s.bold = "\033[1m";
  s.reverse = "\033[7m";
  s.enterLineDrawing = "\016";
  s.exitLineDrawing = "\017";
  s.autoMargins = true;
  s.wrapPending = true;
  return s;
}

std::array<GlyphBytes, 256> Utf8Glyphs() {
  std::array<GlyphBytes, 256> glyphs;
  for (int b = 0; b < 256; ++b) {
    glyphs[b].bytes = Utf8Encode(Cp437ToUnicode(static_cast<std::uint8_t>(b)));
  }
  return glyphs;
}

FrameWriter::LookOf LooksAt(ColorDepth depth) {
  return [depth](const Cell& cell) { return LookFor(cell, depth); };
}

// Runs the bytes: cursor moves, SGR, clear, backspace, carriage return and
// printable UTF-8, with automatic margins that wrap at the next character.
class EcmaTerminal {
 public:
  struct Shown {
    std::string glyph = " ";
    Look look;
  };

  // Without `pendingWrap`, a write in the last column moves the cursor on at
  // once, and one in the bottom right corner scrolls.
  EcmaTerminal(int lines, int columns, bool pendingWrap = true)
      : lines_(lines),
        columns_(columns),
        cells_(static_cast<std::size_t>(lines) * columns),
        pendingWrap_(pendingWrap) {}

  void Run(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      unsigned char c = static_cast<unsigned char>(bytes[i]);
      if (c == 033 && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        std::size_t end = i + 2;
        while (end < bytes.size() && (std::isdigit(bytes[end]) || bytes[end] == ';')) ++end;
        ASSERT_LT(end, bytes.size()) << "a sequence cut short";
        Csi(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end + 1;
      } else if (c == '\b') {
        if (column_ > 0) --column_;
        wrap_ = false;
        ++i;
      } else if (c == '\r') {
        column_ = 0;
        wrap_ = false;
        ++i;
      } else if (c == 016 || c == 017) {
        look_.lineDrawing = c == 016;
        ++i;
      } else {
        ASSERT_GE(c, 32u) << "control character " << int(c);
        std::size_t length = c < 0x80 ? 1 : (c < 0xE0 ? 2 : (c < 0xF0 ? 3 : 4));
        Print(bytes.substr(i, length));
        i += length;
      }
    }
  }

  const Shown& At(int row, int column) const { return cells_[row * columns_ + column]; }
  int row() const { return row_; }
  int column() const { return column_; }

 private:
  void Csi(const std::string& text, char final) {
    std::vector<int> p;
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find(';', start);
      if (end == std::string::npos) end = text.size();
      p.push_back(end > start ? std::stoi(text.substr(start, end - start)) : 0);
      start = end + 1;
    }
    auto arg = [&p](std::size_t i, int otherwise) {
      return i < p.size() && p[i] ? p[i] : otherwise;
    };
    wrap_ = false;
    switch (final) {
      case 'H':
        row_ = arg(0, 1) - 1;
        column_ = arg(1, 1) - 1;
        break;
      case 'G':
        column_ = arg(0, 1) - 1;
        break;
      case 'C':
        column_ = std::min(columns_ - 1, column_ + arg(0, 1));
        break;
      case 'D':
        column_ = std::max(0, column_ - arg(0, 1));
        break;
      case 'J':
        for (Shown& cell : cells_) cell = Shown{" ", Look{}};
        break;
      case '@': {  // blanks inserted at the cursor, the rest of the row moving right
        auto rowStart = cells_.begin() + static_cast<std::ptrdiff_t>(row_) * columns_;
        int count = std::min(arg(0, 1), columns_ - column_);
        std::move_backward(rowStart + column_, rowStart + columns_ - count, rowStart + columns_);
        std::fill(rowStart + column_, rowStart + column_ + count, Shown{" ", look_});
        break;
      }
      case 'm':
        for (int n : p) Sgr(n);
        break;
      default:
        FAIL() << "unexpected sequence ending in " << final;
    }
  }

  void Sgr(int n) {
    if (n == 0) {
      look_ = Look{};
    } else if (n == 1) {
      look_.bold = true;
    } else if (n == 7) {
      look_.reverse = true;
    } else if (n >= 30 && n <= 37) {
      look_.fg = n - 30;
    } else if (n >= 90 && n <= 97) {
      look_.fg = n - 90 + 8;
    } else if (n >= 40 && n <= 47) {
      look_.bg = n - 40;
    } else if (n >= 100 && n <= 107) {
      look_.bg = n - 100 + 8;
    }
  }

  void Print(const std::string& glyph) {
    if (wrap_) {
      ASSERT_LT(row_ + 1, lines_) << "a write that scrolls the screen";
      ++row_;
      column_ = 0;
      wrap_ = false;
    }
    if (!pendingWrap_ && column_ == columns_ - 1) {
      ASSERT_LT(row_ + 1, lines_) << "a write that scrolls the screen";
    }
    cells_[row_ * columns_ + column_] = Shown{glyph, look_};
    if (column_ == columns_ - 1 && !pendingWrap_) {
      ++row_;
      column_ = 0;
    } else if (column_ == columns_ - 1) {
      wrap_ = true;
    } else {
      ++column_;
    }
  }

  int lines_, columns_;
  std::vector<Shown> cells_;
  int row_ = 0, column_ = 0;
  bool wrap_ = false;
  bool pendingWrap_;
  Look look_;
};

// What shows of a cell in a look: all of it, but of a blank (the space, the
// no-break space, outside the line-drawing set) only its background, or in
// reverse video the foreground and bold that fill it.
bool ShowsAlike(const std::string& glyph, const Look& shown, const Look& wanted) {
  if (glyph != " " && glyph != "\u00A0") return shown == wanted;
  if (shown.lineDrawing || shown.reverse != wanted.reverse) return false;
  return wanted.reverse ? shown.fg == wanted.fg && shown.bold == wanted.bold
                        : shown.bg == wanted.bg;
}

// The terminal shows the model: every cell, and the cursor when it is shown.
void ExpectShows(const EcmaTerminal& terminal, const ScreenModel& model,
                 const FrameWriter::LookOf& lookOf, int top = 0, int left = 0) {
  auto glyphs = Utf8Glyphs();
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = model.At(row, column);
      const EcmaTerminal::Shown& shown = terminal.At(top + row - 1, left + column - 1);
      ASSERT_EQ(shown.glyph, glyphs[cell.ch].bytes) << "row " << row << " column " << column;
      ASSERT_TRUE(ShowsAlike(shown.glyph, shown.look, lookOf(cell)))
          << "row " << row << " column " << column;
    }
  }
  if (model.cursorVisible()) {
    EXPECT_EQ(terminal.row(), top + model.row() - 1);
    EXPECT_EQ(terminal.column(), left + std::min(model.column(), kColumns) - 1);
  }
}

void ExpectShows(const EcmaTerminal& terminal, const ScreenModel& model, ColorDepth depth,
                 int top = 0, int left = 0) {
  ExpectShows(terminal, model, LooksAt(depth), top, left);
}

struct Writing {
  explicit Writing(ColorDepth colorDepth = ColorDepth::Sixteen,
                   TerminalSequences sequences = EcmaSequences())
      : Writing(LooksAt(colorDepth), std::move(sequences)) {
    depth = colorDepth;
  }
  explicit Writing(const FrameWriter::LookOf& lookOf, TerminalSequences sequences = EcmaSequences())
      : writer(std::move(sequences), lookOf, Utf8Glyphs()) {}
  std::string Frame() {
    std::string out;
    writer.Write(model, out);
    terminal.Run(out);
    return out;
  }
  ColorDepth depth = ColorDepth::Sixteen;
  FrameWriter writer;
  ScreenModel model;
  EcmaTerminal terminal{kRows, kColumns};
};

// Screens drawn one after another on the same terminal, as the program does.
const std::vector<std::function<void(ScreenModel&)>> kScreens = {
    [](ScreenModel& m) {  // a menu: screen colours, a box with a shadow, texts
      m.SetColors(15, 3);
      m.Clear();
      m.SetColors(15, 1);
      for (int row = 5; row <= 19; ++row) {
        m.MoveTo(row, 11);
        m.Print(std::string(55, row == 5 || row == 19 ? '\xCD' : ' '));
      }
      m.SetColors(std::nullopt, 0);
      m.MoveTo(20, 13);
      m.Print(std::string(55, ' '));
      m.SetColors(15, 1);
      m.MoveTo(7, 23);
      m.Print("Vocamira 2.0");
      m.SetCursorVisible(false);
    },
    [](ScreenModel& m) {  // a few words change inside the box
      m.SetColors(14, 1);
      m.MoveTo(9, 30);
      m.Print("<1> test yourself?");
      m.MoveTo(9, 34);
      m.Print("T");
    },
    [](ScreenModel& m) {  // a row's last change a few columns left of the next row's first
      m.SetColors(15, 1);
      m.MoveTo(11, 30);
      m.Print("ab");
      m.MoveTo(12, 33);
      m.Print("c");
    },
    [](ScreenModel& m) {  // an entry screen in other colours, the cursor shown
      m.SetColors(0, 3);
      m.Clear();
      m.MoveTo(24, 1);
      m.Print(std::string(80, '\xC4'));
      m.MoveTo(25, 1);
      m.Print(std::string(80, ' '));  // the bottom row to its last cell
      m.MoveTo(10, 20);
      m.Print("Which file do you want to look at?  ");
      m.SetCursorVisible(true);
    },
    [](ScreenModel& m) { m.Print("mais\x8Aon"); },  // typed, with an accented letter
    [](ScreenModel& m) {                            // the row's end reached
      m.MoveTo(10, 75);
      m.Print("abcdef");
    },
    [](ScreenModel& m) { m.MoveTo(3, 1); },  // only the cursor moves
};

TEST(FrameWriter, EveryFrameShowsTheModelInEveryDepth) {
  for (ColorDepth depth : {ColorDepth::Sixteen, ColorDepth::Eight, ColorDepth::Mono}) {
    Writing writing(depth);
    for (std::size_t i = 0; i < kScreens.size(); ++i) {
      kScreens[i](writing.model);
      writing.Frame();
      SCOPED_TRACE("screen " + std::to_string(i));
      ExpectShows(writing.terminal, writing.model, depth);
    }
  }
}

TEST(FrameWriter, CentredInALargerWindow) {
  Writing writing;
  writing.terminal = EcmaTerminal(30, 100);
  writing.writer.Place(30, 100, 2, 10);
  for (const auto& draw : kScreens) {
    draw(writing.model);
    writing.Frame();
    ExpectShows(writing.terminal, writing.model, ColorDepth::Sixteen, 2, 10);
  }
  EXPECT_EQ(writing.terminal.At(0, 0).look, Look{});
  EXPECT_EQ(writing.terminal.At(29, 99).look, Look{});
}

TEST(FrameWriter, SmallChangesSendOnlyWhatTheyNeed) {
  Writing writing;
  kScreens[3](writing.model);  // the entry screen, cursor at row 10 column 56
  ASSERT_EQ(writing.Frame().rfind("\033[m\033[H\033[2J", 0), 0u) << "a first frame clears";

  EXPECT_EQ(writing.Frame(), "") << "an unchanged frame";
  writing.model.Print("m");
  EXPECT_EQ(writing.Frame(), "m") << "a letter at the cursor, in the look already set";
  writing.model.Print("a");
  EXPECT_EQ(writing.Frame(), "a");
  writing.model.MoveToColumn(writing.model.column() - 1);
  writing.model.Put(writing.model.row(), writing.model.column(), ' ');
  EXPECT_EQ(writing.Frame(), "\b \b") << "a letter taken back";
  writing.model.SetColors(15, 1);
  writing.model.Print("x");
  EXPECT_EQ(writing.Frame(), "\033[97m\033[44mx") << "a letter in a new look";
  writing.model.MoveTo(10, 60);
  EXPECT_EQ(writing.Frame(), "\033[2C") << "the cursor alone, by the shortest move";
  ExpectShows(writing.terminal, writing.model, ColorDepth::Sixteen);
}

TEST(FrameWriter, AttributesOffTakeTheReset) {
  Writing writing(ColorDepth::Eight);
  writing.model.SetColors(15, 1);  // bright: bold on 8 colours
  writing.model.Clear();
  writing.model.Put(1, 1, 'y');  // a letter, so that the bold shows and is set
  writing.Frame();
  writing.model.SetColors(7, 1);
  writing.model.Put(1, 1, 'x');
  EXPECT_EQ(writing.Frame(), "\033[m\033[37m\033[44mx\b") << "reset, then the colours again";
}

TEST(FrameWriter, ForgetMakesTheNextFrameAFullRepaint) {
  Writing writing;
  kScreens[0](writing.model);
  writing.Frame();
  writing.writer.Forget();
  writing.terminal = EcmaTerminal(kRows, kColumns);  // what else wrote there is unknown
  writing.Frame();
  ExpectShows(writing.terminal, writing.model, ColorDepth::Sixteen);
}

// A blank shows its background, or in reverse video its foreground and bold:
// only those are set for it, and a change to the rest alone is not sent.
TEST(FrameWriter, BlanksSendOnlyWhatShowsOfThem) {
  // The colours as they are, bold for the bright ones, and reverse video on
  // background 7, so that a reversed blank shows its foreground.
  const FrameWriter::LookOf lookOf = [](const Cell& cell) {
    return Look{cell.fg, cell.bg, cell.fg >= 8, cell.bg == 7};
  };
  const struct {
    const char* what;
    std::uint8_t ch, fg, bg;
    const char* bytes;
  } kCases[] = {
      {"a blank's foreground alone", ' ', 0, 1, ""},
      {"a blank's foreground and bold", ' ', 15, 1, ""},
      {"a blank's background: the background alone", ' ', 0, 3, "\033[5;10H\033[43m   "},
      {"another blank glyph, in another foreground", 0xFF, 0, 1, "\033[5;10H\u00A0\u00A0\u00A0"},
      {"a letter", 'b', 0, 1, "\033[5;10H\033[30mbbb"},
      {"a reversed blank's foreground", ' ', 3, 7, "\033[3;10H\033[7m\033[33m   "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Writing writing(lookOf);
    writing.model.SetColors(7, 1);
    writing.model.Clear();
    writing.model.Put(1, 1, 'a');
    writing.model.SetColors(2, 7);
    writing.model.MoveTo(3, 10);
    writing.model.PrintBlanks(3);
    writing.model.SetCursorVisible(false);
    writing.Frame();
    writing.model.SetColors(c.fg, c.bg);
    for (int column = 10; column <= 12; ++column) {
      writing.model.Put(c.bg == 7 ? 3 : 5, column, c.ch);
    }
    EXPECT_EQ(writing.Frame(), c.bytes);
    ExpectShows(writing.terminal, writing.model, lookOf);
  }
}

TEST(FrameWriter, WrapAtOnceNoInsertLeavesCell) {
  TerminalSequences sequences = EcmaSequences();
  sequences.wrapPending = false;
  Writing writing(ColorDepth::Sixteen, sequences);
  writing.terminal = EcmaTerminal(kRows, kColumns, false);
  kScreens[3](writing.model);
  writing.Frame();  // the terminal fails the test if it has to scroll
  writing.model.Put(25, 80, 'x');
  EXPECT_EQ(writing.Frame(), "");
  EXPECT_EQ(writing.terminal.At(24, 78).look,
            LooksAt(ColorDepth::Sixteen)(writing.model.At(25, 79)));
}

// libvterm always waits at the row's end (pending wrap), so terminals that
// wrap at once are run here, with the frames of the edges and an insert.
TEST(FrameWriter, WrapAtOnceInsertsBottomRight) {
  TerminalSequences sequences = EcmaSequences();
  sequences.wrapPending = false;
  sequences.insertBlank = "\033[@";
  for (ColorDepth depth : {ColorDepth::Sixteen, ColorDepth::Mono}) {
    Writing writing(depth, sequences);
    writing.terminal = EcmaTerminal(kRows, kColumns, false);
    kScreens[3](writing.model);  // the bottom row in the screen's colours
    writing.Frame();             // the terminal fails the test if it has to scroll
    ASSERT_NO_FATAL_FAILURE(ExpectShows(writing.terminal, writing.model, depth));
    writing.model.Put(25, 80, 'x');
    EXPECT_EQ(writing.Frame(), "\033[25;79Hx\b\033[@ \033[10;56H") << "x pushed into the corner";
    ASSERT_NO_FATAL_FAILURE(ExpectShows(writing.terminal, writing.model, depth));

    std::mt19937 random(static_cast<unsigned>(depth) + 1);
    test::EdgeFrames edges(
        [&random](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); });
    for (int frame = 1; frame <= 300; ++frame) {
      edges.Next(writing.model);
      writing.Frame();
      SCOPED_TRACE("edge frame " + std::to_string(frame));
      ASSERT_NO_FATAL_FAILURE(ExpectShows(writing.terminal, writing.model, depth));
    }
  }
}

// Where the cursor cannot be hidden, a frame that hides it ends with it in
// the screen's bottom right cell, and where it can, the bytes are what they
// always were: a letter typed into a menu that hides the cursor.
TEST(FrameWriter, HiddenCursorParksWhereItCannotBeHidden) {
  const struct {
    const char* what;
    bool hides;
    int lines, columns, top, left;
    const char* bytes;
  } kCases[] = {
      {"a terminal that hides it: the letter alone", true, kRows, kColumns, 0, 0,
       "\033[9;30H\033[44mx"},
      {"one that cannot: then the last cell", false, kRows, kColumns, 0, 0,
       "\033[9;30H\033[44mx\033[25;80H"},
      {"in a larger window: the screen's last cell", false, 30, 100, 2, 10,
       "\033[11;40H\033[44mx\033[27;90H"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TerminalSequences sequences = EcmaSequences();
    sequences.hidesCursor = c.hides;
    Writing writing(ColorDepth::Sixteen, sequences);
    writing.terminal = EcmaTerminal(c.lines, c.columns);
    writing.writer.Place(c.lines, c.columns, c.top, c.left);
    kScreens[0](writing.model);
    writing.Frame();
    writing.model.Put(9, 30, 'x');
    EXPECT_EQ(writing.Frame(), c.bytes);
    EXPECT_EQ(writing.Frame(), "") << "an unchanged frame";
    ExpectShows(writing.terminal, writing.model, ColorDepth::Sixteen, c.top, c.left);
    if (!c.hides) {
      EXPECT_EQ(writing.terminal.row(), c.top + kRows - 1);
      EXPECT_EQ(writing.terminal.column(), c.left + kColumns - 1);
    }
  }
}

// The machine's ansi description, which wraps at once (libvterm waits at a
// row's end, so it is run here) and cannot hide the cursor: each edge frame,
// drawn in steps and repainted by a writer of its own, leaves the hidden
// cursor in the same cell, the screen's last.
TEST(FrameWriter, AnsiParksTheHiddenCursor) {
  auto described = test::Describe(test::TerminalKind{"ansi", true, false});
  ASSERT_TRUE(described) << "no description ansi on this machine";
  ASSERT_FALSE(described->sequences.hidesCursor);
  ASSERT_FALSE(described->sequences.wrapPending);
  ColorDepth depth = described->depth;
  Writing steps(depth, described->sequences);
  steps.terminal = EcmaTerminal(kRows, kColumns, false);
  std::mt19937 random(5);
  test::EdgeFrames edges(
      [&random](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); });
  for (int frame = 1; frame <= 200; ++frame) {
    SCOPED_TRACE("edge frame " + std::to_string(frame));
    edges.Next(steps.model);
    steps.model.SetCursorVisible(false);
    steps.Frame();
    Writing repainted(depth, described->sequences);
    repainted.terminal = EcmaTerminal(kRows, kColumns, false);
    repainted.model = steps.model;
    repainted.Frame();
    for (const Writing* writing : {&steps, &repainted}) {
      ASSERT_NO_FATAL_FAILURE(ExpectShows(writing->terminal, writing->model, depth));
      ASSERT_EQ(writing->terminal.row(), kRows - 1);
      ASSERT_EQ(writing->terminal.column(), kColumns - 1);
    }
  }
}

TEST(FrameWriter, NoAlternateScreenGetsDefaultLook) {
  TerminalSequences sequences = EcmaSequences();
  sequences.resetAfterFrame = true;
  Writing writing(ColorDepth::Sixteen, sequences);
  kScreens[0](writing.model);
  std::string bytes = writing.Frame();
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\033[m");

  // Where the reset keeps the line-drawing set, a frame that ends in it
  // leaves it too.
  sequences.resetEndsLineDrawing = false;
  std::array<GlyphBytes, 256> glyphs = Utf8Glyphs();
  glyphs[0xC4] = GlyphBytes{"q", true};
  FrameWriter writer(sequences, LooksAt(ColorDepth::Mono), glyphs);
  ScreenModel model;
  model.Put(1, 1, 0xC4);
  model.SetCursorVisible(false);
  bytes.clear();
  writer.Write(model, bytes);
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "q\033[m\017");
}

}  // namespace
}  // namespace vocamira
