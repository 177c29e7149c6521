#include "emulated_writer.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "text/cp437.h"

namespace vocamira::test {
namespace {

// What the emulator draws for each byte as the glyph table sends it: found by
// writing it there alone, in the line-drawing set where the glyph is one.
std::array<char32_t, 256> Calibrate(const DescribedTerminal& described, bool utf8) {
  std::array<char32_t, 256> shows{};
  // An emulator of its own: the writer's is not touched before its start.
  EmulatorScreen scratch(1, 4, utf8);
  // The writer's own emulator is fed the same start, so the glyphs are read in the state they will
  // later be drawn in.
  scratch.Feed(described.start);
  const TerminalSequences& s = described.sequences;
  for (int byte = 0; byte < 256; ++byte) {
    const GlyphBytes& glyph = described.glyphs[byte];
    // Back to the first column: each glyph overwrites the one before it and is read from the same
    // cell.
    scratch.Feed("\r");
    if (glyph.lineDrawing) scratch.Feed(s.enterLineDrawing);
    scratch.Feed(glyph.bytes);
    // Left on, the line-drawing set would also change how the next byte's plain letter is drawn.
    if (glyph.lineDrawing) scratch.Feed(s.exitLineDrawing);
    shows[byte] = scratch.At(0, 0).ch;
  }
  return shows;
}

// Whether the emulator shows what the model means for a cell. A blank (the
// space, the no-break space) shows its glyph and its background, or in
// reverse video the foreground and bold that then fill it: the rest of its
// look shows nowhere, so the writer may leave it as it was.
bool ShowsAsMeant(const ShownCell& shown, const ShownCell& expected) {
  // A character with ink shows its whole look, so everything has to match.
  if (expected.ch != U' ' && expected.ch != U'\u00A0') return shown == expected;
  if (shown.ch != expected.ch || shown.look.reverse != expected.look.reverse) return false;
  if (expected.look.reverse) {
    return shown.look.fg == expected.look.fg && shown.look.bold == expected.look.bold;
  }
  // A space meant as 7 on 1 passes when shown as 3 on 1, but not when shown as 7 on 4.
  return shown.look.bg == expected.look.bg;
}

// A space in the default colours reads "U+0020 fg -1 bg -1".
std::string DescribeCell(const ShownCell& cell) {
  char text[96];
  std::snprintf(text, sizeof text, "U+%04X fg %d bg %d%s%s", static_cast<unsigned>(cell.ch),
                cell.look.fg, cell.look.bg, cell.look.bold ? " bold" : "",
                cell.look.reverse ? " reverse" : "");
  return text;
}

// The bytes with control characters spelt out, for a failure's report.
std::string Visible(std::string_view bytes, std::size_t limit) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size() && i < limit; ++i) {
    // Unsigned, so that the bytes of UTF-8 characters, all above 127, do not count as below 32
    // where char is signed.
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == 033) {
      out += "\\E";
    } else if (c < 32 || c == 127) {
      // Flipping the bit of value 64 gives the caret letter: 13 becomes 77, "^M", and 127 becomes
      // 63, "^?".
      out += "^" + std::string(1, static_cast<char>(c ^ 64));
    } else {
      out += static_cast<char>(c);
    }
  }
  // The limit counts bytes read, not characters written, so spelt-out controls can make the text
  // longer than it.
  if (bytes.size() > limit) out += "... (" + std::to_string(bytes.size()) + " bytes)";
  return out;
}

// Where the drawing of a frame starts: after a repaint's clear, else at its
// start.
std::size_t AfterClear(std::string_view frame, const std::string& clear) {
  std::size_t at = clear.empty() ? std::string_view::npos : frame.find(clear);
  return at == std::string_view::npos ? 0 : at + clear.size();
}

}  // namespace

