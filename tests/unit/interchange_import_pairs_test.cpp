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
  for (const std::string& locale : locales) table.columns.push_back({"", locale});
  return table;
}

struct SidesCase {
  std::vector<std::string> locales;
  const char* wanted;  // --language, or nullptr
  bool swap;
  std::size_t english;
  std::size_t foreign;
  const char* language;  // nullptr: unknown
};

TEST(ChooseSides, FindsEnglishAndTheLanguage) {
  const SidesCase cases[] = {
      // No locales: English first, unless swapped; the language unknown.
      {{"", ""}, nullptr, false, 0, 1, nullptr},
      {{"", ""}, nullptr, true, 1, 0, nullptr},
      {{"", ""}, "german", false, 0, 1, "German"},
      // English by its locale, wherever it stands.
      {{"fr", "en"}, nullptr, false, 1, 0, "French"},
      {{"ja", "de", "en", "fr"}, nullptr, false, 2, 1, "German"},
      // The wanted language picks its column, else the first other one.
      {{"de", "en", "fr"}, "french", false, 1, 2, "French"},
      {{"de", "en", "fr"}, "spanish", false, 1, 0, "Spanish"},
      // Without a wanted language, the first column of one of the four.
      {{"ja", "en", "it"}, nullptr, false, 1, 2, "Italian"},
      {{"ja", "en"}, nullptr, false, 1, 0, nullptr},
      // No English: the first column is English.
      {{"de", "fr"}, nullptr, false, 0, 1, "French"},
      // --swap exchanges the sides as found.
      {{"en", "fr"}, nullptr, true, 1, 0, "French"},
      {{"", ""}, "italian", true, 1, 0, "Italian"},
      // A table of one column.
      {{""}, "french", false, 0, 1, "French"},
  };
  for (const SidesCase& c : cases) {
    SourceTable table = TableWithLocales(c.locales);
    ImportSides sides = ChooseSides(table, c.wanted ? LanguageByOption(c.wanted) : nullptr, c.swap);
    std::string what = ::testing::PrintToString(c.locales) + (c.wanted ? c.wanted : "") +
                       (c.swap ? " swapped" : "");
    EXPECT_EQ(sides.english, c.english) << what;
    EXPECT_EQ(sides.foreign, c.foreign) << what;
    if (c.language == nullptr) {
      EXPECT_EQ(sides.language, nullptr) << what;
    } else {
      ASSERT_NE(sides.language, nullptr) << what;
      EXPECT_EQ(sides.language->name, c.language) << what;
    }
  }
}

SourceRow Row(int line, std::vector<std::pair<std::size_t, std::string>> cells) {
  return SourceRow{line, std::move(cells)};
}

TEST(ImportPairs, KeepsChangedPairsAndLeavesOutTheOthersWithANote) {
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
  ImportedPairs imported = ImportPairs(table, ChooseSides(table, nullptr, false));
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
