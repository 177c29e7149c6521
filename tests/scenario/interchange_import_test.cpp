// `vocamira import`: the files of other programs made into lists of the
// current folder, with the changes told on standard error.
#include <string>
#include <vector>

#include "interchange_support.h"
#include "listformat/vocabulary_file.h"

namespace vocamira::test::interchange {
namespace {

// A fixture copied into the folder under `name`.
void CopyFixture(const CommandFolder& folder, const std::string& fixture, const std::string& name) {
  folder.Write(name, ReadBytes(FixturePath(fixture)));
}

struct FixtureCase {
  const char* fixture;
  std::vector<std::string> options;
  const char* list;
  std::vector<std::pair<std::string, std::string>> pairs;
  const char* err;
  int status;
};

TEST(Import, ReadsEachFormatAsItsProgramsWriteIt) {
  const FixtureCase cases[] = {
      {"flash_cards.txt",
       {},
       "deck.frn",
       {{"the bread", "le pain"},
        {"the heart", "le coeur"},
        {"to go; to walk", "aller"},
        {"fish & chips", "le poisson et les frites"},
        {"the \"best\" cook", "le meilleur cuisinier"},
        {"salt; pepper", "sel et poivre"}},
       "deck:9: \"le cœur\" written as \"le coeur\"\n"
       "deck:13: \"salt, pepper\" written as \"salt; pepper\"\n"
       "deck:14: pair skipped: \"<猫>\": \"猫\" (U+732B) is not in code page 437\n",
       1},
      // English is the identifier of locale "en"; without --language the
      // first identifier of a list language, German, is the other side.
      {"vocabulary2.kvtml",
       {},
       "deck.grm",
       {{"the station", "der Bahnhof"},
        {"the street", "die Straße"},
        {"the ticket", "die Fahrkarte"},
        {"the train", "der Zug"}},
       "deck:58: pair skipped: there is no German text\n",
       1},
      {"vocabulary2.kvtml",
       {"--language", "french"},
       "deck.frn",
       {{"the station", "la gare"},
        {"the street", "la rue"},
        {"the seat & the window", "la place et la fenêtre"},
        {"the train", "le train"}},
       "deck:50: pair skipped: there is no French text\n",
       1},
      {"vocabulary1.kvtml",
       {},
       "deck.ita",
       {{"the dog", "il cane"},
        {"the cat", "il gatto"},
        {"the horse", "il cavallo"},
        {"the bird", "l'uccello"}},
       "deck:13: \"l’uccello\" written as \"l'uccello\"\n",
       0},
      {"semicolons.csv",
       {},
       "deck.spn",
       {{"the house", "la casa"},
        {"the school; the college", "la escuela"},
        {"to say \"hello\"", "saludar"},
        {"a long answer", "una respuesta larga"},
        {"where?", "¿dónde?"}},
       "deck:5: \"a long\\r\\nanswer\" written as \"a long answer\"\n"
       "deck:5: \"una respuesta\\r\\nlarga\" written as \"una respuesta larga\"\n",
       0},
      // Decomposed accents are the same letters: nothing is changed.
      {"decomposed.csv",
       {},
       "deck.frn",
       {{"the coffee", "le café"},
        {"the school", "l'école"},
        {"the castle", "le château"},
        {"Christmas", "le Noël"}},
       "",
       0},
  };
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.fixture);
    CommandFolder folder;
    CopyFixture(folder, c.fixture, "deck");
    std::vector<std::string> args = c.options;
    args.push_back("deck");
    CommandResult result = Import(args);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out,
              "wrote " + std::string(c.list) + " (" + std::to_string(c.pairs.size()) + " pairs)\n");
    EXPECT_EQ(folder.Read(c.list), ListBytes(c.pairs));
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"deck", c.list}));
  }
}

