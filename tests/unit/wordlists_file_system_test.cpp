// The word-list files on a real file system, in a fresh directory each test.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures.h"
#include "shell/failure.h"
#include "wordlists/file_system.h"
#include "wordlists/vocabulary_file.h"

namespace vocamira {
namespace {

namespace fs = std::filesystem;
using testing::FileSizeLimit;

// Gives each test an empty directory and makes it the current one, because the names passed to
// FileSystem are looked up there. The current directory belongs to the whole process, so these
// tests cannot run side by side in threads. Write, Read and Names go around FileSystem to the disk
// itself and so check it independently.
class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vocamira-fs-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable string, and `pattern` holds the
    // real name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Kept so that TearDown can leave the directory before deleting it.
    previous_ = fs::current_path();
    fs::current_path(dir_);
  }
  // The order counts: the open list is closed, the directory left and its flags cleared before
  // anything is removed. The error codes are ignored so that a failed clean-up does not throw.
  void TearDown() override {
    files_.CloseAll();
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    // A test that stops early can leave the immutable flag on the directory or a file, and then
    // remove_all could delete nothing there. Mostly no flag is set, so complaints are discarded.
    std::system(("chattr -R -i '" + dir_.string() + "' 2>/dev/null").c_str());
    fs::remove_all(dir_, ignored);
  }

