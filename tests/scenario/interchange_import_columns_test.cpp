// `vocamira import` of the tables and documents people publish: columns
// chosen by their names, languages however written, lessons.
#include <string>
#include <vector>

#include "interchange_support.h"

namespace vocamira::test::interchange {
namespace {

// The fixture copied into the folder as "in" and imported with `options`.
CommandResult ImportFixture(CommandFolder& folder, const std::string& fixture,
                            std::vector<std::string> options) {
  folder.Write("in", ReadBytes(FixturePath(fixture)));
  options.push_back("in");
  return Import(options);
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct ColumnsCase {
  const char* fixture;
  std::vector<std::string> options;
  const char* list;
  Pairs pairs;
  const char* err;
};

TEST(ImportColumns, TakesTheColumnsTheHeaderNames) {
  const ColumnsCase cases[] = {
      // Generic names: a header, the sides from --swap.
      {"generic_header.csv",
       {"--language", "spanish", "--swap"},
       "in.spn",
       {{"the house", "la casa"}, {"the dog", "el perro"}, {"to speak", "hablar"}},
       // A header by generic names alone is told, as a pair may hold them.
       "in:1: taken for the names of the columns (--no-header imports it)\n"},
      // An id column first, more columns named after a language.
      {"id_first.csv",
       {},
       "in.grm",
       {{"Hello.", "Hallo."}, {"Good morning.", "Guten Morgen."}, {"Thank you.", "Danke."}},
       ""},
      {"gender_first.csv",
       {},
       "in.frn",
       {{"book", "livre"}, {"table", "table"}, {"bread", "pain"}},
       ""},
      // Identifiers named and located in full words and with regions.
      {"identifiers.kvtml",
       {},
       "in.grm",
       {{"the train", "der Zug"},
        {"the street", "die Straße"},
        {"the bread", "das Brot"},
        {"the milk", "die Milch"}},
       ""},
      {"identifiers.kvtml",
       {"--language", "Español"},
       "in.spn",
       {{"the train", "el tren"},
        {"the street", "la calle"},
        {"the bread", "el pan"},
        {"the milk", "la leche"}},
       ""},
      // --columns by name, by number, by locale and by identifier id.
      {"id_first.csv",
       {"--columns", "english_alternatives,3"},
       "in.grm",
       {{"Hi.", "Hallo."}, {"Morning.", "Guten Morgen."}, {"Thanks.", "Danke."}},
       ""},
      {"identifiers.kvtml",
       {"--columns", "en,2"},
       "in.spn",
       {{"the train", "el tren"},
        {"the street", "la calle"},
        {"the bread", "el pan"},
        {"the milk", "la leche"}},
       ""},
  };
  for (const ColumnsCase& c : cases) {
    SCOPED_TRACE(c.fixture + (" " + ::testing::PrintToString(c.options)));
    CommandFolder folder;
    CommandResult result = ImportFixture(folder, c.fixture, c.options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out,
              "wrote " + std::string(c.list) + " (" + std::to_string(c.pairs.size()) + " pairs)\n");
    EXPECT_EQ(folder.Read(c.list), ListBytes(c.pairs));
  }
}

TEST(ImportColumns, RefusesATableWithoutEnglish) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"in.csv"},
        std::vector<std::string>{"--language", "spanish", "in.csv"}}) {
    CommandFolder folder;
    folder.Write("in.csv", ReadBytes(FixturePath("no_english.csv")));
    CommandResult result = Import(args);
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err,
              "in.csv: no column is English (columns: 1 \"chapt\", 2 \"sec\", 3 \"keywords\", 4 "
              "\"ger\" German, 5 \"span\" Spanish); nothing written\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"in.csv"}));
  }
}

TEST(ImportColumns, SuggestsACorrectImport) {
  CommandFolder folder;
  folder.Write("in.csv", ReadBytes(FixturePath("generic_header.csv")));
  CommandResult result = Import({"in.csv"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(
      result.err,
      "vocamira import: in.csv does not say the language of its texts: name it with "
      "--language french|german|italian|spanish or -o NAME.EXT (and --swap when its "
      "English texts are not the first)\nTry 'vocamira import --help' for more information.\n");
  // A column --columns cannot find lists the columns there are.
  result = Import({"--columns", "meaning,klingon", "in.csv"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            "vocamira import: in.csv: --columns: no column \"klingon\" (columns: 1 \"Word\", 2 "
            "\"Meaning\", 3 \"Example\", 4 \"Notes\")\nTry 'vocamira import --help' for more "
            "information.\n");
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"in.csv"}));
}

