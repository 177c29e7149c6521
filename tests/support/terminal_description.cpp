#include "terminal_description.h"

#include <fcntl.h>

#include <map>

#include "text/cp437.h"
#include "tty/terminfo.h"
#include "tty/wide_curses.h"
// After curses, and last: term.h's one-word macros stay in this file.
#include <term.h>

namespace vocamira::test {
namespace {

// Kept for good, never destroyed: curses keeps pointers into them.
std::map<std::string, TERMINAL*>& Loaded() {
  static auto* loaded = new std::map<std::string, TERMINAL*>;
  return *loaded;
}

bool Load(const std::string& term) {
  auto found = Loaded().find(term);
  if (found != Loaded().end()) {
    set_curterm(found->second);
    return true;
  }
  // Output goes nowhere: the tests only ask what the sequences are.
  static const int kNowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int status = 0;
  if (setupterm(term.c_str(), kNowhere, &status) != OK) return false;
  Loaded().emplace(term, cur_term);
  return true;
}

std::string* gCollecting = nullptr;

int Collect(int c) {
  gCollecting->push_back(static_cast<char>(c));
  return c;
}

std::string Resolved(const char* name) {
  char* value = tigetstr(name);
  std::string out;
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return out;
  gCollecting = &out;
  tputs(value, 1, Collect);
  gCollecting = nullptr;
  return out;
}

// The letters of the VT100 line-drawing set that curses' WACS_ characters
// stand for, for each box and symbol character the program draws with them
// where the locale has no Unicode (as the real terminal chooses).
char LineDrawingLetter(char32_t ch) {
  static const std::map<char32_t, char> kLetters = {
      {U'┌', 'l'}, {U'╔', 'l'}, {U'╒', 'l'}, {U'╓', 'l'}, {U'┐', 'k'}, {U'╗', 'k'}, {U'╕', 'k'},
      {U'╖', 'k'}, {U'└', 'm'}, {U'╚', 'm'}, {U'╘', 'm'}, {U'╙', 'm'}, {U'┘', 'j'}, {U'╝', 'j'},
      {U'╛', 'j'}, {U'╜', 'j'}, {U'─', 'q'}, {U'═', 'q'}, {U'│', 'x'}, {U'║', 'x'}, {U'├', 't'},
      {U'╠', 't'}, {U'╞', 't'}, {U'╟', 't'}, {U'┤', 'u'}, {U'╣', 'u'}, {U'╡', 'u'}, {U'╢', 'u'},
      {U'┬', 'w'}, {U'╦', 'w'}, {U'╤', 'w'}, {U'╥', 'w'}, {U'┴', 'v'}, {U'╩', 'v'}, {U'╧', 'v'},
      {U'╨', 'v'}, {U'┼', 'n'}, {U'╬', 'n'}, {U'╪', 'n'}, {U'╫', 'n'}, {U'░', 'a'}, {U'▒', 'a'},
      {U'▓', 'a'}, {U'█', '0'}, {U'°', 'f'}, {U'±', 'g'}, {U'≤', 'y'}, {U'≥', 'z'}, {U'π', '{'},
      {U'£', '}'}, {U'·', '~'}, {U'∙', '~'}, {U'♦', '`'}, {U'↑', '-'}, {U'↓', '.'}, {U'→', '+'},
      {U'←', ','}, {U'▲', '-'}, {U'▼', '.'}, {U'►', '+'}, {U'◄', ','},
  };
  auto found = kLetters.find(ch);
  return found == kLetters.end() ? '\0' : found->second;
}

// Without UTF-8 (the C locale): the line-drawing set where the description
// maps the letter (acsc), plain ASCII, and ASCII stand-ins for the rest.
std::array<GlyphBytes, 256> PlainGlyphs() {
  std::map<char, char> acsc;
  std::string pairs = Resolved("acsc");
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) acsc[pairs[i]] = pairs[i + 1];
  std::array<GlyphBytes, 256> glyphs;
  for (int byte = 0; byte < 256; ++byte) {
    char32_t ch = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    GlyphBytes& glyph = glyphs[byte];
    auto mapped = acsc.find(LineDrawingLetter(ch));
    if (LineDrawingLetter(ch) != '\0' && mapped != acsc.end()) {
      glyph.bytes = std::string(1, mapped->second);
      glyph.lineDrawing = true;
    } else if (ch >= 32 && ch < 127) {
      glyph.bytes = std::string(1, static_cast<char>(ch));
    } else {
      glyph.bytes = std::string(1, AsciiFallback(static_cast<std::uint8_t>(byte)));
    }
  }
  return glyphs;
}

std::array<GlyphBytes, 256> Utf8Glyphs() {
  std::array<GlyphBytes, 256> glyphs;
  for (int byte = 0; byte < 256; ++byte) {
    glyphs[byte].bytes = Utf8Encode(Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
  }
  return glyphs;
}

// Curses' has_colors(), which answers only once a screen is set up: colours
// and pairs, and a way to set both colours.
bool HasColors() {
  auto has = [](const char* name) { return !Resolved(name).empty(); };
  return tigetnum("colors") > 0 && tigetnum("pairs") > 0 &&
         ((has("setaf") && has("setab")) || (has("setf") && has("setb")) || has("scp"));
}

}  // namespace

std::string NameOf(const TerminalKind& kind) {
  return kind.term + (kind.utf8 ? ", UTF-8" : ", no UTF-8") + (kind.noColor ? ", NO_COLOR" : "");
}

std::optional<DescribedTerminal> Describe(const TerminalKind& kind) {
  if (!Load(kind.term)) return std::nullopt;
  DescribedTerminal described;
  // As the real terminal decides: the number of colours curses would start
  // with, the user's NO_COLOR.
  int colors = tigetnum("colors");
  described.depth = DepthFor(HasColors(), colors, kind.noColor);
  int writerColors =
      described.depth == ColorDepth::Sixteen ? 16 : (described.depth == ColorDepth::Eight ? 8 : 0);
  described.sequences = CurrentTerminalSequences(writerColors);
  described.glyphs = kind.utf8 ? Utf8Glyphs() : PlainGlyphs();
  described.start = Resolved("enacs") + Resolved("clear");
  return described;
}

void UseDescription(const std::string& term) {
  Load(term);
}

}  // namespace vocamira::test
