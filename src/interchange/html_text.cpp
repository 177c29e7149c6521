#include "interchange/html_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>

#include "text/cp437.h"

namespace vocamira {
namespace {

// The names of U+00A0 to U+00FF, in order.
constexpr std::array<std::string_view, 96> kLatin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};
// The character of the name at index i is this value plus i, so kLatin1Names must keep its order
// without gaps: "copy" stands at index 9 and gives U+00A9.
constexpr char32_t kFirstLatin1Named = 0xA0;

struct NamedCharacter {
  std::string_view name;
  char32_t ch;
};

// The other named references of HTML 4 that text in a word list may use.
constexpr NamedCharacter kOtherNames[] = {
    {"quot", U'"'},     {"amp", U'&'},      {"apos", U'\''},   {"lt", U'<'},
    {"gt", U'>'},       {"OElig", 0x0152},  {"oelig", 0x0153}, {"Scaron", 0x0160},
    {"scaron", 0x0161}, {"Yuml", 0x0178},   {"fnof", 0x0192},  {"circ", 0x02C6},
    {"tilde", 0x02DC},  {"ensp", 0x2002},   {"emsp", 0x2003},  {"thinsp", 0x2009},
    {"zwnj", 0x200C},   {"zwj", 0x200D},    {"lrm", 0x200E},   {"rlm", 0x200F},
    {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018}, {"rsquo", 0x2019},
    {"sbquo", 0x201A},  {"ldquo", 0x201C},  {"rdquo", 0x201D}, {"bdquo", 0x201E},
    {"dagger", 0x2020}, {"Dagger", 0x2021}, {"bull", 0x2022},  {"hellip", 0x2026},
    {"permil", 0x2030}, {"prime", 0x2032},  {"Prime", 0x2033}, {"lsaquo", 0x2039},
    {"rsaquo", 0x203A}, {"euro", 0x20AC},   {"trade", 0x2122}, {"minus", 0x2212},
};

// Tags whose start or end breaks the line in a browser.
constexpr std::string_view kBreakingTags[] = {"br", "div", "p",  "li",    "ul",        "ol",
                                              "tr", "td",  "th", "h1",    "h2",        "h3",
                                              "h4", "h5",  "h6", "table", "blockquote"};

bool IsNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

std::optional<char32_t> NamedReference(std::string_view name) {
  // Comes before the table, whose first entry would turn the name into U+00A0 instead of a plain
  // blank.
  if (name == "nbsp") return U' ';
  for (std::size_t i = 0; i < kLatin1Names.size(); ++i) {
    // The comparison keeps case, since "Eacute" and "eacute" are different characters.
    if (kLatin1Names[i] == name) return kFirstLatin1Named + static_cast<char32_t>(i);
  }
  for (const NamedCharacter& entry : kOtherNames) {
    if (entry.name == name) return entry.ch;
  }
  return std::nullopt;
}

std::optional<char32_t> NumericReference(std::string_view digits) {
  int base = 10;
  // "x41" is read as hexadecimal after the "x" is dropped and gives 65, the letter A; "65" gives
  // the same in decimal.
  if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
    base = 16;
    digits.remove_prefix(1);
  }
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // Refuses a reference without digits, one with other characters after them, and one too large
  // for 32 bits.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  // Zero, the surrogates and values beyond U+10FFFF are not characters that UTF-8 text can carry.
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return static_cast<char32_t>(value);
}

// The reference at the front of `text` ("&amp;..."): its character and length.
std::optional<char32_t> Reference(std::string_view text, std::size_t& length) {
  std::size_t semicolon = text.find(';');
  // A semicolon at 2 or later leaves at least one character for body[0]. One beyond 12 is taken to
  // belong to later text, so a plain "&" in a sentence stays an "&".
  if (semicolon == std::string_view::npos || semicolon < 2 || semicolon > 12) return std::nullopt;
  std::string_view body = text.substr(1, semicolon - 1);
  auto ch = body[0] == '#' ? NumericReference(body.substr(1)) : NamedReference(body);
  // `length` is set only on success. For "&eacute;" the semicolon is at 7 and the length is 8.
  if (ch) length = semicolon + 1;
  return ch;
}

