#include "interchange/text_conversion.h"

#include <algorithm>
#include <array>

#include "interchange/transliteration.h"
#include "interchange/unicode_text.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

struct Transliteration {
  char32_t from;
  std::string_view to;
};

// The standard plain forms of characters that code page 437 lacks, or that
// must not reach a list as they are. Accented letters are not listed: they
// lose their accents by decomposition; the other symbols are the C
// library's (LocaleTransliteration), which this table comes before.
constexpr Transliteration kTransliterations[] = {
    // Spaces become a blank; the invisible ones (format characters) go
    // before this table is read.
    {0x00A0, " "},
    {0x1680, " "},
    {0x2000, " "},
    {0x2001, " "},
    {0x2002, " "},
    {0x2003, " "},
    {0x2004, " "},
    {0x2005, " "},
    {0x2006, " "},
    {0x2007, " "},
    {0x2008, " "},
    {0x2009, " "},
    {0x200A, " "},
    {0x202F, " "},
    {0x205F, " "},
    {0x3000, " "},
    // Quotes and primes.
    {0x2018, "'"},
    {0x2019, "'"},
    {0x201A, "'"},
    {0x201B, "'"},
    {0x2032, "'"},
    {0x02BC, "'"},
    {0x00B4, "'"},
    {0x201C, "\""},
    {0x201D, "\""},
    {0x201E, "\""},
    {0x201F, "\""},
    {0x2033, "\""},
    {0x2039, "<"},
    {0x203A, ">"},
    // Dashes and the minus sign.
    {0x2010, "-"},
    {0x2011, "-"},
    {0x2012, "-"},
    {0x2013, "-"},
    {0x2014, "-"},
    {0x2015, "-"},
    {0x2212, "-"},
    // Letters that do not decompose.
    {0x0153, "oe"},
    {0x0152, "OE"},
    {0x1E9E, "SS"},
    {0x00F8, "o"},
    {0x00D8, "O"},
    {0x0142, "l"},
    {0x0141, "L"},
    {0x0111, "d"},
    {0x0110, "D"},
    {0x00F0, "d"},
    {0x00D0, "D"},
    {0x00FE, "th"},
    {0x00DE, "TH"},
    {0x0131, "i"},
    // Signs. The trade mark is "(TM)" beside "(C)" and "(R)", not the "TM"
    // of its decomposition, which runs into the word it follows.
    {0x20AC, "EUR"},
    {0x00A9, "(C)"},
    {0x00AE, "(R)"},
    {0x2122, "(TM)"},
    // Bullets mark the items of a list: "-" as in plain text, not the C
    // library's "o", which is a word of Spanish and Italian.
    {0x2022, "-"},
    {0x2023, "-"},
    {0x2043, "-"},
    {0x00D7, "x"},
    {0x2044, "/"},
};

// The table above in the order of its code points, for a binary search:
// the table stays grouped by kind for its reader.
constexpr auto kTransliterationsByCodePoint = [] {
  std::array<Transliteration, std::size(kTransliterations)> sorted{};
  std::copy(std::begin(kTransliterations), std::end(kTransliterations), sorted.begin());
  std::sort(sorted.begin(), sorted.end(),
            [](const Transliteration& a, const Transliteration& b) { return a.from < b.from; });
  return sorted;
}();
static_assert(std::adjacent_find(kTransliterationsByCodePoint.begin(),
                                 kTransliterationsByCodePoint.end(),
                                 [](const Transliteration& a, const Transliteration& b) {
                                   return a.from == b.from;
                                 }) == kTransliterationsByCodePoint.end(),
              "a character has one transliteration");

const Transliteration* FindTransliteration(char32_t ch) {
  const auto& table = kTransliterationsByCodePoint;
  auto found =
      std::lower_bound(table.begin(), table.end(), ch,
                       [](const Transliteration& entry, char32_t c) { return entry.from < c; });
  return found != table.end() && found->from == ch ? &*found : nullptr;
}

// The byte code page 437 shows the character with, among the printable
// bytes; a byte chosen only for typing (beta for the sharp s) does not count.
std::optional<char> Cp437Byte(char32_t ch) {
  auto byte = UnicodeToCp437(ch);
  if (!byte || Cp437ToUnicode(*byte) != ch) return std::nullopt;
  return static_cast<char>(*byte);
}

bool IsLineEnd(char32_t ch) {
  return ch == U'\n' || ch == U'\r' || ch == U'\v' || ch == U'\f' || ch == 0x85 || ch == 0x2028 ||
         ch == 0x2029;
}

bool IsControl(char32_t ch) {
  return ch < 0x20 || (ch >= 0x7F && ch < 0xA0);
}

bool AppendCharacter(char32_t ch, std::string& out, int depth = 0);

// Each of the parts by the rules of a character; false, with nothing
// appended, when one has no code page 437 form.
bool AppendParts(std::u32string_view parts, std::string& out, int depth) {
  std::string converted;
  for (char32_t part : parts) {
    if (!AppendCharacter(part, converted, depth)) return false;
  }
  out += converted;
  return true;
}

// What the C library's transliteration gives, its bytes read as code page
// 437 and each taken by the rules of a character (a non-breaking space is a
// blank here too).
bool AppendTransliterated(char32_t ch, std::string& out, int depth) {
  std::optional<std::string> bytes = LocaleTransliteration(ch);
  if (!bytes) return false;
  std::u32string parts;
  for (char byte : *bytes) {
    auto value = static_cast<std::uint8_t>(byte);
    parts += value < 0x80 ? char32_t{value} : Cp437ToUnicode(value);
  }
  return AppendParts(parts, out, depth);
}