TEST(Import, NamesTheListAfterTheFileOrAsTold) {
  CommandFolder folder;
  const std::string csv = "English,French\nthe house,la maison\n";
  folder.Write("Mes-mots.2024.csv", csv);
  EXPECT_EQ(Import({"Mes-mots.2024.csv"}).out, "wrote Mes-mots.frn (1 pair)\n");
  folder.Write("Französisch.csv", "English,German\nthe house,das Haus\n");
  EXPECT_EQ(Import({"Französisch.csv"}).status, 0);
  EXPECT_EQ(folder.Read("Französi.grm"), ListBytes({{"the house", "das Haus"}}));
  // -o gives the name; its extension the language, which --language may repeat.
  EXPECT_EQ(Import({"-o", "maison", "Mes-mots.2024.csv"}).out, "wrote maison.frn (1 pair)\n");
  EXPECT_EQ(Import({"--language=french", "-o", "Haus.FRN", "Mes-mots.2024.csv"}).out,
            "wrote Haus.FRN (1 pair)\n");
  // Standard input needs -o; its lines are told as standard input's.
  CommandResult piped = Import({"-", "-o", "piped.ita"}, "the dog;il cane\n;il gatto\n");
  EXPECT_EQ(piped.status, 1);
  EXPECT_EQ(piped.err, "(standard input):2: pair skipped: the English side is empty\n");
  EXPECT_EQ(folder.Read("piped.ita"), ListBytes({{"the dog", "il cane"}}));
}

TEST(Import, TakesTheSidesFromTheHeaderOrAsSwapped) {
  CommandFolder folder;
  folder.Write("a.csv", "Spanish;English\nla casa;the house\n");
  EXPECT_EQ(Import({"a.csv"}).status, 0);
  EXPECT_EQ(folder.Read("a.spn"), ListBytes({{"the house", "la casa"}}));
  folder.Write("b.csv", "la casa;the house\n");
  EXPECT_EQ(Import({"--swap", "--language", "spanish", "b.csv"}).status, 0);
  EXPECT_EQ(folder.Read("b.spn"), ListBytes({{"the house", "la casa"}}));
  // GNU abbreviations, and "--" before a name that looks like an option.
  folder.Write("-c.csv", "la casa;the house\n");
  EXPECT_EQ(Import({"--sw", "--lang", "Spanish", "--", "-c.csv"}).status, 0);
  EXPECT_EQ(folder.Read("-c.spn"), ListBytes({{"the house", "la casa"}}));
}

// `count` rows "English,German" made for the test, and the pairs they give.
std::string Rows(int count) {
  std::string csv = "English,German\r\n";
  for (int i = 1; i <= count; ++i)
    csv += "the word " + std::to_string(i) + ",das Wort " + std::to_string(i) + "\r\n";
  return csv;
}
std::string ListOfRows(int first, int last) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int i = first; i <= last; ++i)
    pairs.push_back({"the word " + std::to_string(i), "das Wort " + std::to_string(i)});
  return ListBytes(pairs);
}

TEST(Import, SharesOutMoreThan200PairsInOrder) {
  CommandFolder folder;
  folder.Write("vocabulary.csv", Rows(450));
  CommandResult result = Import({"vocabulary.csv"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "wrote vocabul1.grm (200 pairs)\nwrote vocabul2.grm (200 pairs)\n"
            "wrote vocabul3.grm (50 pairs)\n");
  EXPECT_EQ(folder.Read("vocabul1.grm"), ListOfRows(1, 200));
  EXPECT_EQ(folder.Read("vocabul2.grm"), ListOfRows(201, 400));
  EXPECT_EQ(folder.Read("vocabul3.grm"), ListOfRows(401, 450));
  // Exactly 200 make one list of the plain name.
  folder.Write("two.csv", Rows(200));
  EXPECT_EQ(Import({"two.csv"}).out, "wrote two.grm (200 pairs)\n");
}

TEST(Import, NeverWritesOverAListWithoutForce) {
  CommandFolder folder;
  folder.Write("food.csv", Rows(3));
  folder.Write("FOOD.GRM", "old,alt,");
  CommandResult refused = Import({"food.csv"});
  EXPECT_EQ(refused.status, 3);
  EXPECT_EQ(refused.err,
            "vocamira import: food.grm exists; nothing written (--force replaces it)\n");
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(folder.Read("FOOD.GRM"), "old,alt,");

  // Replaced under its own name, so no second spelling appears.
  EXPECT_EQ(Import({"--force", "food.csv"}).status, 0);
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"FOOD.GRM", "food.csv"}));
  EXPECT_EQ(folder.Read("FOOD.GRM"), ListOfRows(1, 3));

  // One list of several in the way: none of them is written.
  folder.Write("big.csv", Rows(450));
  folder.Write("big2.grm", "old,alt,");
  EXPECT_EQ(Import({"big.csv"}).status, 3);
  EXPECT_EQ(folder.Files(),
            (std::vector<std::string>{"FOOD.GRM", "big.csv", "big2.grm", "food.csv"}));
  EXPECT_EQ(Import({"--fo", "big.csv"}).status, 0);
  EXPECT_EQ(folder.Read("big2.grm"), ListOfRows(201, 400));
}

