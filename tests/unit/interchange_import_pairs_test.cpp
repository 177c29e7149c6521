// Choosing the sides of an import, making its pairs, and naming its lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interchange/import_pairs.h"
#include "interchange/list_names.h"
#include "listformat/vocabulary_file.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

SourceTable TableWithLocales(const std::vector<std::string>& locales) {
  SourceTable table;
  for (const std::string& locale : locales)
    table.columns.push_back({"", locale, "", ColumnRole::Language});
  return table;
}

// A table whose header row names the columns (none: no header row).
SourceTable TableWithNames(const std::vector<std::string>& names) {
  SourceTable table;
  for (const std::string& name : names) {
    ColumnNaming naming = NameOfColumn(name);
    table.columns.push_back({name, std::string(naming.locale), "", naming.role});
    table.header = table.header || !name.empty();
  }
  return table;
}

struct SidesCase {
  std::vector<std::string> names;
  const char* wanted;  // --language, or nullptr
  bool swap;
  std::size_t english;
  std::size_t foreign;
  const char* language;  // nullptr: unknown
};

TEST(ChooseSides, FindsEnglishAndTheLanguageByTheNames) {
  const SidesCase cases[] = {
      // No header: English first, unless swapped; the language unknown.
      {{"", ""}, nullptr, false, 0, 1, nullptr},
      {{"", ""}, nullptr, true, 1, 0, nullptr},
      {{"", ""}, "german", false, 0, 1, "German"},
      {{""}, "french", false, 0, 1, "French"},
      // Language names wherever they stand, however written.
      {{"French", "English"}, nullptr, false, 1, 0, "French"},
      {{"Deutsch", "ENGLISCH"}, nullptr, false, 1, 0, "German"},
      {{"es_419", "EN-gb"}, nullptr, false, 1, 0, "Spanish"},
      {{"id", "english", "german", "english_alternatives"}, nullptr, false, 1, 2, "German"},
      {{"ID", "gender", "french", "french audio", "english"}, nullptr, false, 4, 2, "French"},
      {{"de", "en", "fr"}, "french", false, 1, 2, "French"},
      {{"de", "en", "fr"}, "Französisch", false, 1, 2, "French"},
      // English and a column of texts not named after a language.
      {{"English", "Meaning"}, "italian", false, 0, 1, "Italian"},
      {{"English", "Traduction"}, "french", false, 0, 1, "French"},
      // Generic names tell that there is a header, not which side is English.
      {{"Word", "Meaning", "Yo", "Tú"}, nullptr, false, 0, 1, nullptr},
      {{"Word", "Meaning", "Yo", "Tú"}, "spanish", true, 1, 0, "Spanish"},
      {{"front", "back", "due", "stability"}, "french", false, 0, 1, "French"},
      {{"guid", "Vokabel", "Bedeutung"}, "german", false, 1, 2, "German"},
      // --swap exchanges the sides as found.
      {{"en", "fr"}, nullptr, true, 1, 0, "French"},
  };
  for (const SidesCase& c : cases) {
    SourceTable table = TableWithNames(c.names);
    SidesChoice choice =
        ChooseSides(table, {c.wanted ? LanguageByOption(c.wanted) : nullptr, c.swap, std::nullopt});
    std::string what =
        ::testing::PrintToString(c.names) + (c.wanted ? c.wanted : "") + (c.swap ? " swapped" : "");
    ASSERT_EQ(choice.refusal, "") << what;
    EXPECT_EQ(choice.sides.english, c.english) << what;
    EXPECT_EQ(choice.sides.foreign, c.foreign) << what;
    if (c.language == nullptr) {
      EXPECT_EQ(choice.sides.language, nullptr) << what;
    } else {
      ASSERT_NE(choice.sides.language, nullptr) << what;
      EXPECT_EQ(choice.sides.language->name, c.language) << what;
    }
  }
}

struct RefusedSidesCase {
  std::vector<std::string> names;
  const char* wanted;
  const char* refusal;
};

