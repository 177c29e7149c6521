#include "edge_frames.h"

#include <array>
#include <string>

namespace vocamira::test {
namespace {

// Letters, blanks (byte 0 is one too), box and block characters that go
// through the line-drawing set where the locale has no Unicode, accented
// letters and symbols that have ASCII stand-ins.
constexpr std::array<std::uint8_t, 30> kChars = {
    'a',  'Z',  '0',  '<',  ' ',  ' ',  ' ',  0x00, 0xC4, 0xCD, 0xB3, 0xBA, 0xC9, 0xBB, 0xC8,
    0xBC, 0xDA, 0xBF, 0xC0, 0xD9, 0xC5, 0xB0, 0xB1, 0xDB, 0x82, 0x8A, 0xA4, 0x18, 0x1A, 0xF8};

// Colours weighted to the ones that switch attributes: bright foregrounds
// (bold on 8 colours), light backgrounds (reverse without colours), black.
constexpr std::array<int, 10> kForegrounds = {0, 7, 15, 14, 11, 1, 4, 8, 3, 12};
constexpr std::array<int, 8> kBackgrounds = {0, 1, 3, 7, 15, 4, 6, 0};

}  // namespace

void EdgeFrames::Colors(ScreenModel& model) {
  model.SetColors(kForegrounds[Pick(kForegrounds.size())], kBackgrounds[Pick(kBackgrounds.size())]);
}

std::uint8_t EdgeFrames::Char() {
  return kChars[Pick(kChars.size())];
}

void EdgeFrames::Next(ScreenModel& model) {
  for (int edges = Between(1, 4); edges > 0; --edges) Edge(model);
}

void EdgeFrames::Edge(ScreenModel& model) {
  switch (Pick(11)) {
    case 0:  // column 80 only
      for (int n = Between(1, 3); n > 0; --n) {
        Colors(model);
        model.Put(Between(1, kRows), kColumns, Char());
      }
      break;
    case 1:  // the last row
      Colors(model);
      for (int n = Between(1, 6); n > 0; --n) model.Put(kRows, Between(1, kColumns), Char());
      break;
    case 2:  // the last cell
      Colors(model);
      model.Put(kRows, kColumns, Char());
      break;
    case 3: {  // a few columns apart across a row end
      int row = Between(1, kRows - 1);
      Colors(model);
      model.Put(row, kColumns - Pick(6), Char());
      if (Pick(2) == 0) Colors(model);
      model.Put(row + 1, 1 + Pick(6), Char());
      break;
    }
    case 4: {  // a run of blanks in other colours
      Colors(model);
      int column = Between(1, kColumns);
      model.MoveTo(Between(1, kRows), column);
      model.PrintBlanks(Between(1, kColumns + 1 - column));
      break;
    }
    case 5: {  // text whose look switches every few cells
      int row = Between(1, kRows);
      int column = Between(1, kColumns);
      for (int n = Between(2, 20); n > 0 && column <= kColumns; --n, ++column) {
        if (Pick(3) == 0) Colors(model);
        model.Put(row, column, Char());
      }
      break;
    }
    case 6:  // a cleared screen
      if (Pick(4) == 0) {
        Colors(model);
        model.Clear();
      }
      break;
    case 7: {  // a frame line with text inside, as boxes and label frames are
      Colors(model);
      int row = Between(1, kRows);
      int left = Between(1, kColumns - 2);
      int right = Between(left + 1, kColumns);
      model.Put(row, left, 0xC9);
      for (int column = left + 1; column < right; ++column) model.Put(row, column, 0xCD);
      model.Put(row, right, 0xBB);
      if (row < kRows) {
        if (Pick(2) == 0) Colors(model);
        model.MoveTo(row + 1, left);
        std::string text = "<1> text";
        text.resize(std::min<std::size_t>(text.size(), kColumns + 1 - left));
        model.Print(text);
      }
      break;
    }
    case 8: {  // the cursor: shown or not, anywhere, or after a print to a row's end
      model.SetCursorVisible(Pick(3) != 0);
      int row = Between(1, kRows);
      if (Pick(2) == 0) {
        int column = Between(1, kColumns);
        Colors(model);
        model.MoveTo(row, column);
        model.Print(std::string(kColumns + 1 - column, static_cast<char>(Char())));
      } else {
        model.MoveTo(row, Between(1, kColumns));
      }
      break;
    }
    case 9:  // a letter typed at the cursor
      if (model.column() <= kColumns) {
        Colors(model);
        model.Print(std::string(1, static_cast<char>(Char())));
      }
      break;
    default:  // a few cells anywhere
      for (int n = Between(1, 5); n > 0; --n) {
        Colors(model);
        model.Put(Between(1, kRows), Between(1, kColumns), Char());
      }
      break;
  }
}

}  // namespace vocamira::test
