// The word-list files on a real file system, in a fresh directory each test.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "failure_code.h"
#include "fixtures.h"
#include "listformat/vocabulary_file.h"
#include "platform/failure.h"
#include "platform/file_system.h"

namespace vocamira {
namespace {

namespace fs = std::filesystem;
using test::CodeOf;
using test::FileSizeLimit;

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Enter(); }
  void TearDown() override { files_.CloseAll(); }

  // A folder beside the test's own, for links to point into.
  const fs::path& Other() const { return other_.path(); }

  void Write(const std::string& diskName, const std::string& bytes) {
    std::ofstream(dir_ / diskName, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& diskName) {
    std::ifstream in(dir_ / diskName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string ReadAll(const std::string& name) {
    FileReader reader = files_.OpenForReading(name);
    std::string bytes(1 << 16, '\0');
    bytes.resize(reader.ReadAt(0, bytes.data(), bytes.size()));
    return bytes;
  }

  test::TempDir folder_{"vocamira-fs"};
  test::TempDir other_{"vocamira-fs-other"};
  const fs::path& dir_ = folder_.path();
  FileSystem files_;
};

TEST_F(FileSystemTest, UsableNames) {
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

  files_.OpenListForAppending("animals.frn");
  files_.AppendToOpenList("cat,chat,");
  files_.CloseAll();
  files_.ReplaceFile("aNiMaLs.FrN", "bird,oiseau,");
  files_.CreateListFile("animals.FRN");
  files_.AppendToOpenList("fish,poisson,");
  files_.CloseAll();
  EXPECT_EQ(Names(), std::vector<std::string>{"ANIMALS.FRN"});
  EXPECT_EQ(Read("ANIMALS.FRN"), "fish,poisson,");
}

// Two spellings of one name on disk: the typed spelling itself if it is
// there, else the first in byte order, whichever the directory lists first
// (made in both orders, for directories that list by age; several names,
// for those that list by a hash of the name). Reading, appending and
// replacing all take that one; the other stays as it was.
TEST_F(FileSystemTest, OfTwoSpellingsOnDiskOneIsChosenOnce) {
  const std::vector<std::string> names = {"birds", "cats", "dogs", "owls"};
  auto upper = [](std::string name) {
    for (char& c : name) c = static_cast<char>(c - 'a' + 'A');
    return name + ".FRN";
  };
  for (bool upperFirst : {true, false}) {
    SCOPED_TRACE(upperFirst ? "capitals made first" : "small letters made first");
    for (const fs::path& entry : fs::directory_iterator(dir_)) fs::remove(entry);
    for (const std::string& name : names) {
      Write(upperFirst ? upper(name) : name + ".frn", upperFirst ? "upper," : "lower,");
      Write(upperFirst ? name + ".frn" : upper(name), upperFirst ? "lower," : "upper,");
    }
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      std::string typed = static_cast<char>(name[0] - 'a' + 'A') + name.substr(1) + ".frn";
      EXPECT_EQ(ReadAll(typed), "upper,");
      EXPECT_EQ(ReadAll(name + ".frn"), "lower,");
      EXPECT_EQ(ReadAll(upper(name)), "upper,");
      files_.OpenListForAppending(typed);
      files_.AppendToOpenList("more,");
      files_.CloseAll();
      EXPECT_EQ(Read(upper(name)), "upper,more,");
      files_.ReplaceFile(typed, "new,");
      EXPECT_EQ(Read(upper(name)), "new,");
      EXPECT_EQ(Read(name + ".frn"), "lower,");
    }
    EXPECT_EQ(Names().size(), 2 * names.size());
  }
}

// A "?" stands for itself, not for whatever the listing shows as "?".
TEST_F(FileSystemTest, OnlyNamesThatCanBeTypedAreMatched) {
  Write("a\xe2\x98\x83.frn", "snow,neige,");  // a snowman: no code page 437 byte
  EXPECT_FALSE(files_.Exists("a?.frn"));
  files_.ReplaceFile("a?.frn", "rain,pluie,");
  EXPECT_EQ(Read("a\xe2\x98\x83.frn"), "snow,neige,");
  EXPECT_EQ(Read("a?.frn"), "rain,pluie,");
  EXPECT_TRUE(files_.Exists("A?.FRN"));
}

TEST_F(FileSystemTest, AccentedLettersInNamesAreUtf8OnDisk) {
  files_.CreateListFile("\x82t\x82.frn");  // été
  files_.AppendToOpenList("summer,\x82t\x82,");
  files_.CloseAll();
  EXPECT_EQ(Names(), std::vector<std::string>{"\xc3\xa9t\xc3\xa9.frn"});
  // É is the capital of é in code page 437 (144).
  EXPECT_TRUE(files_.Exists("\x90T\x90.FRN"));
  EXPECT_EQ(ReadAll("\x90t\x90.frn"), "summer,\x82t\x82,");
  DirectoryListing listing = files_.ListDirectory(".frn");
  ASSERT_EQ(listing.entries.size(), 1u);
  EXPECT_EQ(listing.entries[0].name, "\x82t\x82.frn");
}

TEST_F(FileSystemTest, ListingMatchesAnyCase) {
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
  for (const DirectoryEntry& e : listing.entries)
    names.push_back(e.name + (e.isDirectory ? "/" : ""));
  std::sort(names.begin(), names.end());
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
  EXPECT_EQ(CodeOf([&] { files_.OpenForReading("folder.frn"); }), failure::kBadFileName);
  EXPECT_EQ(CodeOf([&] { files_.CreateListFile("folder.frn"); }), failure::kBadFileName);
  EXPECT_EQ(CodeOf([&] { files_.CreateListFile("a/b.frn"); }), failure::kBadFileName);
  EXPECT_EQ(CodeOf([&] { files_.OpenListForAppending("missing.frn"); }), failure::kFileNotFound);
  EXPECT_EQ(CodeOf([&] { files_.AppendToOpenList("x,y,"); }), failure::kDiskNotReady);
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder.frn", "list.frn"}));
}

TEST_F(FileSystemTest, APipeIsRefusedRatherThanWaitedFor) {
  ASSERT_EQ(mkfifo((dir_ / "pipe.frn").c_str(), 0644), 0);
  EXPECT_EQ(CodeOf([&] { files_.OpenForReading("pipe.frn"); }), failure::kBadFileName);
  EXPECT_EQ(CodeOf([&] { files_.CreateListFile("pipe.frn"); }), failure::kBadFileName);
  EXPECT_EQ(CodeOf([&] { files_.ReplaceFile("pipe.frn", "x"); }), failure::kBadFileName);
}

// Every writer, each writing "new," to a list that holds "old,".
struct Writer {
  const char* name;
  void (*write)(FileSystem&, const std::string& name);
  const char* result;
};

const Writer kWriters[] = {
    {"ReplaceFile", [](FileSystem& f, const std::string& n) { f.ReplaceFile(n, "new,"); }, "new,"},
    {"CreateListFile",
     [](FileSystem& f, const std::string& n) {
       f.CreateListFile(n);
       f.AppendToOpenList("new,");
       f.CloseAll();
     },
     "new,"},
    {"OpenListForAppending",
     [](FileSystem& f, const std::string& n) {
       f.OpenListForAppending(n);
       f.AppendToOpenList("new,");
       f.CloseAll();
     },
     "old,new,"},
};

// A list that is a link to a file in another folder: that file changes, the
// link stays a link, and nothing else appears in either folder.
TEST_F(FileSystemTest, LinkIsWrittenThrough) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    test::WriteBytes(Other() / "real.frn", "old,");
    fs::create_symlink(Other() / "real.frn", dir_ / "Link.frn");
    w.write(files_, "link.frn");
    EXPECT_TRUE(fs::is_symlink(dir_ / "Link.frn"));
    EXPECT_EQ(test::ReadBytes(Other() / "real.frn"), w.result);
    EXPECT_EQ(Names(), std::vector<std::string>{"Link.frn"});
    EXPECT_EQ(std::distance(fs::directory_iterator(Other()), {}), 1);
    fs::remove(dir_ / "Link.frn");
  }
}