TEST(ImportColumns, HeaderOptionsOverruleTheGuess) {
  CommandFolder folder;
  // A header row is never a pair; --no-header makes the first row one.
  folder.Write("a.csv", "word;mot\nthe house;la maison\n");
  CommandResult guessed = Import({"--language", "french", "a.csv"});
  EXPECT_EQ(guessed.status, 0);
  EXPECT_EQ(guessed.err, "a.csv:1: taken for the names of the columns (--no-header imports it)\n");
  EXPECT_EQ(folder.Read("a.frn"), ListBytes({{"the house", "la maison"}}));
  EXPECT_EQ(Import({"--force", "--no-header", "--language", "french", "a.csv"}).status, 0);
  EXPECT_EQ(folder.Read("a.frn"), ListBytes({{"word", "mot"}, {"the house", "la maison"}}));
  // --header: a first row of names the tables do not know.
  folder.Write("b.csv", "Vokabel;Bedeutung\ndas Haus;the house\n");
  CommandResult told = Import({"--header", "--swap", "--language", "german", "b.csv"});
  EXPECT_EQ(told.status, 0);
  EXPECT_EQ(told.err, "");
  EXPECT_EQ(folder.Read("b.grm"), ListBytes({{"the house", "das Haus"}}));
}

struct LessonCase {
  const char* fixture;
  std::vector<std::string> options;
  std::vector<std::pair<std::string, Pairs>> lists;
  int status;
  std::string err;
};

// The notes of nested_lessons.kvtml: the pair of its line 21 has no Italian
// text, and under --by-lesson each list of fewer than 4 pairs.
const std::string kPlatformSkipped = "in:21: pair skipped: there is no Italian text\n";
std::string Short(const std::string& list, int pairs) {
  return "in: " + list + " holds " + std::to_string(pairs) + (pairs == 1 ? " pair" : " pairs") +
         ": the trainer tests lists of 4 pairs or more\n";
}

