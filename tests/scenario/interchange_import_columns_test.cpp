// `vocamira import` of the tables and documents people publish: columns
// chosen by their names, languages however written, lessons.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "interchange_support.h"

namespace vocamira::test::interchange {
namespace {

// The fixture copied into the folder as "in" and imported with `options`.
CommandResult ImportFixture(CommandFolder& folder, const std::string& fixture,
                            std::vector<std::string> options) {
  // The name "in" has no extension, so nothing in it tells the format; messages then begin with
  // "in:" and a list named after the file is "in" plus its language's extension.
  folder.Write("in", ReadBytes(FixturePath(fixture)));
  // `options` came by value, so the caller's case keeps its own vector. The file goes last, after
  // each option and its value.
  options.push_back("in");
  return Import(options);
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// One successful import: every case must end with status 0, and `err` and the list are compared
// whole, so an unexpected warning fails it too.
struct ColumnsCase {
  const char* fixture;
  std::vector<std::string> options;
  const char* list;
  Pairs pairs;
  const char* err;
};

// identifiers.kvtml comes three times to show what picks the foreign side: German with no option,
// Spanish by --language, and Spanish again by identifier id 2 in "en,2", where the .spn extension
// follows from the chosen column alone.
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
    // The parentheses are needed: `fixture` is a plain pointer, and only a std::string on one side
    // makes the + a joining of texts. The options are traced as well, since one fixture serves
    // several cases.
    SCOPED_TRACE(c.fixture + (" " + ::testing::PrintToString(c.options)));
    // Each case needs a new folder. Several of them write in.grm, and a list already there is
    // refused without --force.
    CommandFolder folder;
    CommandResult result = ImportFixture(folder, c.fixture, c.options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, c.err);
    // The plural is fixed here because each case has at least three pairs; a case with one would
    // print "(1 pair)" and needs the choice made in the lessons test below.
    EXPECT_EQ(result.out,
              "wrote " + std::string(c.list) + " (" + std::to_string(c.pairs.size()) + " pairs)\n");
    EXPECT_EQ(folder.Read(c.list), ListBytes(c.pairs));
  }
}

// The table does have a Spanish column, yet --language only settles the foreign side. Both runs
// must therefore stop at the missing English one, with the same message and status 3.
TEST(ImportColumns, RefusesATableWithoutEnglish) {
  // The element type is spelled out because a range-for cannot deduce one from nested braces.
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
    // Only the input may remain, so a refused import leaves neither an empty list nor a temporary
    // file.
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"in.csv"}));
  }
}

TEST(ImportColumns, SuggestsACorrectImport) {
  CommandFolder folder;
  folder.Write("in.csv", ReadBytes(FixturePath("generic_header.csv")));
  // Three rows are too few for the words to be sure: the likeliest reading,
  // and the options that take it.
  CommandResult result = Import({"in.csv"});
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err,
            "in.csv: the words lean to column 2 \"Meaning\" as English (3 of 3 texts are "
            "English words) and column 1 \"Word\" as Spanish (3 of 3 texts are Spanish words), "
            "but 3 rows are too few to be sure; --language spanish --swap takes that reading; "
            "nothing written\n");
  // A column --columns cannot find lists the columns there are.
  result = Import({"--columns", "meaning,klingon", "in.csv"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, UsageRefusal("import",
                                     "in.csv: --columns: no column \"klingon\" (columns: 1 "
                                     "\"Word\", 2 \"Meaning\", 3 \"Example\", 4 \"Notes\")"));
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"in.csv"}));
}

TEST(ImportColumns, HeaderOptionsOverruleTheGuess) {
  CommandFolder folder;
  // A header row is never a pair; --no-header makes the first row one.
  folder.Write("a.csv", "word;mot\nthe house;la maison\n");
  // "word" and "mot" are generic names, so the row is guessed to be a header and that guess is
  // told. No pair counts as skipped, so the status stays 0.
  CommandResult guessed = Import({"--language", "french", "a.csv"});
  EXPECT_EQ(guessed.status, 0);
  EXPECT_EQ(guessed.err, "a.csv:1: taken for the names of the columns (--no-header imports it)\n");
  EXPECT_EQ(folder.Read("a.frn"), ListBytes({{"the house", "la maison"}}));
  // The run above left a.frn behind, so --force is needed here. The same two rows now give two
  // pairs instead of one.
  EXPECT_EQ(Import({"--force", "--no-header", "--language", "french", "a.csv"}).status, 0);
  EXPECT_EQ(folder.Read("a.frn"), ListBytes({{"word", "mot"}, {"the house", "la maison"}}));
  // --header: a first row of names the tables do not know.
  folder.Write("b.csv", "Vokabel;Bedeutung\ndas Haus;the house\n");
  // The German column stands first, hence --swap. With --header there is no guess to tell, so
  // standard error stays empty.
  CommandResult told = Import({"--header", "--swap", "--language", "german", "b.csv"});
  EXPECT_EQ(told.status, 0);
  EXPECT_EQ(told.err, "");
  EXPECT_EQ(folder.Read("b.grm"), ListBytes({{"the house", "das Haus"}}));
}

