// `vocamira export`: a list of the current folder written for other
// programs.
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "interchange_support.h"

namespace vocamira::test::interchange {
namespace {

const std::vector<std::pair<std::string, std::string>> kPairs = {
    {"the house; the home", "la maison"},
    {"#1 choice", "le premier choix"},
    {"fish & chips <3", "say \"oui\""},
};

constexpr const char* kCsv =
    "English,French\r\n"
    "the house; the home,la maison\r\n"
    "\"#1 choice\",le premier choix\r\n"
    "fish & chips <3,\"say \"\"oui\"\"\"\r\n";

constexpr const char* kTsv =
    "#separator:tab\n"
    "#html:false\n"
    "#columns:English\tFrench\n"
    "the house; the home\tla maison\n"
    "\"#1 choice\"\tle premier choix\n"
    "fish & chips <3\t\"say \"\"oui\"\"\"\n";

constexpr const char* kKvtml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<kvtml version=\"2.0\">\n"
    "  <information>\n"
    "    <generator>Vocamira 2.0</generator>\n"
    "    <title>maison</title>\n"
    "    <date>2026-12-23</date>\n"
    "  </information>\n"
    "  <identifiers>\n"
    "    <identifier id=\"0\">\n"
    "      <name>English</name>\n"
    "      <locale>en</locale>\n"
    "    </identifier>\n"
    "    <identifier id=\"1\">\n"
    "      <name>French</name>\n"
    "      <locale>fr</locale>\n"
    "    </identifier>\n"
    "  </identifiers>\n"
    "  <entries>\n"
    "    <entry id=\"0\">\n"
    "      <translation id=\"0\">\n"
    "        <text>the house; the home</text>\n"
    "      </translation>\n"
    "      <translation id=\"1\">\n"
    "        <text>la maison</text>\n"
    "      </translation>\n"
    "    </entry>\n"
    "    <entry id=\"1\">\n"
    "      <translation id=\"0\">\n"
    "        <text>#1 choice</text>\n"
    "      </translation>\n"
    "      <translation id=\"1\">\n"
    "        <text>le premier choix</text>\n"
    "      </translation>\n"
    "    </entry>\n"
    "    <entry id=\"2\">\n"
    "      <translation id=\"0\">\n"
    "        <text>fish &amp; chips &lt;3</text>\n"
    "      </translation>\n"
    "      <translation id=\"1\">\n"
    "        <text>say \"oui\"</text>\n"
    "      </translation>\n"
    "    </entry>\n"
    "  </entries>\n"
    "  <lessons>\n"
    "    <container>\n"
    "      <name>maison</name>\n"
    "      <entry id=\"0\" />\n"
    "      <entry id=\"1\" />\n"
    "      <entry id=\"2\" />\n"
    "    </container>\n"
    "  </lessons>\n"
    "</kvtml>\n";

// 2026-12-23 12:00 UTC.
constexpr const char* kEpoch = "1798027200";

struct FormatCase {
  std::vector<std::string> args;
  const char* file;  // nullptr: standard output
  const char* text;
};

TEST(Export, WritesTheFormatAskedForOrOfTheFile) {
  ScopedEnv epoch("SOURCE_DATE_EPOCH", kEpoch);
  const FormatCase cases[] = {
      {{"maison.frn"}, nullptr, kTsv},
      {{"maison.frn", "-o", "-"}, nullptr, kTsv},
      {{"--format", "csv", "maison.frn"}, nullptr, kCsv},
      {{"--format=KVTML", "maison.frn"}, nullptr, kKvtml},
      {{"maison.frn", "-o", "out.csv"}, "out.csv", kCsv},
      {{"maison.frn", "-o", "out.TXT"}, "out.TXT", kTsv},
      {{"maison.frn", "-o", "out.tsv"}, "out.tsv", kTsv},
      {{"maison.frn", "-o", "out.kvtml"}, "out.kvtml", kKvtml},
      {{"maison.frn", "-o", "out.data"}, "out.data", kTsv},
      {{"maison.frn", "--format", "csv", "-o", "out.kvtml"}, "out.kvtml", kCsv},
      // The extension may be left out, and the case does not count.
      {{"--form", "csv", "maison"}, nullptr, kCsv},
      {{"--format", "csv", "MAISON.FRN"}, nullptr, kCsv},
  };
  for (const FormatCase& c : cases) {
    std::string what = ::testing::PrintToString(c.args);
    CommandFolder folder;
    folder.Write("maison.frn", ListBytes(kPairs));
    CommandResult result = Export(c.args);
    EXPECT_EQ(result.status, 0) << what;
    EXPECT_EQ(result.err, "") << what;
    EXPECT_EQ(c.file ? folder.Read(c.file) : result.out, c.text) << what;
    if (c.file) {
      EXPECT_EQ(result.out, "") << what;
    }
  }
}

TEST(Export, WritesTheTextsAsTheProgramReadsThem) {
  CommandFolder folder;
  // A quoted text may hold a comma; blanks around texts are not read; code
  // page 437 becomes UTF-8.
  folder.Write("mots.frn",
               "  \"one, two\" ,un; deux,\x82t\x82,summer\x1A"
               "after,");
  CommandResult result = Export({"--format", "csv", "mots.frn"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "English,French\r\n\"one, two\",un; deux\r\nété,summer\r\n");
}

TEST(Export, WritesEveryPairOfAListMadeElsewhere) {
  CommandFolder folder;
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int i = 1; i <= 250; ++i)
    pairs.push_back({"w" + std::to_string(i), "m" + std::to_string(i)});
  folder.Write("big.spn", ListBytes(pairs));
  CommandResult result = Export({"big.spn", "-o", "big.tsv"});
  EXPECT_EQ(result.status, 0);
  std::string tsv = folder.Read("big.tsv");
  EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\n'), 253);
  EXPECT_TRUE(tsv.ends_with("w250\tm250\n"));
}

TEST(Export, ReplacesTheOutputWholeKeepingItsMode) {
  CommandFolder folder;
  folder.Write("maison.frn", ListBytes(kPairs));
  folder.Write("old.csv", "old content that is longer than the new one, much longer indeed\n");
  chmod((folder.path() / "old.csv").c_str(), 0640);
  std::filesystem::create_symlink("old.csv", folder.path() / "link.csv");
  EXPECT_EQ(Export({"maison.frn", "-o", "link.csv"}).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "link.csv"));
  EXPECT_EQ(folder.Read("old.csv"), kCsv);
  struct stat st {};
  stat((folder.path() / "old.csv").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"link.csv", "maison.frn", "old.csv"}));
}