std::unique_ptr<EmulatedWriter> EmulatedWriter::For(const TerminalKind& kind, int lines,
                                                    int columns, int top, int left) {
  // Each kind is described once: every scenario makes its writers anew.
  struct Known {
    // Stays empty for a kind the machine lacks; the entry is kept all the same, so the search is
    // not repeated.
    std::optional<DescribedTerminal> described;
    std::array<char32_t, 256> shows{};
  };
  static std::map<std::string, Known> known;
  auto found = known.find(NameOf(kind));
  if (found == known.end()) {
    Known kindKnown{Describe(kind)};
    if (kindKnown.described) kindKnown.shows = Calibrate(*kindKnown.described, kind.utf8);
    found = known.emplace(NameOf(kind), std::move(kindKnown)).first;
  }
  if (!found->second.described) return nullptr;
  // Describe() runs only on the first request for a kind, so a later request has to choose the
  // description here.
  UseDescription(kind.term);
  return std::make_unique<EmulatedWriter>(kind, *found->second.described, found->second.shows,
                                          lines, columns, top, left);
}

EmulatedWriter::EmulatedWriter(const TerminalKind& kind, const DescribedTerminal& described,
                               const std::array<char32_t, 256>& shows, int lines, int columns,
                               int top, int left)
    : kind_(kind),
      sequences_(described.sequences),
      depth_(described.depth),
      writer_(
          described.sequences, [depth = depth_](const Cell& cell) { return LookFor(cell, depth); },
          described.glyphs),
      screen_(lines, columns, kind.utf8),
      shows_(shows),
      top_(top),
      left_(left) {
  // The index packs a pair of colours into one byte, foreground in the high four bits: 14 on 1 is
  // 225, and 225 splits back into 14 and 1. Expected() packs them the same way.
  for (int colors = 0; colors < 256; ++colors) {
    looks_[colors] = LookFor(
        Cell{' ', static_cast<std::uint8_t>(colors >> 4), static_cast<std::uint8_t>(colors & 15)},
        depth_);
  }
  // Curses' start, as the program has it: the terminal cleared, then the
  // writer's first frame onto that cleared screen.
  screen_.Feed(described.start);
  writer_.Place(lines, columns, top, left, true);
}

std::string EmulatedWriter::Frame(const ScreenModel& model) {
  ++frames_;
  UseDescription(kind_.term);
  std::string frame;
  writer_.Write(model, frame);
  bytes_ += frame.size();
  if (frame.empty() && SameAsLastChecked(model)) return "";
  // What the damage holds from here is the writer's alone: whatever else
  // wrote before has made this frame compare every cell.
  screen_.ClearDamage();
  std::size_t drawing = AfterClear(frame, sequences_.clearScreen);
  if (drawing > 0) {
    // A repaint's clear touches every cell of the window; what it left is
    // compared whole, and what the writer draws after it is the damage.
    screen_.Feed(std::string_view(frame).substr(0, drawing));
    screen_.ClearDamage();
    lastCells_.clear();
  }
  screen_.Feed(std::string_view(frame).substr(drawing));
  std::string difference = Difference(model, frame);
  Remember(model);
  screen_.ClearDamage();
  return difference;
}

void EmulatedWriter::Scribble() {
  UseDescription(kind_.term);
  const TerminalSequences& s = sequences_;
  std::string bytes = s.moveTo(top_ + 2, left_ + 4) + s.enterLineDrawing + s.bold + s.reverse;
  // A kind without colours has no function here, and calling an empty one would throw.
  if (s.foreground) bytes += s.foreground(3) + s.background(4);
  // In the line-drawing set these letters are two corners with a line between them and an upright
  // bar. Nothing is switched off afterwards, so the next frame starts with the set, the attributes
  // and the cursor all astray.
  bytes += "lqk x" + s.moveTo(top_ + 19, left_ + 69);
  screen_.Feed(bytes);
  writer_.Forget();
  lastCells_.clear();
}

void EmulatedWriter::Overwrite(std::string_view bytes) {
  UseDescription(kind_.term);
  int row = screen_.row();
  int column = screen_.column();
  screen_.Feed(bytes);
  screen_.Feed(sequences_.moveTo(row, column));
  lastCells_.clear();
}

