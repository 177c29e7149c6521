// The texts of an import made into list texts, and HTML fields read as the
// text they show.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "interchange/html_text.h"
#include "interchange/text_conversion.h"
#include "interchange/transliteration.h"
#include "interchange/unicode_text.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

using namespace std::string_view_literals;

// Cases are written in UTF-8; the result is compared as a list holds it.
struct TextCase {
  std::string_view given;
  const char* written;
  bool changed;
};

void PrintTo(const TextCase& c, std::ostream* out) {
  *out << '"' << c.given << '"';
}

class ImportTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ImportTextTest, WritesWhatAListCanHold) {
  const TextCase& c = GetParam();
  ImportedText text = ImportText(c.given);
  EXPECT_FALSE(text.unwritable);
  EXPECT_FALSE(text.invalid);
  EXPECT_EQ(Cp437ToUtf8(text.cp437), c.written);
  EXPECT_EQ(text.changed, c.changed);
}

INSTANTIATE_TEST_SUITE_P(Unchanged, ImportTextTest,
                         ::testing::Values(TextCase{"la maison", "la maison", false},
                                           TextCase{"to go; to walk", "to go; to walk", false},
                                           TextCase{"¿Qué?", "¿Qué?", false},
                                           TextCase{"Straße", "Straße", false},
                                           TextCase{"Ärger über Öl", "Ärger über Öl", false},
                                           // Greek letters and signs that code page 437 has.
                                           TextCase{"π ≈ 3", "π ≈ 3", false},
                                           TextCase{"Ça va", "Ça va", false},
                                           // White space around a text is layout, not text.
                                           TextCase{"  la maison \t", "la maison", false},
                                           TextCase{"\n   le pain\n  ", "le pain", false},
                                           TextCase{"", "", false}, TextCase{" \t ", "", false},
                                           // Decomposed accents are the same letters.
                                           TextCase{"l'e\u0301cole", "l'école", false},
                                           TextCase{"Noe\u0308l", "Noël", false},
                                           TextCase{"cha\u0302teau", "château", false},
                                           TextCase{"n\u0303", "ñ", false}));

INSTANTIATE_TEST_SUITE_P(
    Respelled, ImportTextTest,
    ::testing::Values(TextCase{"le cœur", "le coeur", true}, TextCase{"Œuvre", "OEuvre", true},
                      TextCase{"STRAẞE", "STRASSE", true},
                      // Curly quotes and dashes; a leading double quote then goes.
                      TextCase{"it’s", "it's", true}, TextCase{"‘so’", "'so'", true},
                      TextCase{"“quoted”", "quoted\"", true},
                      TextCase{"a – b — c − d", "a - b - c - d", true},
                      TextCase{"le\u00A0pain", "le pain", true}, TextCase{"a\u202Fb", "a b", true},
                      TextCase{"zero\u200Bwidth", "zerowidth", true},
                      TextCase{"soft\u00ADhyphen", "softhyphen", true},
                      // Letters without their accents where code page 437 lacks them.
                      TextCase{"À bientôt", "A bientôt", true}, TextCase{"½ €", "½ EUR", true},
                      TextCase{"Ígor", "Igor", true}, TextCase{"København", "Kobenhavn", true},
                      TextCase{"Łódź", "Lódz", true},
                      // Compatibility forms.
                      TextCase{"ﬁn", "fin", true}, TextCase{"m³", "m3", true},
                      TextCase{"Ａ", "A", true}, TextCase{"wait…", "wait...", true},
                      TextCase{"¾", "3/4", true},
                      // An accent on a letter that has no accented form goes.
                      TextCase{"x\u0301", "x", true}));

// Symbols that code page 437 lacks, in their plain forms: the table's, the
// C library's transliteration where neither the table nor a decomposition
// has one; never a fold that strikes out the stroke of a sign.
INSTANTIATE_TEST_SUITE_P(
    Symbols, ImportTextTest,
    ::testing::Values(TextCase{"go → went", "go -> went", true}, TextCase{"A ⇒ B", "A => B", true},
                      TextCase{"a ≠ b", "a != b", true}, TextCase{"=\u0338", "!=", true},
                      TextCase{"x ≮ y", "x !< y", true},
                      TextCase{"and so on…", "and so on...", true},
                      TextCase{"Vocamira™", "Vocamira(TM)", true},
                      TextCase{"• le pain", "- le pain", true}, TextCase{"a ⋅ b", "a · b", true},
                      // A picture of a control byte goes in as what it pictures, never as
                      // the control byte.
                      TextCase{"☺", ":)", true}, TextCase{"x ↔ y", "x <-> y", true}));

