// The spellings a typed name stands for, and the lookup that tries them one
// by one instead of reading the folder: it must find what reading the folder
// finds, spelling for spelling.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/file_system.h"
#include "platform/name_lookup.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

namespace fs = std::filesystem;

// The rule as the folder's entries give it: a name on disk matches when it
// converts to code page 437 and back unchanged and folds to the typed name.
bool MatchesByConversion(const std::string& utf8, const std::string& typed) {
  std::string cp437 = Utf8ToCp437(utf8);
  return Cp437ToUtf8(cp437) == utf8 && FoldCase(cp437) == FoldCase(typed);
}

std::vector<std::string> AllSpellings(const NameSpellings& spellings) {
  std::vector<std::string> all;
  spellings.ForEach([&all](const std::string& spelling) {
    all.push_back(spelling);
    return false;
  });
  return all;
}

TEST(NameSpellings, CountedInByteOrderMatchedByRule) {
  struct Case {
    const char* typed;
    std::size_t count;
  };
  const Case cases[] = {
      {"a.frn", 16},
      {"12_-.ita", 8},
      {"\x82t\x82.frn", 64},     // été
      {"\x90\x87\xa4.grm", 64},  // ÉçÑ
      {"\xe1\x9b\xff.spn", 8},   // ß, ø-like signs and the no-break blank have one case
      {"PRINTER.DTA", 1024},
  };
  for (const Case& c : cases) {
    NameSpellings spellings(c.typed);
    std::vector<std::string> all = AllSpellings(spellings);
    EXPECT_EQ(all.size(), c.count) << c.typed;
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end())) << c.typed;
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << c.typed;
    EXPECT_NE(std::find(all.begin(), all.end(), Cp437ToUtf8(c.typed)), all.end()) << c.typed;
    for (const std::string& spelling : all) {
      EXPECT_TRUE(spellings.Matches(spelling)) << spelling;
      EXPECT_TRUE(MatchesByConversion(spelling, c.typed)) << spelling;
    }
  }
}

TEST(NameSpellings, NoOtherNameMatches) {
  NameSpellings spellings("\x82t\x82.frn");
  for (const char* utf8 : {"\xc3\xa9t\xc3\xa9.fr", "\xc3\xa9t\xc3\xa9.frnn", "ete.frn",
                           "\xc3\xa9t\xc3\xa8.frn", "\xc3\xa9t\xc3\xa9\x2e\x66\x72\x6d",
                           "\xc3\xa9t\xc3\xa9.fr\xc3\xb1", "\xc3\xa9t\xc3\xa9x.frn"}) {
    EXPECT_FALSE(spellings.Matches(utf8)) << utf8;
    EXPECT_FALSE(MatchesByConversion(utf8, "\x82t\x82.frn")) << utf8;
  }
}

// In a folder of a few entries the lookup reads the folder; in one of many
// it tries the spellings. Both find the same entry.
class NameLookupTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    folder_.Enter();
    for (int i = 0; i < GetParam(); ++i) Touch("pad" + std::to_string(i) + ".grm");
  }
  void Touch(const std::string& diskName) { std::ofstream(dir_ / diskName) << diskName; }
  std::string Read(const std::string& typed) {
    std::string bytes = files_.ReadFileStart(typed, 64);
    return bytes;
  }

  test::TempDir folder_{"vocamira-lookup"};
  const fs::path& dir_ = folder_.path();
  FileSystem files_;
};

TEST_P(NameLookupTest, ExactElseByteOrder) {
  for (const char* diskName : {"aBc.frn", "Abc.frn", "ABc.frn", "abC.FRN"}) Touch(diskName);
  EXPECT_EQ(Read("abc.frn"), "ABc.frn");
  EXPECT_EQ(Read("abC.FRN"), "abC.FRN");
  EXPECT_EQ(Read("aBc.frn"), "aBc.frn");
  EXPECT_TRUE(files_.Exists("ABC.FRN"));
  EXPECT_FALSE(files_.Exists("abd.frn"));

  Touch("\xc3\x89t\xc3\xa9.frn");  // Été
  EXPECT_EQ(Read("\x82t\x82.FRN"), "\xc3\x89t\xc3\xa9.frn");
  // A name that cannot be typed is not one of the spellings.
  Touch("x\xe2\x98\x83.frn");
  EXPECT_FALSE(files_.Exists("x?.frn"));
  EXPECT_FALSE(files_.Exists("printer.dta"));
  Touch("PRINTER.DTA");
  EXPECT_EQ(Read("printer.dta"), "PRINTER.DTA");

  files_.ReplaceFile("ABC.frn", "replaced");
  EXPECT_EQ(Read("ABc.frn"), "replaced");
  EXPECT_TRUE(fs::exists(dir_ / "ABc.frn"));
  EXPECT_FALSE(fs::exists(dir_ / "ABC.frn"));
}

// The names of one save are found the same way, one by one or from one
// reading of the folder: a name typed in capitals is the list of any case.
TEST_P(NameLookupTest, SaveNamesFoldCase) {
  Touch("food1.frn");
  EXPECT_EQ(files_.KindsOf({"FOOD1.FRN", "FOOD2.FRN"}),
            (std::vector<EntryKind>{EntryKind::File, EntryKind::Free}));
}

std::string FolderName(const ::testing::TestParamInfo<int>& folder) {
  return folder.param == 0 ? "Small" : "Large";
}

INSTANTIATE_TEST_SUITE_P(Folders, NameLookupTest, ::testing::Values(0, 1500), FolderName);

}  // namespace
}  // namespace vocamira
