// The names files give languages and columns, and the lessons of an import.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "interchange/languages.h"
#include "interchange/lessons.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

TEST(LocaleOfName, KnowsTheLanguagesHoweverWritten) {
  const std::pair<const char*, const char*> cases[] = {
      // English names, own names, names in the other languages.
      {"English", "en"},
      {"anglais", "en"},
      {"Englisch", "en"},
      {"inglés", "en"},
      {"French", "fr"},
      {"Français", "fr"},
      {"Francais", "fr"},
      {"FRANZÖSISCH", "fr"},
      {"German", "de"},
      {"Deutsch", "de"},
      {"allemand", "de"},
      {"tedesco", "de"},
      {"alemán", "de"},
      {"Italian", "it"},
      {"italiano", "it"},
      {"Italienisch", "it"},
      {"Spanish", "es"},
      {"español", "es"},
      {"ESPANOL", "es"},
      {"castellano", "es"},
      {"spagnolo", "es"},
      // ISO 639-1 and 639-2 codes, with a region, and short forms.
      {"en", "en"},
      {"EN", "en"},
      {"eng", "en"},
      {"fre", "fr"},
      {"fra", "fr"},
      {"ger", "de"},
      {"deu", "de"},
      {"ita", "it"},
      {"spa", "es"},
      {"span", "es"},
      {"de_DE", "de"},
      {"de-AT", "de"},
      {"es_419", "es"},
      {"fr_CA", "fr"},
      {"en_GB.UTF-8", "en"},
      // Blanks, "_" and "-" do not count.
      {" Fran_çais ", "fr"},
      {"Eng-lish", "en"},
      // More than a language name, or none at all.
      {"french audio", ""},
      {"english_alternatives", ""},
      {"de_Wort", ""},
      {"Japanese", ""},
      {"", ""},
      {"e", ""},
      {"englishman", ""},
  };
  for (const auto& [name, locale] : cases) EXPECT_EQ(LocaleOfName(name), locale) << name;
  // A huge cell is no name, and is not folded whole to find that out.
  EXPECT_EQ(FoldedName(std::string(kLongestFoldedName + 1, 'x')), "");
  EXPECT_EQ(LocaleOfName("English" + std::string(kLongestFoldedName, '_')), "");
  EXPECT_EQ(LanguageByOption("Deutsch")->extension, ".grm");
  EXPECT_EQ(LanguageByOption("english"), nullptr);
}

TEST(NameOfColumn, TellsWhatAColumnHolds) {
  const std::pair<const char*, ColumnRole> cases[] = {
      {"Deutsch", ColumnRole::Language}, {"Front", ColumnRole::Text},
      {"meaning", ColumnRole::Text},     {"Lesson", ColumnRole::Lesson},
      {"chapt", ColumnRole::Lesson},     {"Leçon", ColumnRole::Lesson},
      {"ID", ColumnRole::NoText},        {"french audio", ColumnRole::Unnamed},
      {"Tags", ColumnRole::NoText},      {"Beispielsatz 2", ColumnRole::Unnamed},
  };
  for (const auto& [name, role] : cases) EXPECT_EQ(NameOfColumn(name).role, role) << name;
  EXPECT_TRUE(NameOfColumn("it").shortCode);
  EXPECT_FALSE(NameOfColumn("ita").shortCode);
}

struct ForeignNameCase {
  const char* name;
  ColumnRole role;
  bool foreignWord;
};

