#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "screenshot/glyph_shapes.h"
#include "screenshot/svg.h"

namespace vocamira::screenshot {
namespace {

// The <text> elements of a picture: fill colour, y, the x list and the glyphs.
struct TextRun {
  std::string fill, y, xs, glyphs;
};
std::vector<TextRun> TextRuns(const std::string& svg) {
  std::vector<TextRun> runs;
  std::regex text(R"re(<text x="([^"]*)" y="([^"]*)" fill="([^"]*)">([^<]*)</text>)re");
  for (std::sregex_iterator it(svg.begin(), svg.end(), text), end; it != end; ++it) {
    runs.push_back({(*it)[3], (*it)[2], (*it)[1], (*it)[4]});
  }
  return runs;
}

TEST(ScreenshotPaint, ColourAndMonochromeLooks) {
  struct Case {
    int fg, bg;
    Display display;
    CellPaint paint;
  };
  const Case cases[] = {
      {15, 1, Display::Color, {"#FFFFFF", "#0000AA"}},
      {0, 3, Display::Color, {"#000000", "#00AAAA"}},
      {12, 1, Display::Color, {"#FF5555", "#0000AA"}},
      {6, 14, Display::Color, {"#AA5500", "#FFFF55"}},
      // Monochrome, as the terminal draws it: light backgrounds in reverse
      // video, bright foregrounds bold, everything else plain.
      {0, 15, Display::Monochrome, {"#000000", "#AAAAAA"}},
      {15, 7, Display::Monochrome, {"#000000", "#AAAAAA"}},
      {15, 0, Display::Monochrome, {"#FFFFFF", "#000000"}},
      {0, 1, Display::Monochrome, {"#AAAAAA", "#000000"}},
      {7, 0, Display::Monochrome, {"#AAAAAA", "#000000"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PaintFor(c.fg, c.bg, c.display), c.paint) << c.fg << "/" << c.bg;
  }
}

TEST(ScreenshotSvg, TextInItsCellsAndColours) {
  ScreenModel model;
  model.SetColors(7, 0);
  model.Clear();
  model.SetColors(14, 1);
  model.MoveTo(3, 10);
  model.Print("a<&\x82");  // 0x82 is e acute in code page 437
  model.SetColors(12, std::nullopt);
  model.Print("b");
  model.SetCursorVisible(false);
  std::string svg = RenderSvg(model, {Display::Color, "t"});

  auto runs = TextRuns(svg);
  ASSERT_EQ(runs.size(), 2u) << svg;
  // Row 3 has its top at 40; columns are 10 pixels wide, counted from 0.
  EXPECT_EQ(runs[0].fill, "#FFFF55");
  EXPECT_EQ(runs[0].y, "55");
  EXPECT_EQ(runs[0].xs, "91 101 111 121");
  EXPECT_EQ(runs[0].glyphs, "a&lt;&amp;\xC3\xA9");
  EXPECT_EQ(runs[1].fill, "#FF5555");
  EXPECT_EQ(runs[1].xs, "131");
  // The blue run under the five cells, then black to the end of the row.
  EXPECT_NE(svg.find(R"(<rect x="90" y="40" width="50" height="20" fill="#0000AA"/>)"),
            std::string::npos);
  EXPECT_NE(svg.find(R"(<rect x="140" y="40" width="660" height="20" fill="#000000"/>)"),
            std::string::npos);
  EXPECT_EQ(svg.find("<animate"), std::string::npos) << "hidden cursor drawn";
}

TEST(ScreenshotSvg, FramesAreStrokesCursorBlinks) {
  ScreenModel model;
  model.MoveTo(1, 1);
  model.Print("\xC9\xCD\xBB");  // the top of a double frame
  model.MoveTo(5, 7);
  model.SetCursorVisible(true);
  std::string svg = RenderSvg(model, {Display::Color, "frames & more"});

  EXPECT_TRUE(TextRuns(svg).empty()) << "a frame glyph was left to the font";
  EXPECT_NE(svg.find("<path d=\"M"), std::string::npos);
  EXPECT_NE(svg.find(R"(<rect x="60" y="96" width="10" height="2" fill="#AAAAAA"><animate)"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<title>frames &amp; more</title>"), std::string::npos);
}

TEST(ScreenshotSvg, PictureIsTheWholeScreen) {
  ScreenModel model;
  std::string svg = RenderSvg(model, {});
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"500\"", 0),
            0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

// Where the strokes of a line-drawing character leave the cell, per edge:
// the offsets from the edge's middle (0 for a single line, -3 and 3 for a
// double one). Neighbouring cells join when these agree.
struct EdgeContacts {
  std::vector<double> top, bottom, left, right;
};
EdgeContacts Contacts(std::uint8_t byte) {
  EdgeContacts contacts;
  for (const Segment& s : LineSegments(byte, 0, 0)) {
    for (auto [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
      if (y == 0) contacts.top.push_back(x - 5);
      if (y == kCellHeight) contacts.bottom.push_back(x - 5);
      if (x == 0) contacts.left.push_back(y - 10);
      if (x == kCellWidth) contacts.right.push_back(y - 10);
    }
  }
  for (auto* side : {&contacts.top, &contacts.bottom, &contacts.left, &contacts.right}) {
    std::sort(side->begin(), side->end());
  }
  return contacts;
}

TEST(ScreenshotGlyphs, FramesMeetNeighbours) {
  using V = std::vector<double>;
  const V none, single{0}, twin{-3, 3};
  struct Case {
    std::uint8_t byte;
    V top, bottom, left, right;
  };
  const Case cases[] = {
      {205, none, none, twin, twin},      // ═
      {186, twin, twin, none, none},      // ║
      {201, none, twin, none, twin},      // ╔
      {188, twin, none, twin, none},      // ╝
      {204, twin, twin, none, twin},      // ╠
      {185, twin, twin, twin, none},      // ╣
      {196, none, none, single, single},  // ─
      {179, single, single, none, none},  // │
      {218, none, single, none, single},  // ┌
      {217, single, none, single, none},  // ┘
      {216, single, single, twin, twin},  // ╪
      {210, none, twin, single, single},  // ╥
  };
  for (const Case& c : cases) {
    EdgeContacts got = Contacts(c.byte);
    EXPECT_EQ(got.top, c.top) << int(c.byte);
    EXPECT_EQ(got.bottom, c.bottom) << int(c.byte);
    EXPECT_EQ(got.left, c.left) << int(c.byte);
    EXPECT_EQ(got.right, c.right) << int(c.byte);
  }
}

// Inside the cell every stroke ends on another stroke: no line stops short
// of the one it joins, none sticks out past it.
TEST(ScreenshotGlyphs, InnerStrokeEndsMeet) {
  auto onSegment = [](double x, double y, const Segment& s) {
    bool vertical = s.x1 == s.x2;
    if (vertical) return x == s.x1 && y >= std::min(s.y1, s.y2) && y <= std::max(s.y1, s.y2);
    return y == s.y1 && x >= std::min(s.x1, s.x2) && x <= std::max(s.x1, s.x2);
  };
  for (int byte = 179; byte <= 218; ++byte) {
    auto segments = LineSegments(static_cast<std::uint8_t>(byte), 0, 0);
    ASSERT_FALSE(segments.empty()) << byte;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      const Segment& s = segments[i];
      EXPECT_TRUE(s.x1 == s.x2 || s.y1 == s.y2) << byte << " has a slanted stroke";
      for (auto [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
        EXPECT_TRUE(x >= 0 && x <= kCellWidth && y >= 0 && y <= kCellHeight) << byte;
        bool onEdge = x == 0 || y == 0 || x == kCellWidth || y == kCellHeight;
        if (onEdge) continue;
        bool joined = false;
        for (std::size_t j = 0; j < segments.size(); ++j) {
          joined = joined || (j != i && onSegment(x, y, segments[j]));
        }
        EXPECT_TRUE(joined) << "byte " << byte << ": a stroke ends alone at " << x << "," << y;
      }
    }
  }
  EXPECT_TRUE(LineSegments('A', 0, 0).empty());
  EXPECT_TRUE(LineSegments(178, 0, 0).empty());
}

}  // namespace
}  // namespace vocamira::screenshot
