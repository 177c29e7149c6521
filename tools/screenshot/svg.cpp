#include "svg.h"

#include <array>
#include <cstdio>
#include <map>
#include <sstream>

#include "glyph_shapes.h"
#include "text/cp437.h"

namespace vocamira::screenshot {
namespace {

// The PC's text-mode palette, colour numbers 0 to 15.
constexpr std::array<const char*, 16> kPalette = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};

// A monochrome terminal's three looks: normal, bold and reverse video.
constexpr const char* kMonoBlack = "#000000";
constexpr const char* kMonoNormal = "#AAAAAA";
constexpr const char* kMonoBold = "#FFFFFF";

constexpr int kWidth = kColumns * kCellWidth;
constexpr int kHeight = kRows * kCellHeight;
// From the top of a cell to the baseline of its character.
constexpr int kBaseline = 15;

int Left(int column) {
  return (column - 1) * kCellWidth;
}
int Top(int row) {
  return (row - 1) * kCellHeight;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string EscapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool IsBlank(std::uint8_t ch) {
  return ch == ' ' || ch == 0 || ch == 255;
}
bool IsShape(std::uint8_t ch) {
  return (ch >= 176 && ch <= 223);  // lines, shades and blocks, drawn as shapes
}

class Picture {
 public:
  Picture(const ScreenModel& model, Display display) : model_(model), display_(display) {}

  std::string Render(const std::string& title) {
    out_ << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\""
         << kHeight << "\" viewBox=\"0 0 " << kWidth << " " << kHeight
         << "\" role=\"img\" aria-label=\"" << EscapeXml(title) << "\">\n";
    out_ << "<title>" << EscapeXml(title) << "</title>\n";
    Backgrounds();
    Shapes();
    Text();
    Cursor();
    out_ << "</svg>\n";
    return out_.str();
  }

 private:
  CellPaint Paint(int row, int column) const {
    const Cell& cell = model_.At(row, column);
    return PaintFor(cell.fg, cell.bg, display_);
  }

  // One rectangle for every run of cells with the same background.
  void Backgrounds() {
    out_ << "<g shape-rendering=\"crispEdges\">\n";
    for (int row = 1; row <= kRows; ++row) {
      int start = 1;
      for (int column = 2; column <= kColumns + 1; ++column) {
        if (column <= kColumns && Paint(row, column).bg == Paint(row, start).bg) continue;
        out_ << "<rect x=\"" << Left(start) << "\" y=\"" << Top(row) << "\" width=\""
             << (column - start) * kCellWidth << "\" height=\"" << kCellHeight << "\" fill=\""
             << Paint(row, start).bg << "\"/>\n";
        start = column;
      }
    }
    out_ << "</g>\n";
  }

  // Line-drawing characters as one stroked path per colour; blocks as rectangles.
  void Shapes() {
    std::map<std::string, std::string> paths;
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        std::uint8_t ch = model_.At(row, column).ch;
        if (!IsShape(ch)) continue;
        std::string fg = Paint(row, column).fg;
        for (const Segment& s : LineSegments(ch, Left(column), Top(row))) {
          paths[fg] +=
              "M" + Number(s.x1) + " " + Number(s.y1) + "L" + Number(s.x2) + " " + Number(s.y2);
        }
        if (auto block = BlockShape(ch, Left(column), Top(row))) {
          out_ << "<rect x=\"" << block->x << "\" y=\"" << block->y << "\" width=\"" << block->width
               << "\" height=\"" << block->height << "\" fill=\"" << fg << "\"";
          if (block->opacity < 1) out_ << " fill-opacity=\"" << Number(block->opacity) << "\"";
          out_ << "/>\n";
        }
      }
    }
    for (const auto& [color, path] : paths) {
      out_ << "<path d=\"" << path << "\" stroke=\"" << color
           << "\" stroke-width=\"1.5\" stroke-linecap=\"square\" fill=\"none\"/>\n";
    }
  }

  // Each run of characters in one colour is a <text> whose every character is
  // placed at its own cell, so the font's widths cannot shift the columns.
  void Text() {
    out_ << "<g font-family=\"'DejaVu Sans Mono', 'Liberation Mono', Menlo, Consolas, "
            "monospace\" font-size=\"16\">\n";
    for (int row = 1; row <= kRows; ++row) {
      int column = 1;
      while (column <= kColumns) {
        if (!IsText(row, column)) {
          ++column;
          continue;
        }
        std::string fg = Paint(row, column).fg;
        std::string xs, glyphs;
        for (; column <= kColumns && IsText(row, column) && Paint(row, column).fg == fg; ++column) {
          if (!xs.empty()) xs += ' ';
          xs += std::to_string(Left(column) + 1);
          glyphs += Utf8Encode(Cp437ToUnicode(model_.At(row, column).ch));
        }
        out_ << "<text x=\"" << xs << "\" y=\"" << Top(row) + kBaseline << "\" fill=\"" << fg
             << "\">" << EscapeXml(glyphs) << "</text>\n";
      }
    }
    out_ << "</g>\n";
  }

  bool IsText(int row, int column) const {
    std::uint8_t ch = model_.At(row, column).ch;
    return !IsBlank(ch) && !IsShape(ch);
  }

  // The PC's cursor: a blinking underline in the cell's foreground colour.
  void Cursor() {
    int row = model_.row(), column = model_.column();
    if (!model_.cursorVisible() || row < 1 || row > kRows || column < 1 || column > kColumns) {
      return;
    }
    out_ << "<rect x=\"" << Left(column) << "\" y=\"" << Top(row) + kCellHeight - 4 << "\" width=\""
         << kCellWidth << "\" height=\"2\" fill=\"" << Paint(row, column).fg
         << "\"><animate attributeName=\"opacity\" values=\"1;0\" dur=\"1s\" "
            "calcMode=\"discrete\" repeatCount=\"indefinite\"/></rect>\n";
  }

  const ScreenModel& model_;
  Display display_;
  std::ostringstream out_;
};

}  // namespace

CellPaint PaintFor(int fg, int bg, Display display) {
  fg &= 15;
  bg &= 15;
  if (display == Display::Color) return {kPalette[fg], kPalette[bg]};
  // As the terminal draws a monochrome display: a light background is reverse
  // video, a bright foreground on a dark background is bold.
  if (bg == 7 || bg == 15) return {kMonoBlack, kMonoNormal};
  return {fg >= 8 ? kMonoBold : kMonoNormal, kMonoBlack};
}

std::string RenderSvg(const ScreenModel& model, const SvgOptions& options) {
  return Picture(model, options.display).Render(options.title);
}

}  // namespace vocamira::screenshot