struct QuietCase {
  std::vector<std::string> args;
  int status;
  const char* err;
};

// -q keeps what went wrong and what was left out: no list written, no
// change of a text, no note of a short lesson.
TEST(Import, QuietTellsOnlyWhatWentWrongOrWasLeftOut) {
  CommandFolder folder;
  folder.Write("a.csv", "English,French\nthe heart,le c\u0153ur\nthe house,\nthe cat,le chat\n");
  folder.Write("units.csv", "Unit,English,German\none,the word,das Wort\ntwo,the cat,die Katze\n");
  const QuietCase cases[] = {
      {{"-q", "a.csv"}, 1, "a.csv:3: pair skipped: the French side is empty\n"},
      {{"--quiet", "--by-lesson", "units.csv"}, 0, ""},
      {{"a.csv", "-q"},
       3,
       "a.csv:3: pair skipped: the French side is empty\n"
       "vocamira import: a.frn exists; nothing written (--force replaces it)\n"},
  };
  for (const QuietCase& c : cases) {
    CommandResult result = Import(c.args);
    std::string what = ::testing::PrintToString(c.args);
    EXPECT_EQ(result.status, c.status) << what;
    EXPECT_EQ(result.out, "") << what;
    EXPECT_EQ(result.err, c.err) << what;
  }
  EXPECT_EQ(folder.Read("a.frn"), ListBytes({{"the heart", "le coeur"}, {"the cat", "le chat"}}));
  EXPECT_EQ(folder.Files(),
            (std::vector<std::string>{"a.csv", "a.frn", "one.grm", "two.grm", "units.csv"}));
}

struct UsageCase {
  std::vector<std::string> args;
  const char* message;
};

TEST(Import, RefusesWrongArgumentsWithStatus2) {
  CommandFolder folder;
  folder.Write("a.csv", "the house,la maison\n");
  folder.Write("猫.csv", "English,French\nthe house,la maison\n");
  const UsageCase cases[] = {
      {{}, "no file given: name the file to import (\"-\": standard input)"},
      {{""}, "the file name is empty: name the file to import (\"-\": standard input)"},
      {{"a.csv", "b.csv"}, "one file at a time"},
      {{"-x", "a.csv"}, "unknown option '-x'"},
      {{"--colour", "a.csv"}, "unknown option '--colour'"},
      {{"--l", "x", "a.csv"}, "option '--l' is ambiguous: --language, --lesson"},
      {{"--force=yes", "a.csv"}, "option '--force' takes no argument"},
      {{"a.csv", "-o"}, "option '-o' needs an argument"},
      {{"a.csv", "--language"}, "option '--language' needs an argument"},
      {{"--language", "klingon", "a.csv"},
       "unknown language 'klingon': french|german|italian|spanish"},
      {{"-o", "../a.frn", "a.csv"},
       "-o ../a.frn: a list is named by 1 to 8 letters, digits or signs and .frn, .grm, .ita or "
       ".spn, in the current folder"},
      {{"-o", "toolongname.frn", "a.csv"},
       "-o toolongname.frn: a list is named by 1 to 8 letters, digits or signs and .frn, .grm, "
       ".ita or .spn, in the current folder"},
      {{"-o", "a.txt", "a.csv"},
       "-o a.txt: a list is named by 1 to 8 letters, digits or signs and .frn, .grm, .ita or "
       ".spn, in the current folder"},
      {{"-o", "a.b.frn", "a.csv"},
       "-o a.b.frn: a list is named by 1 to 8 letters, digits or signs and .frn, .grm, .ita or "
       ".spn, in the current folder"},
      {{"-o", "a.grm", "--language", "french", "a.csv"},
       "-o a.grm is a German list, but --language says French"},
      {{"-"}, "standard input has no name to give the list: name it with -o NAME.EXT"},
      {{"猫.csv"}, "no list name can be made from \"猫.csv\": name it with -o NAME.EXT"},
  };
  for (const UsageCase& c : cases) {
    CommandResult result = Import(c.args);
    std::string what = ::testing::PrintToString(c.args);
    EXPECT_EQ(result.status, 2) << what;
    EXPECT_EQ(result.err, UsageRefusal("import", c.message)) << what;
    EXPECT_EQ(result.out, "") << what;
  }
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"a.csv", "猫.csv"}));
  // A file that does not say its language is refused as a file (status 3),
  // the likeliest reading named, where its words cannot tell it surely.
  CommandResult result = Import({"a.csv"});
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err,
            "a.csv: the words lean to column 1 as English (1 of 1 texts are English words) and "
            "column 2 as French (1 of 1 texts are French words), but 1 row is too few to be "
            "sure; --language french takes that reading; nothing written\n");
}

