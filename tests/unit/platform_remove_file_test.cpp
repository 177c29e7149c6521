// FileSystem::RemoveFile, with which an import takes back the lists it made.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures.h"
#include "platform/failure.h"
#include "platform/file_system.h"

namespace vocamira {
namespace {

namespace fs = std::filesystem;

class RemoveFileTest : public ::testing::Test {
 protected:
  RemoveFileTest() { dir_.Enter(); }

  test::TempDir dir_;
  FileSystem files_;
};

TEST_F(RemoveFileTest, RemovesTheFileOfTheNameInAnyCase) {
  test::WriteBytes("FOOD1.frn", "a,b,");
  test::WriteBytes("food2.frn", "a,b,");
  files_.RemoveFile("food1.FRN");
  EXPECT_FALSE(fs::exists("FOOD1.frn"));
  EXPECT_TRUE(fs::exists("food2.frn"));
}

TEST_F(RemoveFileTest, TakesAMissingFileAsRemoved) {
  EXPECT_NO_THROW(files_.RemoveFile("none.frn"));
}

TEST_F(RemoveFileTest, LeavesADirectoryAndRefusesBadNames) {
  fs::create_directory("dir.frn");
  EXPECT_THROW(files_.RemoveFile("dir.frn"), Failure);
  EXPECT_TRUE(fs::is_directory("dir.frn"));
  try {
    files_.RemoveFile("../x.frn");
    FAIL() << "no failure";
  } catch (const Failure& caught) {
    EXPECT_EQ(caught.code, failure::kBadFileName);
  }
}

}  // namespace
}  // namespace vocamira
