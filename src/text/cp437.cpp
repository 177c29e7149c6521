/*
 * Converts text between code page 437 bytes and Unicode, encodes and decodes UTF-8, and folds the
 * case of code page 437 letters. One table of 256 code points serves both directions: it is
 * indexed directly by byte, and turned round on first use into a hash map for lookups by
 * character. The string converters go through the text piece by piece and lean on the
 * single-character functions, with Utf8DecodeOne as the place where UTF-8 input is checked. Case
 * folding stands apart, on a byte table computed at compile time.
 */
#include "text/cp437.h"

#include <array>
#include <unordered_map>
#include <utility>

namespace vocamira {
namespace {

// clang-format off
constexpr std::array<char32_t, 256> kGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

// Typed characters map back only onto printable bytes: the pictures of the
// control bytes must not turn a typed symbol into a control key.
const std::unordered_map<char32_t, std::uint8_t>& ReverseTable() {
  // Built on the first call and never deleted, so it stays usable even while static objects are
  // being destroyed. The language runs this initialiser once, also with several threads.
  static const auto* table = [] {
    auto* t = new std::unordered_map<char32_t, std::uint8_t>;
    for (int b = 32; b < 256; ++b) {
      // Byte 127 has a picture too (U+2302), so it is left out like bytes 0 to 31.
      if (b != 127) t->emplace(kGlyphs[b], static_cast<std::uint8_t>(b));
    }
    // A one-way alias: beta goes in as 0xE1, but 0xE1 comes back out as U+00DF.
    t->emplace(U'\u03B2', 0xE1);  // Greek beta, often typed for the sharp s glyph
    return t;
  }();
  return *table;
}

// Upper and lower case of the code page 437 letters that have both.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 8> kCp437Cases = {{
    {128, 135},  // C cedilla
    {154, 129},  // U diaeresis
    {144, 130},  // E acute
    {142, 132},  // A diaeresis
    {143, 134},  // A ring
    {146, 145},  // AE
    {153, 148},  // O diaeresis
    {165, 164},  // N tilde
}};

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t byte) {
  return kGlyphs[byte];
}

// Control characters such as U+000A give nullopt, so a caller that wants to keep them must handle
// them before calling, as Utf8ToCp437 does with its ASCII runs.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch) {
  const auto& table = ReverseTable();
  auto it = table.find(ch);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

// The value is not checked, so it must be a real code point. U+00E9 takes the two-byte branch:
// 0xE9 >> 6 is 3, giving 0xC3, and the low six bits 0x29 give 0xA9.
std::string Utf8Encode(char32_t ch) {
  std::string out;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
  return out;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  for (char c : cp437) {
    // Where char is signed, bytes from 128 up are negative and would index before the table
    // without this cast.
    auto byte = static_cast<std::uint8_t>(c);
    // Outside the screen, plain ASCII stays itself (control bytes included).
    out += byte < 128 ? std::string(1, c) : Utf8Encode(kGlyphs[byte]);
  }
  return out;
}

// Unlike Cp437ToUtf8, byte 10 comes out as the picture U+25D9 and not as a line end.
std::string GlyphsToUtf8(std::string_view cp437) {
  std::string out;
  for (char c : cp437) out += Utf8Encode(kGlyphs[static_cast<std::uint8_t>(c)]);
  return out;
}

// On failure `length` is left untouched, so a caller that sets it to 1 beforehand can step over
// one bad byte and go on.
std::optional<char32_t> Utf8DecodeOne(std::string_view text, std::size_t& length) {
  if (text.empty()) return std::nullopt;
  auto b0 = static_cast<std::uint8_t>(text[0]);
  std::size_t need;
  char32_t ch;
  if (b0 < 0x80) {
    length = 1;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    need = 2;
    ch = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    need = 3;
    ch = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    need = 4;
    ch = b0 & 0x07;
  } else {
    return std::nullopt;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (text.size() < need) return std::nullopt;
  for (std::size_t i = 1; i < need; ++i) {
    auto b = static_cast<std::uint8_t>(text[i]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    ch = (ch << 6) | (b & 0x3F);
  }
  // Indexed by sequence length: the smallest value that needs that many bytes. The bytes 0xC0 0xAF
  // decode to 0x2F, which is below 0x80 and so refused.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (ch < kSmallest[need] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
    return std::nullopt;  // overlong forms and surrogates are not characters
  }
  length = need;
  return ch;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  // Enough for the whole result, since each step takes at least one byte and adds one.
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    // A run of ASCII stays as it is, taken whole (most names are ASCII).
    std::size_t ascii = 0;
    while (ascii < utf8.size() && static_cast<std::uint8_t>(utf8[ascii]) < 0x80) ++ascii;
    out.append(utf8.substr(0, ascii));
    utf8.remove_prefix(ascii);
    if (utf8.empty()) break;
    std::size_t length = 1;
    auto ch = Utf8DecodeOne(utf8, length);
    if (ch && *ch < 128) {
      out += static_cast<char>(*ch);
    } else {
      auto byte = ch ? UnicodeToCp437(*ch) : std::nullopt;
      out += byte ? static_cast<char>(*byte) : '?';
    }
    utf8.remove_prefix(length);
  }
  return out;
}

namespace {

// A table of the 256 bytes, so that folding a name costs one look a byte:
// the listings fold tens of thousands of names.
constexpr std::array<std::uint8_t, 256> kFolded = [] {
  std::array<std::uint8_t, 256> table{};
  // Starting from identity leaves every byte without a listed pair unchanged, such as 133, whose
  // capital the code page lacks.
  for (int b = 0; b < 256; ++b) table[b] = static_cast<std::uint8_t>(b);
  for (int b = 'A'; b <= 'Z'; ++b) table[b] = static_cast<std::uint8_t>(b - 'A' + 'a');
  for (auto [upper, lower] : kCp437Cases) table[upper] = lower;
  return table;
}();

}  // namespace

char FoldCaseChar(char cp437) {
  return static_cast<char>(kFolded[static_cast<std::uint8_t>(cp437)]);
}

// Folding is byte for byte, so the result keeps the length and positions of the input.
std::string FoldCase(std::string_view cp437) {
  std::string folded(cp437);
  for (char& c : folded) c = FoldCaseChar(c);
  return folded;
}

}  // namespace vocamira
