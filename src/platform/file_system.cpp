#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/descriptor.h"
#include "platform/failure.h"
#include "platform/name_lookup.h"
#include "platform/rewrite_copy.h"
#include "platform/whole_file_write.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

struct ErrnoCode {
  int error;
  int code;
};

// How the system's reasons map onto the screens of the error recovery.
// Anything not listed is taken as a drive that is not ready, the one screen
// that suits a passing trouble (too many open files, no memory, a stale
// network file system).
constexpr ErrnoCode kErrnoCodes[] = {
    {ENOENT, failure::kFileNotFound},    {ENAMETOOLONG, failure::kBadFileName},
    {EINVAL, failure::kBadFileName},     {EISDIR, failure::kBadFileName},
    {ELOOP, failure::kBadFileName},      {EILSEQ, failure::kBadFileName},
    {ENOTDIR, failure::kPathNotFound},   {ENOSPC, failure::kDiskFull},
    {EFBIG, failure::kDiskFull},         {EDQUOT, failure::kDiskFull},
    {EROFS, failure::kPermissionDenied}, {EACCES, failure::kPermissionDenied},
    {EPERM, failure::kPermissionDenied}, {ETXTBSY, failure::kPermissionDenied},
    {EIO, failure::kDiskNotReady},       {ENXIO, failure::kDiskNotReady},
    {ENODEV, failure::kDiskNotReady},    {ENOMEDIUM, failure::kDiskNotReady},
};

bool IsUsablePart(std::string_view part, std::size_t maxLength) {
  if (part.empty() || part.size() > maxLength) return false;
  return std::all_of(part.begin(), part.end(), IsUsableNameCharacter);
}

// A name as the listing shows it: what code page 437 cannot show, control
// characters included, as '?'.
std::string ShownName(const char* utf8) {
  std::string_view bytes(utf8);
  // Most names are printable ASCII, which shows as it is.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 32 && c < 127; }))
    return std::string(bytes);
  std::string name = Utf8ToCp437(bytes);
  for (char& c : name) {
    auto byte = static_cast<std::uint8_t>(c);
    if (byte < 32 || byte == 127) c = '?';
  }
  return name;
}

// The code page 437 name of a name on disk, if it has one that converts back
// to the same bytes (only such a name can be typed on the screens).
std::optional<std::string> TypableName(const char* utf8) {
  std::string name = Utf8ToCp437(utf8);
  if (Cp437ToUtf8(name) != utf8) return std::nullopt;
  return name;
}

// Whether the text ends in `folded`, without regard to case.
bool EndsInFolded(std::string_view text, std::string_view folded) {
  if (text.size() < folded.size()) return false;
  text.remove_prefix(text.size() - folded.size());
  return std::equal(text.begin(), text.end(), folded.begin(),
                    [](char a, char b) { return FoldCaseChar(a) == b; });
}

// The current directory exists no more (removed while the program runs).
bool DirectoryGone() {
  struct stat st {};
  return stat(".", &st) != 0 || st.st_nlink == 0;
}

// Fails with errno, telling a vanished directory from a missing file.
[[noreturn]] void FailLastError() {
  int error = errno;
  if (error == ENOENT && DirectoryGone()) Fail(failure::kPathNotFound);
  FailWithErrno(error);
}

// Of the spellings of a name on disk, the one a lookup takes: the exact
// spelling, else the first in byte order, so the choice is stable whatever
// order the folder lists them in. `found` is the best met so far.
void TakeIfBetter(std::string& found, std::string_view spelling, const std::string& exact) {
  if (found != exact && (spelling == exact || found.empty() || spelling < found)) found = spelling;
}

class Directory {
 public:
  Directory() : dir_(opendir(".")) {
    if (dir_ == nullptr) FailLastError();
  }
  // Takes over an open descriptor of the folder.
  explicit Directory(Descriptor& folder) : dir_(fdopendir(folder.get())) {
    if (dir_ == nullptr) FailLastError();
    folder.release();
  }
  ~Directory() { closedir(dir_); }
  Directory(const Directory&) = delete;
  Directory& operator=(const Directory&) = delete;

  // The next entry other than "." and "..", or nullptr at the end.
  const dirent* Next() {
    for (;;) {
      errno = 0;
      const dirent* entry = readdir(dir_);
      if (entry == nullptr) {
        if (errno != 0) FailLastError();
        return nullptr;
      }
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
        return entry;
    }
  }
  int fd() const { return dirfd(dir_); }

 private:
  DIR* dir_;
};