TEST(ChooseSides, RefusesATableThatHasNoSideToTake) {
  const RefusedSidesCase cases[] = {
      // Two languages and no English: even --language finds no pair.
      {{"chapt", "sec", "keywords", "ger", "span"},
       nullptr,
       "no column is English (columns: 1 \"chapt\", 2 \"sec\", 3 \"keywords\", 4 \"ger\" "
       "German, 5 \"span\" Spanish)"},
      {{"chapt", "sec", "keywords", "ger", "span"},
       "spanish",
       "no column is English (columns: 1 \"chapt\", 2 \"sec\", 3 \"keywords\", 4 \"ger\" "
       "German, 5 \"span\" Spanish)"},
      // A column of texts named after no language may be English.
      {{"Word", "French"},
       nullptr,
       "no column is English (columns: 1 \"Word\", 2 \"French\" French); --columns E,F "
       "chooses the English and the foreign column if one of the others is English"},
      {{"de", "en", "fr"},
       "spanish",
       "no Spanish column (columns: 1 \"de\" German, 2 \"en\" English, 3 \"fr\" French)"},
      {{"English", "Notes"},
       nullptr,
       "no column of texts beside the English one (columns: 1 \"English\" English, 2 "
       "\"Notes\"); --columns E,F chooses the English and the foreign column"},
  };
  for (const RefusedSidesCase& c : cases) {
    SourceTable table = TableWithNames(c.names);
    SidesChoice choice =
        ChooseSides(table, {c.wanted ? LanguageByOption(c.wanted) : nullptr, false, std::nullopt});
    EXPECT_EQ(choice.refusal, c.refusal) << ::testing::PrintToString(c.names);
    EXPECT_FALSE(choice.usage);
  }
}

struct ColumnsCase {
  std::string english;
  std::string foreign;
  std::size_t englishColumn;  // or, with `refusal`, unused
  std::size_t foreignColumn;
  const char* refusal;  // nullptr: chosen
};

TEST(ChooseSides, TakesTheColumnsAsTold) {
  SourceTable table = TableWithNames({"id", "english", "german", "french"});
  const ColumnsCase cases[] = {
      {"3", "2", 2, 1, nullptr},
      {"English", "FRENCH", 1, 3, nullptr},
      // A language name finds the column of that language.
      {"en", "Deutsch", 1, 2, nullptr},
      {"1", "4", 0, 3, nullptr},
      {"x", "2", 0, 0,
       "--columns: no column \"x\" (columns: 1 \"id\", 2 \"english\" English, 3 \"german\" "
       "German, 4 \"french\" French)"},
      {"9", "2", 0, 0,
       "--columns: no column \"9\" (columns: 1 \"id\", 2 \"english\" English, 3 \"german\" "
       "German, 4 \"french\" French)"},
      {"2", "english", 0, 0, "--columns names the same column twice"},
  };
  for (const ColumnsCase& c : cases) {
    SidesChoice choice = ChooseSides(table, {nullptr, false, std::pair{c.english, c.foreign}});
    std::string what = c.english + "," + c.foreign;
    if (c.refusal != nullptr) {
      EXPECT_EQ(choice.refusal, c.refusal) << what;
      EXPECT_TRUE(choice.usage) << what;
      continue;
    }
    ASSERT_EQ(choice.refusal, "") << what;
    EXPECT_EQ(choice.sides.english, c.englishColumn) << what;
    EXPECT_EQ(choice.sides.foreign, c.foreignColumn) << what;
  }
  // A KVTML document's columns are found by identifier id.
  SourceTable kvtml = TableWithNames({"Deutsch", "English"});
  kvtml.columns[0].id = "7";
  kvtml.columns[1].id = "1";
  SidesChoice byId = ChooseSides(kvtml, {nullptr, false, std::pair{"1", "7"}});
  EXPECT_EQ(byId.sides.english, 1u);
  EXPECT_EQ(byId.sides.foreign, 0u);
  ASSERT_NE(byId.sides.language, nullptr);
  EXPECT_EQ(byId.sides.language->name, "German");
}

SourceRow Row(int line, std::vector<std::pair<std::size_t, std::string>> cells) {
  SourceRow row;
  row.line = line;
  row.cells = std::move(cells);
  return row;
}