struct FailureCase {
  std::vector<std::string> args;
  int status;
  const char* err;
};

TEST(Export, TellsWhyItWroteNothing) {
  CommandFolder folder;
  folder.Write("maison.frn", ListBytes(kPairs));
  folder.Write("casa.spn", ListBytes(kPairs));
  folder.Write("casa.ita", ListBytes(kPairs));
  folder.Write("cut.grm", "the train,der Zug,the car");
  folder.Write("open.grm", "the train,der Zug,\"the car,das Auto,");
  folder.Write("vocabulary.frn", ListBytes(kPairs));
  std::filesystem::create_symlink("elsewhere.frn", folder.path() / "gone.frn");
  const std::string prefix = "vocamira export: ";
  const FailureCase cases[] = {
      {{}, 2, "vocamira export: no list given: name the list to export (food.frn, or food)"},
      {{"maison.frn", "casa.spn"}, 2, "vocamira export: one list at a time"},
      {{"--format", "xml", "maison.frn"},
       2,
       "vocamira export: unknown format 'xml': csv, tsv or kvtml"},
      {{"maison.txt"},
       2,
       "vocamira export: \"maison.txt\" is no list name: the extension must be .frn, .grm, .ita "
       "or .spn"},
      {{"vocabulary.frn"},
       2,
       "vocamira export: \"vocabulary.frn\" is no list name: a list name has 1 to 8 letters, "
       "digits or signs before .frn, .grm, .ita or .spn"},
      {{"../maison.frn"},
       2,
       "vocamira export: \"../maison.frn\" is no list name: a list name has 1 to 8 letters, "
       "digits or signs before .frn, .grm, .ita or .spn"},
      {{"casa"},
       2,
       "vocamira export: casa is a list in more than one language: name it with its extension, "
       "e.g. casa.ita"},
      {{"maison.frn", "-o", "copy.FRN"},
       2,
       "vocamira export: -o copy.FRN would write over a word list"},
      {{"nothing.frn"}, 3, "vocamira export: nothing.frn: no such list\n"},
      {{"gone"}, 3, "vocamira export: gone.frn: a symbolic link to a file that is not there\n"},
      {{"nothing"}, 3, "vocamira export: nothing: no such list (with .frn, .grm, .ita or .spn)\n"},
      {{"cut.grm"},
       3,
       "vocamira export: cut.grm: damaged at offset 18: it ends in the middle of a pair\n"},
      {{"open.grm"},
       3,
       "vocamira export: open.grm: damaged at offset 18: a text in it has no closing quote (\")\n"},
      {{"maison.frn", "-o", "no/such/folder/x.csv"},
       3,
       "vocamira export: no/such/folder/x.csv: No such file or directory\n"},
      {{"maison.frn", "-o", "/dev/full"},
       3,
       "vocamira export: /dev/full: No space left on device\n"},
  };
  for (const FailureCase& c : cases) {
    std::string what = ::testing::PrintToString(c.args);
    CommandResult result = Export(c.args);
    EXPECT_EQ(result.status, c.status) << what;
    std::string err = c.err;
    if (c.status == 2) err = UsageRefusal("export", err.substr(prefix.size()));
    EXPECT_EQ(result.err, err) << what;
    EXPECT_EQ(result.out, "") << what;
  }
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"casa.ita", "casa.spn", "cut.grm", "gone.frn",
                                                      "maison.frn", "open.grm", "vocabulary.frn"}));
}