// A new file is never made through a link: a dangling one, or one to what is
// no file, is a name that cannot be opened, whatever writes to it.
TEST_F(FileSystemTest, DanglingOrNonFileLinkRefused) {
  ASSERT_EQ(mkfifo((Other() / "pipe").c_str(), 0644), 0);
  fs::create_symlink(Other() / "missing.frn", dir_ / "ghost.frn");
  fs::create_symlink(Other(), dir_ / "folder.frn");
  fs::create_symlink(Other() / "pipe", dir_ / "pipe.frn");
  fs::create_symlink("loop.frn", dir_ / "loop.frn");
  for (const char* name : {"ghost.frn", "folder.frn", "pipe.frn", "loop.frn"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CodeOf([&] { files_.MustBeFileOrFree(name); }), failure::kBadFileName);
    EXPECT_EQ(CodeOf([&] { files_.CreateListFile(name); }), failure::kBadFileName);
    EXPECT_EQ(CodeOf([&] { files_.ReplaceFile(name, "x,y,"); }), failure::kBadFileName);
    EXPECT_EQ(CodeOf([&] { files_.OpenListForAppending(name); }), failure::kBadFileName);
    EXPECT_FALSE(files_.HasOpenList());
  }
  EXPECT_FALSE(fs::exists(Other() / "missing.frn"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder.frn", "ghost.frn", "loop.frn", "pipe.frn"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(Other()), {}), 1);
}

// A file with other hard links is rewritten in place, so every name of it
// sees the change; a failed rewrite leaves every name the old content.
TEST_F(FileSystemTest, AHardLinkedFileIsRewrittenInPlace) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    Write("one.frn", "old,");
    fs::create_hard_link(dir_ / "one.frn", dir_ / "two.frn");
    w.write(files_, "one.frn");
    EXPECT_EQ(Read("two.frn"), w.result);
    EXPECT_EQ(fs::hard_link_count(dir_ / "one.frn"), 2u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"one.frn", "two.frn"}));
    fs::remove(dir_ / "one.frn");
    fs::remove(dir_ / "two.frn");
  }
  Write("one.frn", "old,vieux,");
  fs::create_hard_link(dir_ / "one.frn", dir_ / "two.frn");
  {
    FileSizeLimit limit(12);
    EXPECT_EQ(CodeOf([&] { files_.ReplaceFile("two.frn", "new,nouveau,more,plus,"); }),
              failure::kDiskFull);
  }
  EXPECT_EQ(Read("one.frn"), "old,vieux,");
  EXPECT_EQ(Names(), (std::vector<std::string>{"one.frn", "two.frn"}));
}

