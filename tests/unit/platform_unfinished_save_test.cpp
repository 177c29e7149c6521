// Saves that do not finish and files that change under the program, on a real
// file system: the copy an in-place rewrite keeps and how a list is put back
// from it, the open list replaced by another program, the edit's check that
// the file is still the one it read, and the export's temporary file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "failure_code.h"
#include "fixtures.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/outside_files.h"

namespace vocamira {
namespace {

namespace fs = std::filesystem;
using test::CodeOf;
using test::ReadBytes;
using test::WriteBytes;

class UnfinishedSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Enter();
    FileSystem::TakeNotesOfUnfinishedSaves();  // none left over from another test
  }
  void TearDown() override { files_.CloseAll(); }

  std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDir folder_{"vocamira-save"};
  test::TempDir otherFolder_{"vocamira-save-other"};
  const fs::path& dir_ = folder_.path();
  const fs::path& other_ = otherFolder_.path();
  FileSystem files_;
};

constexpr const char* kOld = "old,vieux,owl,hibou,";
// What a rewrite killed after its new bytes left: neither list.
constexpr const char* kTorn = "new,nouveau,hibou,";
constexpr const char* kPutBackNote =
    "vocamira: a save of list.frn did not finish: the list is back as it was before that save";

// What a rewrite of list.frn killed half-way leaves in the folder: the copy
// of the old list, and the marker made before any copy.
constexpr const char* kMarker = ".vocamira-saving";
void LeaveCopy(const fs::path& dir, const std::string& list, const std::string& bytes) {
  WriteBytes(dir / kMarker, "");
  WriteBytes(dir / ("." + list + ".vocamira-old"), bytes);
}

// As another program writes a list whole: a new file renamed over it.
void RenameOver(const fs::path& list, const std::string& bytes) {
  fs::path temp = list.parent_path() / "other-program.tmp";
  WriteBytes(temp, bytes);
  fs::rename(temp, list);
}

// How a list stands in the folder: the entry, and the file it leads to.
struct Place {
  const char* name;
  // Makes the list (holding `bytes`) and returns the path of its file.
  std::function<fs::path(const fs::path& dir, const fs::path& other, const std::string& bytes)>
      make;
  std::vector<std::string> names;  // the lists folder's entries once all is done
};

const std::vector<Place>& Places() {
  static const std::vector<Place> places = {
      {"APlainFile",
       [](const fs::path& dir, const fs::path&, const std::string& bytes) {
         WriteBytes(dir / "list.frn", bytes);
         return dir / "list.frn";
       },
       {"list.frn"}},
      {"AHardLink",
       [](const fs::path& dir, const fs::path&, const std::string& bytes) {
         WriteBytes(dir / "list.frn", bytes);
         fs::create_hard_link(dir / "list.frn", dir / "twin.frn");
         return dir / "twin.frn";
       },
       {"list.frn", "twin.frn"}},
      {"ALinkElsewhere",
       [](const fs::path& dir, const fs::path& other, const std::string& bytes) {
         WriteBytes(other / "real", bytes);
         fs::create_symlink(other / "real", dir / "list.frn");
         return other / "real";
       },
       {"list.frn"}},
  };
  return places;
}

struct Step {
  const char* name;
  std::function<void(FileSystem&)> run;
  std::string result;  // the list afterwards
};

const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = {
      {"TheNextStart", [](FileSystem& f) { f.FinishUnfinishedSaves(); }, kOld},
      {"AReplacement", [](FileSystem& f) { f.ReplaceFile("LIST.frn", "x,y,"); }, "x,y,"},
      {"ANewListOverIt",
       [](FileSystem& f) {
         f.CreateListFile("list.frn");
         f.AppendToOpenList("x,y,");
         f.CloseAll();
       },
       "x,y,"},
      {"AnAppend",
       [](FileSystem& f) {
         f.OpenListForAppending("list.frn");
         f.AppendToOpenList("x,y,");
         f.CloseAll();
       },
       std::string(kOld) + "x,y,"},
  };
  return steps;
}