  // Takes the name exactly as it is on disk, in case and bytes, so it can also make files whose
  // names FileSystem would refuse.
  void Write(const std::string& diskName, const std::string& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // out before the test goes on.
    std::ofstream(dir_ / diskName, std::ios::binary) << bytes;
  }
  // The name must match the disk's case. A file that is not there reads as empty.
  std::string Read(const std::string& diskName) {
    std::ifstream in(dir_ / diskName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Reads through FileSystem, in a single call from offset 0, so at most 65536 bytes come back;
  // the string is then cut to the number actually read.
  std::string ReadAll(const std::string& name) {
    FileReader reader = files_.OpenForReading(name);
    std::string bytes(1 << 16, '\0');
    bytes.resize(reader.ReadAt(0, bytes.data(), bytes.size()));
    return bytes;
  }

  // The failure code an operation throws, or 0.
  template <typename Operation>
  static int CodeOf(Operation operation) {
    // Only Failure is caught. An exception of another type goes on to the test framework and fails
    // the test instead of passing for a code.
    try {
      operation();
    } catch (const Failure& failure) {
      return failure.code;
    }
    return 0;
  }

  FileSystem files_;
  fs::path dir_;
  fs::path previous_;
};

TEST_F(FileSystemTest, UsableNames) {
  // One to eight bytes, a single dot, then one to three bytes: "12345678.ita" just fits and
  // "123456789.frn" does not. Bytes from 0x80 up are letters of the code page and count as one
  // each.
  for (const char* name :
       {"animals.frn", "A.grm",       "12345678.ita", "!#$%&'().spn", "-.frn",
        "@^_`{}~.frn", "caf\x82.frn", "\xff\x80.frn", "PRINTER.DTA",  "my list.frn",
        "a,b.frn",     "x+y=z.frn",   "p;q.frn",      "[r].frn",      " .frn",
        "a\\b.frn",    "a*.frn",      "a?.frn",       "a\"b.frn",     "a b.c d"}) {
    EXPECT_TRUE(FileSystem::IsUsableName(name)) << name;
  }
  for (const char* name : {".frn", "123456789.frn", "cats.frn.frn", "a/b.frn", "..frn", "a\tb.frn",
                           "a\x7f.frn", "a\x01.frn", "noext", "a.", "a.frnx", "a.b/c"}) {
    EXPECT_FALSE(FileSystem::IsUsableName(name)) << name;
  }
  // The dot is refused as a character although a name needs one, since it separates the two parts
  // and belongs to neither.
  for (char c : {' ', ',', '+', '=', ';', '[', ']', '\\', '*', '\x80', '\xff'})
    EXPECT_TRUE(IsUsableNameCharacter(c)) << static_cast<int>(c);
  for (char c : {'/', '.', '\0', '\t', '\x1f', '\x7f'})
    EXPECT_FALSE(IsUsableNameCharacter(c)) << static_cast<int>(c);
}

TEST_F(FileSystemTest, NamesAreMatchedWithoutRegardToCase) {
  Write("ANIMALS.FRN", "dog,chien,");
  EXPECT_TRUE(files_.Exists("animals.frn"));
  EXPECT_TRUE(files_.Exists("Animals.Frn"));
  EXPECT_FALSE(files_.Exists("animal.frn"));
  EXPECT_EQ(ReadAll("animals.frn"), "dog,chien,");

  // Append, replace and create are each given another spelling; all must reach the file already
  // there.
  files_.OpenListForAppending("animals.frn");
  files_.AppendToOpenList("cat,chat,");
  files_.CloseAll();
  files_.ReplaceFile("aNiMaLs.FrN", "bird,oiseau,");
  // Creating a list that exists empties it and leaves it open for appending, so only the fish
  // remain in the end.
  files_.CreateListFile("animals.FRN");
  files_.AppendToOpenList("fish,poisson,");
  files_.CloseAll();
  EXPECT_EQ(Names(), std::vector<std::string>{"ANIMALS.FRN"});
  EXPECT_EQ(Read("ANIMALS.FRN"), "fish,poisson,");
}

// A "?" stands for itself, not for whatever the listing shows as "?".
TEST_F(FileSystemTest, OnlyNamesThatCanBeTypedAreMatched) {
  Write("a\xe2\x98\x83.frn", "snow,neige,");  // a snowman: no code page 437 byte
  EXPECT_FALSE(files_.Exists("a?.frn"));
  // Finding no match, ReplaceFile makes a new file whose name really contains a question mark.
  files_.ReplaceFile("a?.frn", "rain,pluie,");
  EXPECT_EQ(Read("a\xe2\x98\x83.frn"), "snow,neige,");
  EXPECT_EQ(Read("a?.frn"), "rain,pluie,");
  EXPECT_TRUE(files_.Exists("A?.FRN"));
}

// Names are code page 437 in the program and UTF-8 on disk: the one byte 0x82 becomes the two
// bytes C3 A9.
TEST_F(FileSystemTest, AccentedLettersInNamesAreUtf8OnDisk) {
  files_.CreateListFile("\x82t\x82.frn");  // été
  files_.AppendToOpenList("summer,\x82t\x82,");
  files_.CloseAll();
  EXPECT_EQ(Names(), std::vector<std::string>{"\xc3\xa9t\xc3\xa9.frn"});
  // É is the capital of é in code page 437 (144).
  EXPECT_TRUE(files_.Exists("\x90T\x90.FRN"));
  EXPECT_EQ(ReadAll("\x90t\x90.frn"), "summer,\x82t\x82,");
  // The listing must translate the name back, or it could not be used to open the file.
  DirectoryListing listing = files_.ListDirectory(".frn");
  ASSERT_EQ(listing.entries.size(), 1u);
  EXPECT_EQ(listing.entries[0].name, "\x82t\x82.frn");
}

TEST_F(FileSystemTest, ListingMatchesTheExtensionInAnyCaseAndShowsDirectories) {
  // Left out are the other extension, the name "frn" without a dot and the directory "other".
  // "longername.frn" is listed although its ten letters make it a name that cannot be opened.
  Write("one.frn", "");
  Write("TWO.FRN", "");
  Write("three.grm", "");
  Write("frn", "");
  Write("longername.frn", "");
  Write("bad\xff\n.frn", "");  // neither UTF-8 nor showable
  fs::create_directory(dir_ / "sub.frn");
  fs::create_directory(dir_ / "other");
  DirectoryListing listing = files_.ListDirectory(".frn");
  std::vector<std::string> names;
  // The slash is added here only to show in the comparison which entries are directories.
  for (const DirectoryEntry& e : listing.entries)
    names.push_back(e.name + (e.isDirectory ? "/" : ""));
  std::sort(names.begin(), names.end());
  // Each of the two bytes that cannot be shown becomes one question mark. Capitals sort before
  // small letters, hence TWO.FRN first.
  EXPECT_EQ(names, (std::vector<std::string>{"TWO.FRN", "bad??.frn", "longername.frn", "one.frn",
                                             "sub.frn/"}));
  EXPECT_GT(listing.freeBytes, 0u);
  EXPECT_EQ(listing.path, fs::current_path().string());
}

TEST_F(FileSystemTest, FailuresCarryTheirCodes) {
  Write("list.frn", "a,b,");
  fs::create_directory(dir_ / "folder.frn");
  EXPECT_EQ(CodeOf([&] { files_.OpenForReading("missing.frn"); }), failure::kFileNotFound);
  EXPECT_EQ(CodeOf([&] { files_.OpenForReading(".frn"); }), failure::kBadFileName);
  EXPECT_EQ(CodeOf([&] { files_.OpenForReading("list.frn.frn"); }), failure::kBadFileName);
  EXPECT_EQ(CodeOf([&] { files_.OpenForReading("../list.frn"); }), failure::kBadFileName);
  // The name itself is fine; it is refused because it belongs to a directory.
  EXPECT_EQ(CodeOf([&] { files_.OpenForReading("folder.frn"); }), failure::kBadFileName);
  EXPECT_EQ(CodeOf([&] { files_.CreateListFile("folder.frn"); }), failure::kBadFileName);
  EXPECT_EQ(CodeOf([&] { files_.CreateListFile("a/b.frn"); }), failure::kBadFileName);
  EXPECT_EQ(CodeOf([&] { files_.OpenListForAppending("missing.frn"); }), failure::kFileNotFound);
  // No list is open at this point, as the attempts before it failed.
  EXPECT_EQ(CodeOf([&] { files_.AppendToOpenList("x,y,"); }), failure::kDiskNotReady);
  // None of the refused operations may leave a new file behind.
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder.frn", "list.frn"}));
}

TEST_F(FileSystemTest, APipeIsRefusedRatherThanWaitedFor) {
  // Nothing ever opens the other end, so an ordinary blocking open would hang the test here.
  ASSERT_EQ(mkfifo((dir_ / "pipe.frn").c_str(), 0644), 0);
  EXPECT_EQ(CodeOf([&] { files_.OpenForReading("pipe.frn"); }), failure::kBadFileName);
  EXPECT_EQ(CodeOf([&] { files_.CreateListFile("pipe.frn"); }), failure::kBadFileName);
  EXPECT_EQ(CodeOf([&] { files_.ReplaceFile("pipe.frn", "x"); }), failure::kBadFileName);
}

TEST_F(FileSystemTest, ARemovedDirectoryIsAMissingPath) {
  fs::create_directory(dir_ / "gone");
  fs::current_path(dir_ / "gone");
  // The process still stands in the removed directory, so every relative name now lacks its path,
  // which must be told apart from a file that is merely missing.
  fs::remove(dir_ / "gone");
  EXPECT_EQ(CodeOf([&] { files_.CreateListFile("new.frn"); }), failure::kPathNotFound);
  EXPECT_EQ(CodeOf([&] { files_.OpenForReading("new.frn"); }), failure::kPathNotFound);
  EXPECT_EQ(CodeOf([&] { files_.ReplaceFile("PRINTER.DTA", "1\r\n"); }), failure::kPathNotFound);
  EXPECT_EQ(CodeOf([&] { files_.ListDirectory(".frn"); }), failure::kPathNotFound);
}

TEST_F(FileSystemTest, AFullDiskCutsTheFileBackToWholeRecords) {
  files_.CreateListFile("full.frn");
  files_.AppendToOpenList("one,un,");
  {
    // The first record takes 7 bytes and the second needs 9 more, so a limit of 10 is passed
    // partway through it. The 3 bytes that would fit must not stay in the file.
    FileSizeLimit limit(10);
    EXPECT_EQ(CodeOf([&] { files_.AppendToOpenList("two,deux,"); }), failure::kDiskFull);
  }
  files_.CloseAll();
  EXPECT_EQ(Read("full.frn"), "one,un,");
}

TEST_F(FileSystemTest, AFailedReplacementLeavesTheOldFile) {
  Write("Edit.FRN", "old,vieux,");
  // An unusual mode, so that the check at the end can tell whether the replacement took it over.
  chmod((dir_ / "Edit.FRN").c_str(), 0640);
  {
    // The new text is 12 bytes long, so the write fails before the old file may be touched.
    FileSizeLimit limit(5);
    EXPECT_EQ(CodeOf([&] { files_.ReplaceFile("edit.frn", "new,nouveau,"); }), failure::kDiskFull);
  }
  // A partly written file left over from the attempt would appear here as a second name.
  EXPECT_EQ(Names(), std::vector<std::string>{"Edit.FRN"});
  EXPECT_EQ(Read("Edit.FRN"), "old,vieux,");

  files_.ReplaceFile("edit.frn", "new,nouveau,");
  EXPECT_EQ(Names(), std::vector<std::string>{"Edit.FRN"});
  EXPECT_EQ(Read("Edit.FRN"), "new,nouveau,");
  // The mode is still 0640, and the name above kept its spelling on disk.
  EXPECT_EQ(fs::status(dir_ / "Edit.FRN").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileSystemTest, AWriteProtectedDirectoryRefusesWrites) {
  Write("kept.frn", "a,b,");
  // Immutable even for root: the nearest thing to a write-protect tab.
  ASSERT_EQ(std::system(("chattr +i '" + dir_.string() + "'").c_str()), 0);
  EXPECT_EQ(CodeOf([&] { files_.CreateListFile("new.frn"); }), failure::kPermissionDenied);
  // An immutable directory does not stop writing into a file already in it, so this expects the
  // replacement to need a change to the directory itself.
  EXPECT_EQ(CodeOf([&] { files_.ReplaceFile("kept.frn", "c,d,"); }), failure::kPermissionDenied);
  EXPECT_EQ(ReadAll("kept.frn"), "a,b,");
  // The flag moves from the directory to the file, so that the refusal below comes from the file
  // alone.
  std::system(("chattr -i '" + dir_.string() + "'").c_str());
  ASSERT_EQ(std::system(("chattr +i '" + (dir_ / "kept.frn").string() + "'").c_str()), 0);
  EXPECT_EQ(CodeOf([&] { files_.OpenListForAppending("kept.frn"); }), failure::kPermissionDenied);
  EXPECT_EQ(Names(), std::vector<std::string>{"kept.frn"});
}

TEST_F(FileSystemTest, NotReadyFailsTheNextOperationOnly) {
  Write("list.frn", "a,b,");
  // Affects one call: the first open fails with the code, and the same file opens normally right
  // after.
  files_.SimulateNotReady();
  EXPECT_EQ(CodeOf([&] { files_.OpenForReading("list.frn"); }), failure::kDiskNotReady);
  EXPECT_EQ(ReadAll("list.frn"), "a,b,");
}

TEST_F(FileSystemTest, ReadFileStartReadsNoMoreThanAsked) {
  Write("printer.dta", "4\r\nrest");
  // The file has 7 bytes. Asking for 3 gives the first line only, and asking for 100 gives what
  // there is, without failing.
  EXPECT_EQ(files_.ReadFileStart("PRINTER.DTA", 3), "4\r\n");
  EXPECT_EQ(files_.ReadFileStart("PRINTER.DTA", 100), "4\r\nrest");
}

TEST(FailureCodeFor, MapsTheSystemsReasons) {
  struct Case {
    int error;
    int code;
  };
  // The codes are written as plain numbers, so a changed constant would be noticed. Several
  // reasons share a code: a full disk, an exceeded quota and a file grown past its size limit are
  // all 61.
  for (Case c : {Case{ENOENT, 53}, Case{EINVAL, 64}, Case{ENAMETOOLONG, 64}, Case{ENOTDIR, 76},
                 Case{ENOSPC, 61}, Case{EFBIG, 61}, Case{EDQUOT, 61}, Case{EROFS, 70},
                 Case{EACCES, 70}, Case{EPERM, 70}, Case{EIO, 71}, Case{ENXIO, 71},
                 Case{ENODEV, 71}, Case{ENOMEDIUM, 71}, Case{EMFILE, 71}}) {
    EXPECT_EQ(FailureCodeFor(c.error), c.code) << c.error;
  }
}

// A huge file is read without holding it: the reader stops at the record
// bound, or runs through it with a fixed buffer.
TEST_F(FileSystemTest, AGigabyteFileNeitherHangsNorFillsMemory) {
  // The peak memory use of the process so far; it never falls, so the difference at the end is
  // what this test added to it.
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  struct Case {
    std::string start;
    ListReadResult result;
    int count;
  };
  for (const Case& c :
       {Case{"", ListReadResult::Complete, 0}, Case{"a,b,c", ListReadResult::CutShort, 2},
        Case{"\"open", ListReadResult::Unclosed, 1}}) {
    {
      // The inner block closes the stream before the file is resized, or buffered bytes could
      // arrive later. Truncating removes the gigabyte of the previous case.
      std::ofstream out(dir_ / "huge.frn", std::ios::binary | std::ios::trunc);
      out << c.start;
    }
    fs::resize_file(dir_ / "huge.frn", std::uintmax_t{1} << 30);  // sparse: NUL bytes
    FileReader reader = files_.OpenForReading("huge.frn");
    // A new list for each case, so no count carries over.
    WordList list;
    EXPECT_EQ(ReadWordList(reader, list, nullptr), c.result) << c.start;
    EXPECT_EQ(list.WordCount, c.count);
  }
  std::string commas = std::string(1 << 20, ',');
  {
    std::ofstream out(dir_ / "huge.frn", std::ios::binary | std::ios::trunc);
    // Sixteen times 1048576 commas, 16 MB of real data, meant to run into the record bound.
    for (int i = 0; i < 16; ++i) out << commas;
  }
  FileReader reader = files_.OpenForReading("huge.frn");
  WordList list;
  EXPECT_EQ(ReadWordList(reader, list, nullptr), ListReadResult::TooMany);
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  // Linux reports this value in kilobytes, so the limit is 64 MB, far below the gigabyte that was
  // read.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kilobytes";
}

}  // namespace
}  // namespace vocamira
