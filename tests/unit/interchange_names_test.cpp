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
  const ListLanguage* german = LanguageByOption("Deutsch");
  ASSERT_NE(german, nullptr);
  EXPECT_EQ(german->extension, ".grm");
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

struct LessonCase {
  std::vector<std::string> lessons;
  std::string wanted;
  std::vector<std::string> named;
  std::set<std::string> taken;
};

// A lesson of several levels as "L1::L2::...::Ln".
std::string Levels(int n) {
  std::string lesson = "L1";
  for (int i = 2; i <= n; ++i) lesson += "::L" + std::to_string(i);
  return lesson;
}

TEST(ChooseLesson, TakesALessonByItsWholeOrOwnName) {
  const std::vector<std::string> trip = {"2008::Madrid::p1", "2008::Madrid::p2", "2008::Roma::p1"};
  std::string deep = "A";
  for (int i = 0; i < 100000; ++i) deep += "::x";
  const LessonCase cases[] = {
      {{"French::Food", "French::Drinks"}, "french::food", {"French::Food"}, {"French::Food"}},
      {{"French::Food", "French::Drinks"}, "Food", {"French::Food"}, {"French::Food"}},
      {{"French::Food", "French::Drinks"},
       "FRENCH",
       {"French"},
       {"French::Food", "French::Drinks"}},
      {{"Unit 1::Essen"}, "unit1", {"Unit 1"}, {"Unit 1::Essen"}},
      // A lesson that holds only lessons, by its own name.
      {trip, "Madrid", {"2008::Madrid"}, {"2008::Madrid::p1", "2008::Madrid::p2"}},
      {{"Book::Unit::Food"}, "Food", {"Book::Unit::Food"}, {"Book::Unit::Food"}},
      // Two of one own name: none is taken, unless the whole name says.
      {trip, "p1", {"2008::Madrid::p1", "2008::Roma::p1"}, {}},
      {trip, "2008::roma::p1", {"2008::Roma::p1"}, {"2008::Roma::p1"}},
      {{"French::Food", "Food"}, "food", {"Food"}, {"Food"}},
      // A lesson of that name inside another comes with it.
      {{"X::A::A", "X::A::B"}, "a", {"X::A"}, {"X::A::A", "X::A::B"}},
      // Spellings of one name are one lesson.
      {{"Unit 1::x", "unit1::y"}, "Unit 1", {"Unit 1"}, {"Unit 1::x", "unit1::y"}},
      {{"French::Food"}, "Foo", {}, {}},
      {{"French::Food::Fruit"}, "Food::Fruit::x", {}, {}},
      {{"Food"}, "\xFF", {}, {}},
      {{"Food"}, "", {}, {}},
      {{}, "x", {}, {}},
      // Of a lesson deeper than kDeepestLesson levels, the first levels
      // and the lesson itself are lessons; a huge one is still read.
      {{Levels(20)}, "L15", {Levels(15)}, {Levels(20)}},
      {{Levels(20)}, "L16", {}, {}},
      {{Levels(20)}, "L20", {Levels(20)}, {Levels(20)}},
      {{deep}, "a::x", {"A::x"}, {deep}},
      {{deep}, "x", {"A::x"}, {deep}},
      {{deep}, "b", {}, {}},
  };
  for (const LessonCase& c : cases) {
    SCOPED_TRACE(c.wanted + " of " + ::testing::PrintToString(c.lessons).substr(0, 80));
    LessonChoice choice = ChooseLesson(c.lessons, c.wanted);
    EXPECT_EQ(choice.named, c.named);
    EXPECT_EQ(choice.taken, c.taken);
  }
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
