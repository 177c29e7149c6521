#include "cursor_park.h"

#include <fcntl.h>

#include <array>
#include <numeric>

#include "text/cp437.h"
#include "tty/cell_style.h"
#include "tty/frame_writer.h"
#include "tty/terminfo.h"
#include "tty/wide_curses.h"
// After curses, and last: term.h's one-word macros stay in this file.
#include <term.h>

namespace vocamira::bench {
namespace {

// The description made current, as a curses start would; its output goes
// nowhere, since only its sequences are asked for.
bool UseDescription(const std::string& term) {
  static const int kNowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int status = 0;
  return setupterm(term.c_str(), kNowhere, &status) == OK;
}

std::size_t WalkBytes(const TerminalSequences& sequences, ColorDepth depth,
                      const std::vector<WalkKey>& walk, long secondsSinceMidnight) {
  std::array<GlyphBytes, 256> glyphs;
  for (int byte = 0; byte < 256; ++byte) {
    glyphs[byte].bytes = Utf8Encode(Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
  }
  FrameWriter writer(
      sequences, [depth](const Cell& cell) { return LookFor(cell, depth); }, glyphs);
  // As after curses' start, which clears the screen.
  writer.Place(kRows, kColumns, 0, 0, true);
  std::string frame;
  std::vector<std::size_t> steps = BytesPerStep(
      walk, secondsSinceMidnight, depth != ColorDepth::Mono, [&](const ScreenModel& model) {
        frame.clear();
        writer.Write(model, frame);
        return frame.size();
      });
  return std::accumulate(steps.begin(), steps.end(), std::size_t{0});
}

}  // namespace

std::optional<ParkingCost> MeasureParking(const std::string& term, const std::vector<WalkKey>& walk,
                                          long secondsSinceMidnight) {
  if (!UseDescription(term)) return std::nullopt;
  int colors = tigetnum("colors");
  ColorDepth depth = DepthFor(colors > 0, colors, false);
  TerminalSequences sequences = CurrentTerminalSequences(
      depth == ColorDepth::Sixteen ? 16 : (depth == ColorDepth::Eight ? 8 : 0));
  ParkingCost cost;
  cost.hidesCursor = sequences.hidesCursor;
  cost.bytes = WalkBytes(sequences, depth, walk, secondsSinceMidnight);
  sequences.hidesCursor = true;
  cost.unparkedBytes = WalkBytes(sequences, depth, walk, secondsSinceMidnight);
  return cost;
}

}  // namespace vocamira::bench