struct NotDoneCase {
  const char* content;  // nullptr: no such file
  const char* err;
};

TEST(Import, WritesNothingFromAFileItCannotUse) {
  const NotDoneCase cases[] = {
      {nullptr, "vocamira import: in.csv: No such file or directory\n"},
      {"English,French\nthe house,la maison\nthe caf\xE9,le caf\xE9\n",
       "in.csv:3: this is not UTF-8 text; save the file as UTF-8 and import it again; nothing "
       "written\n"},
      {"English,French\n\"the house,la maison\nthe dog,le chien\n",
       "in.csv:2: a quoted text has no closing quote (\"); nothing written\n"},
      {"<kvtml>\n<e><o l=\"en\">a</o><t l=\"fr\">b</t>\n</kvtml>\n",
       "in.csv:3: not well-formed XML (Start-end tags mismatch); nothing written\n"},
      {"English,French\n", "in.csv: no pairs to import; nothing written\n"},
      {"", "in.csv: no pairs to import; nothing written\n"},
      {"English,French\nthe cat,猫\n,le chien\n",
       "in.csv:2: pair skipped: \"猫\": \"猫\" (U+732B) is not in code page 437\n"
       "in.csv:3: pair skipped: the English side is empty\n"
       "in.csv: no pairs to import; nothing written\n"},
  };
  for (const NotDoneCase& c : cases) {
    CommandFolder folder;
    if (c.content != nullptr) folder.Write("in.csv", c.content);
    CommandResult result = Import({"-o", "list.frn", "in.csv"});
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_EQ(result.err, c.err);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "list.frn"));
  }
}

TEST(Import, RefusesAFolderAsTheFile) {
  CommandFolder folder;
  std::filesystem::create_directory(folder.path() / "in.csv");
  CommandResult result = Import({"-o", "list.frn", "in.csv"});
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err, "vocamira import: in.csv: Is a directory\n");
}

// A file-size limit is named as such, not as a full disk.
TEST(Import, LeavesNoListBehindWhenTheDiskIsFull) {
  CommandFolder folder;
  folder.Write("food.csv", Rows(100));
  {
    // Room for the messages, not for the list.
    FileSizeLimit limit(1000);
    CommandResult result = Import({"food.csv"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err,
              "vocamira import: food.grm: the file would pass the file-size limit (ulimit -f); "
              "nothing written\n");
  }
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"food.csv"}));
}

TEST(Import, TakesBackListsOnALaterFailure) {
  KeepCurrentFolder keep;
  TempDir outer;
  std::filesystem::path dir = outer.path() / "disk";
  std::filesystem::create_directory(dir);
  // Each list takes two pages of the disk; the disk has room for three.
  WriteBytes(outer.path() / "big.csv", ThreeListsOfGerman());
  TmpfsOver disk(dir, "12k");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  CommandResult result = Import({"../big.csv"});
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err, "vocamira import: big2.grm: the disk is full; nothing written\n");
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST(Import, SaysSoWhenTheFolderIsWriteProtected) {
  TempDir inputs;
  WriteBytes(inputs.path() / "food.csv", Rows(3));
  CommandFolder folder;
  WriteProtected protect(folder.path());
  if (!protect.ok()) GTEST_SKIP() << "chattr +i is not possible here";
  CommandResult result = Import({(inputs.path() / "food.csv").string()});
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err,
            "vocamira import: food.grm: the disk or the file is write-protected; nothing "
            "written\n");
}

TEST(Import, HelpTellsTheOptions) {
  CommandResult result = Import({"--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.out.starts_with(
      "Usage: vocamira import FILE [-o NAME.EXT] [--language LANGUAGE] [--swap]\n"
      "                       [--force] [--header|--no-header] [--columns E,F]\n"
      "                       [--lesson NAME | --by-lesson] [-q]\n\n"));
  EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace vocamira::test::interchange