// The pairs of the fixtures whose sides the words choose, English first.
const Pairs kSpanishVerbs = {{"to think", "creer"}, {"to read", "leer"},  {"to speak", "hablar"},
                             {"to eat", "comer"},   {"to live", "vivir"}, {"to write", "escribir"},
                             {"to drink", "beber"}, {"to run", "correr"}};
const Pairs kFrenchFront = {{"the apple", "la pomme"},    {"the cheese", "le fromage"},
                            {"the window", "la fenêtre"}, {"the dog", "le chien"},
                            {"the car", "la voiture"},    {"the bird", "l'oiseau"},
                            {"the garden", "le jardin"},  {"the chair", "la chaise"}};
const Pairs kGermanByCodes = {{"the apple", "der Apfel"},    {"the cat", "die Katze"},
                              {"the window", "das Fenster"}, {"the chair", "der Stuhl"},
                              {"the bridge", "die Brücke"},  {"the key", "der Schlüssel"},
                              {"the knife", "das Messer"},   {"the cloud", "die Wolke"}};
const Pairs kItalianFirst = {{"the cat", "il gatto"},       {"the window", "la finestra"},
                             {"the horse", "il cavallo"},   {"the chair", "la sedia"},
                             {"the garden", "il giardino"}, {"the fork", "la forchetta"},
                             {"the knife", "il coltello"},  {"the mountain", "la montagna"}};
const Pairs kFrenchNative = {{"the house", "la maison"},   {"the dog", "le chien"},
                             {"the window", "la fenêtre"}, {"the bread", "le pain"},
                             {"the chair", "la chaise"},   {"the garden", "le jardin"},
                             {"the apple", "la pomme"},    {"the fish", "le poisson"}};
// contradicting.csv: its header names the German words English; the names
// choose.
const Pairs kAsNamed = {{"der Hund", "the dog"},       {"die Katze", "the cat"},
                        {"das Fenster", "the window"}, {"der Stuhl", "the chair"},
                        {"die Brücke", "the bridge"},  {"der Schlüssel", "the key"},
                        {"das Messer", "the knife"},   {"die Wolke", "the cloud"}};

Pairs Swapped(Pairs pairs) {
  for (auto& [english, foreign] : pairs) std::swap(english, foreign);
  return pairs;
}

constexpr const char* kGuessedHeader =
    "in:1: taken for the names of the columns (--no-header imports it)\n";

struct JudgedCase {
  const char* fixture;
  std::vector<std::string> options;
  const char* list;
  Pairs pairs;
  std::string err;
};