std::string EmulatedWriter::Message() {
  UseDescription(kind_.term);
  const std::string text = "Please make the window larger.";
  // Counted from 0: a terminal of 25 lines has the message on row 12.
  int row = screen_.lines() / 2;
  std::string bytes;
  writer_.WriteMessage(row, 0, text, bytes);
  screen_.Feed(bytes);
  lastCells_.clear();
  std::string differences;
  for (int r = 0; r < screen_.lines(); ++r) {
    for (int column = 0; column < screen_.columns(); ++column) {
      // By default a blank in the default look, so anything left over from an earlier frame counts
      // as a difference. The comparison below is exact, without the allowance ShowsAsMeant() makes
      // for blanks.
      ShownCell expected;
      if (r == row && column < static_cast<int>(text.size()))
        expected.ch = static_cast<char32_t>(text[column]);
      ShownCell shown = screen_.At(r, column);
      // Past 400 characters no more cells are added, but the text is then not empty, so the
      // failure is still reported.
      if (shown == expected || differences.size() > 400) continue;
      differences += "  row " + std::to_string(r + 1) + " column " + std::to_string(column + 1) +
                     ": " + DescribeCell(expected) + " expected, " + DescribeCell(shown) + "\n";
    }
  }
  if (differences.empty()) return "";
  return NameOf(kind_) + ": the message does not stand alone on a cleared screen\n" + differences +
         "  the bytes: " + Visible(bytes, 600) + "\n";
}

ShownCell EmulatedWriter::Expected(const Cell& cell) const {
  // The masks keep the index below 256 whatever the cell's colour bytes hold.
  return ShownCell{shows_[cell.ch], looks_[(cell.fg & 15) << 4 | (cell.bg & 15)]};
}

bool EmulatedWriter::SameAsLastChecked(const ScreenModel& model) const {
  if (lastCells_.empty() || model.row() != lastRow_ || model.column() != lastColumn_ ||
      model.cursorVisible() != lastVisible_) {
    return false;
  }
  for (int row = 1; row <= kRows; ++row) {
    auto cells = model.RowCells(row);
    // The remembered cells lie row after row: with 80 columns, row 3 starts at 160.
    if (!std::equal(cells.begin(), cells.end(),
                    lastCells_.begin() + static_cast<std::ptrdiff_t>(row - 1) * kColumns)) {
      return false;
    }
  }
  return true;
}

void EmulatedWriter::Remember(const ScreenModel& model) {
  lastCells_.clear();
  for (int row = 1; row <= kRows; ++row) {
    auto cells = model.RowCells(row);
    lastCells_.insert(lastCells_.end(), cells.begin(), cells.end());
  }
  lastRow_ = model.row();
  lastColumn_ = model.column();
  lastVisible_ = model.cursorVisible();
}

// The cursor stands at the model's cursor when that is shown; hidden on a
// terminal that cannot hide it, in the screen's bottom right cell.
std::string EmulatedWriter::CursorDifference(const ScreenModel& model) const {
  int row = top_ + kRows - 1;
  int column = left_ + kColumns - 1;
  if (model.cursorVisible()) {
    row = top_ + model.row() - 1;
    column = left_ + std::clamp(model.column(), 1, kColumns) - 1;
  } else if (sequences_.hidesCursor) {
    return "";
  }
  if (screen_.row() == row && screen_.column() == column) return "";
  return std::string("  cursor: ") + (model.cursorVisible() ? "model" : "hidden, parked") +
         " at row " + std::to_string(row + 1) + " column " + std::to_string(column + 1) +
         ", emulator at row " + std::to_string(screen_.row() + 1) + " column " +
         std::to_string(screen_.column() + 1) + "\n";
}