// A copy in the folder means the rewrite did not finish: whatever comes next,
// the start or any write of the list, puts the old list back from it first,
// through every kind of entry, removes the copy and tells the user.
TEST_F(UnfinishedSaveTest, CopyIsPutBackFirst) {
  for (const Place& place : Places()) {
    for (const Step& step : Steps()) {
      SCOPED_TRACE(std::string(place.name) + " then " + step.name);
      fs::path file = place.make(dir_, other_, kTorn);
      LeaveCopy(dir_, "list.frn", kOld);
      step.run(files_);
      EXPECT_EQ(ReadBytes(file), step.result);
      EXPECT_EQ(Names(dir_), place.names);
      EXPECT_EQ(FileSystem::TakeNotesOfUnfinishedSaves(), kPutBackNote);
      for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
      for (const auto& entry : fs::directory_iterator(other_)) fs::remove(entry.path());
    }
  }
}

// A copy whose list is gone becomes the list; one whose list cannot be
// written to (a dangling link) stays, and the note tells where it is. What
// only has a copy's name (a pipe, a link) is no copy and is left alone.
TEST_F(UnfinishedSaveTest, ACopyWithNoListToGoBackTo) {
  ASSERT_EQ(mkfifo(".pipe.frn.vocamira-old", 0600), 0);
  fs::create_symlink(other_ / "elsewhere", dir_ / ".link.frn.vocamira-old");
  LeaveCopy(dir_, "gone.frn", kOld);
  fs::create_symlink(other_ / "missing", dir_ / "ghost.frn");
  LeaveCopy(dir_, "ghost.frn", kOld);
  files_.FinishUnfinishedSaves();
  EXPECT_EQ(ReadBytes(dir_ / "gone.frn"), kOld);
  EXPECT_EQ(ReadBytes(dir_ / ".ghost.frn.vocamira-old"), kOld);
  EXPECT_FALSE(fs::exists(other_ / "missing"));
  std::string notes = FileSystem::TakeNotesOfUnfinishedSaves();
  EXPECT_NE(notes.find("a save of gone.frn did not finish: the list is back"), std::string::npos);
  EXPECT_NE(notes.find("a save of ghost.frn did not finish, and its old content could not be "
                       "put back: it is kept in .ghost.frn.vocamira-old"),
            std::string::npos);
  EXPECT_EQ(FileSystem::TakeNotesOfUnfinishedSaves(), "") << "each note is told once";
  EXPECT_FALSE(fs::exists(dir_ / "pipe.frn"));
  EXPECT_FALSE(fs::exists(dir_ / "link.frn"));
  EXPECT_TRUE(fs::exists(dir_ / kMarker)) << "a copy is left: the next start looks again";
}

// A rewrite in place of list.frn (hard-linked to twin.frn) killed for real
// while its new bytes go out: a child whose write passes a file-size limit
// dies of SIGXFSZ. The list is torn, but its copy is whole.
void KillARewriteHalfWay(const fs::path& dir) {
  WriteBytes(dir / "list.frn", kOld);
  fs::create_hard_link(dir / "list.frn", dir / "twin.frn");
  pid_t child = fork();
  if (child == 0) {
    FileSystem files;
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    rlimit limit{30, 30};  // room for the old content's copy, not the new one
    setrlimit(RLIMIT_FSIZE, &limit);
    files.ReplaceFile("list.frn", "new,nouveau,more,plus,much,beaucoup,");
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
  ASSERT_NE(ReadBytes(dir / "list.frn"), kOld) << "the kill came too early to show anything";
  EXPECT_EQ(ReadBytes(dir / ".list.frn.vocamira-old"), kOld);
}

// The next start puts the old list back, through every name of it.
TEST_F(UnfinishedSaveTest, KilledRewriteIsUndone) {
  KillARewriteHalfWay(dir_);
  files_.FinishUnfinishedSaves();
  EXPECT_EQ(ReadBytes(dir_ / "twin.frn"), kOld);
  EXPECT_EQ(fs::hard_link_count(dir_ / "list.frn"), 2u);
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"list.frn", "twin.frn"}));
  EXPECT_EQ(FileSystem::TakeNotesOfUnfinishedSaves(), kPutBackNote);
}

