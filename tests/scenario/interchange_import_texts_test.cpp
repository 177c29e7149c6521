// `vocamira import` of what tables and decks hold beside their pairs:
// headers in the other languages, fields beyond the header, HTML without a
// line that says so, symbols and invisible characters. Nothing of a file is
// dropped without a note.
#include <string>
#include <vector>

#include "interchange_support.h"

namespace vocamira::test::interchange {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct TextsCase {
  const char* fixture;
  std::vector<std::string> options;
  const char* list;
  Pairs pairs;  // English first
  std::string err;
  int status;
};

constexpr const char* kGuessedHeader =
    "in:1: taken for the names of the columns (--no-header imports it)\n";

void ExpectImported(const TextsCase& c, const std::string& content) {
  CommandFolder folder;
  folder.Write("in", content);
  std::vector<std::string> args = c.options;
  args.push_back("in");
  CommandResult result = Import(args);
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.err, c.err);
  std::string count = std::to_string(c.pairs.size()) + (c.pairs.size() == 1 ? " pair" : " pairs");
  EXPECT_EQ(result.out, "wrote " + std::string(c.list) + " (" + count + ")\n");
  EXPECT_EQ(folder.Read(c.list), ListBytes(c.pairs));
}

TEST(ImportTexts, TakesHeadersInTheOtherLanguages) {
  const TextsCase cases[] = {
      {"header_german.txt",
       {"--language", "german"},
       "in.grm",
       {{"the station", "der Bahnhof"}, {"the ticket", "die Fahrkarte"}, {"to travel", "reisen"}},
       kGuessedHeader,
       0},
      // Unaccented and in lower case; "lektion" gives the lessons.
      {"header_german_plain.csv",
       {"--language", "german", "--lesson", "reisen"},
       "in.grm",
       {{"the train", "der Zug"}},
       kGuessedHeader,
       0},
      // Language names in Italian: the sides wherever they stand; a field
      // past the header is told.
      {"header_italian.csv",
       {},
       "in.ita",
       {{"the dog", "il cane"},
        {"the cat", "il gatto"},
        {"why", "perché"},
        {"the house", "la casa"}},
       "in:4: field 4 (\"because\") is beyond the 3 columns the header names: left out\n",
       1},
      {"header_spanish.csv",
       {"--language", "spanish"},
       "in.spn",
       {{"the kitchen", "la cocina"},
        {"to eat", "comer"},
        {"the table", "la mesa"},
        {"the chair", "la silla"}},
       std::string(kGuessedHeader) + "in:5: field 5 (\"plural: sillas\") is beyond the 4 columns "
                                     "the header names: left out\n",
       1},
  };
  for (const TextsCase& c : cases) {
    SCOPED_TRACE(c.fixture);
    ExpectImported(c, ReadBytes(FixturePath(c.fixture)));
  }
}

TEST(ImportTexts, TellsEveryFieldBeyondTheHeader) {
  const std::pair<std::string, TextsCase> cases[] = {
      // Blank fields beyond the header are no texts; a quoted one is a field.
      {"English;French\nthe bread;le pain;\nthe cheese;le fromage; ;\"x\"\n",
       {"",
        {},
        "in.frn",
        {{"the bread", "le pain"}, {"the cheese", "le fromage"}},
        "in:3: field 4 (\"x\") is beyond the 2 columns the header names: left out\n",
        1}},
      // A long field is shown by its beginning.
      {"English;French\nthe bread;le pain;" + std::string(40, 'w') + "\n",
       {"",
        {},
        "in.frn",
        {{"the bread", "le pain"}},
        "in:2: field 3 (\"wwwwwwwwwwwwwwwwwwwwwwwwwwwwww...\") is beyond the 2 columns the header "
        "names: left out\n",
        1}},
      // The names of "#columns:"; a column the headers give a role is named.
      {"#separator:tab\n#columns:English\tFrench\nthe bread\tle pain\tnoun\n",
       {"",
        {},
        "in.frn",
        {{"the bread", "le pain"}},
        "in:3: field 3 (\"noun\") is beyond the 2 columns the header names: left out\n",
        1}},
      {"#separator:tab\n#columns:English\tFrench\n#tags column:3\nthe bread\tle pain\tnoun\n",
       {"", {}, "in.frn", {{"the bread", "le pain"}}, "", 0}},
      // A side beyond the names is taken, not told.
      {"English;Notes\nthe bread;food;le pain\n",
       {"",
        {"--columns", "1,3", "--language", "french"},
        "in.frn",
        {{"the bread", "le pain"}},
        "",
        0}},
      // Without a header, no field is beyond it.
      {"the bread;le pain;noun\n",
       {"", {"--language", "french"}, "in.frn", {{"the bread", "le pain"}}, "", 0}},
  };
  for (const auto& [content, c] : cases) {
    SCOPED_TRACE(content);
    ExpectImported(c, content);
  }
}