// A plain file is replaced by a new one renamed over it, which takes the old
// one's owner and mode.
TEST_F(FileSystemTest, ReplacedFileKeepsOwnerAndMode) {
  Write("list.frn", "old,");
  ASSERT_EQ(chown((dir_ / "list.frn").c_str(), 4321, 4321), 0);
  ASSERT_EQ(chmod((dir_ / "list.frn").c_str(), 0604), 0);
  struct stat old {};
  ASSERT_EQ(stat((dir_ / "list.frn").c_str(), &old), 0);
  files_.ReplaceFile("list.frn", "new,");
  struct stat now {};
  ASSERT_EQ(stat((dir_ / "list.frn").c_str(), &now), 0);
  EXPECT_NE(now.st_ino, old.st_ino) << "a new file took the name";
  EXPECT_EQ(now.st_uid, 4321u);
  EXPECT_EQ(now.st_gid, 4321u);
  EXPECT_EQ(now.st_mode & 07777, 0604u);
  EXPECT_EQ(Read("list.frn"), "new,");
}

// A save killed half-way, for real: a child process whose write passes a
// file-size limit dies of SIGXFSZ, as a killed program would, between its
// temporary file and the rename.
void KillASaveHalfWay(const std::string& name) {
  pid_t child = fork();
  if (child == 0) {
    FileSystem files;
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    rlimit small{4, 4};
    setrlimit(RLIMIT_FSIZE, &small);
    files.ReplaceFile(name, "owl,hibou,");
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
}

// The killed save leaves the list whole and its temporary file behind, under
// a name that ends in no extension, so neither the listing nor a typed name
// meets it, with the marker that says so; the next write of the list, by
// any writer, removes both.
TEST_F(FileSystemTest, KilledSavesFileIsRemoved) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.name);
    Write("Birds.FRN", "old,");
    KillASaveHalfWay("birds.frn");
    EXPECT_EQ(Read("Birds.FRN"), "old,");
    EXPECT_EQ(Names(), (std::vector<std::string>{".Birds.FRN.vocamira-new", ".vocamira-saving",
                                                 "Birds.FRN"}));
    EXPECT_EQ(files_.ListDirectory(".frn").entries.size(), 1u);
    w.write(files_, "birds.frn");
    EXPECT_EQ(Names(), std::vector<std::string>{"Birds.FRN"});
    EXPECT_EQ(Read("Birds.FRN"), w.result);
  }
}