TEST(ImportColumns, JudgesTheSidesByTheWords) {
  const JudgedCase cases[] = {
      // Word/Meaning with the Spanish word first: the words choose the
      // sides and the language, each told with its figures.
      {"word_meaning.csv",
       {},
       "in.spn",
       kSpanishVerbs,
       std::string(kGuessedHeader) +
           "in: column 2 \"Meaning\" read as English: 8 of 8 texts are English words\n"
           "in: column 1 \"Word\" read as Spanish: 8 of 8 texts are Spanish words\n"},
      // --language names the language; the words only choose the sides.
      {"word_meaning.csv",
       {"--language", "spanish"},
       "in.spn",
       kSpanishVerbs,
       std::string(kGuessedHeader) +
           "in: column 2 \"Meaning\" read as English: 8 of 8 texts are English words\n"},
      {"word_meaning.csv",
       {"-o", "verbos.spn"},
       "verbos.spn",
       kSpanishVerbs,
       std::string(kGuessedHeader) +
           "in: column 2 \"Meaning\" read as English: 8 of 8 texts are English words\n"},
      // --swap overrules the words: the sides as they stand, swapped.
      {"word_meaning.csv",
       {"--swap", "--language", "spanish"},
       "in.spn",
       kSpanishVerbs,
       kGuessedHeader},
      // --columns chooses both sides, even against the words; the words
      // give only a language nothing names.
      {"word_meaning.csv",
       {"--columns", "Word,Meaning", "--language", "spanish"},
       "in.spn",
       Swapped(kSpanishVerbs),
       kGuessedHeader},
      {"word_meaning.csv",
       {"--columns", "2,1"},
       "in.spn",
       kSpanishVerbs,
       std::string(kGuessedHeader) +
           "in: column 1 \"Word\" read as Spanish: 8 of 8 texts are Spanish words\n"},
      // A flash-card deck with the French word in front.
      {"front_back.txt",
       {},
       "in.frn",
       kFrenchFront,
       "in: column 2 \"Back\" read as English: 8 of 8 texts are English words\n"
       "in: column 1 \"Front\" read as French: 8 of 8 texts are French words\n"},
      // Codes as the header, English not first: the names choose, the
      // words agree, nothing to tell.
      {"code_header.csv", {}, "in.grm", kGermanByCodes, ""},
      {"code_header.csv", {"--language", "german"}, "in.grm", kGermanByCodes, ""},
      // No header and no language named.
      {"no_header.csv",
       {},
       "in.ita",
       kItalianFirst,
       "in: column 2 read as English: 8 of 8 texts are English words\n"
       "in: column 1 read as Italian: 8 of 8 texts are Italian words\n"},
      {"no_header.csv",
       {"--language", "italian"},
       "in.ita",
       kItalianFirst,
       "in: column 2 read as English: 8 of 8 texts are English words\n"},
      {"no_header.csv",
       {"--swap"},
       "in.ita",
       kItalianFirst,
       "in: column 1 read as Italian: 8 of 8 texts are Italian words\n"},
      // A header whose words say otherwise: kept, and told.
      {"contradicting.csv",
       {},
       "in.grm",
       kAsNamed,
       "in: column 1 \"English\" is named English, but its words are German: 8 of 8 texts are "
       "German words, 0 English; taken as named\n"},
      // Native, the one column of texts beside English.
      {"native_column.csv", {"--language", "french"}, "in.frn", kFrenchNative, ""},
      {"native_column.csv",
       {},
       "in.frn",
       kFrenchNative,
       "in: column 2 \"Native\" read as French: 8 of 8 texts are French words\n"},
  };
  for (const JudgedCase& c : cases) {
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

struct RefusedCase {
  const char* content;
  std::vector<std::string> options;
  const char* err;
};

// Eight rows of English on both sides.
constexpr const char* kEnglishTwice =
    "the house,the home\nthe dog,the hound\nthe cat,the kitten\nto go,to walk\n"
    "to see,to look\nthe car,the auto\nthe road,the street\nthe town,the city\n";

TEST(ImportColumns, RefusesWhatTheWordsCannotTell) {
  const RefusedCase cases[] = {
      // Too few rows: the likeliest reading, and the options that take it.
      {"creer,to think\nleer,to read\n",
       {"--language", "spanish"},
       "in.csv: the words lean to column 2 as English (2 of 2 texts are English words) and "
       "column 1 as Spanish (2 of 2 texts are Spanish words), but 2 rows are too few to be "
       "sure; --swap takes that reading; nothing written\n"},
      {"la casa,the house\nel perro,the dog\n",
       {},
       "in.csv: the words lean to column 2 as English (2 of 2 texts are English words) and "
       "column 1 as Spanish (2 of 2 texts are Spanish words), but 2 rows are too few to be "
       "sure; --language spanish --swap takes that reading; nothing written\n"},
      {"the house,la maison\n",
       {},
       "in.csv: the words lean to column 1 as English (1 of 1 texts are English words) and "
       "column 2 as French (1 of 1 texts are French words), but 1 row is too few to be sure; "
       "--language french takes that reading; nothing written\n"},
      // Both columns English, whatever the language named.
      {kEnglishTwice,
       {"--language", "french"},
       "in.csv: the words show no column of French texts beside column 1, which is English "
       "(column 1: 8 of 8 texts are English words, 0 French; column 2: 8 of 8 texts are "
       "English words, 0 French); --columns E,F chooses the English and the foreign column; "
       "nothing written\n"},
      // Numbers and names: no words that tell the languages apart.
      {"1,2\n3,4\n5,6\n",
       {},
       "in.csv: the words do not tell the sides or the language: no two columns hold words to "
       "judge; --language french|german|italian|spanish names the language (and --swap when "
       "the English texts are not the first, or --columns E,F); nothing written\n"},
      {"Maria,Mary\nPaolo,Paul\nGiovanni,John\nParis,Paris\n",
       {},
       "in.csv: the words do not tell the sides or the language: no column's words are more "
       "English than not; --language french|german|italian|spanish names the language (and "
       "--swap when the English texts are not the first, or --columns E,F); nothing written\n"},
      // A language the words do not tell surely from another.
      {"English,Meaning\nthe house,la casa\n",
       {},
       "in.csv: the words do not tell the language of column 2 \"Meaning\" from so few texts; "
       "--language french|german|italian|spanish names it; nothing written\n"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options) + " " + c.content);
    CommandFolder folder;
    folder.Write("in.csv", c.content);
    std::vector<std::string> args = c.options;
    args.push_back("in.csv");
    CommandResult result = Import(args);
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"in.csv"}));
  }
}