bool IsDirectoryEntry(const Directory& dir, const dirent* entry) {
  if (entry->d_type == DT_DIR) return true;
  if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) return false;
  struct stat st {};
  return fstatat(dir.fd(), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

FileVersion VersionOf(const struct stat& st) {
  return {.device = static_cast<std::uint64_t>(st.st_dev),
          .inode = static_cast<std::uint64_t>(st.st_ino),
          .size = static_cast<std::uint64_t>(st.st_size),
          .changedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec),
          .changedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

// A write beyond a file-size limit must come back as an error, not end the
// program.
struct IgnoreFileSizeSignal {
  IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }
};

}  // namespace

int FailureCodeFor(int error) {
  for (const ErrnoCode& entry : kErrnoCodes) {
    if (entry.error == error) return entry.code;
  }
  return failure::kDiskNotReady;
}

void FailWithErrno(int error) {
  Fail(FailureCodeFor(error));
}

void FailWithLastError() {
  FailLastError();
}

bool IsUsableNameCharacter(char cp437) {
  auto c = static_cast<std::uint8_t>(cp437);
  return c >= 32 && c != 127 && c != '/' && c != '.';
}

FileReader::~FileReader() {
  if (fd_ >= 0) close(fd_);
}

std::size_t FileReader::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
  std::ptrdiff_t got = ReadAllAt(fd_, offset, buffer, size);
  if (got < 0) FailLastError();
  return static_cast<std::size_t>(got);
}

std::uint64_t FileReader::NextData(std::uint64_t offset) {
  off_t data = lseek(fd_, static_cast<off_t>(offset), SEEK_DATA);
  if (data >= 0) return std::max(offset, static_cast<std::uint64_t>(data));
  // ENXIO: nothing but a hole from `offset` to the end.
  struct stat st {};
  if (errno != ENXIO || fstat(fd_, &st) != 0) return offset;
  return std::max(offset, static_cast<std::uint64_t>(st.st_size));
}

FileSystem::FileSystem() {
  static IgnoreFileSizeSignal ignored;
}

FileSystem::~FileSystem() {
  CloseAll();
}

bool FileSystem::IsUsableName(std::string_view name) {
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return false;
  return IsUsablePart(name.substr(0, dot), 8) && IsUsablePart(name.substr(dot + 1), 3);
}

void FileSystem::CheckReady() {
  if (!notReady_) return;
  notReady_ = false;
  FailWithErrno(EIO);
}

std::string FileSystem::DiskNameFor(const std::string& name) {
  if (!IsUsableName(name)) Fail(failure::kBadFileName);
  return Cp437ToUtf8(name);
}