TEST(ImportTexts, ReadsMarkupAsHtmlUnlessTold) {
  const std::pair<std::string, TextsCase> cases[] = {
      {ReadBytes(FixturePath("markup_no_html.txt")),
       {"",
        {"--language", "french"},
        "in.frn",
        {{"the bread", "le pain"},
         {"1 < 2", "un < deux"},
         {"to go; to walk", "aller"},
         {"fish & chips", "le poisson et les frites"},
         {"rock & roll", "le rock"},
         {"the cheese", "le fromage"}},
        "in:1: the texts hold HTML markup (\"<b>\"): read as HTML (a line \"#html:false\" at the "
        "top keeps them as they are)\n",
        0}},
      // "<" and "&" of plain texts are no markup: nothing is read as HTML.
      {ReadBytes(FixturePath("signs_plain.csv")),
       {"",
        {},
        "in.frn",
        {{"rock & roll", "le rock & roll"},
         {"a < b", "a < b"},
         {"R&D", "la R&D"},
         {"to give <sth>", "donner <qqch>"}},
        "",
        0}},
      // The note is on the line of the first markup in a side; markup in a
      // column that is no side does not count.
      {"English,French,Notes\nthe bread,le pain,<b>noun</b>\nthe cheese,le fromage &amp; "
       "co,\n",
       {"",
        {},
        "in.frn",
        {{"the bread", "le pain"}, {"the cheese", "le fromage & co"}},
        "in:3: the texts hold HTML markup (\"&amp;\"): read as HTML (a line \"#html:false\" at "
        "the top keeps them as they are)\n",
        0}},
      {"English,French,Notes\nthe bread,le pain,<b>noun</b>\n",
       {"", {}, "in.frn", {{"the bread", "le pain"}}, "", 0}},
      // What the file says is taken.
      {"#html:false\nthe <b>bread</b>\tle pain\n",
       {"", {"--language", "french"}, "in.frn", {{"the <b>bread</b>", "le pain"}}, "", 0}},
  };
  for (const auto& [content, c] : cases) {
    SCOPED_TRACE(content);
    ExpectImported(c, content);
  }
}

TEST(ImportTexts, WritesSymbolsPlainlyDropsInvisible) {
  const TextsCase symbols = {
      "symbols.csv",
      {},
      "in.frn",
      {{"go -> went", "aller -> allé"},
       {"a != b", "a != b"},
       {"and so on...", "et ainsi de suite..."},
       {"Vocamira(TM)", "Vocamira(TM)"},
       {"- the bread", "- le pain"},
       {"the house", "la maison"},
       {"the dog", "le chien"},
       {"the cat", "le chat"},
       {"the bird", "l'oiseau"},
       {"the key", "la clé"},
       {"the tree", "l'arbre"},
       {"the horse", "le cheval"}},
      "in:2: \"go → went\" written as \"go -> went\"\n"
      "in:2: \"aller → allé\" written as \"aller -> allé\"\n"
      "in:3: \"a ≠ b\" written as \"a != b\"\n"
      "in:3: \"a ≠ b\" written as \"a != b\"\n"
      "in:4: \"and so on…\" written as \"and so on...\"\n"
      "in:4: \"et ainsi de suite…\" written as \"et ainsi de suite...\"\n"
      "in:5: \"Vocamira™\" written as \"Vocamira(TM)\"\n"
      "in:5: \"Vocamira™\" written as \"Vocamira(TM)\"\n"
      "in:6: \"• the bread\" written as \"- the bread\"\n"
      "in:6: \"• le pain\" written as \"- le pain\"\n"
      "in:7: \"the house<U+200E>\" written as \"the house\"\n"
      "in:7: \"la maison<U+200E>\" written as \"la maison\"\n"
      "in:8: \"<U+200F>the dog\" written as \"the dog\"\n"
      "in:8: \"<U+200F>le chien\" written as \"le chien\"\n"
      "in:9: \"<U+202A>the cat<U+202C>\" written as \"the cat\"\n"
      "in:10: \"<U+2066>the bird<U+2069>\" written as \"the bird\"\n"
      "in:11: \"the k<U+200D>ey\" written as \"the key\"\n"
      "in:12: \"the t<U+FEFF>ree\" written as \"the tree\"\n"
      "in:13: pair skipped: \"done ✓\": \"✓\" (U+2713) is not in code page 437\n",
      1};
  ExpectImported(symbols, ReadBytes(FixturePath(symbols.fixture)));
}

}  // namespace
}  // namespace vocamira::test::interchange