// Appends the code page 437 form of one character; false when it has none.
// A format character is invisible and goes. The fold into the parts of a
// character and the C library's transliteration are the last resorts, taken
// once: never for a part, nor for a mark, which the transliteration would
// drop whatever it means (an overlay such as U+0338 is kept by the fold, and
// so makes its character unwritable here).
bool AppendCharacter(char32_t ch, std::string& out, int depth) {
  // Printable ASCII is its own byte and has no transliteration.
  if (ch >= U' ' && ch < 0x7F) {
    out += static_cast<char>(ch);
    return true;
  }
  if (IsFormatCharacter(ch)) return true;
  if (const Transliteration* entry = FindTransliteration(ch)) {
    out += entry->to;
    return true;
  }
  if (auto byte = Cp437Byte(ch)) {
    out += *byte;
    return true;
  }
  if (depth > 0) return false;
  std::u32string parts = BaseCharacters(ch);
  if (!(parts.size() == 1 && parts[0] == ch) && AppendParts(parts, out, depth + 1)) return true;
  return !IsMark(ch) && AppendTransliterated(ch, out, depth + 1);
}

std::u32string_view TrimSpace(std::u32string_view text) {
  while (!text.empty() && IsUnicodeSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsUnicodeSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Leading blanks and double quotes, and trailing blanks: a list reader
// would drop the blanks and take a leading quote as the start of a quoted
// field.
void TrimForList(std::string& text) {
  std::size_t start = text.find_first_not_of(" \"");
  if (start == std::string::npos) {
    text.clear();
    return;
  }
  std::size_t end = text.find_last_not_of(' ');
  text = text.substr(start, end - start + 1);
}

// Whether the code page 437 text reads as `text` (Cp437ToUtf8(cp437) ==
// Utf8FromCodePoints(text)), without making either string.
bool SameText(std::string_view cp437, std::u32string_view text) {
  if (cp437.size() != text.size()) return false;
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    auto byte = static_cast<std::uint8_t>(cp437[i]);
    // Outside the screen, ASCII bytes stand for themselves.
    char32_t ch = byte < 0x80 ? char32_t{byte} : Cp437ToUnicode(byte);
    if (ch != text[i]) return false;
  }
  return true;
}

// A text of printable ASCII without a comma, the most common of all, comes
// out as the rules below make it, without decoding: trimmed of its blanks,
// shown as it is, written without its leading double quotes.
bool IsPlainAscii(std::string_view utf8) {
  return std::all_of(utf8.begin(), utf8.end(),
                     [](char c) { return c >= ' ' && c < 0x7F && c != ','; });
}

ImportedText PlainAsciiText(std::string_view utf8) {
  ImportedText result;
  std::size_t start = utf8.find_first_not_of(' ');
  if (start == std::string_view::npos) return result;
  std::size_t end = utf8.find_last_not_of(' ');
  result.before = utf8.substr(start, end - start + 1);
  result.cp437 = result.before;
  TrimForList(result.cp437);
  result.changed = result.cp437 != result.before;
  return result;
}

}  // namespace

ImportedText ImportText(std::string_view utf8) {
  if (IsPlainAscii(utf8)) return PlainAsciiText(utf8);
  ImportedText result;
  auto normalised = NormalisedCodePoints(utf8);
  if (!normalised) {
    result.invalid = true;
    return result;
  }
  std::u32string_view text = TrimSpace(*normalised);
  result.before = ShownText(text);
  std::string& out = result.cp437;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t ch = text[i];
    if (ch > U' ' && ch < 0x7F && ch != U',') {
      out += static_cast<char>(ch);
    } else if ((ch == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ||
               (IsControl(ch) && !IsLineEnd(ch) && ch != U'\t')) {
      // A CR before its LF makes one line end with it; other controls go.
      continue;
    } else if (IsLineEnd(ch) || ch == U'\t') {
      out += ' ';
    } else if (ch == U',') {
      out += ';';
    } else if (!AppendCharacter(ch, out)) {
      result.unwritable = ch;
      return result;
    }
  }
  // A decomposition may bring a comma back ("，" is a comma underneath).
  std::replace(out.begin(), out.end(), ',', ';');
  TrimForList(out);
  result.changed = !SameText(out, text);
  return result;
}

std::optional<std::string> NameToCp437(std::string_view utf8) {
  auto normalised = NormalisedCodePoints(utf8);
  if (!normalised) return std::nullopt;
  std::string out;
  for (char32_t ch : *normalised) {
    auto byte = ch < 0x80 ? std::optional<char>(static_cast<char>(ch)) : Cp437Byte(ch);
    if (!byte) return std::nullopt;
    out += *byte;
  }
  return out;
}

std::string NameCharactersInCp437(std::string_view utf8) {
  std::string out;
  auto normalised = NormalisedCodePoints(utf8);
  if (!normalised) return out;
  for (char32_t ch : *normalised) {
    auto byte = ch < 0x80 ? std::optional<char>(static_cast<char>(ch)) : Cp437Byte(ch);
    if (byte) out += *byte;
  }
  return out;
}

}  // namespace vocamira