// Unless another program has replaced the list whole since: the copy knows
// which file it was taken of, and a newer list is not thrown away for it.
TEST_F(UnfinishedSaveTest, ReplacedListStays) {
  KillARewriteHalfWay(dir_);
  char mark[64];
  if (getxattr(".list.frn.vocamira-old", "user.vocamira.copy-of", mark, sizeof mark) <= 0)
    GTEST_SKIP() << "this file system keeps no extended attributes";
  RenameOver(dir_ / "list.frn", "newer,plus neuf,");
  files_.FinishUnfinishedSaves();
  EXPECT_EQ(ReadBytes(dir_ / "list.frn"), "newer,plus neuf,");
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"list.frn", "twin.frn"}));
  EXPECT_EQ(FileSystem::TakeNotesOfUnfinishedSaves(),
            "vocamira: a save of list.frn did not finish, and another program has replaced the "
            "list since: it is left as it is");
}

// Whether /proc/locks shows process `pid` waiting for a lock.
bool WaitsForALock(pid_t pid) {
  std::ifstream locks("/proc/locks");
  std::string line;
  std::string waiting = " " + std::to_string(pid) + " ";
  while (std::getline(locks, line)) {
    if (line.find("->") != std::string::npos && line.find(waiting) != std::string::npos)
      return true;
  }
  return false;
}

// A start that meets a save still going on in another program (which holds
// the folder's save lock, and the list's lock for its rewrite) leaves it
// alone without waiting: its copy and its temporary file stay and nothing
// is told, since that save finishes its own. Once it has, the next start
// finds nothing to do.
TEST_F(UnfinishedSaveTest, StartLeavesASaveUnderWay) {
  WriteBytes(dir_ / "list.frn", kTorn);
  fs::create_hard_link(dir_ / "list.frn", dir_ / "twin.frn");
  LeaveCopy(dir_, "list.frn", kOld);
  WriteBytes(dir_ / ".other.frn.vocamira-new", "being written,");
  int marker = open(kMarker, O_RDONLY | O_CLOEXEC);
  ASSERT_GE(marker, 0);
  ASSERT_EQ(flock(marker, LOCK_EX), 0);
  int rewriting = open("list.frn", O_RDWR | O_CLOEXEC);
  ASSERT_GE(rewriting, 0);
  ASSERT_EQ(flock(rewriting, LOCK_EX), 0);
  pid_t child = fork();
  if (child == 0) {
    close(rewriting);  // the locks belong to the other program alone
    close(marker);
    FileSystem files;
    files.FinishUnfinishedSaves();
    _exit(FileSystem::TakeNotesOfUnfinishedSaves().empty() ? 0 : 1);
  }
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (WaitsForALock(child)) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      FAIL() << "the start waits for the save under way";
    }
    sched_yield();
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(Names(dir_),
            (std::vector<std::string>{".list.frn.vocamira-old", ".other.frn.vocamira-new", kMarker,
                                      "list.frn", "twin.frn"}));
  // The save finishes: the new list whole, its leftovers and the marker
  // removed while it still holds the lock.
  std::string done = "new,nouveau,";
  ASSERT_EQ(pwrite(rewriting, done.data(), done.size(), 0), static_cast<ssize_t>(done.size()));
  ASSERT_EQ(ftruncate(rewriting, static_cast<off_t>(done.size())), 0);
  fs::remove(dir_ / ".list.frn.vocamira-old");
  fs::remove(dir_ / ".other.frn.vocamira-new");
  fs::remove(dir_ / kMarker);
  close(marker);
  close(rewriting);
  files_.FinishUnfinishedSaves();
  EXPECT_EQ(FileSystem::TakeNotesOfUnfinishedSaves(), "");
  EXPECT_EQ(ReadBytes(dir_ / "twin.frn"), done);
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"list.frn", "twin.frn"}));
}

// A rewrite in place holds the folder's save lock from before its copy to
// its end: a start in the middle of it (here while the rewrite waits for the
// list, which this test holds) leaves the marker, which the copy to come
// needs, and the rewrite ends with the new list and nothing left behind.
TEST_F(UnfinishedSaveTest, ALiveRewriteKeepsItsMarker) {
  WriteBytes(dir_ / "list.frn", kOld);
  fs::create_hard_link(dir_ / "list.frn", dir_ / "twin.frn");
  int list = open("list.frn", O_RDWR | O_CLOEXEC);
  ASSERT_GE(list, 0);
  ASSERT_EQ(flock(list, LOCK_EX), 0);
  pid_t child = fork();
  if (child == 0) {
    close(list);
    FileSystem files;
    files.ReplaceFile("list.frn", "new,nouveau,");
    _exit(0);
  }
  int status = 0;
  while (!WaitsForALock(child)) {
    ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the rewrite did not wait for the list";
    sched_yield();
  }
  files_.FinishUnfinishedSaves();
  EXPECT_TRUE(fs::exists(dir_ / kMarker)) << "a start took the marker of a rewrite under way";
  close(list);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(ReadBytes(dir_ / "twin.frn"), "new,nouveau,");
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"list.frn", "twin.frn"}));
}