TEST(ImportLessons, TakesOneLessonOrAListForEach) {
  const Pairs roma = {
      {"the station", "la stazione"}, {"the ticket", "il biglietto"}, {"the square", "la piazza"}};
  const LessonCase cases[] = {
      {"identifiers.kvtml", {"--lesson", "bahn"}, {{"in.grm", {{"the train", "der Zug"}}}}, 0, ""},
      // A lesson takes the lessons inside it.
      {"identifiers.kvtml",
       {"--lesson", "Unterwegs"},
       {{"in.grm", {{"the train", "der Zug"}, {"the street", "die Straße"}}}},
       0,
       ""},
      {"identifiers.kvtml",
       {"--lesson", "Unterwegs::Stadt"},
       {{"in.grm", {{"the street", "die Straße"}}}},
       0,
       ""},
      {"identifiers.kvtml",
       {"--by-lesson"},
       {{"Bahn.grm", {{"the train", "der Zug"}}},
        {"Stadt.grm", {{"the street", "die Straße"}}},
        {"Essenund.grm", {{"the bread", "das Brot"}, {"the milk", "die Milch"}}}},
       0,
       Short("Bahn.grm", 1) + Short("Stadt.grm", 1) + Short("Essenund.grm", 2)},
      {"deck_column.txt",
       {"--by-lesson", "--language", "french"},
       {{"Food.frn", {{"the bread", "le pain"}, {"the cheese", "le fromage"}}},
        {"Travel.frn", {{"to travel", "voyager"}, {"the station", "la gare"}}}},
       0,
       Short("Food.frn", 2) + Short("Travel.frn", 2)},
      {"deck_column.txt",
       {"--lesson", "french::travel", "--language", "french"},
       {{"in.frn", {{"to travel", "voyager"}, {"the station", "la gare"}}}},
       0,
       ""},
      // A lesson by its own name at any depth: Viaggio::Roma holds the
      // lessons Giorno 1 and Giorno 2, and Viaggio::Roma::Giorno 2 is three
      // levels deep.
      {"nested_lessons.kvtml", {"--lesson", "Roma"}, {{"in.ita", roma}}, 1, kPlatformSkipped},
      {"nested_lessons.kvtml",
       {"--lesson", "giorno 2"},
       {{"in.ita", {{"the square", "la piazza"}}}},
       0,
       ""},
      // A whole name tells apart two lessons of one own name.
      {"nested_lessons.kvtml",
       {"--lesson", "Casa::Cucina"},
       {{"in.ita", {{"the spoon", "il cucchiaio"}, {"the pot", "la pentola"}}}},
       0,
       ""},
      // Each pair goes to its own lesson's list, also after a pair left out.
      {"nested_lessons.kvtml",
       {"--by-lesson"},
       {{"Giorno 1.ita", {{"the station", "la stazione"}, {"the ticket", "il biglietto"}}},
        {"Giorno 2.ita", {{"the square", "la piazza"}}},
        {"Cucina.ita", {{"the oven", "il forno"}}},
        {"Cucina~2.ita", {{"the spoon", "il cucchiaio"}, {"the pot", "la pentola"}}},
        {"Giardino.ita", {{"the tree", "l'albero"}}}},
       1,
       kPlatformSkipped + Short("Giorno 1.ita", 2) + Short("Giorno 2.ita", 1) +
           Short("Cucina.ita", 1) + Short("Cucina~2.ita", 2) + Short("Giardino.ita", 1)},
  };
  for (const LessonCase& c : cases) {
    SCOPED_TRACE(c.fixture + (" " + ::testing::PrintToString(c.options)));
    CommandFolder folder;
    CommandResult result = ImportFixture(folder, c.fixture, c.options);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
    std::string out;
    std::vector<std::string> files{"in"};
    for (const auto& [name, pairs] : c.lists) {
      out += "wrote " + name + " (" + std::to_string(pairs.size()) +
             (pairs.size() == 1 ? " pair)\n" : " pairs)\n");
      EXPECT_EQ(folder.Read(name), ListBytes(pairs)) << name;
      files.push_back(name);
    }
    EXPECT_EQ(result.out, out);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(folder.Files(), files);
  }
}

struct RefusedLessonCase {
  std::string file;
  const char* lesson;
  const char* err;
};

TEST(ImportLessons, ListsTheLessonsWhenNoneIsChosen) {
  const RefusedLessonCase cases[] = {
      {ReadBytes(FixturePath("identifiers.kvtml")), "Küche",
       "in: no lesson \"Küche\"; its lessons are \"Unterwegs::Bahn\", \"Unterwegs::Stadt\", "
       "\"Essen und Trinken\"; nothing written\n"},
      // Two lessons of that own name: their whole names tell them apart.
      {ReadBytes(FixturePath("nested_lessons.kvtml")), "cucina",
       "in: 2 lessons are named \"cucina\": \"Viaggio::Napoli::Cucina\", \"Casa::Cucina\"; "
       "--lesson takes the whole name of one; nothing written\n"},
      {"English,French\nthe house,la maison\n", "1",
       "in: no lessons in it, so no lesson \"1\"; nothing written\n"},
  };
  for (const RefusedLessonCase& c : cases) {
    SCOPED_TRACE(c.lesson);
    CommandFolder folder;
    folder.Write("in", c.file);
    CommandResult result = Import({"--lesson", c.lesson, "in"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"in"}));
  }
}