TEST(NameOfColumn, KnowsNamesOfOtherLanguages) {
  const ForeignNameCase cases[] = {
      {"Vokabel", ColumnRole::Text, true},
      {"Übersetzung", ColumnRole::Text, true},
      {"uebersetzung", ColumnRole::Text, true},
      {"UEBERSETZUNG", ColumnRole::Text, true},
      {"Begriff", ColumnRole::Text, true},
      {"Wort", ColumnRole::Text, true},
      {"Bedeutung", ColumnRole::Text, true},
      {"mot", ColumnRole::Text, true},
      {"traduction", ColumnRole::Text, true},
      {"sens", ColumnRole::Text, true},
      {"signification", ColumnRole::Text, true},
      {"parola", ColumnRole::Text, true},
      {"traduzione", ColumnRole::Text, true},
      {"significato", ColumnRole::Text, true},
      {"palabra", ColumnRole::Text, true},
      {"traducción", ColumnRole::Text, true},
      {"Traduccion", ColumnRole::Text, true},
      {"significado", ColumnRole::Text, true},
      {"Notiz", ColumnRole::NoText, true},
      {"remarque", ColumnRole::NoText, true},
      {"nota", ColumnRole::NoText, true},
      {"notas", ColumnRole::NoText, true},
      {"Beispielsatz", ColumnRole::NoText, true},
      {"unità", ColumnRole::Lesson, true},
      {"capítulo", ColumnRole::Lesson, true},
      // The lesson words known before mark a header alone, as English names do.
      {"Lektion", ColumnRole::Lesson, false},
      {"leçon", ColumnRole::Lesson, false},
      {"lezione", ColumnRole::Lesson, false},
      {"lección", ColumnRole::Lesson, false},
      {"Word", ColumnRole::Text, false},
      {"note", ColumnRole::NoText, false},
  };
  for (const ForeignNameCase& c : cases) {
    ColumnNaming naming = NameOfColumn(c.name);
    EXPECT_EQ(naming.role, c.role) << c.name;
    EXPECT_EQ(naming.foreignWord, c.foreignWord) << c.name;
    EXPECT_FALSE(naming.shortCode) << c.name;
  }
}

TEST(IsLesson, MatchesWholeLastOrLeadingPart) {
  EXPECT_TRUE(IsLesson("French::Food", "french::food"));
  EXPECT_TRUE(IsLesson("French::Food", "Food"));
  EXPECT_TRUE(IsLesson("French::Food", "FRENCH"));
  EXPECT_TRUE(IsLesson("Unit 1::Essen", "unit1"));
  EXPECT_FALSE(IsLesson("French::Food", "Foo"));
  EXPECT_FALSE(IsLesson("French::Food::Fruit", "Food::Fruit::x"));
  EXPECT_FALSE(IsLesson("", "x"));
  EXPECT_FALSE(IsLesson("", ""));
  EXPECT_FALSE(IsLesson("Food", "\xFF"));
  std::string deep = "A";
  for (int i = 0; i < 100000; ++i) deep += "::x";
  EXPECT_TRUE(IsLesson(deep, "a::x"));
  EXPECT_FALSE(IsLesson(deep, "b"));
}

TEST(LessonStem, MakesAListNameOfTheLesson) {
  const std::pair<const char*, const char*> cases[] = {
      {"Food", "Food"},
      {"French::Food", "Food"},
      {"Unit 1", "Unit 1"},
      {"Lesson 10", "Lesson10"},
      {"Lektion 12", "Lektio12"},
      {"Essen und Trinken", "Essenund"},
      {"Leçon 3: à table", "Leçon3:à"},
      {"a/b.c", "abc"},
      {"猫", "lesson"},
      {"", "lesson"},
  };
  for (const auto& [lesson, stem] : cases)
    EXPECT_EQ(Cp437ToUtf8(LessonStem(lesson)), stem) << lesson;
}

TEST(DistinctListNames, KeepsTheListsOfLessonsApart) {
  std::set<std::string> taken;
  EXPECT_EQ(DistinctListNames("Food", ".frn", 1, taken), (std::vector<std::string>{"Food.frn"}));
  EXPECT_EQ(DistinctListNames("food", ".frn", 1, taken), (std::vector<std::string>{"food~2.frn"}));
  EXPECT_EQ(DistinctListNames("Food", ".frn", 2, taken),
            (std::vector<std::string>{"Food1.frn", "Food2.frn"}));
  EXPECT_EQ(DistinctListNames("Lezione2", ".ita", 1, taken),
            (std::vector<std::string>{"Lezione2.ita"}));
  EXPECT_EQ(DistinctListNames("Lezione2", ".ita", 1, taken),
            (std::vector<std::string>{"Lezion~2.ita"}));
}

}  // namespace
}  // namespace vocamira