TEST_F(FileSystemTest, ARemovedDirectoryIsAMissingPath) {
  fs::create_directory(dir_ / "gone");
  fs::current_path(dir_ / "gone");
  fs::remove(dir_ / "gone");
  EXPECT_EQ(CodeOf([&] { files_.CreateListFile("new.frn"); }), failure::kPathNotFound);
  EXPECT_EQ(CodeOf([&] { files_.OpenForReading("new.frn"); }), failure::kPathNotFound);
  EXPECT_EQ(CodeOf([&] { files_.ReplaceFile("PRINTER.DTA", "1\r\n"); }), failure::kPathNotFound);
  EXPECT_EQ(CodeOf([&] { files_.ListDirectory(".frn"); }), failure::kPathNotFound);
}

TEST_F(FileSystemTest, FullDiskCutsToWholeRecords) {
  files_.CreateListFile("full.frn");
  files_.AppendToOpenList("one,un,");
  {
    FileSizeLimit limit(10);
    EXPECT_EQ(CodeOf([&] { files_.AppendToOpenList("two,deux,"); }), failure::kDiskFull);
  }
  files_.CloseAll();
  EXPECT_EQ(Read("full.frn"), "one,un,");
}

TEST_F(FileSystemTest, AFailedReplacementLeavesTheOldFile) {
  Write("Edit.FRN", "old,vieux,");
  chmod((dir_ / "Edit.FRN").c_str(), 0640);
  {
    FileSizeLimit limit(5);
    EXPECT_EQ(CodeOf([&] { files_.ReplaceFile("edit.frn", "new,nouveau,"); }), failure::kDiskFull);
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"Edit.FRN"});
  EXPECT_EQ(Read("Edit.FRN"), "old,vieux,");

  files_.ReplaceFile("edit.frn", "new,nouveau,");
  EXPECT_EQ(Names(), std::vector<std::string>{"Edit.FRN"});
  EXPECT_EQ(Read("Edit.FRN"), "new,nouveau,");
  EXPECT_EQ(fs::status(dir_ / "Edit.FRN").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// An immutable directory takes no new entry, neither a new file nor the
// copy an in-place rewrite keeps of the old content: of its files' rewrites
// only a cut, one step that no kill can leave half done, is made; any other
// is refused before anything changes. An immutable file (even root cannot
// write it: the nearest thing to a write-protect tab) refuses every write.
TEST_F(FileSystemTest, ClosedDirectoryTakesOnlyACut) {
  Write("kept.frn", "a,b,c,d,");
  Write("PRINTER.DTA", "1\r\n");
  {
    test::WriteProtected closed(dir_);
    if (!closed.ok()) GTEST_SKIP() << "chattr +i is refused on this file system";
    EXPECT_EQ(CodeOf([&] { files_.CreateListFile("new.frn"); }), failure::kPermissionDenied);
    EXPECT_EQ(CodeOf([&] { files_.ReplaceFile("new.frn", "x,y,"); }), failure::kPermissionDenied);
    EXPECT_EQ(CodeOf([&] { files_.ReplaceFile("PRINTER.DTA", "4\r\n"); }),
              failure::kPermissionDenied);
    EXPECT_EQ(Read("PRINTER.DTA"), "1\r\n");
    EXPECT_EQ(CodeOf([&] { files_.ReplaceFile("kept.frn", "long,longer,"); }),
              failure::kPermissionDenied);
    EXPECT_EQ(Read("kept.frn"), "a,b,c,d,");
    files_.ReplaceFile("kept.frn", "a,b,");
    EXPECT_EQ(Read("kept.frn"), "a,b,");
    files_.CreateListFile("kept.frn");
    files_.AppendToOpenList("c,d,");
    files_.CloseAll();
    EXPECT_EQ(Read("kept.frn"), "c,d,");
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"PRINTER.DTA", "kept.frn"}));

  test::WriteProtected immutable(dir_ / "kept.frn");
  ASSERT_TRUE(immutable.ok());
  EXPECT_EQ(CodeOf([&] { files_.OpenListForAppending("kept.frn"); }), failure::kPermissionDenied);
  EXPECT_EQ(CodeOf([&] { files_.ReplaceFile("kept.frn", "e,f,"); }), failure::kPermissionDenied);
  EXPECT_EQ(CodeOf([&] { files_.CreateListFile("kept.frn"); }), failure::kPermissionDenied);
  EXPECT_EQ(Read("kept.frn"), "c,d,");
  EXPECT_EQ(Names(), (std::vector<std::string>{"PRINTER.DTA", "kept.frn"}));
}

