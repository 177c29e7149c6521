#include "glyph_shapes.h"

#include <array>

namespace vocamira::screenshot {
namespace {

// Line weights of the four arms of a line-drawing character.
using Weight = std::uint8_t;
constexpr Weight kNone = 0, kSingle = 1, kDouble = 2;
enum Arm { kUp, kDown, kLeft, kRight };
using Arms = std::array<Weight, 4>;  // up, down, left, right

// Bytes 179 to 218 of code page 437.
constexpr std::array<Arms, 40> kLineArms = {{
    {1, 1, 0, 0},  // 179 │
    {1, 1, 1, 0},  // 180 ┤
    {1, 1, 2, 0},  // 181 ╡
    {2, 2, 1, 0},  // 182 ╢
    {0, 2, 1, 0},  // 183 ╖
    {0, 1, 2, 0},  // 184 ╕
    {2, 2, 2, 0},  // 185 ╣
    {2, 2, 0, 0},  // 186 ║
    {0, 2, 2, 0},  // 187 ╗
    {2, 0, 2, 0},  // 188 ╝
    {2, 0, 1, 0},  // 189 ╜
    {1, 0, 2, 0},  // 190 ╛
    {0, 1, 1, 0},  // 191 ┐
    {1, 0, 0, 1},  // 192 └
    {1, 0, 1, 1},  // 193 ┴
    {0, 1, 1, 1},  // 194 ┬
    {1, 1, 0, 1},  // 195 ├
    {0, 0, 1, 1},  // 196 ─
    {1, 1, 1, 1},  // 197 ┼
    {1, 1, 0, 2},  // 198 ╞
    {2, 2, 0, 1},  // 199 ╟
    {2, 0, 0, 2},  // 200 ╚
    {0, 2, 0, 2},  // 201 ╔
    {2, 0, 2, 2},  // 202 ╩
    {0, 2, 2, 2},  // 203 ╦
    {2, 2, 0, 2},  // 204 ╠
    {0, 0, 2, 2},  // 205 ═
    {2, 2, 2, 2},  // 206 ╬
    {1, 0, 2, 2},  // 207 ╧
    {2, 0, 1, 1},  // 208 ╨
    {0, 1, 2, 2},  // 209 ╤
    {0, 2, 1, 1},  // 210 ╥
    {2, 0, 0, 1},  // 211 ╙
    {1, 0, 0, 2},  // 212 ╘
    {0, 1, 0, 2},  // 213 ╒
    {0, 2, 0, 1},  // 214 ╓
    {2, 2, 1, 1},  // 215 ╫
    {1, 1, 2, 2},  // 216 ╪
    {1, 0, 1, 0},  // 217 ┘
    {0, 1, 0, 1},  // 218 ┌
}};

// Half the distance between the two strokes of a double line.
constexpr double kGap = 3;

constexpr Arm Opposite(Arm arm) {
  constexpr std::array<Arm, 4> kOpposite = {kDown, kUp, kRight, kLeft};
  return kOpposite[arm];
}
constexpr bool IsVertical(Arm arm) {
  return arm == kUp || arm == kDown;
}
// The arms at right angles to `arm`: first the one on the minus side (up for a
// horizontal arm, left for a vertical one), then the plus side.
constexpr std::array<Arm, 2> Across(Arm arm) {
  return IsVertical(arm) ? std::array<Arm, 2>{kLeft, kRight} : std::array<Arm, 2>{kUp, kDown};
}

// Where a stroke of an arm stops, as a distance from the centre towards the
// arm's edge (negative: past the centre). Chosen so that the strokes of all
// arms meet the way the glyphs of a PC font join.
double SingleStop(const Arms& arms, Arm arm) {
  auto across = Across(arm);
  bool crossesDouble = arms[across[0]] == kDouble || arms[across[1]] == kDouble;
  if (!crossesDouble || arms[Opposite(arm)] != kNone) return 0;
  // Ends on a double line: at its near stroke when it runs straight through,
  // at its far stroke when it turns a corner.
  bool through = arms[across[0]] != kNone && arms[across[1]] != kNone;
  return through ? kGap : -kGap;
}

double DoubleStop(const Arms& arms, Arm arm, Arm side) {
  if (arms[side] == kDouble) return kGap;  // turns into the side arm's inner stroke
  if (arms[side] == kSingle || arms[Opposite(arm)] != kNone) return 0;
  Arm other = side == Across(arm)[0] ? Across(arm)[1] : Across(arm)[0];
  return arms[other] == kDouble ? -kGap : 0;  // the outer stroke of a corner
}

// A stroke of `arm` at `offset` across it, from distance `stop` to the edge.
Segment Stroke(Arm arm, double offset, double stop, double cx, double cy) {
  double half = IsVertical(arm) ? kCellHeight / 2.0 : kCellWidth / 2.0;
  double sign = (arm == kUp || arm == kLeft) ? -1 : 1;
  if (IsVertical(arm)) return {cx + offset, cy + sign * stop, cx + offset, cy + sign * half};
  return {cx + sign * stop, cy + offset, cx + sign * half, cy + offset};
}

}  // namespace

std::vector<Segment> LineSegments(std::uint8_t byte, int left, int top) {
  std::vector<Segment> segments;
  if (byte < 179 || byte > 218) return segments;
  const Arms& arms = kLineArms[byte - 179];
  double cx = left + kCellWidth / 2.0;
  double cy = top + kCellHeight / 2.0;
  for (Arm arm : {kUp, kDown, kLeft, kRight}) {
    if (arms[arm] == kSingle) segments.push_back(Stroke(arm, 0, SingleStop(arms, arm), cx, cy));
    if (arms[arm] != kDouble) continue;
    auto across = Across(arm);
    segments.push_back(Stroke(arm, -kGap, DoubleStop(arms, arm, across[0]), cx, cy));
    segments.push_back(Stroke(arm, kGap, DoubleStop(arms, arm, across[1]), cx, cy));
  }
  return segments;
}

std::optional<Block> BlockShape(std::uint8_t byte, int left, int top) {
  const int w = kCellWidth, h = kCellHeight;
  switch (byte) {
    case 176:
      return Block{left, top, w, h, 0.25};  // ░
    case 177:
      return Block{left, top, w, h, 0.5};  // ▒
    case 178:
      return Block{left, top, w, h, 0.75};  // ▓
    case 219:
      return Block{left, top, w, h, 1};  // █
    case 220:
      return Block{left, top + h / 2, w, h / 2, 1};  // ▄
    case 221:
      return Block{left, top, w / 2, h, 1};  // ▌
    case 222:
      return Block{left + w / 2, top, w / 2, h, 1};  // ▐
    case 223:
      return Block{left, top, w, h / 2, 1};  // ▀
    default:
      return std::nullopt;
  }
}

}  // namespace vocamira::screenshot
