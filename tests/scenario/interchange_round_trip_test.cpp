// A list exported to each format and imported again comes back byte for
// byte: the sample lists, and lists of every accented letter of the four
// languages with ";" alternatives.
#include <string>
#include <vector>

#include "interchange_support.h"

namespace vocamira::test::interchange {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The letters of the accent keys of each language, and texts a format
// must take care of: ";" alternatives, XML and CSV signs, a leading "#".
const std::vector<std::pair<std::string, Pairs>> kAccentLists = {
    {"accents.frn",
     {{"the boy; the lad", "le garçon"},
      {"the castle", "le château; le manoir"},
      {"there", "là; là-bas"},
      {"the tree", "l'arbre"},
      {"the summer", "l'été"},
      {"the party", "la fête"},
      {"the father", "le père"},
      {"naive", "naïf; naïve"},
      {"the island", "l'île"},
      {"the hospital", "l'hôpital"},
      {"where", "où"},
      {"sure", "sûr; sûre"},
      {"Ça & là", "dit \"çà\" et <là>"},
      {"#1", "n° 1"}}},
    {"accents.grm",
     {{"the cheese", "der Käse"},
      {"the oil; the petrol", "das Öl"},
      {"over", "über"},
      {"the street", "die Straße; die Str."},
      {"ÄÖÜ", "ÄÖÜ"}}},
    {"accents.ita",
     {{"the city", "la città"},
      {"is", "è"},
      {"here", "lì; qui"},
      {"the word", "però"},
      {"more", "più"}}},
    {"accents.spn",
     {{"here", "allá; aquí"},
      {"the coffee", "el café"},
      {"the bus", "el autobús"},
      {"the station", "la estación"},
      {"the sea", "el océano"},
      {"the penguin", "el pingüino"},
      {"the year", "el año"},
      {"what?", "¿qué?; ¿cómo?"},
      {"a b  c", "x  y"}}},
};

const char* const kFormats[] = {"csv", "tsv", "kvtml"};

// Exports `list` from its folder in the format, imports the file into a
// new folder without saying the language or the name, and gives back the
// list written there.
std::string ThroughFormat(const CommandFolder& from, const std::string& list,
                          const std::string& format) {
  std::string stem = list.substr(0, list.find('.'));
  std::string file = (from.path() / (stem + "." + format)).string();
  CommandResult exported = Export({list, "-o", file});
  EXPECT_EQ(exported.status, 0) << exported.err;
  CommandFolder to;
  CommandResult imported = Import({file});
  EXPECT_EQ(imported.status, 0) << list << " as " << format << ": " << imported.err;
  EXPECT_EQ(imported.err, "") << list << " as " << format;
  EXPECT_EQ(to.Files(), std::vector<std::string>{list}) << list << " as " << format;
  return to.Read(list);
}

TEST(RoundTrip, GivesBackEverySampleList) {
  CommandFolder folder;
  std::vector<std::string> lists;
  for (const auto& entry : std::filesystem::directory_iterator(ExamplesDir())) {
    std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
    lists.push_back(entry.path().filename().string());
  }
  ASSERT_FALSE(lists.empty());
  for (const std::string& list : lists) {
    for (const char* format : kFormats)
      EXPECT_EQ(ThroughFormat(folder, list, format), folder.Read(list)) << list << " " << format;
  }
}

TEST(RoundTrip, GivesBackEveryAccentedLetter) {
  CommandFolder folder;
  for (const auto& [list, pairs] : kAccentLists) {
    folder.Write(list, ListBytes(pairs));
    for (const char* format : kFormats)
      EXPECT_EQ(ThroughFormat(folder, list, format), folder.Read(list)) << list << " " << format;
  }
}

}  // namespace
}  // namespace vocamira::test::interchange
