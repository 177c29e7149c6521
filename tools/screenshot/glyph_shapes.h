#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vocamira::screenshot {

inline constexpr int kCellWidth = 10;
inline constexpr int kCellHeight = 20;

struct Segment {
  double x1, y1, x2, y2;
};

// The strokes of a line-drawing character (bytes 179 to 218) in the cell whose
// top-left corner is (left, top); empty for every other byte.
std::vector<Segment> LineSegments(std::uint8_t byte, int left, int top);

// A block or shade character (176-178, 219-223) as a filled part of the cell,
// drawn in the foreground colour at the given opacity.
struct Block {
  int x, y, width, height;
  double opacity;
};
std::optional<Block> BlockShape(std::uint8_t byte, int left, int top);

}  // namespace vocamira::screenshot
