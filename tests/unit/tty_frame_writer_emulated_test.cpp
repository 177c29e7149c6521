// The frame writer with the machine's own terminal descriptions, through a
// real terminal emulator (libvterm): after every frame the emulator shows
// the model. Frames chosen to reach the writer's edges, with fixed seeds so
// that a failure repeats, with another writer and the too-small message in
// between.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "edge_frames.h"
#include "emulated_writer.h"
#include "tty/cell_style.h"

namespace vocamira::test {
namespace {

struct Layout {
  int lines, columns, top, left;
  const char* what;
};

const Layout kLayouts[] = {
    {kRows, kColumns, 0, 0, "the whole window"},
    {30, 100, 3, 7, "off centre in a larger window"},
    {28, 90, 3, 10, "in the bottom right corner of a larger window"},
    // Centred in a window one and two columns wider: the margin is only on
    // the right, then one column on the left, where a repaint leaves the
    // cursor left of the screen on its first row.
    {25, 81, 0, 0, "in a window one column wider"},
    {26, 82, 0, 1, "one column from the window's left edge"},
};

constexpr int kSeeds = 6;
constexpr int kFramesPerSeed = 60;

std::unique_ptr<EmulatedWriter> Emulated(const TerminalKind& kind, const Layout& layout) {
  auto writer = EmulatedWriter::For(kind, layout.lines, layout.columns, layout.top, layout.left);
  EXPECT_NE(writer, nullptr) << "no description " << kind.term << " on this machine";
  return writer;
}

TEST(EmulatedFrames, EdgeFramesOnEveryDescription) {
  for (const TerminalKind& kind : EmulatedKinds()) {
    for (const Layout& layout : kLayouts) {
      for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        auto writer = Emulated(kind, layout);
        if (!writer) return;
        std::mt19937 random(seed);
        EdgeFrames edges([&random](int bound) {
          return static_cast<int>(random() % static_cast<unsigned>(bound));
        });
        ScreenModel model;
        for (int frame = 1; frame <= kFramesPerSeed; ++frame) {
          // Now and then another writer, then a full repaint after Forget().
          if (random() % 20 == 0) writer->Scribble();
          // Now and then a window too small for the screen, and back.
          std::string difference = random() % 30 == 0 ? writer->Message() : "";
          edges.Next(model);
          if (difference.empty()) difference = writer->Frame(model);
          if (!difference.empty()) {
            ADD_FAILURE() << "seed " << seed << ", " << layout.what << ":\n" << difference;
            break;
          }
        }
      }
    }
  }
}

// The descriptions that cannot hide the cursor: a screen drawn in steps and
// the same screen repainted leave the hidden cursor in the same cell, the
// screen's last, in every layout (Frame() checks where it stands); a frame
// now and then shows it, so that it leaves that cell and comes back.
TEST(EmulatedFrames, HiddenCursorParksWithoutCivis) {
  const TerminalKind kCannotHide[] = {
      {"vt100", false, false},     {"vt102", false, false},       {"xterm-mono", false, false},
      {"xterm-mono", true, false}, {"xterm-color", false, false}, {"xterm-r6", false, true},
      {"xterm-r5", false, false},
  };
  for (const TerminalKind& kind : kCannotHide) {
    for (const Layout& layout : kLayouts) {
      auto steps = Emulated(kind, layout);
      auto repainted = Emulated(kind, layout);
      if (!steps || !repainted) return;
      ASSERT_FALSE(steps->sequences().hidesCursor) << NameOf(kind);
      std::mt19937 random(11);
      EdgeFrames edges([&random](int bound) {
        return static_cast<int>(random() % static_cast<unsigned>(bound));
      });
      ScreenModel model;
      for (int frame = 1; frame <= 40; ++frame) {
        edges.Next(model);
        model.SetCursorVisible(frame % 8 == 0);
        repainted->Scribble();
        std::string difference = steps->Frame(model);
        if (difference.empty()) difference = repainted->Frame(model);
        if (!difference.empty()) {
          ADD_FAILURE() << layout.what << ":\n" << difference;
          break;
        }
      }
    }
  }
}

// A line-drawing cell followed by text in a look that needs the reset: the
// text must leave the line-drawing set even where the reset does not.
TEST(EmulatedFrames, TextAfterAFrameEndsLineDrawing) {
  for (const TerminalKind& kind : EmulatedKinds()) {
    auto writer = Emulated(kind, kLayouts[0]);
    if (!writer) return;
    ScreenModel model;
    model.SetColors(15, 0);
    model.Clear();
    model.SetColors(0, 15);  // reverse without colours
    model.MoveTo(5, 10);
    model.Print("\xBA");
    model.SetColors(15, 0);  // bold without colours: reverse goes off
    model.Print("<1> make a new word list?");
    model.SetColors(0, 15);
    model.Print("\xC4\xC4");
    model.SetColors(7, 0);  // plain: bold and reverse off
    model.Print("list");
    EXPECT_EQ(writer->Frame(model), "");
  }
}

// The judge itself: a blank is compared by its glyph and its background (in
// reverse video, by the foreground and bold that fill it), every other cell
// by all of its look. Each case writes over one cell behind the writer's
// back: at (2, 5), a blank; (1, 1), a letter; (3, 10), a reversed blank.
TEST(EmulatedFrames, TheComparisonSeesWhatShowsOfABlank) {
  using Overwrite = std::function<std::string(const TerminalSequences&, const Look&)>;
  const Overwrite kSameBackground = [](const TerminalSequences& s, const Look& look) {
    return s.moveTo(1, 4) + s.resetLook + s.bold + s.foreground(3) + s.background(look.bg) + " ";
  };
  const Overwrite kOtherBackground = [](const TerminalSequences& s, const Look& look) {
    return s.moveTo(1, 4) + s.foreground(look.fg) + s.background(look.bg ^ 1) + " ";
  };
  const Overwrite kOtherGlyph = [](const TerminalSequences& s, const Look& look) {
    return s.moveTo(1, 4) + s.foreground(look.fg) + s.background(look.bg) + "_";
  };
  const Overwrite kLetterInOtherColour = [](const TerminalSequences& s, const Look& look) {
    return s.moveTo(0, 0) + s.foreground(look.fg ^ 1) + s.background(look.bg) + "a";
  };
  const Overwrite kBoldBlank = [](const TerminalSequences& s, const Look&) {
    return s.moveTo(1, 4) + s.resetLook + s.bold + " ";
  };
  const Overwrite kReversedBlankPlain = [](const TerminalSequences& s, const Look&) {
    return s.moveTo(2, 9) + s.resetLook + " ";
  };
  const Overwrite kReversedBlankBold = [](const TerminalSequences& s, const Look&) {
    return s.moveTo(2, 9) + s.resetLook + s.reverse + s.bold + " ";
  };
  const struct {
    TerminalKind kind;
    const char* what;
    const Overwrite& overwrite;
    bool differs;
  } kCases[] = {
      {{"xterm-256color", true, false}, "a blank's foreground and bold", kSameBackground, false},
      {{"xterm-256color", true, false}, "a blank's background", kOtherBackground, true},
      {{"xterm-256color", true, false}, "a blank's glyph", kOtherGlyph, true},
      {{"xterm-256color", true, false}, "a letter's foreground", kLetterInOtherColour, true},
      {{"xterm-mono", false, false}, "a blank's bold", kBoldBlank, false},
      {{"xterm-mono", false, false}, "a reversed blank not reversed", kReversedBlankPlain, true},
      {{"xterm-mono", false, false}, "a reversed blank's bold", kReversedBlankBold, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(NameOf(c.kind) + ": " + c.what);
    auto writer = Emulated(c.kind, kLayouts[0]);
    if (!writer) return;
    ScreenModel model;
    model.SetColors(15, 1);
    model.Clear();
    model.Put(1, 1, 'a');
    model.SetColors(0, 7);  // reverse video without colours
    model.MoveTo(3, 10);
    model.PrintBlanks(3);
    model.SetCursorVisible(false);
    ASSERT_EQ(writer->Frame(model), "");
    Look look = LookFor(Cell{' ', 15, 1}, ColorDepth::Sixteen);
    writer->Overwrite(c.overwrite(writer->sequences(), look));
    EXPECT_EQ(!writer->Frame(model).empty(), c.differs);
  }
}

TEST(TerminalDescriptions, ResetEndsLineDrawing) {
  const struct {
    const char* term;
    bool ends;
  } kCases[] = {
      {"xterm-256color", true}, {"tmux-256color", true}, {"screen-256color", true},
      {"vt100", true},          {"linux", true},         {"xterm-mono", false},
      {"xterm-color", false},   {"xterm-r6", false},
  };
  for (const auto& c : kCases) {
    auto described = Describe(TerminalKind{c.term, false, false});
    ASSERT_TRUE(described) << c.term;
    EXPECT_EQ(described->sequences.resetEndsLineDrawing, c.ends) << c.term;
  }
}

// The writer parks the cursor only where curs_set(0) cannot hide it.
TEST(TerminalDescriptions, HidesCursorWhereCivisIs) {
  const struct {
    const char* term;
    bool hides;
  } kCases[] = {
      {"xterm-256color", true}, {"tmux-256color", true}, {"screen", true}, {"linux", true},
      {"vt220", true},          {"vt100", false},        {"ansi", false},  {"xterm-mono", false},
  };
  for (const auto& c : kCases) {
    auto described = Describe(TerminalKind{c.term, false, false});
    ASSERT_TRUE(described) << c.term;
    EXPECT_EQ(described->sequences.hidesCursor, c.hides) << c.term;
  }
}

// The emulated kinds get the depth the program gives them, so that the
// colours compared are the ones it sends.
TEST(TerminalDescriptions, KindsGetTheProgramsDepth) {
  const struct {
    TerminalKind kind;
    ColorDepth depth;
  } kCases[] = {
      {{"xterm-256color", true, false}, ColorDepth::Sixteen},
      {{"tmux-256color", false, false}, ColorDepth::Sixteen},
      {{"xterm", true, false}, ColorDepth::Eight},
      {{"linux", true, false}, ColorDepth::Eight},
      {{"xterm-color", false, true}, ColorDepth::Mono},
      {{"xterm-mono", false, false}, ColorDepth::Mono},
  };
  for (const auto& c : kCases) {
    auto described = Describe(c.kind);
    ASSERT_TRUE(described) << NameOf(c.kind);
    EXPECT_EQ(described->depth, c.depth) << NameOf(c.kind);
    EXPECT_EQ(static_cast<bool>(described->sequences.foreground), c.depth != ColorDepth::Mono)
        << NameOf(c.kind);
  }
}

// The descriptions that wrap at once have the insert that puts the bottom
// right cell in place.
TEST(TerminalDescriptions, WrapAtOnceHasInsert) {
  for (const char* term : {"sun", "cons25"}) {
    auto described = Describe(TerminalKind{term, false, false});
    ASSERT_TRUE(described) << term;
    EXPECT_TRUE(described->sequences.autoMargins && !described->sequences.wrapPending) << term;
    EXPECT_EQ(described->sequences.insertBlank, "\033[@") << term;
  }
}

}  // namespace
}  // namespace vocamira::test