std::string EmulatedWriter::Difference(const ScreenModel& model, const std::string& frame) const {
  std::ostringstream cells;
  int differences = 0;
  std::vector<bool> rowDiffers(kRows, false);
  auto note = [&](int row, int column, const ShownCell& expected, const ShownCell& shown) {
    if (++differences <= 8) {
      cells << "  row " << row + 1 << " column " << column + 1 << " of the terminal: model "
            << DescribeCell(expected) << ", emulator " << DescribeCell(shown) << "\n";
    }
  };
  // The last frame was found shown: only cells that the emulator or the
  // model changed since can differ now.
  bool all = lastCells_.empty();
  for (int row = 0; row < screen_.lines(); ++row) {
    for (int column = 0; column < screen_.columns(); ++column) {
      int modelRow = row - top_ + 1;
      int modelColumn = column - left_ + 1;
      bool inside =
          modelRow >= 1 && modelRow <= kRows && modelColumn >= 1 && modelColumn <= kColumns;
      // The margins are the clear's alone: a write there, even of the blank
      // already shown, is the writer reaching for a cell it does not have.
      if (!inside && screen_.Damaged(row, column)) {
        if (++differences <= 8) {
          cells << "  row " << row + 1 << " column " << column + 1
                << " of the terminal: written, outside the screen\n";
        }
        continue;
      }
      if (!all && !screen_.Damaged(row, column) &&
          (!inside ||
           model.At(modelRow, modelColumn) ==
               lastCells_[static_cast<std::size_t>((modelRow - 1) * kColumns + modelColumn - 1)])) {
        continue;
      }
      ShownCell expected = inside ? Expected(model.At(modelRow, modelColumn)) : ShownCell{};
      ShownCell shown = screen_.At(row, column);
      if (ShowsAsMeant(shown, expected)) continue;
      note(row, column, expected, shown);
      if (inside) rowDiffers[modelRow - 1] = true;
    }
  }
  std::string cursor = CursorDifference(model);
  if (differences == 0 && cursor.empty()) return "";

  std::ostringstream report;
  report << NameOf(kind_) << ", frame " << frames_ << ": the terminal emulator does not show the "
         << "model (" << differences << " cells differ; rows marked X)\n"
         << "model" << std::string(kColumns - 5, ' ') << "  | emulator\n";
  for (int row = 1; row <= kRows; ++row) {
    std::u32string wanted, shown;
    for (int column = 1; column <= kColumns; ++column) {
      wanted += Expected(model.At(row, column)).ch;
      shown += screen_.At(top_ + row - 1, left_ + column - 1).ch;
    }
    std::string left, right;
    for (char32_t ch : wanted) left += Utf8Encode(ch);
    for (char32_t ch : shown) right += Utf8Encode(ch);
    report << left << (rowDiffers[row - 1] ? "X | " : "  | ") << right << "\n";
  }
  report << cells.str() << cursor << "  the frame's bytes: " << Visible(frame, 600) << "\n";
  return report.str();
}

const std::vector<TerminalKind>& EmulatedKinds() {
  // A kind listed twice under one name differs in its second value, the UTF-8 flag, which changes
  // how the emulator reads the bytes. For() gives nullptr for an entry the machine has no
  // description of, so callers have to check.
  static const std::vector<TerminalKind> kinds = {
      {"xterm-256color", true, false},
      {"xterm-256color", false, false},
      {"tmux-256color", true, false},
      {"tmux-256color", false, false},
      {"screen-256color", true, false},
      {"screen-256color", false, false},
      {"screen", false, false},
      {"xterm", true, false},
      {"xterm", false, false},
      {"xterm-color", false, false},
      {"xterm-color", false, true},
      {"xterm-r6", false, true},
      {"xterm-mono", false, false},
      {"xterm-mono", true, false},
      {"vt100", false, false},
      {"linux", true, false},
      {"linux", false, false},
      {"tmux", true, false},
      {"tmux", false, false},
      {"rxvt-unicode-256color", true, false},
      {"rxvt-unicode-256color", false, false},
      {"rxvt", false, false},
      {"vt220", false, false},
      {"vt102", false, false},
      {"Eterm", false, false},
      {"wsvt25", false, false},
      {"hurd", false, false},
      {"xterm-r5", false, false},
      {"screen-bce", false, false},
      {"xterm-xfree86", false, false},
  };
  return kinds;
}

const std::vector<TerminalKind>& ScenarioKinds() {
  static const std::vector<TerminalKind> kinds = {{"xterm-256color", true, false},
                                                  {"xterm-mono", false, false}};
  return kinds;
}

}  // namespace vocamira::test