// The day of SOURCE_DATE_EPOCH is UTC's, whatever the local time zone, so
// the same epoch gives the same bytes everywhere: half an hour before UTC's
// midnight it is already the next day east of UTC, half an hour after it
// still the day before west of it.
TEST(Export, TheDateOfSourceDateEpochIsUtcs) {
  struct DateCase {
    const char* epoch;
    const char* zone;
    const char* date;
  };
  const DateCase cases[] = {
      {"1798068600", "JST-9", "2026-12-23"},  // 2026-12-23 23:30 UTC
      {"1798068600", "NZST-13", "2026-12-23"},
      {"1798075800", "HST10", "2026-12-24"},  // 2026-12-24 01:30 UTC
  };
  CommandFolder folder;
  folder.Write("maison.frn", ListBytes(kPairs));
  for (const DateCase& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.epoch);
    ScopedEnv epoch("SOURCE_DATE_EPOCH", c.epoch);
    ScopedEnv zone("TZ", c.zone);
    tzset();
    CommandResult result = Export({"--format", "kvtml", "maison.frn"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find(std::string("<date>") + c.date + "</date>"), std::string::npos)
        << result.out;
  }
  tzset();
}

TEST(Export, RefusesADateThatIsNoNumber) {
  CommandFolder folder;
  folder.Write("maison.frn", ListBytes(kPairs));
  ScopedEnv epoch("SOURCE_DATE_EPOCH", "yesterday");
  CommandResult result = Export({"--format", "kvtml", "maison.frn"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            UsageRefusal("export", "SOURCE_DATE_EPOCH is not a number of seconds: \"yesterday\""));
}

TEST(Export, HelpTellsTheOptions) {
  CommandResult result = Export({"-h"});
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.out.starts_with(
      "Usage: vocamira export LIST [-o FILE] [--format csv|tsv|kvtml] [-q]\n"));
}

}  // namespace
}  // namespace vocamira::test::interchange