TEST_F(FileSystemTest, NotReadyFailsTheNextOperationOnly) {
  Write("list.frn", "a,b,");
  files_.SimulateNotReady();
  EXPECT_EQ(CodeOf([&] { files_.OpenForReading("list.frn"); }), failure::kDiskNotReady);
  EXPECT_EQ(ReadAll("list.frn"), "a,b,");
}

TEST_F(FileSystemTest, ReadFileStartReadsNoMoreThanAsked) {
  Write("printer.dta", "4\r\nrest");
  EXPECT_EQ(files_.ReadFileStart("PRINTER.DTA", 3), "4\r\n");
  EXPECT_EQ(files_.ReadFileStart("PRINTER.DTA", 100), "4\r\nrest");
}

// No file descriptor left for the process, for as long as it lives.
class NoDescriptorLeft {
 public:
  NoDescriptorLeft() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit none = saved_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_NOFILE, &none);
  }
  ~NoDescriptorLeft() { setrlimit(RLIMIT_NOFILE, &saved_); }
  NoDescriptorLeft(const NoDescriptorLeft&) = delete;
  NoDescriptorLeft& operator=(const NoDescriptorLeft&) = delete;

 private:
  rlimit saved_{};
};

// Each of the system's reasons, made for real, comes back as the code of the
// screen that fits it: no such file, a name no file can be opened by, no
// room, a disk that may not be written, and a passing trouble.
TEST_F(FileSystemTest, ReasonsBecomeScreenCodes) {
  using Guard = std::shared_ptr<void>;
  struct Case {
    const char* name;
    // Makes the fault in the test's folder; empty when this machine cannot.
    std::function<Guard(const fs::path& dir)> arrange;
    std::function<void(FileSystem& files)> operation;
    int code;
  };
  auto done = [] { return std::make_shared<int>(0); };
  auto tmpfs = [](const fs::path& dir, bool readOnly) -> Guard {
    auto disk = std::make_shared<test::TmpfsOver>(dir, "64k");
    if (!disk->mounted() || (readOnly && !disk->MakeReadOnly())) return nullptr;
    if (!readOnly) disk->Fill("filler");
    return disk;
  };
  const std::vector<Case> cases = {
      {"no such file (ENOENT)", [&](const fs::path&) { return done(); },
       [](FileSystem& f) { f.OpenForReading("missing.frn"); }, failure::kFileNotFound},
      {"a link to itself (ELOOP)",
       [&](const fs::path& dir) {
         fs::create_symlink("loop.frn", dir / "loop.frn");
         return done();
       },
       [](FileSystem& f) { f.OpenForReading("loop.frn"); }, failure::kBadFileName},
      {"a file-size limit (EFBIG)",
       [](const fs::path&) { return std::make_shared<FileSizeLimit>(4); },
       [](FileSystem& f) { f.ReplaceFile("big.frn", "more than four,"); }, failure::kDiskFull},
      {"a full disk (ENOSPC)", [&](const fs::path& dir) { return tmpfs(dir, false); },
       [](FileSystem& f) { f.ReplaceFile("new.frn", std::string(4096, 'x')); }, failure::kDiskFull},
      {"a read-only file system (EROFS)", [&](const fs::path& dir) { return tmpfs(dir, true); },
       [](FileSystem& f) { f.ReplaceFile("new.frn", "x,y,"); }, failure::kPermissionDenied},
      {"an immutable file (EPERM)",
       [](const fs::path& dir) -> Guard {
         std::ofstream(dir / "fixed.frn") << "a,b,";
         auto fixed = std::make_shared<test::WriteProtected>(dir / "fixed.frn");
         return fixed->ok() ? fixed : nullptr;
       },
       [](FileSystem& f) { f.OpenListForAppending("fixed.frn"); }, failure::kPermissionDenied},
      {"no descriptor left (EMFILE)",
       [&](const fs::path& dir) {
         std::ofstream(dir / "list.frn") << "a,b,";
         return done();
       },
       [](FileSystem& f) {
         NoDescriptorLeft none;
         f.OpenForReading("list.frn");
       },
       failure::kDiskNotReady},
  };
  std::vector<std::string> skipped;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Guard fault = c.arrange(dir_);
    if (!fault) {
      skipped.push_back(c.name);
      continue;
    }
    EXPECT_EQ(CodeOf([&] { c.operation(files_); }), c.code);
  }
  if (!skipped.empty()) GTEST_SKIP() << "this machine cannot make: " << skipped.front();
}