TEST(ImportPairs, KeepsChangedPairsOnly) {
  SourceTable table = TableWithLocales({"en", "fr"});
  table.rows = {
      Row(2, {{0, "the house"}, {1, "la maison"}}),
      Row(3, {{0, "the heart"}, {1, "le cœur"}}),
      Row(4, {{0, "salt, pepper"}, {1, "sel\npoivre"}}),
      Row(5, {{0, "the cat"}, {1, "猫"}}),
      Row(6, {{0, "the dog"}}),
      Row(7, {{0, "  "}, {1, "vide"}}),
      Row(8, {{1, "le chien"}, {0, "the dog"}}),
      Row(9, {{0, std::string(kMaxTextLength + 1, 'a')}, {1, "long"}}),
  };
  ImportedPairs imported = ImportPairs(table, ChooseSides(table, {}).sides);
  std::vector<std::string> pairs;
  for (const WordPair& pair : imported.pairs)
    pairs.push_back(Cp437ToUtf8(pair.english) + "=" + Cp437ToUtf8(pair.foreign));
  EXPECT_EQ(pairs, (std::vector<std::string>{"the house=la maison", "the heart=le coeur",
                                             "salt; pepper=sel poivre", "the dog=le chien"}));
  std::vector<std::string> notes;
  for (const ImportNote& note : imported.notes)
    notes.push_back(std::to_string(note.line) + ": " + note.message);
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "3: \"le cœur\" written as \"le coeur\"",
                       "4: \"salt, pepper\" written as \"salt; pepper\"",
                       "4: \"sel\\npoivre\" written as \"sel poivre\"",
                       "5: pair skipped: \"猫\": \"猫\" (U+732B) is not in code page 437",
                       "6: pair skipped: there is no French text",
                       "7: pair skipped: the English side is empty",
                       "9: pair skipped: the English text is longer than " +
                           std::to_string(kMaxTextLength) + " characters",
                   }));
}

// A text of the most characters a list takes goes in, and so does a field
// of the most bytes before its conversion; one more of either does not.
TEST(ImportPairs, TakesTextsOfTheLongestLength) {
  SourceTable table = TableWithLocales({"en", "fr"});
  std::string longest(kMaxTextLength, 'a');
  std::string widest = "b" + std::string(4 * kMaxTextLength - 1, ' ');
  table.rows = {
      Row(2, {{0, longest}, {1, "long"}}),
      Row(3, {{0, longest + "a"}, {1, "long"}}),
      Row(4, {{0, widest}, {1, "wide"}}),
      Row(5, {{0, widest + " "}, {1, "wide"}}),
  };
  ImportedPairs imported = ImportPairs(table, ChooseSides(table, {}).sides);
  EXPECT_EQ(imported.rows, (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(imported.leftOut, 2u);
}

TEST(UsableStem, KeepsWhatAListNameCanHold) {
  const std::pair<const char*, const char*> cases[] = {
      {"food.csv", "food"},
      {"/some/folder/Reisen.kvtml", "Reisen"},
      {"vocabulary.csv", "vocabula"},
      {"französisch.txt", "französi"},
      {"franzo\u0308sisch.txt", "französi"},  // decomposed, as some systems name files
      {"cœur.csv", "cur"},
      {"a.b.c.csv", "abc"},
      {"deck", "deck"},
      {"(1)draft#2.csv", "(1)draft"},
      {"a b,[c].csv", "a b,[c]"},
      {"tab\tnew\nline.csv", "tabnewli"},
      {"猫.csv", ""},
      {".csv", ""},
      {"dir.d/", ""},
  };
  for (const auto& [path, stem] : cases) EXPECT_EQ(Cp437ToUtf8(UsableStem(path)), stem) << path;
}

TEST(ListNames, NumbersTheListsWithinEightCharacters) {
  EXPECT_EQ(ListNames("food", ".frn", 1), (std::vector<std::string>{"food.frn"}));
  EXPECT_EQ(ListNames("food", ".frn", 3),
            (std::vector<std::string>{"food1.frn", "food2.frn", "food3.frn"}));
  EXPECT_EQ(ListNames("vocabula", ".grm", 2),
            (std::vector<std::string>{"vocabul1.grm", "vocabul2.grm"}));
  std::vector<std::string> twelve = ListNames("vocabula", ".ita", 12);
  EXPECT_EQ(twelve.front(), "vocabu1.ita");
  EXPECT_EQ(twelve.back(), "vocabu12.ita");
  for (const std::string& name : twelve)
    EXPECT_TRUE(IsUsableListName(SplitExtension(name).stem)) << name;
}

TEST(ListSizes, FillsTwoHundredToAList) {
  EXPECT_EQ(ListSizes(1), (std::vector<std::size_t>{1}));
  EXPECT_EQ(ListSizes(200), (std::vector<std::size_t>{200}));
  EXPECT_EQ(ListSizes(201), (std::vector<std::size_t>{200, 1}));
  EXPECT_EQ(ListSizes(450), (std::vector<std::size_t>{200, 200, 50}));
  EXPECT_EQ(ListSizes(600), (std::vector<std::size_t>{200, 200, 200}));
}

}  // namespace
}  // namespace vocamira
