#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>

#include "platform/descriptor.h"
#include "platform/failure.h"
#include "platform/name_lookup.h"
#include "platform/put_back.h"
#include "platform/save_files.h"
#include "platform/save_lock.h"
#include "platform/save_record.h"
#include "platform/unfinished_saves.h"
#include "platform/whole_file_write.h"

namespace vocamira {
namespace {

// A write beyond a file-size limit must come back as an error, not end the
// program.
struct IgnoreFileSizeSignal {
  IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }
};

// The entry `name` matches, which must exist: no such file (53) else.
std::string ExistingOnDisk(const std::string& name) {
  std::string diskName = FindOnDisk(name);
  if (diskName.empty()) {
    errno = ENOENT;
    FailWithLastError();
  }
  return diskName;
}

}  // namespace

FileSystem::FileSystem() {
  static IgnoreFileSizeSignal ignored;
}

FileSystem::~FileSystem() {
  CloseAll();
}

bool FileSystem::IsUsableName(std::string_view name) {
  return IsUsableFileName(name);
}

void FileSystem::CheckReady() {
  if (!notReady_) return;
  notReady_ = false;
  FailWithErrno(EIO);
}

FileReader FileSystem::OpenForReading(const std::string& name) {
  CheckReady();
  return OpenReader(ExistingOnDisk(name));
}

std::string FileSystem::ReadFileStart(const std::string& name, std::size_t limit) {
  FileReader reader = OpenForReading(name);
  std::string bytes(limit, '\0');
  bytes.resize(reader.ReadAt(0, bytes.data(), limit));
  return bytes;
}

bool FileSystem::Exists(const std::string& name) {
  CheckReady();
  return !FindOnDisk(name).empty();
}

void FileSystem::MustBeFileOrFree(const std::string& name) {
  CheckReady();
  std::string diskName = FindOnDisk(name);
  if (!diskName.empty()) whole_file::RequireFileOrFree(diskName);
}

int FileSystem::WriteWholeFile(const std::string& name, std::string_view bytes) {
  CheckReady();
  return whole_file::Write(DiskNameToWrite(name), bytes);
}

void FileSystem::CreateListFile(const std::string& name) {
  CloseAll();
  listFd_ = WriteWholeFile(name, "");
  listName_ = name;
  if (fcntl(listFd_, F_SETFL, O_APPEND) != 0) {
    int error = errno;
    CloseAll();
    FailWithErrno(error);
  }
}

void FileSystem::OpenListForAppending(const std::string& name) {
  CloseAll();
  CheckReady();
  std::string diskName = ExistingOnDisk(name);
  // The pairs go after the old list, not after what is left of a rewrite
  // that did not finish, nor before the new one of a save of several lists
  // that did not finish.
  SaveLock lock = unfinished_saves::BeginSave();
  put_back::Leftover(diskName);
  // Before the open: a pipe could block it, a device answer it.
  whole_file::RequireFileOrFree(diskName);
  int fd = open(diskName.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) FailWithLastError();
  listFd_ = fd;
  listName_ = name;
  struct stat st {};
  if (fstat(fd, &st) != 0) FailWithLastError();
  if (!S_ISREG(st.st_mode)) {
    CloseAll();
    Fail(failure::kBadFileName);
  }
  save_files::RemoveLeftoverTemporary(diskName);
}

bool FileSystem::OpenListIsCurrent() {
  if (listFd_ < 0) return false;
  struct stat open {};
  if (fstat(listFd_, &open) != 0) FailWithLastError();
  std::string diskName = FindOnDisk(listName_);
  struct stat now {};
  if (diskName.empty() || stat(diskName.c_str(), &now) != 0) return false;
  return open.st_dev == now.st_dev && open.st_ino == now.st_ino;
}

void FileSystem::ReopenList() {
  std::string name = listName_;
  OpenListForAppending(name);
}

void FileSystem::AppendToOpenList(std::string_view bytes) {
  CheckReady();
  if (listFd_ < 0) FailWithErrno(EBADF);
  struct stat st {};
  if (fstat(listFd_, &st) != 0) FailWithLastError();
  if (WriteAll(listFd_, bytes) && fsync(listFd_) == 0) return;
  int error = errno;
  // Half a record would make the whole list unreadable.
  if (ftruncate(listFd_, st.st_size) == 0) fsync(listFd_);
  FailWithErrno(error);
}

void FileSystem::CloseAll() {
  if (listFd_ >= 0) close(listFd_);
  listFd_ = -1;
  listName_.clear();
}

void FileSystem::ReplaceFile(const std::string& name, std::string_view bytes) {
  close(WriteWholeFile(name, bytes));
}

void FileSystem::ReplaceFileIfUnchanged(const std::string& name, const FileVersion& read,
                                        std::string_view bytes) {
  CheckReady();
  // Held from the look at the version to the rename, so no other save of
  // the folder comes between.
  SaveLock lock = unfinished_saves::BeginSave();
  std::string diskName = FindOnDisk(name);
  if (!diskName.empty()) put_back::Leftover(diskName);
  if (diskName.empty() || VersionNow(diskName) != read) Fail(failure::kFileNotFound);
  close(whole_file::Write(diskName, bytes, lock));
}

void FileSystem::ReplaceFiles(const std::vector<NamedBytes>& files, SaveProgress& progress) {
  CheckReady();
  std::vector<std::string> names;
  names.reserve(files.size());
  for (const NamedBytes& file : files) names.push_back(file.name);
  std::vector<std::string> diskNames = DiskNamesToWrite(names);
  std::vector<whole_file::Save> saves;
  saves.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) saves.push_back({diskNames[i], files[i].bytes});
  std::size_t current = 0;
  try {
    whole_file::WriteTogether(saves, current,
                              [&](std::size_t i) { progress.written.push_back(files[i].name); });
  } catch (const Failure&) {
    progress.current = files[current].name;
    throw;
  }
}

std::vector<EntryKind> FileSystem::KindsOf(const std::vector<std::string>& names) {
  CheckReady();
  std::vector<EntryKind> kinds;
  for (const std::string& diskName : FindAllOnDisk(names)) {
    if (diskName.empty()) {
      kinds.push_back(EntryKind::Free);
      continue;
    }
    try {
      whole_file::RequireFileOrFree(diskName);
      kinds.push_back(EntryKind::File);
    } catch (const Failure& caught) {
      if (caught.code != failure::kBadFileName) throw;
      kinds.push_back(EntryKind::Unusable);
    }
  }
  return kinds;
}

void FileSystem::RemoveFile(const std::string& name) {
  CheckReady();
  std::string diskName = FindOnDisk(name);
  if (diskName.empty()) return;
  whole_file::RequireFileOrFree(diskName);
  if (unlink(diskName.c_str()) != 0 && errno != ENOENT) FailWithLastError();
  save_files::SyncDirectory();
}

DirectoryListing FileSystem::ListDirectory(std::string_view extension) {
  CheckReady();
  return ListCurrentDirectory(extension);
}

void FileSystem::FinishUnfinishedSaves() {
  unfinished_saves::Finish();
}

std::string FileSystem::TakeNotesOfUnfinishedSaves() {
  std::string records = save_record::TakeNotes();
  std::string copies = put_back::TakeNotes();
  return records.empty() || copies.empty() ? records + copies : records + "\n" + copies;
}

}  // namespace vocamira