// Reads through another source, counting the bytes it hands over; without
// `holes` it hides where the holes are, as a file system that keeps none.
class CountingSource : public ByteSource {
 public:
  CountingSource(ByteSource& inner, bool holes) : inner_(&inner), holes_(holes) {}
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
    std::size_t got = inner_->ReadAt(offset, buffer, size);
    bytesRead += got;
    return got;
  }
  std::uint64_t NextData(std::uint64_t offset) override {
    return holes_ ? inner_->NextData(offset) : offset;
  }
  std::uint64_t bytesRead = 0;

 private:
  ByteSource* inner_;
  bool holes_;
};

// A huge sparse file is read without its holes and without holding it; the
// same bytes read through (a file system without holes) give the same list.
TEST_F(FileSystemTest, ASparseFileIsReadWithoutItsHoles) {
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  struct Case {
    std::string start;
    std::string end;  // written after the hole
    ListReadResult result;
    int count;
  };
  const std::vector<Case> cases = {
      {"", "", ListReadResult::Complete, 0},
      // Records, then nothing but zeros: the list ends with its records.
      {"a,b,", "", ListReadResult::Complete, 1},
      {"a,b,", "c,d,\r\n", ListReadResult::Complete, 2},
      {"a,", "b,", ListReadResult::Complete, 1},
      // A text running into the hole spans all of it.
      {"a,b,c", "", ListReadResult::TooLong, 2},
      {"a,b,c", ",d,", ListReadResult::TooLong, 2},
      {"\"open", "", ListReadResult::TooLong, 1},
  };
  for (const Case& c : cases) {
    for (bool holes : {true, false}) {
      SCOPED_TRACE(c.start + " (hole) " + c.end + (holes ? "" : " read through"));
      // Reading a hole through costs the disk's time, so that one is smaller.
      std::uintmax_t size = holes ? std::uintmax_t{8} << 30 : std::uintmax_t{64} << 20;
      Write("huge.frn", c.start);
      fs::resize_file(dir_ / "huge.frn", size);
      std::ofstream(dir_ / "huge.frn", std::ios::binary | std::ios::app) << c.end;
      FileReader file = files_.OpenForReading("huge.frn");
      CountingSource source(file, holes);
      WordList list;
      EXPECT_EQ(ReadWordList(source, list, nullptr), c.result);
      EXPECT_EQ(list.WordCount, c.count);
      if (holes) {
        EXPECT_LT(source.bytesRead, 1u << 20);
      }
    }
  }
  std::string commas = std::string(1 << 20, ',');
  {
    std::ofstream out(dir_ / "huge.frn", std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 16; ++i) out << commas;
  }
  FileReader reader = files_.OpenForReading("huge.frn");
  WordList list;
  EXPECT_EQ(ReadWordList(reader, list, nullptr), ListReadResult::TooMany);
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kilobytes";
}

