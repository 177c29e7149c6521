// `vocamira check`: whether the program can use each list, and how.
#include <string>
#include <vector>

#include "interchange_support.h"
#include "listformat/vocabulary_file.h"

namespace vocamira::test::interchange {
namespace {

std::vector<std::pair<std::string, std::string>> Numbered(int count) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int i = 1; i <= count; ++i)
    pairs.push_back({"w" + std::to_string(i), "m" + std::to_string(i)});
  return pairs;
}

TEST(Check, TellsOfEveryListOfTheFolder) {
  CommandFolder folder;
  folder.Write("good.frn", ListBytes(Numbered(4)));
  folder.Write("Few.grm", ListBytes(Numbered(3)));
  folder.Write("many.ita", ListBytes(Numbered(201)));
  folder.Write("empty.spn", "");
  folder.Write("cut.frn", "a,b,c");
  folder.Write("open.grm", "a,b,\"c,d,");
  folder.Write("long.ita", ListBytes({{"w1", std::string(kMaxTextLength + 1, 'x')}}));
  folder.Write("notes.spn", ListBytes({{"the house", "la casa"},
                                       {"the home", "la casa"},
                                       {"a text that is longer than thirty-two", "corto"},
                                       {"the house", "la casa"},
                                       {"", "la casa"}}) +
                                ",,");
  folder.Write("vocabulary.frn", ListBytes(Numbered(4)));
  folder.Write("other.txt", "a,b,");
  std::filesystem::create_directory(folder.path() / "folder.frn");
  // A list moved away from under its link is there, but cannot be read.
  std::filesystem::create_symlink("moved/gone.frn", folder.path() / "gone.frn");
  CommandResult result = Check();
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(
      result.out,
      "cut.frn: damaged at offset 4: it ends in the middle of a pair\n"
      "empty.spn: 0 pairs: fewer than 4 pairs, so it cannot be tested\n"
      "Few.grm: 3 pairs: fewer than 4 pairs, so it cannot be tested\n"
      "gone.frn: cannot be read: it is a symbolic link to a file that is not there\n"
      "good.frn: 4 pairs\n"
      "long.ita: damaged at offset 3: a text in it is longer than " +
          std::to_string(kMaxTextLength) +
          " characters\n"
          "many.ita: 201 pairs: more than 200 pairs, so it cannot be tested or looked at\n"
          "notes.spn: 6 pairs\n"
          "notes.spn: note: fewer than 4 different Spanish texts: no multiple choice from "
          "English to Spanish\n"
          "notes.spn: note: pair 3: the English text is longer than 32 characters (clipped on "
          "the screens)\n"
          "notes.spn: note: pair 4 is the same as pair 1\n"
          "notes.spn: note: pair 5: the English side is empty\n"
          "notes.spn: note: pair 6: the English side is empty\n"
          "notes.spn: note: pair 6: the Spanish side is empty\n"
          "open.grm: damaged at offset 4: a text in it has no closing quote (\")\n"
          "vocabulary.frn: cannot be read: the program cannot open a list whose name is longer "
          "than 8 characters\n");

  // Quiet: the lists the program cannot use, without the usable ones and
  // without the notes.
  CommandResult quiet = Check({"-q"});
  EXPECT_EQ(quiet.status, 1);
  EXPECT_EQ(quiet.err, "");
  std::string unusable;
  for (std::size_t start = 0; start < result.out.size();) {
    std::size_t end = result.out.find('\n', start) + 1;
    std::string line = result.out.substr(start, end - start);
    if (!line.starts_with("good.frn") && !line.starts_with("notes.spn")) unusable += line;
    start = end;
  }
  EXPECT_EQ(quiet.out, unusable);
}

TEST(Check, PassesAFolderOfUsableLists) {
  CommandFolder folder;
  for (const auto& entry : std::filesystem::directory_iterator(ExamplesDir()))
    std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
  CommandResult result = Check();
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find("maison.frn: 20 pairs\n"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("note"), std::string::npos) << result.out;
}

TEST(Check, LooksAtTheListsNamed) {
  CommandFolder folder;
  folder.Write("casa.spn", ListBytes(Numbered(5)));
  folder.Write("casa.ita", ListBytes(Numbered(2)));
  folder.Write("good.frn", ListBytes(Numbered(4)));
  folder.Write("FEW.grm", ListBytes(Numbered(1)));

  CommandResult named = Check({"GOOD.FRN"});
  EXPECT_EQ(named.status, 0);
  EXPECT_EQ(named.out, "GOOD.FRN: 4 pairs\n");

  // Without an extension, each language's list of the name.
  CommandResult both = Check({"casa", "few.grm"});
  EXPECT_EQ(both.status, 1);
  EXPECT_EQ(both.out,
            "casa.ita: 2 pairs: fewer than 4 pairs, so it cannot be tested\n"
            "casa.spn: 5 pairs\n"
            "few.grm: 1 pair: fewer than 4 pairs, so it cannot be tested\n");

  CommandResult missing = Check({"good.frn", "none.frn", "none"});
  EXPECT_EQ(missing.status, 1);
  // A list that is not there is a fault of the argument, told on standard
  // error apart from the results.
  EXPECT_EQ(missing.out, "good.frn: 4 pairs\n");
  EXPECT_EQ(missing.err,
            "vocamira check: none.frn: no such list\nvocamira check: none: no such list\n");

  CommandResult wrong = Check({"good.frn", "notes.txt"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.err, UsageRefusal("check",
                                    "\"notes.txt\" is no list name: the extension must be .frn, "
                                    ".grm, .ita or .spn"));
}

TEST(Check, NotesFewAnswersInEitherDirection) {
  CommandFolder folder;
  folder.Write("same.frn", ListBytes({{"a", "x"}, {"a", "y"}, {"b", "z"}, {"b", "x"}}));
  CommandResult result = Check();
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "same.frn: 4 pairs\n"
            "same.frn: note: fewer than 4 different French texts: no multiple choice from English "
            "to French\n"
            "same.frn: note: fewer than 4 different English texts: no multiple choice from French "
            "to English\n");
}

TEST(Check, SaysSoInAFolderWithoutLists) {
  CommandFolder folder;
  CommandResult result = Check();
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "vocamira check: no word lists in this folder\n");
}

}  // namespace
}  // namespace vocamira::test::interchange