// Format characters show nothing: they go, and the text counts as changed.
INSTANTIATE_TEST_SUITE_P(Invisible, ImportTextTest,
                         ::testing::Values(TextCase{"la casa\u200E", "la casa", true},
                                           TextCase{"\u200Fel perro", "el perro", true},
                                           TextCase{"\u202Ala maison\u202C", "la maison", true},
                                           TextCase{"\u2066Haus\u2069", "Haus", true},
                                           TextCase{"\u202Bx\u202Dy\u202Ez", "xyz", true},
                                           TextCase{"Ta\u200Cble\u200D", "Table", true},
                                           TextCase{"the\uFEFFdog", "thedog", true},
                                           TextCase{"Wörter\u00ADbuch", "Wörterbuch", true},
                                           TextCase{"\u2060\u2061", "", true}));

INSTANTIATE_TEST_SUITE_P(
    TextRules, ImportTextTest,
    ::testing::Values(
        // A comma would end the text in a list: it separates alternatives.
        TextCase{"salt, pepper", "salt; pepper", true}, TextCase{"a，b", "a;b", true},
        // Line ends and tabs inside: one blank each; CR LF is one line end.
        TextCase{"two\nlines", "two lines", true}, TextCase{"two\r\nlines", "two lines", true},
        TextCase{"two\rlines", "two lines", true}, TextCase{"a\n\nb", "a  b", true},
        TextCase{"tab\there", "tab here", true}, TextCase{"next\u2028line", "next line", true},
        // A leading double quote would open a quoted field in the list.
        TextCase{"\"quoted", "quoted", true}, TextCase{"\"\" two", "two", true},
        TextCase{"  \" a \"  ", "a \"", true}, TextCase{"\" \"", "", true},
        TextCase{"   ", "", false}, TextCase{"say \"hi\"", "say \"hi\"", false},
        // Control characters go, the end-of-file byte above all.
        TextCase{"bell\a", "bell", true},
        TextCase{"a\x1A"
                 "b",
                 "ab", true},
        TextCase{"nul\0l"sv, "null", true}, TextCase{"c1\u0085x", "c1 x", true}));

struct RefusedCase {
  const char* given;
  char32_t unwritable;
};

TEST(ImportText, RefusesWhatCodePage437CannotShow) {
  const RefusedCase cases[] = {
      {"le chat 猫", U'猫'},
      {"Москва", U'М'},
      // The byte of the sharp s is typed as beta, but beta is no sharp s.
      {"β-Strahlen", U'β'},
      // A picture of a control byte is no character of a text, and the C
      // library's "?" for a character it has no rule for is no
      // transliteration.
      {"♥", U'♥'},
      {"done ✓", U'✓'},
      {"🙂", U'🙂'},
      // A stroke through a letter is no accent: the letter is not written
      // without it.
      {"a\u0338", 0x0338},
      {"x \u20D2 y", 0x20D2},
  };
  for (const RefusedCase& c : cases) {
    ImportedText text = ImportText(c.given);
    ASSERT_TRUE(text.unwritable) << c.given;
    EXPECT_EQ(*text.unwritable, c.unwritable) << c.given;
  }
}

// The C library's bytes are read as code page 437 by the program's own
// table, so the two must agree on every byte; and its "?" for a character
// it has no rule for is no transliteration.
TEST(LocaleTransliteration, AgreesWithTheCp437Table) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    auto b = static_cast<std::uint8_t>(byte);
    EXPECT_EQ(LocaleTransliteration(Cp437ToUnicode(b)), std::string(1, static_cast<char>(b)))
        << CodePointName(Cp437ToUnicode(b));
  }
  EXPECT_EQ(LocaleTransliteration(U'→'), "->");
  EXPECT_EQ(LocaleTransliteration(U'✓'), std::nullopt);
  EXPECT_EQ(LocaleTransliteration(U'猫'), std::nullopt);
}

TEST(ImportText, RefusesTextThatIsNotUtf8) {
  EXPECT_TRUE(ImportText("caf\xE9").invalid);
  EXPECT_TRUE(ImportText("\xED\xA0\x80").invalid);  // a surrogate
}

TEST(ImportText, ShowsInvisibleCharacters) {
  EXPECT_EQ(ImportText("  two\nlines ").before, "two\\nlines");
  EXPECT_EQ(ImportText("le\u00A0pain").before, "le<U+00A0>pain");
  EXPECT_EQ(ImportText("a\tb\r\nc").before, "a\\tb\\r\\nc");
  EXPECT_EQ(ImportText("zero\u200Bwidth").before, "zero<U+200B>width");
  EXPECT_EQ(ImportText("cafe\u0301").before, "café");
}