// A write that finds the marker clears the whole folder first, as a start
// does; where one copy cannot be put back (its list is now a folder), the
// marker stays for it, while the other list is put back.
TEST_F(UnfinishedSaveTest, ACopyLeftKeepsTheMarker) {
  WriteBytes(dir_ / "list.frn", kTorn);
  LeaveCopy(dir_, "list.frn", kOld);
  fs::create_directory(dir_ / "stuck.frn");
  LeaveCopy(dir_, "stuck.frn", kOld);
  files_.ReplaceFile("other.frn", "x,y,");
  EXPECT_EQ(ReadBytes(dir_ / "list.frn"), kOld);
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{".stuck.frn.vocamira-old", kMarker, "list.frn",
                                                   "other.frn", "stuck.frn"}));
  FileSystem::TakeNotesOfUnfinishedSaves();
}

// A link's file is replaced beside itself, in its own folder, by a new file
// that takes its name (and its mode); where that folder takes no new file,
// the file is rewritten in place with the copy in the lists folder. Either
// way the link stays and nothing is left behind.
TEST_F(UnfinishedSaveTest, LinkedListSavedBesideFile) {
  WriteBytes(other_ / "real", kOld);
  ASSERT_EQ(chmod((other_ / "real").c_str(), 0640), 0);
  fs::create_symlink(other_ / "real", dir_ / "list.frn");
  struct stat before {};
  ASSERT_EQ(stat((other_ / "real").c_str(), &before), 0);
  files_.ReplaceFile("list.frn", "new,nouveau,");
  struct stat after {};
  ASSERT_EQ(stat((other_ / "real").c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "a new file took the target's name";
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(other_ / "real"), "new,nouveau,");
  EXPECT_EQ(Names(other_), std::vector<std::string>{"real"});
  // What a killed save of the link leaves beside its target goes with the
  // next write of the list, an append too.
  WriteBytes(other_ / ".real.vocamira-new", "new,nou");
  files_.OpenListForAppending("list.frn");
  files_.CloseAll();
  EXPECT_EQ(Names(other_), std::vector<std::string>{"real"});

  test::WriteProtected closed(other_);
  if (!closed.ok()) GTEST_SKIP() << "chattr +i is refused on this file system";
  files_.ReplaceFile("list.frn", "third,troisième,");
  struct stat inPlace {};
  ASSERT_EQ(stat((other_ / "real").c_str(), &inPlace), 0);
  EXPECT_EQ(inPlace.st_ino, after.st_ino) << "rewritten in place";
  EXPECT_EQ(ReadBytes(other_ / "real"), "third,troisième,");
  EXPECT_TRUE(fs::is_symlink(dir_ / "list.frn"));
  EXPECT_EQ(Names(dir_), std::vector<std::string>{"list.frn"});
  EXPECT_EQ(FileSystem::TakeNotesOfUnfinishedSaves(), "");
}

// What another program may do to the open list while a pair is typed.
struct Change {
  const char* name;
  std::function<void(const fs::path& list)> make;
  bool stillCurrent;
  // Whether there is a list to open again; one that is gone fails as no such
  // file (a dangling link as a name that cannot be opened: the same screen).
  bool reopens;
  std::string result;  // the list the folder holds, after one more append
};

const std::vector<Change>& Changes() {
  static const std::vector<Change> changes = {
      {"Nothing", [](const fs::path&) {}, true, true, "a,b,x,y,"},
      {"AnAppend",
       [](const fs::path& list) {
         std::string bytes = ReadBytes(list) + "c,d,";
         WriteBytes(list, bytes);
       },
       true, true, "a,b,c,d,x,y,"},
      {"ARenameOverIt", [](const fs::path& list) { RenameOver(list, "new,neu,"); }, false, true,
       "new,neu,x,y,"},
      {"ARemoval", [](const fs::path& list) { fs::remove(list); }, false, false, ""},
  };
  return changes;
}

// Before each append the open list is asked whether it is still the one the
// folder holds; if not, the pair goes into the list that is there now, for a
// list reached through a link as well.
TEST_F(UnfinishedSaveTest, ReplacedOpenListReopens) {
  for (bool throughALink : {false, true}) {
    for (const Change& change : Changes()) {
      SCOPED_TRACE(std::string(change.name) + (throughALink ? " through a link" : ""));
      fs::path list = dir_ / "list.frn";
      if (throughALink) {
        list = other_ / "real";
        fs::create_symlink(list, dir_ / "list.frn");
      }
      WriteBytes(list, "");
      files_.CreateListFile("list.frn");
      files_.AppendToOpenList("a,b,");
      change.make(list);
      EXPECT_EQ(files_.OpenListIsCurrent(), change.stillCurrent);
      if (!change.stillCurrent) {
        int code = CodeOf([&] { files_.ReopenList(); });
        EXPECT_EQ(code, change.reopens ? 0
                        : throughALink ? failure::kBadFileName
                                       : failure::kFileNotFound);
      }
      if (change.reopens) {
        files_.AppendToOpenList("x,y,");
        EXPECT_EQ(ReadBytes(list), change.result);
      }
      files_.CloseAll();
      fs::remove(dir_ / "list.frn");
      fs::remove(list);
    }
  }
}

// The edit writes back only over the very file it read; one changed since
// (pairs added, rewritten, replaced by a rename, removed) is left as the
// other program left it, and the failure is the can't-open one.
TEST_F(UnfinishedSaveTest, EditWritesItsOwnFile) {
  const struct {
    const char* name;
    std::function<void(const fs::path&)> change;
    std::string left;  // the file afterwards ("" for none)
  } cases[] = {
      {"Nothing", [](const fs::path&) {}, "edited,"},
      {"PairsAdded", [](const fs::path& p) { WriteBytes(p, std::string(kOld) + "c,d,"); },
       std::string(kOld) + "c,d,"},
      {"RewrittenAtTheSameSize",
       [](const fs::path& p) {
         WriteBytes(p, "OLD,VIEUX,OWL,HIBOU,");
         fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(5));
       },
       "OLD,VIEUX,OWL,HIBOU,"},
      {"ReplacedByARename", [](const fs::path& p) { RenameOver(p, kOld); }, kOld},
      {"Removed", [](const fs::path& p) { fs::remove(p); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path list = dir_ / "list.frn";
    WriteBytes(list, kOld);
    FileVersion read = files_.OpenForReading("list.frn").version();
    c.change(list);
    int code = CodeOf([&] { files_.ReplaceFileIfUnchanged("list.frn", read, "edited,"); });
    EXPECT_EQ(code, c.left == "edited," ? 0 : failure::kFileNotFound);
    EXPECT_EQ(fs::exists(list) ? ReadBytes(list) : "", c.left);
    EXPECT_EQ(Names(dir_),
              c.left.empty() ? std::vector<std::string>{} : std::vector<std::string>{"list.frn"});
    fs::remove(list);
  }
}

// An export killed half-way (SIGXFSZ, as above) leaves its temporary file
// named after its output, beside it, with the marker of that folder; the
// next export to that output removes the file, and the next start in that
// folder the marker.
TEST_F(UnfinishedSaveTest, KilledExportIsCleaned) {
  fs::path out = other_ / "words.csv";
  WriteBytes(out, "old\n");
  pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    rlimit limit{8, 8};
    setrlimit(RLIMIT_FSIZE, &limit);
    WriteWholeFile(out.string(), "a long export that passes the limit\n");
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
  EXPECT_EQ(Names(other_),
            (std::vector<std::string>{".vocamira-saving", ".words.csv.vocamira-new", "words.csv"}));
  EXPECT_EQ(ReadBytes(out), "old\n");

  WriteWholeFile(out.string(), "new\n");
  EXPECT_EQ(Names(other_), (std::vector<std::string>{".vocamira-saving", "words.csv"}));
  EXPECT_EQ(ReadBytes(out), "new\n");
  fs::current_path(other_);
  files_.FinishUnfinishedSaves();
  EXPECT_EQ(Names(other_), std::vector<std::string>{"words.csv"});
}

}  // namespace
}  // namespace vocamira
