#include "interchange/unicode_text.h"

#include <utf8proc.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "text/cp437.h"

namespace vocamira {

std::optional<std::size_t> FirstInvalidUtf8(std::string_view text) {
  std::size_t offset = 0;
  while (offset < text.size()) {
    // Runs of ASCII, most of any file, are valid as they stand: passed
    // over eight bytes at a time.
    std::uint64_t eight = 0;
    if (offset + sizeof eight <= text.size()) {
      std::memcpy(&eight, text.data() + offset, sizeof eight);
      if ((eight & 0x8080808080808080u) == 0) {
        offset += sizeof eight;
        continue;
      }
    }
    if (static_cast<unsigned char>(text[offset]) < 0x80) {
      ++offset;
      continue;
    }
    std::size_t length = 1;
    if (!Utf8DecodeOne(text.substr(offset), length)) return offset;
    offset += length;
  }
  return std::nullopt;
}

namespace {

// Below U+0300 every character is in normalisation form C and combines with
// nothing that follows (the combining marks, the characters that decompose
// to one other and those kept out of composition all come later), so such
// a text is its own normal form and needs no pass through utf8proc. Nearly
// every imported text is of this kind. The code points, or nullopt for any
// other text.
constexpr char32_t kFirstComposing = 0x300;

std::optional<std::u32string> DecodedWithoutComposing(std::string_view utf8) {
  // No text has more code points than bytes: written by index, trimmed at
  // the end.
  std::u32string out(utf8.size(), U'\0');
  std::size_t count = 0;
  for (std::size_t offset = 0; offset < utf8.size();) {
    auto byte = static_cast<unsigned char>(utf8[offset]);
    if (byte < 0x80) {
      out[count++] = byte;
      ++offset;
      continue;
    }
    std::size_t used = 1;
    auto ch = Utf8DecodeOne(utf8.substr(offset), used);
    if (!ch || *ch >= kFirstComposing) return std::nullopt;
    out[count++] = *ch;
    offset += used;
  }
  out.resize(count);
  return out;
}

}  // namespace

std::optional<std::u32string> NormalisedByUtf8proc(std::string_view utf8) {
  utf8proc_uint8_t* mapped = nullptr;
  // The length is given, so a NUL inside the text is a character like any
  // other instead of its end.
  utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                   static_cast<utf8proc_ssize_t>(utf8.size()), &mapped,
                   static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  if (length < 0) return std::nullopt;
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(mapped, &std::free);
  std::u32string out;
  std::string_view rest(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length));
  while (!rest.empty()) {
    std::size_t used = 1;
    auto ch = Utf8DecodeOne(rest, used);
    if (!ch) return std::nullopt;
    out += *ch;
    rest.remove_prefix(used);
  }
  return out;
}

std::optional<std::u32string> NormalisedCodePoints(std::string_view utf8) {
  if (auto plain = DecodedWithoutComposing(utf8)) return plain;
  return NormalisedByUtf8proc(utf8);
}

std::string Utf8FromCodePoints(std::u32string_view text) {
  std::string out;
  for (char32_t ch : text) out += Utf8Encode(ch);
  return out;
}

std::string CodePointName(char32_t ch) {
  std::array<char, 16> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "U+%04X", static_cast<unsigned>(ch));
  return buffer.data();
}

bool IsUnicodeSpace(char32_t ch) {
  if (ch < 0x80) return ch == U' ' || (ch >= U'\t' && ch <= U'\r');
  if (ch == U'\t' || ch == U'\n' || ch == U'\v' || ch == U'\f' || ch == U'\r' || ch == 0x85)
    return true;
  auto category = utf8proc_category(static_cast<utf8proc_int32_t>(ch));
  return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
         category == UTF8PROC_CATEGORY_ZP;
}

std::string ShownText(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t ch : text) {
    if (ch >= U' ' && ch < 0x7F) {
      // Printable ASCII shows as itself.
      out += static_cast<char>(ch);
    } else if (ch == U'\n') {
      out += "\\n";
    } else if (ch == U'\r') {
      out += "\\r";
    } else if (ch == U'\t') {
      out += "\\t";
    } else {
      auto category = utf8proc_category(static_cast<utf8proc_int32_t>(ch));
      bool invisible = category == UTF8PROC_CATEGORY_CC || category == UTF8PROC_CATEGORY_CF ||
                       category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP ||
                       (category == UTF8PROC_CATEGORY_ZS && ch != U' ');
      out += invisible ? "<" + CodePointName(ch) + ">" : Utf8Encode(ch);
    }
  }
  return out;
}

bool IsFormatCharacter(char32_t ch) {
  return utf8proc_category(static_cast<utf8proc_int32_t>(ch)) == UTF8PROC_CATEGORY_CF;
}

bool IsMark(char32_t ch) {
  auto category = utf8proc_category(static_cast<utf8proc_int32_t>(ch));
  return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC ||
         category == UTF8PROC_CATEGORY_ME;
}

namespace {

// The combining class of the marks drawn through their letter (Unicode's
// "Overlay"): U+0334 to U+0338, U+20D2, ...
constexpr utf8proc_propval_t kOverlayClass = 1;

// A mark that decomposition may take away as an accent: any mark but an
// overlay, which makes another sign of its letter ("≠" is "=" struck
// through, "≮" is "<").
bool IsAccent(char32_t ch) {
  return IsMark(ch) &&
         utf8proc_get_property(static_cast<utf8proc_int32_t>(ch))->combining_class != kOverlayClass;
}

}  // namespace

std::u32string BaseCharacters(char32_t ch) {
  // No character decomposes into more than 18 code points.
  std::array<utf8proc_int32_t, 32> buffer{};
  int boundary = 0;
  utf8proc_ssize_t count = utf8proc_decompose_char(
      static_cast<utf8proc_int32_t>(ch), buffer.data(), buffer.size(),
      static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_COMPAT), &boundary);
  std::u32string out;
  if (count < 0 || static_cast<std::size_t>(count) > buffer.size()) return out;
  for (utf8proc_ssize_t i = 0; i < count; ++i) {
    auto part = static_cast<char32_t>(buffer[i]);
    if (!IsAccent(part)) out += part;
  }
  return out;
}

}  // namespace vocamira