// Texts of characters below U+0300 are taken as their own normal form
// without utf8proc: every such character, alone and before any other of
// them or a combining mark, must come out as utf8proc makes it.
TEST(NormalisedCodePoints, MatchesUtf8procBelowMarks) {
  std::u32string seconds;
  for (char32_t ch = 1; ch < 0x370; ++ch) seconds += ch;
  seconds += U"\u0653\u05B0\u1100\u1161\u0CD5\u3099\uFFFF";
  for (char32_t first = 0; first < 0x300; ++first) {
    std::string alone = Utf8Encode(first);
    ASSERT_EQ(NormalisedCodePoints(alone), NormalisedByUtf8proc(alone)) << CodePointName(first);
    for (char32_t second : seconds) {
      std::string text = alone + Utf8Encode(second);
      ASSERT_EQ(NormalisedCodePoints(text), NormalisedByUtf8proc(text))
          << CodePointName(first) << " " << CodePointName(second);
    }
  }
  for (std::string_view invalid : {"caf\xE9"sv, "\xC0\xA0"sv, "\xED\xA0\x80"sv, "a\xCC"sv})
    EXPECT_EQ(NormalisedCodePoints(invalid), std::nullopt);
}

TEST(NameToCp437, KeepsEveryCharacterOrNone) {
  EXPECT_EQ(NameToCp437("école"), std::optional<std::string>("\x82"
                                                             "cole"));
  EXPECT_EQ(NameToCp437("e\u0301cole"), std::optional<std::string>("\x82"
                                                                   "cole"));
  EXPECT_EQ(NameToCp437("cœur"), std::nullopt);
  EXPECT_EQ(NameToCp437("a\xFF"), std::nullopt);
  EXPECT_EQ(NameCharactersInCp437("cœur"), "cur");
}

struct HtmlCase {
  const char* html;
  const char* text;
};

TEST(HtmlToText, ShowsTheTextOfTheField) {
  const HtmlCase cases[] = {
      {"the <b>bread</b>", "the bread"},
      {"<i>le</i> <u>pain</u>", "le pain"},
      // A line break between two meanings separates them as alternatives.
      {"to go<br>to walk", "to go; to walk"},
      {"to go<BR/>to walk", "to go; to walk"},
      {"to go <br /> to walk", "to go; to walk"},
      {"a\n<br>\nb<br><br>c", "a; b; c"},
      {"a;<br>b", "a; b"},
      {"<br>a<br>", "a"},
      {"<div>a</div><br><div>b</div>", " a; b "},
      // A block is a blank, as a line end in a text is.
      {"<div>le poisson</div><div>et les frites</div>", " le poisson et les frites "},
      {"aller&nbsp;", "aller "},
      {"fish &amp; chips", "fish & chips"},
      {"&lt;tag&gt; &quot;q&quot; &apos;a&apos;", "<tag> \"q\" 'a'"},
      {"le c&oelig;ur", "le cœur"},
      {"caf&eacute; &Agrave; &szlig; &yuml;", "café À ß ÿ"},
      {"&rsquo;&ndash;&hellip;&euro;", "’–…€"},
      {"&#233;&#xE9;&#XE9;", "ééé"},
      {"<span style=\"color: red\">rouge</span>", "rouge"},
      {"a<!-- a note -->b", "ab"},
      // What starts no tag or reference stays as it is.
      {"1 < 2 > 0", "1 < 2 > 0"},
      {"R&D, &unknown; &#0; &#xD800; &", "R&D, &unknown; &#0; &#xD800; &"},
      {"a <b", "a <b"},
  };
  for (const HtmlCase& c : cases) EXPECT_EQ(HtmlToText(c.html), c.text) << c.html;
}

TEST(FirstMarkup, FindsTagsAndReferencesButNotPlainSigns) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"the <b>bread</b>", "<b>"},
      {"to go<BR/>to walk", "<BR/>"},
      {"le pain</div>", "</div>"},
      {"<img src=\"bread.jpg\">", "<img ...>"},
      {"<span style=\"color: red\">rouge</span>", "<span ...>"},
      {"aller&nbsp;", "&nbsp;"},
      {"fish &amp; chips", "&amp;"},
      {"caf&#233;", "&#233;"},
      // "<" and "&" in plain texts, and tags of no element of HTML.
      {"a < b", std::nullopt},
      {"1 < 2 > 0", std::nullopt},
      {"rock & roll", std::nullopt},
      {"R&D, Q&A, AT&T;", std::nullopt},
      {"&unknown; &#0;", std::nullopt},
      {"<3", std::nullopt},
      {"a <b", std::nullopt},
      {"jemandem <etwas> geben", std::nullopt},
      {"to give <sb> <sth>", std::nullopt},
      {"<>", std::nullopt},
  };
  for (const auto& [text, markup] : cases) EXPECT_EQ(FirstMarkup(text), markup) << text;
}

}  // namespace
}  // namespace vocamira