TEST(ImportLessons, SplitsEachLessonAt200) {
  CommandFolder folder;
  std::string csv = "Lesson,English,Italian\n";
  for (int i = 1; i <= 250; ++i)
    csv += "Lezione 1,the word " + std::to_string(i) + ",la parola " + std::to_string(i) + "\n";
  csv += "Lezione 2,the cat,il gatto\nLezione 12,the dog,il cane\n,the bird,l'uccello\n";
  folder.Write("parole.csv", csv);
  CommandResult result = Import({"--by-lesson", "parole.csv"});
  EXPECT_EQ(result.status, 0) << result.err;
  // "Lezione 1", split in two, takes Lezione2, so the lesson "Lezione 2" is
  // told apart by "~2"; a number at the end survives the shortening; a pair
  // of no lesson goes to the list named after the file.
  EXPECT_EQ(result.out,
            "wrote Lezione1.ita (200 pairs)\nwrote Lezione2.ita (50 pairs)\n"
            "wrote Lezion~2.ita (1 pair)\nwrote Lezion12.ita (1 pair)\n"
            "wrote parole.ita (1 pair)\n");
  // Only the lists the trainer will not test are told.
  const std::string fewer = " holds 1 pair: the trainer tests lists of 4 pairs or more\n";
  EXPECT_EQ(result.err, "parole.csv: Lezion~2.ita" + fewer + "parole.csv: Lezion12.ita" + fewer +
                            "parole.csv: parole.ita" + fewer);
  EXPECT_EQ(folder.Read("Lezion~2.ita"), ListBytes({{"the cat", "il gatto"}}));
  EXPECT_EQ(folder.Read("Lezion12.ita"), ListBytes({{"the dog", "il cane"}}));
  EXPECT_EQ(folder.Read("parole.ita"), ListBytes({{"the bird", "l'uccello"}}));
}

TEST(ImportLessons, TellsListsTooShortToTest) {
  CommandFolder folder;
  std::string csv = "Unit,English,German\n";
  for (int i = 1; i <= 4; ++i) csv += "four,the word " + std::to_string(i) + ",das Wort\n";
  for (int i = 1; i <= 3; ++i) csv += "three,the word " + std::to_string(i) + ",das Wort\n";
  folder.Write("units.csv", csv);
  CommandResult result = Import({"--by-lesson", "units.csv"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "wrote four.grm (4 pairs)\nwrote three.grm (3 pairs)\n");
  EXPECT_EQ(result.err,
            "units.csv: three.grm holds 3 pairs: the trainer tests lists of 4 pairs or more\n");
}

TEST(ImportLessons, NamesStandardInputLists) {
  CommandFolder folder;
  CommandResult result = Import({"--by-lesson", "--language", "french", "-"},
                                ReadBytes(FixturePath("deck_column.txt")) + "the end\tla fin\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "wrote Food.frn (2 pairs)\nwrote Travel.frn (2 pairs)\nwrote lesson.frn (1 pair)\n");
}

TEST(ImportLessons, BoundsTheListsAndTheLessonsTold) {
  CommandFolder folder;
  std::string csv = "Unit,English,German\n";
  for (int i = 1; i <= 1001; ++i)
    csv += "u" + std::to_string(i) + ",the word " + std::to_string(i) + ",das Wort\n";
  folder.Write("many.csv", csv);
  CommandResult result = Import({"--by-lesson", "many.csv"});
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err,
            "many.csv: the pairs would make 1001 lists, more than 1000; nothing "
            "written\n");
  result = Import({"--lesson", "none", "many.csv"});
  EXPECT_EQ(result.status, 3);
  EXPECT_TRUE(result.err.ends_with("\"u19\", \"u20\" and 981 more; nothing written\n"))
      << result.err;
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"many.csv"}));
}

struct OptionCase {
  std::vector<std::string> args;
  const char* message;
};

TEST(ImportLessons, RefusesClashingOptions) {
  CommandFolder folder;
  folder.Write("a.csv", "English,French\nthe house,la maison\n");
  const OptionCase cases[] = {
      {{"--lesson", "x", "--by-lesson", "a.csv"},
       "--lesson takes one lesson, --by-lesson all of them: give one of the two"},
      {{"--by-lesson", "-o", "a.frn", "a.csv"},
       "--by-lesson names each list after its lesson, so -o cannot name it: give the language "
       "with --language"},
      {{"--columns", "1,2", "--swap", "a.csv"},
       "--columns E,F already says which column is English: leave out --swap"},
      {{"--columns", "1", "a.csv"},
       "--columns 1: give E,F, the English and the foreign column, by number from 1 or by name"},
      {{"--columns", "1,2,3", "a.csv"},
       "--columns 1,2,3: give E,F, the English and the foreign column, by number from 1 or by "
       "name"},
  };
  for (const OptionCase& c : cases) {
    CommandResult result = Import(c.args);
    EXPECT_EQ(result.status, 2) << c.message;
    EXPECT_EQ(result.err, "vocamira import: " + std::string(c.message) +
                              "\nTry 'vocamira import --help' for more information.\n");
  }
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"a.csv"}));
}

}  // namespace
}  // namespace vocamira::test::interchange
