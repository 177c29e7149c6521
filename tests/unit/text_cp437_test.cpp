#include <gtest/gtest.h>
#include <iconv.h>

#include "text/cp437.h"

namespace vocamira {
namespace {

// The system's own converter, for the bytes it knows as printable characters.
std::optional<char32_t> IconvGlyph(std::uint8_t byte) {
  iconv_t cd = iconv_open("UTF-32LE", "CP437");
  // (iconv_t)-1 is iconv's own answer for a failed open.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[8] = {};
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(out);
  size_t inLeft = 1, outLeft = sizeof out;
  size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1) || outLeft != 4) return std::nullopt;
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

TEST(Cp437, EveryByteAgreesWithIconvWhereItKnowsAGlyph) {
  ASSERT_TRUE(IconvGlyph('A').has_value()) << "iconv has no CP437 converter";
  int compared = 0;
  for (int byte = 0; byte < 256; ++byte) {
    auto expected = IconvGlyph(static_cast<std::uint8_t>(byte));
    if (!expected || *expected < 0x20 || *expected == 0x7F) continue;  // control codes
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(byte)), *expected) << "byte " << byte;
    ++compared;
  }
  EXPECT_EQ(compared, 223);  // 32-126 and 128-255
}

TEST(Cp437, ControlBytesShowAsThePcPictures) {
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
  EXPECT_EQ(Cp437ToUnicode(1), U'\u263A');
  EXPECT_EQ(Cp437ToUnicode(26), U'\u2192');
  EXPECT_EQ(Cp437ToUnicode(127), U'\u2302');
}

TEST(Cp437, TypedCharactersMapBackToTheirByte) {
  for (int byte = 32; byte < 256; ++byte) {
    if (byte == 127) continue;
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(byte))), byte);
  }
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), std::nullopt);  // no euro sign in the code page
  EXPECT_EQ(UnicodeToCp437(U'\u263A'), std::nullopt);  // pictures never become control bytes
}

TEST(Cp437, Utf8RoundTripAndUnknownCharacters) {
  std::string bytes =
      "Stra\xE1"
      "e \x84\x94\x81";
  EXPECT_EQ(Cp437ToUtf8(bytes), "Straße äöü");
  EXPECT_EQ(Utf8ToCp437("Straße äöü"), bytes);
  EXPECT_EQ(Utf8ToCp437("a\xE2\x82\xAC"
                        "b"),
            "a?b");
  EXPECT_EQ(Utf8ToCp437("\xFF\xC3"), "??");  // broken UTF-8
  EXPECT_EQ(Utf8ToCp437("\xC0\x80"), "??");  // overlong forms are not characters
}

}  // namespace
}  // namespace vocamira