std::string FileSystem::FindOnDisk(const std::string& name) {
  std::string exact = DiskNameFor(name);
  NameSpellings spellings(name);
  // Opened for reading in any case, so an unreadable folder fails as it
  // does when it is read.
  Descriptor folder(open(".", O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
  if (folder.get() < 0) FailLastError();
  if (std::optional<std::string> found = LookUpSpellings(folder.get(), exact, spellings))
    return *found;
  Directory dir(folder);
  std::string found;
  while (const dirent* entry = dir.Next()) {
    if (entry->d_name == exact) return exact;
    if (spellings.Matches(entry->d_name)) TakeIfBetter(found, entry->d_name, exact);
  }
  return found;
}

std::vector<std::string> FileSystem::FindAllOnDisk(const std::vector<std::string>& names) {
  std::vector<std::string> exact;
  std::size_t lookUps = 0;
  for (const std::string& name : names) {
    exact.push_back(DiskNameFor(name));
    lookUps += NameSpellings(name).Count();
  }
  Descriptor folder(open(".", O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
  if (folder.get() < 0) FailLastError();
  std::vector<std::string> found;
  if (names.size() <= 1 || LookingUpCostsLess(folder.get(), lookUps)) {
    for (const std::string& name : names) found.push_back(FindOnDisk(name));
    return found;
  }
  // Each entry is matched by its folded name, as NameSpellings matches it.
  std::unordered_map<std::string, std::vector<std::size_t>> wanted;
  for (std::size_t i = 0; i < names.size(); ++i) wanted[FoldCase(names[i])].push_back(i);
  found.resize(names.size());
  Directory dir(folder);
  while (const dirent* entry = dir.Next()) {
    std::optional<std::string> typable = TypableName(entry->d_name);
    if (!typable) continue;
    auto match = wanted.find(FoldCase(*typable));
    if (match == wanted.end()) continue;
    for (std::size_t i : match->second) TakeIfBetter(found[i], entry->d_name, exact[i]);
  }
  return found;
}

FileReader FileSystem::OpenForReading(const std::string& name) {
  CheckReady();
  std::string diskName = FindOnDisk(name);
  if (diskName.empty()) {
    errno = ENOENT;
    FailLastError();
  }
  int fd = open(diskName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) FailLastError();
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    int error = errno;
    close(fd);
    FailWithErrno(error);
  }
  FileReader reader(fd, VersionOf(st));
  if (!S_ISREG(st.st_mode)) Fail(failure::kBadFileName);
  return reader;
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
  std::string diskName = FindOnDisk(name);
  if (diskName.empty()) diskName = DiskNameFor(name);
  return whole_file::Write(diskName, bytes);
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
  std::string diskName = FindOnDisk(name);
  if (diskName.empty()) {
    errno = ENOENT;
    FailLastError();
  }
  // The pairs go after the old list, not after what is left of a rewrite
  // that did not finish.
  rewrite_copy::PutBackLeftover(diskName);
  // Before the open: a pipe could block it, a device answer it.
  whole_file::RequireFileOrFree(diskName);
  int fd = open(diskName.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) FailLastError();
  listFd_ = fd;
  listName_ = name;
  struct stat st {};
  if (fstat(fd, &st) != 0) FailLastError();
  if (!S_ISREG(st.st_mode)) {
    CloseAll();
    Fail(failure::kBadFileName);
  }
  whole_file::RemoveLeftoverTemporary(diskName);
}

bool FileSystem::OpenListIsCurrent() {
  if (listFd_ < 0) return false;
  struct stat open {};
  if (fstat(listFd_, &open) != 0) FailLastError();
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
  if (fstat(listFd_, &st) != 0) FailLastError();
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
  std::string diskName = FindOnDisk(name);
  if (!diskName.empty()) rewrite_copy::PutBackLeftover(diskName);
  struct stat st {};
  if (diskName.empty() || stat(diskName.c_str(), &st) != 0 || VersionOf(st) != read)
    Fail(failure::kFileNotFound);
  close(whole_file::Write(diskName, bytes));
}

void FileSystem::PutBackUnfinishedSaves() {
  rewrite_copy::Scan scan = rewrite_copy::Scan::Begin();
  if (!scan.needed()) return;
  std::vector<std::string> lists;
  try {
    Directory dir;
    while (const dirent* entry = dir.Next()) {
      std::string list = rewrite_copy::ListOfCopy(entry->d_name);
      std::optional<std::string> typable = TypableName(list.c_str());
      if (typable && IsUsableName(*typable)) lists.push_back(list);
    }
  } catch (const Failure&) {
    // A folder that cannot be read has no copy to put back now; the next
    // write of each list still looks for its own.
    return;
  }
  bool noCopyLeft = true;
  for (const std::string& list : lists)
    noCopyLeft = rewrite_copy::PutBackLeftover(list) && noCopyLeft;
  scan.Finish(noCopyLeft);
}

std::string FileSystem::TakeNotesOfSavesPutBack() {
  return rewrite_copy::TakeNotes();
}

void FileSystem::ReplaceFiles(const std::vector<NamedBytes>& files, SaveProgress& progress) {
  CheckReady();
  std::vector<std::string> names;
  names.reserve(files.size());
  for (const NamedBytes& file : files) names.push_back(file.name);
  std::vector<std::string> diskNames = FindAllOnDisk(names);
  // Two free names that differ only in case are one file, as they would be
  // written one after the other.
  std::unordered_map<std::string, std::string> made;
  std::vector<whole_file::Save> saves;
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string& diskName = diskNames[i];
    if (diskName.empty()) {
      auto place = made.try_emplace(FoldCase(files[i].name), DiskNameFor(files[i].name)).first;
      diskName = place->second;
    }
    saves.push_back({diskName, files[i].bytes});
  }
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
  if (unlink(diskName.c_str()) != 0 && errno != ENOENT) FailLastError();
  whole_file::SyncDirectory();
}

DirectoryListing FileSystem::ListDirectory(std::string_view extension) {
  CheckReady();
  DirectoryListing listing;
  char path[4096];
  if (getcwd(path, sizeof path) == nullptr) {
    if (errno == ENOENT) Fail(failure::kPathNotFound);
    FailLastError();
  }
  listing.path = ShownName(path);

  std::string wanted = FoldCase(extension);
  Directory dir;
  while (const dirent* entry = dir.Next()) {
    std::string shown = ShownName(entry->d_name);
    if (!EndsInFolded(shown, wanted)) continue;
    listing.entries.push_back({std::move(shown), IsDirectoryEntry(dir, entry)});
  }

  struct statvfs fs {};
  if (fstatvfs(dir.fd(), &fs) != 0) FailLastError();
  listing.freeBytes = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
  return listing;
}

}  // namespace vocamira
