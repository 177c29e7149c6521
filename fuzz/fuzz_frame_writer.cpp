// Frames made from the input bytes, written by the frame writer with one of
// the machine's terminal descriptions into a real terminal emulator
// (libvterm): after every frame the emulator must show the model, cell for
// cell, with the cursor where the model has it. The first two bytes choose
// the kind of terminal and where the screen stands in the window; the rest
// choose the changes of each frame (the edges of tests/support/edge_frames.h)
// and when something else writes to the terminal or the window is too small
// before a full repaint.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "edge_frames.h"
#include "emulated_writer.h"

namespace {

struct Layout {
  int lines, columns, top, left;
};

constexpr Layout kLayouts[] = {{vocamira::kRows, vocamira::kColumns, 0, 0},
                               {30, 100, 3, 7},
                               {28, 90, 3, 10},
                               {26, 81, 1, 0},
                               {26, 82, 0, 1}};

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  int Next(int bound) {
    if (bound <= 1 || empty()) return 0;
    return data_[at_++] % bound;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

constexpr int kMostFrames = 64;

}  // namespace

// Curses keeps what it reads of each description for good; it is read here,
// before the inputs, so that no input seems to leak it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const auto& kind : vocamira::test::EmulatedKinds()) {
    if (vocamira::test::EmulatedWriter::For(kind) == nullptr) std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vocamira;
  using namespace vocamira::test;
  Bytes bytes(data, size);
  const auto& kinds = EmulatedKinds();
  const TerminalKind& kind =
      kinds[static_cast<std::size_t>(bytes.Next(static_cast<int>(kinds.size())))];
  const Layout& layout = kLayouts[bytes.Next(static_cast<int>(std::size(kLayouts)))];
  auto writer = EmulatedWriter::For(kind, layout.lines, layout.columns, layout.top, layout.left);
  if (writer == nullptr) std::abort();
  EdgeFrames edges([&bytes](int bound) { return bytes.Next(bound); });
  ScreenModel model;
  for (int frame = 0; frame < kMostFrames && !bytes.empty(); ++frame) {
    if (bytes.Next(16) == 0) writer->Scribble();
    std::string difference = bytes.Next(16) == 0 ? writer->Message() : "";
    edges.Next(model);
    if (difference.empty()) difference = writer->Frame(model);
    if (!difference.empty()) {
      std::fputs(difference.c_str(), stderr);
      std::abort();
    }
  }
  return 0;
}