// Gives "div" for "/DIV", "br" for "br/" and "p" for "p class=x". A declaration such as "!DOCTYPE"
// gives an empty name, which matches no breaking tag.
std::string LowerTagName(std::string_view tag) {
  if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
  std::string name;
  for (char c : tag) {
    if (!IsNameCharacter(c)) break;
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

// Expects `text` to begin with "<". In "a < b" or "<3" the next character cannot begin a tag, so
// the sign is kept as text.
bool StartsTag(std::string_view text) {
  if (text.size() < 2) return false;
  char next = text[1];
  return std::isalpha(static_cast<unsigned char>(next)) != 0 || next == '/' || next == '!' ||
         next == '?';
}

// The elements that the fields of flash cards are written with; a tag of
// another name ("<etwas>", "<sb>") is as likely a placeholder of a plain
// text.
constexpr std::string_view kMarkupTags[] = {
    "a",     "b",    "big",   "blockquote", "br",     "center", "code", "del", "div",
    "em",    "font", "h1",    "h2",         "h3",     "h4",     "h5",   "h6",  "hr",
    "i",     "img",  "ins",   "li",         "mark",   "ol",     "p",    "pre", "ruby",
    "rt",    "s",    "small", "span",       "strike", "strong", "sub",  "sup", "table",
    "tbody", "td",   "th",    "thead",      "tr",     "tt",     "u",    "ul",
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The tag of a known element at the front of `text` ("<br>", "</b>",
// "<img src=...>"): its length, or 0.
std::size_t MarkupTagLength(std::string_view text) {
  std::size_t nameStart = text.starts_with("</") ? 2 : 1;
  std::size_t nameEnd = nameStart;
  while (nameEnd < text.size() && IsNameCharacter(text[nameEnd])) ++nameEnd;
  if (nameEnd == nameStart || nameEnd == text.size()) return 0;
  std::string name = LowerTagName(text.substr(nameStart, nameEnd - nameStart));
  if (std::find(std::begin(kMarkupTags), std::end(kMarkupTags), name) == std::end(kMarkupTags))
    return 0;
  char after = text[nameEnd];
  if (after != '>' && after != '/' && !IsBlank(after)) return 0;
  std::size_t end = text.find_first_of("<>", nameEnd);
  return end != std::string_view::npos && text[end] == '>' ? end + 1 : 0;
}

// The text as it is being made: a line break (<br>) waits for the text
// after it, which begins another alternative; a break at either end of the
// field, or after another, separates nothing.
class FieldText {
 public:
  void Append(std::string_view text) {
    if (alternativeNext_) {
      if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return;
      alternativeNext_ = false;
      std::size_t end = text_.find_last_not_of(" \t\r\n");
      text_.resize(end == std::string::npos ? 0 : end + 1);
      if (!text_.empty()) text_ += text_.back() == ';' || text_.back() == ',' ? " " : "; ";
    }
    text_ += text;
  }
  // A block that starts or ends: one blank, however many in a row.
  void Blank() {
    if (!text_.ends_with(' ')) Append(" ");
  }
  void LineBreak() { alternativeNext_ = true; }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
  bool alternativeNext_ = false;
};

}  // namespace

std::string HtmlToText(std::string_view html) {
  FieldText out;
  std::size_t i = 0;
  while (i < html.size()) {
    std::string_view rest = html.substr(i);
    if (rest.starts_with("<!--")) {
      std::size_t end = rest.find("-->");
      i += end == std::string_view::npos ? rest.size() : end + 3;
      continue;
    }
    if (rest[0] == '<' && StartsTag(rest)) {
      std::size_t end = rest.find('>');
      if (end != std::string_view::npos) {
        std::string name = LowerTagName(rest.substr(1, end - 1));
        bool breaking = std::find(std::begin(kBreakingTags), std::end(kBreakingTags), name) !=
                        std::end(kBreakingTags);
        if (name == "br") {
          out.LineBreak();
        } else if (breaking) {
          out.Blank();
        }
        i += end + 1;
        continue;
      }
    }
    std::size_t length = 0;
    if (rest[0] == '&') {
      if (auto ch = Reference(rest, length)) {
        out.Append(Utf8Encode(*ch));
        i += length;
        continue;
      }
    }
    out.Append(rest.substr(0, 1));
    ++i;
  }
  return out.Take();
}

std::optional<std::string> FirstMarkup(std::string_view text) {
  // Every text of a table is searched, most without either sign: a plain
  // loop, where find_first_of would look each character up in the set.
  auto sign = [](char c) { return c == '<' || c == '&'; };
  for (auto at = std::find_if(text.begin(), text.end(), sign); at != text.end();
       at = std::find_if(at + 1, text.end(), sign)) {
    std::string_view rest = text.substr(static_cast<std::size_t>(at - text.begin()));
    if (rest[0] == '&') {
      std::size_t length = 0;
      if (Reference(rest, length)) return std::string(rest.substr(0, length));
      continue;
    }
    std::size_t length = MarkupTagLength(rest);
    if (length == 0) continue;
    std::string_view tag = rest.substr(0, length);
    // "<img src=...>" is shown by its name alone.
    std::size_t nameEnd = tag.find_first_of(" \t\r\n");
    if (nameEnd == std::string_view::npos) return std::string(tag);
    return std::string(tag.substr(0, nameEnd)) + " ...>";
  }
  return std::nullopt;
}

}  // namespace vocamira
