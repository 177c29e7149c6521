// Writing records through the real file system until the disk is full.
#include <string>

#include "harness.h"
#include "listformat/vocabulary_file.h"
#include "wordlists_support.h"

namespace vocamira::test {
namespace {

using namespace lists;

Next AppendTwoPairs(App& app) {
  WritePairRecord(app.files, "two", "deux");
  WritePairRecord(app.files, "three", "trois");
  return kEndProgram;
}

TEST(WritePairRecord, FullDiskKeepsWholeRecords) {
  Scenario s;
  InFileManagement(s);
  s.app.files.CreateListFile("Numbers.frn");
  WritePairRecord(s.app.files, "one", "un");
  ScreenLog log(s);
  s.Type({key::Esc()});
  {
    // Room for "two,deux," but not for "three,trois,".
    FileSizeLimit limit(20);
    ASSERT_TRUE(s.Run(Next{AppendTwoPairs}));
  }
  EXPECT_TRUE(log.Saw("Your disk is full."));
  EXPECT_TRUE(ShowsFileManagementMenu(s));
  EXPECT_FALSE(s.app.files.HasOpenList());
  EXPECT_EQ(s.ReadFile("Numbers.frn"), "one,un,two,deux,");
}

}  // namespace
}  // namespace vocamira::test