TEST(ImportColumns, FindsEnglishByItsWords) {
  CommandFolder folder;
  // A header that names the foreign language alone: the English column is
  // the one whose words are English.
  folder.Write("in.csv",
               "Word,French\nthe apple,la pomme\nthe cheese,le fromage\nthe window,la fenêtre\n"
               "the dog,le chien\nthe car,la voiture\nthe bird,l'oiseau\nthe garden,le jardin\n"
               "the chair,la chaise\n");
  CommandResult result = Import({"in.csv"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err,
            "in.csv: column 1 \"Word\" read as English: 8 of 8 texts are English words\n");
  EXPECT_EQ(folder.Read("in.frn"), ListBytes(kFrenchFront));
}

TEST(ImportColumns, KeepsTheOrderWhenUnsure) {
  CommandFolder folder;
  // As before the words were judged: English first, when the words do not
  // lean the other way.
  folder.Write("in.csv", "1,2\n3,4\n");
  CommandResult numbers = Import({"--language", "german", "in.csv"});
  EXPECT_EQ(numbers.status, 0);
  EXPECT_EQ(numbers.err, "");
  EXPECT_EQ(folder.Read("in.grm"), ListBytes({{"1", "2"}, {"3", "4"}}));
  folder.Write("few.csv", "the house,la maison\n");
  CommandResult few = Import({"--language", "french", "few.csv"});
  EXPECT_EQ(few.status, 0);
  EXPECT_EQ(few.err, "");
  EXPECT_EQ(folder.Read("few.frn"), ListBytes({{"the house", "la maison"}}));
}

// DICPATH names the folders of the dictionaries while it lives.
class DictionaryPath {
 public:
  explicit DictionaryPath(const std::string& path) {
    if (const char* old = std::getenv("DICPATH")) old_ = old;
    ::setenv("DICPATH", path.c_str(), 1);
  }
  DictionaryPath(const DictionaryPath&) = delete;
  DictionaryPath& operator=(const DictionaryPath&) = delete;
  ~DictionaryPath() {
    if (old_) {
      ::setenv("DICPATH", old_->c_str(), 1);
    } else {
      ::unsetenv("DICPATH");
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST(ImportColumns, WorksWithoutTheDictionaries) {
  CommandFolder folder;
  DictionaryPath none((folder.path() / "none").string());
  const std::string missing =
      "in: the words were not judged: no Hunspell dictionary of English, "
      "French, German, Italian, Spanish in " +
      (folder.path() / "none").string() +
      " (Debian: hunspell-en-us hunspell-fr hunspell-de-de hunspell-it "
      "hunspell-es)\n";
  // The sides by the order, the language as named: said once.
  CommandResult result = ImportFixture(folder, "word_meaning.csv", {"--language", "spanish"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, std::string(kGuessedHeader) + missing);
  EXPECT_EQ(folder.Read("in.spn"), ListBytes(Swapped(kSpanishVerbs)));
  // A language nothing names is a usage error, as before.
  result = ImportFixture(folder, "no_header.csv", {});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, missing + UsageRefusal("import",
                                               "in does not say the language of its texts: name "
                                               "it with --language french|german|italian|spanish "
                                               "or -o NAME.EXT (and --swap when its English "
                                               "texts are not the first)"));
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
  // The added row has no lesson field. With no file name to fall back on, its pair goes to
  // lesson.frn. The fixture has to end with a line break, or this row would join its last one.
  CommandResult result = Import({"--by-lesson", "--language", "french", "-"},
                                ReadBytes(FixturePath("deck_column.txt")) + "the end\tla fin\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "wrote Food.frn (2 pairs)\nwrote Travel.frn (2 pairs)\nwrote lesson.frn (1 pair)\n");
}

TEST(ImportLessons, BoundsTheListsAndTheLessonsTold) {
  CommandFolder folder;
  std::string csv = "Unit,English,German\n";
  // One pair for each of 1001 units: one list more than the limit of 1000, so the import is
  // refused before anything is written.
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
  // Twenty lessons are named and the rest counted: 1001 - 20 = 981. Only the end is compared, as
  // the start just repeats the pattern.
  EXPECT_TRUE(result.err.ends_with("\"u19\", \"u20\" and 981 more; nothing written\n"))
      << result.err;
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"many.csv"}));
}

// `message` is the middle of the error only; the loop adds the command's name before it and the
// --help hint after it.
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
    EXPECT_EQ(result.err, UsageRefusal("import", c.message));
  }
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"a.csv"}));
}

}  // namespace
}  // namespace vocamira::test::interchange
