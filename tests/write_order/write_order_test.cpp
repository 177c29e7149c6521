// The order of the system calls of a whole-file write, recorded as they are
// made: this binary is linked with the linker's --wrap for the calls that
// write, sync and rename, so every such call of the program's code passes
// through a recorder here first. Only the order is checked, through
// FileSystem::ReplaceFile and ReplaceFiles, so any way of writing that keeps the promise
// passes: a name is never given content that is not yet on the disk, and
// the new name is on the disk before the write returns.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/file_system.h"

namespace {

enum class Call { Write, Sync, Name };

struct Event {
  Call call;
  ino_t file;        // the file written, synced or given the name
  std::string name;  // the name given (Name), or the file's path at the time (Write, Sync)
};

bool recording = false;
std::vector<Event>& Events() {
  static std::vector<Event> events;
  return events;
}

void RecordFd(Call call, int fd) {
  struct stat st {};
  if (!recording || fstat(fd, &st) != 0) return;
  char path[4096];
  ssize_t size = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
  Events().push_back({call, st.st_ino, std::string(path, size > 0 ? size : 0)});
}

void RecordName(int dirFd, const char* from, const char* to) {
  struct stat st {};
  if (!recording || fstatat(dirFd, from, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
  Events().push_back({Call::Name, st.st_ino, to});
}

}  // namespace

// The linker's --wrap names these: __real_X is the C library's X, and
// __wrap_X is what the program's calls of X reach.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
ssize_t __real_write(int fd, const void* data, size_t size);
ssize_t __real_pwrite(int fd, const void* data, size_t size, off_t offset);
int __real_fsync(int fd);
int __real_fdatasync(int fd);
int __real_rename(const char* from, const char* to);
int __real_renameat(int fromDir, const char* from, int toDir, const char* to);
int __real_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags);
ssize_t __wrap_write(int fd, const void* data, size_t size);
ssize_t __wrap_pwrite(int fd, const void* data, size_t size, off_t offset);
int __wrap_fsync(int fd);
int __wrap_fdatasync(int fd);
int __wrap_rename(const char* from, const char* to);
int __wrap_renameat(int fromDir, const char* from, int toDir, const char* to);
int __wrap_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags);

ssize_t __wrap_write(int fd, const void* data, size_t size) {
  RecordFd(Call::Write, fd);
  return __real_write(fd, data, size);
}
ssize_t __wrap_pwrite(int fd, const void* data, size_t size, off_t offset) {
  RecordFd(Call::Write, fd);
  return __real_pwrite(fd, data, size, offset);
}
int __wrap_fsync(int fd) {
  int result = __real_fsync(fd);
  if (result == 0) RecordFd(Call::Sync, fd);
  return result;
}
int __wrap_fdatasync(int fd) {
  int result = __real_fdatasync(fd);
  if (result == 0) RecordFd(Call::Sync, fd);
  return result;
}
int __wrap_rename(const char* from, const char* to) {
  RecordName(AT_FDCWD, from, to);
  return __real_rename(from, to);
}
int __wrap_renameat(int fromDir, const char* from, int toDir, const char* to) {
  RecordName(fromDir, from, to);
  return __real_renameat(fromDir, from, toDir, to);
}
int __wrap_renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  RecordName(fromDir, from, to);
  return __real_renameat2(fromDir, from, toDir, to, flags);
}
}
// NOLINTEND(bugprone-reserved-identifier)

namespace vocamira {
namespace {

namespace fs = std::filesystem;

class WriteOrder : public ::testing::Test {
 protected:
  WriteOrder() { dir_.Enter(); }

  // The calls ReplaceFile makes.
  std::vector<Event> Replace(const std::string& name, const std::string& bytes) {
    Events().clear();
    recording = true;
    files_.ReplaceFile(name, bytes);
    recording = false;
    return Events();
  }
  // The calls ReplaceFiles makes.
  std::vector<Event> ReplaceAll(const std::vector<NamedBytes>& lists) {
    Events().clear();
    recording = true;
    SaveProgress progress;
    files_.ReplaceFiles(lists, progress);
    recording = false;
    return Events();
  }

  test::TempDir dir_;
  FileSystem files_;
};

// Every name given: the file it now names was synced after its last write
// and before the name, and the directory was synced after the name. Returns
// how many names were given to `target`.
int ExpectSyncedAroundNames(const std::vector<Event>& events, const std::string& target) {
  struct stat dir {};
  EXPECT_EQ(stat(".", &dir), 0);
  int named = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].call != Call::Name) continue;
    named += events[i].name == target;
    bool synced = false;
    for (std::size_t j = 0; j < i; ++j) {
      if (events[j].file != events[i].file) continue;
      if (events[j].call == Call::Write) synced = false;
      if (events[j].call == Call::Sync) synced = true;
    }
    EXPECT_TRUE(synced) << "\"" << events[i].name
                        << "\" named a file not synced since its last write";
    bool dirSynced = false;
    for (std::size_t j = i + 1; j < events.size(); ++j)
      dirSynced = dirSynced || (events[j].call == Call::Sync && events[j].file == dir.st_ino);
    EXPECT_TRUE(dirSynced) << "the directory was not synced after \"" << events[i].name << "\"";
  }
  return named;
}

