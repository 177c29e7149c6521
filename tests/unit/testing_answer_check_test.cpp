#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "testing/answer_check.h"
#include "testing/progress.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

// Cases are written in UTF-8 and compared as the program holds them, in
// code page 437.
struct MatchCase {
  const char* given;
  const char* entry;
  bool accepted;
};

void PrintTo(const MatchCase& c, std::ostream* out) {
  *out << '"' << c.given << "\" for \"" << c.entry << '"';
}

class ForgivingMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ForgivingMatchTest, JudgesReducedAlternative) {
  const MatchCase& c = GetParam();
  std::string given = Utf8ToCp437(c.given);
  std::string entry = Utf8ToCp437(c.entry);
  EXPECT_EQ(ForgivingMatch(given, entry), c.accepted)
      << "answer \"" << c.given << "\" for entry \"" << c.entry << "\"";
  // Judging leaves both texts as they were.
  EXPECT_EQ(given, Utf8ToCp437(c.given));
  EXPECT_EQ(entry, Utf8ToCp437(c.entry));
}

INSTANTIATE_TEST_SUITE_P(
    All, ForgivingMatchTest,
    ::testing::Values(
        // Alternatives, capitals, blanks and punctuation.
        MatchCase{"To Walk", "to go; to walk", true}, MatchCase{"to-walk", "to go; to walk", true},
        MatchCase{"towalk", "to go; to walk", true}, MatchCase{"to go", "to go; to walk", true},
        MatchCase{"walk", "to go; to walk", false},
        MatchCase{"to go to walk", "to go; to walk", false},
        MatchCase{"La Maison", "la maison", true}, MatchCase{"lamaison", "la maison", true},
        MatchCase{"la-maison.", "la maison", true}, MatchCase{"maison", "la maison", false},
        MatchCase{"home", "house; home", true}, MatchCase{"HOUSE", "house; home", true},
        MatchCase{"ho use", "house; home", true}, MatchCase{"house home", "house; home", false},
        // A ";" typed in the answer is noise like any punctuation.
        MatchCase{"to;go", "to go", true},
        // Digits count.
        MatchCase{"1 st", "1st", true}, MatchCase{"2nd", "1st", false},
        // Accented small letters are kept and never folded.
        MatchCase{"L ecole", "l'école", false}, MatchCase{"Lécole!", "l'école", true},
        MatchCase{"LÉCOLE", "l'école", false}, MatchCase{"STRAßE", "Straße", true},
        MatchCase{"strasse", "Straße", false}, MatchCase{"¿Qué?", "¿qué?", true},
        MatchCase{"qué", "¿qué?", false},
        // Accented capitals and ë are not answer letters: dropped on both sides.
        MatchCase{"ric", "Éric", true}, MatchCase{"éric", "Éric", false},
        MatchCase{"Éric", "Éric", true}, MatchCase{"nol", "Noël", true},
        MatchCase{"noel", "Noël", false}, MatchCase{"Ñ", "", true},
        // Empty pieces are alternatives; so is the piece after a trailing ";".
        MatchCase{"", "a;;b", true}, MatchCase{"B", "a;;b", true}, MatchCase{"ab", "a;;b", false},
        MatchCase{"", "house;", true}, MatchCase{"house", "house;", true},
        MatchCase{"hous", "house;", false}, MatchCase{"", ";", true}, MatchCase{"", "house", false},
        // An entry without answer letters accepts only an empty answer.
        MatchCase{"", "?!", true}, MatchCase{"...", "?!", true}, MatchCase{"a", "?!", false},
        MatchCase{"", "", true},
        // No limit on the number of alternatives.
        MatchCase{"l", "a;b;c;d;e;f;g;h;i;j;k;l", true},
        MatchCase{"twelve", "1;2;3;4;5;6;7;8;9;10;11;twelve", true},
        MatchCase{"m", "a;b;c;d;e;f;g;h;i;j;k;l", false}));

TEST(ExactMatch, CountsEveryCharacter) {
  EXPECT_TRUE(ExactMatch("la maison", "la maison"));
  EXPECT_FALSE(ExactMatch("La maison", "la maison"));
  EXPECT_FALSE(ExactMatch("la  maison", "la maison"));
  EXPECT_FALSE(ExactMatch("la maison ", "la maison"));
  EXPECT_FALSE(ExactMatch("la maiso", "la maison"));
  EXPECT_FALSE(ExactMatch("", "la maison"));
  EXPECT_TRUE(ExactMatch("", ""));
  EXPECT_FALSE(ExactMatch(Utf8ToCp437("ecole"), Utf8ToCp437("école")));
}

TEST(AnswerLetters, DigitsPlainAndAccentKeysLetters) {
  int count = 0;
  for (int ch = 0; ch < 256; ++ch) count += IsAnswerLetter(static_cast<std::uint8_t>(ch));
  EXPECT_EQ(count, 10 + 26 + 26 + 23);
  for (int ch : {129, 130, 135, 160, 164, 168, 225}) {
    EXPECT_TRUE(IsAnswerLetter(static_cast<std::uint8_t>(ch))) << ch;
  }
  for (int ch : {32, 59, 44, 45, 39, 137, 144, 142, 153, 165, 173}) {  // blank ; , - '
    EXPECT_FALSE(IsAnswerLetter(static_cast<std::uint8_t>(ch))) << ch;
  }
}

TEST(ScorePercent, RoundsHalvesToTheEvenNeighbour) {
  struct Case {
    int correct, answered, percent;
  };
  for (Case c : {Case{1, 8, 12}, Case{3, 8, 38}, Case{2, 3, 67}, Case{5, 8, 62}, Case{7, 8, 88},
                 Case{1, 2, 50}, Case{1, 3, 33}, Case{0, 5, 0}, Case{4, 4, 100},
                 Case{199, 200, 100}, Case{1, 200, 0}, Case{3, 200, 2}, Case{0, 0, 0}}) {
    EXPECT_EQ(RoundedScorePercent(c.correct, c.answered), c.percent)
        << c.correct << " of " << c.answered;
  }
}

}  // namespace
}  // namespace vocamira