// Several files written as one save take the names one write at a time
// would: a spelling on disk in another case, the exact one of two, and two
// names of the batch that differ only in case are one file (the last bytes
// win). Names of few letters are looked up spelling by spelling (where the
// folder's size makes that the cheaper way, as on ext4), long ones found in
// one read of the folder: both ways give the same.
TEST_F(FileSystemTest, SavedTogetherAsNamedOneByOne) {
  struct Batch {
    const char* name;
    std::vector<std::string> onDisk;
    std::vector<NamedBytes> files;
    std::vector<std::string> names;  // the folder afterwards
    std::vector<std::pair<std::string, std::string>> contents;
  };
  const Batch batches[] = {
      {"ShortNamesLookedUp",
       {"A.1", "b.1", "B.1"},
       {{"a.1", "1,"}, {"B.1", "2,"}, {"c.1", "3,"}, {"C.1", "4,"}},
       {"A.1", "B.1", "b.1", "c.1"},
       {{"A.1", "1,"}, {"B.1", "2,"}, {"b.1", "old,"}, {"c.1", "4,"}}},
      {"LongNamesReadFromTheFolder",
       {"ANIMALS.FRN", "colours.frn", "COLOURS.FRN"},
       {{"animals.frn", "1,"}, {"colours.frn", "2,"}, {"weather.frn", "3,"}, {"Weather.FRN", "4,"}},
       {"ANIMALS.FRN", "COLOURS.FRN", "colours.frn", "weather.frn"},
       {{"ANIMALS.FRN", "1,"},
        {"colours.frn", "2,"},
        {"COLOURS.FRN", "old,"},
        {"weather.frn", "4,"}}},
  };
  for (const Batch& batch : batches) {
    SCOPED_TRACE(batch.name);
    for (const fs::path& entry : fs::directory_iterator(dir_)) fs::remove(entry);
    for (const std::string& name : batch.onDisk) Write(name, "old,");
    SaveProgress progress;
    files_.ReplaceFiles(batch.files, progress);
    EXPECT_EQ(Names(), batch.names);
    for (const auto& [name, bytes] : batch.contents) EXPECT_EQ(Read(name), bytes) << name;
    EXPECT_EQ(progress.written.size(), batch.files.size());
  }
}

// More files than the process may hold open at once are saved in groups,
// each whole before the next.
TEST_F(FileSystemTest, ManyFilesSavedTogetherInGroups) {
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
  constexpr int kFiles = 600;
  std::vector<std::string> bytes;
  std::vector<NamedBytes> files;
  bytes.reserve(kFiles);
  files.reserve(kFiles);
  for (int i = 0; i < kFiles; ++i) bytes.push_back("pair" + std::to_string(i) + ",");
  for (int i = 0; i < kFiles; ++i) files.push_back({"list" + std::to_string(i) + ".frn", bytes[i]});
  rlimit few{300, before.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
  SaveProgress progress;
  int code = CodeOf([&] { files_.ReplaceFiles(files, progress); });
  setrlimit(RLIMIT_NOFILE, &before);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Names().size(), std::size_t{kFiles});
  EXPECT_EQ(Read("list599.frn"), "pair599,");
}

}  // namespace
}  // namespace vocamira