TEST_F(WriteOrder, ANewContentIsSyncedBeforeItTakesTheName) {
  test::WriteBytes("birds.frn", "owl,hibou,");
  std::vector<Event> events = Replace("birds.frn", "hawk,faucon,");
  EXPECT_EQ(test::ReadBytes("birds.frn"), "hawk,faucon,");
  EXPECT_GE(ExpectSyncedAroundNames(events, "birds.frn"), 1) << "no new file took the name";
}

TEST_F(WriteOrder, ANewFileIsSyncedBeforeItTakesTheName) {
  std::vector<Event> events = Replace("PRINTER.DTA", "2\r\n");
  EXPECT_EQ(test::ReadBytes("PRINTER.DTA"), "2\r\n");
  ExpectSyncedAroundNames(events, "PRINTER.DTA");
  // Made under its own name or renamed to it: either way it is synced, and
  // so is the directory that holds its new name.
  struct stat file {};
  struct stat dir {};
  ASSERT_EQ(stat("PRINTER.DTA", &file), 0);
  ASSERT_EQ(stat(".", &dir), 0);
  bool fileSynced = false;
  bool dirSynced = false;
  for (const Event& e : events) {
    fileSynced = fileSynced || (e.call == Call::Sync && e.file == file.st_ino);
    dirSynced = dirSynced || (e.call == Call::Sync && e.file == dir.st_ino);
  }
  EXPECT_TRUE(fileSynced);
  EXPECT_TRUE(dirSynced);
}

// A save of several lists, old and new ones and one rewritten in place (it
// has a second hard link): every list's new content is synced before it
// takes its name, the folder after, and the list rewritten in place is
// synced once its new bytes are in. The record that makes them one save is
// synced before the first list takes its name.
TEST_F(WriteOrder, SeveralListsAreSyncedAroundTheirNames) {
  test::WriteBytes("birds.frn", "owl,hibou,");
  // Renames alone: the folder's sync after them is theirs.
  std::vector<Event> renamed =
      ReplaceAll({{"birds.frn", "kite,milan,"}, {"dogs.frn", "pug,carlin,"}});
  EXPECT_EQ(ExpectSyncedAroundNames(renamed, "birds.frn"), 1);
  EXPECT_EQ(ExpectSyncedAroundNames(renamed, "dogs.frn"), 1);
  test::WriteBytes("fish.frn", "eel,anguille,");
  ASSERT_EQ(link("fish.frn", "twin.frn"), 0);
  std::vector<Event> events = ReplaceAll(
      {{"birds.frn", "hawk,faucon,"}, {"cats.frn", "lynx,lynx,"}, {"fish.frn", "pike,brochet,"}});
  EXPECT_EQ(test::ReadBytes("birds.frn"), "hawk,faucon,");
  EXPECT_EQ(test::ReadBytes("cats.frn"), "lynx,lynx,");
  EXPECT_EQ(test::ReadBytes("twin.frn"), "pike,brochet,");
  EXPECT_EQ(ExpectSyncedAroundNames(events, "birds.frn"), 1);
  EXPECT_EQ(ExpectSyncedAroundNames(events, "cats.frn"), 1);
  struct stat fish {};
  ASSERT_EQ(stat("fish.frn", &fish), 0);
  bool written = false;
  bool synced = false;
  std::size_t firstName = events.size();
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].call == Call::Name && firstName == events.size() &&
        (events[i].name == "birds.frn" || events[i].name == "cats.frn"))
      firstName = i;
    if (events[i].file != fish.st_ino) continue;
    if (events[i].call == Call::Write) written = true, synced = false;
    if (events[i].call == Call::Sync && written) synced = true;
  }
  EXPECT_TRUE(written && synced) << "the list rewritten in place was not synced after its bytes";
  // The record, written and synced before the first name.
  bool recordSynced = false;
  for (std::size_t i = 0; i < firstName; ++i) {
    recordSynced = recordSynced ||
                   (events[i].call == Call::Sync && events[i].name.ends_with("/.vocamira-record"));
  }
  EXPECT_TRUE(recordSynced) << "no record was synced before the first list took its name";
}

}  // namespace
}  // namespace vocamira
