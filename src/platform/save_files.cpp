#include "platform/save_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/descriptor.h"
#include "platform/failure.h"

namespace vocamira::save_files {
namespace {

constexpr std::string_view kTemporarySuffix = ".vocamira-new";

std::string BaseOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string TemporaryName(const std::string& diskName) {
  return "." + diskName + std::string(kTemporarySuffix);
}

std::string TemporaryPathOf(const std::string& path) {
  if (path.find('/') == std::string::npos) return TemporaryName(path);
  return FolderOf(path) + "/" + TemporaryName(BaseOf(path));
}

bool IsTemporaryName(const std::string& entryName) {
  return entryName.size() > kTemporarySuffix.size() + 1 && entryName[0] == '.' &&
         std::string_view(entryName).substr(entryName.size() - kTemporarySuffix.size()) ==
             kTemporarySuffix;
}

void RemoveLeftoverTemporary(const std::string& diskName) {
  unlink(TemporaryName(diskName).c_str());
  // A link's own replacement is made beside its target.
  struct stat entry {};
  if (lstat(diskName.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return;
  std::unique_ptr<char, decltype(&std::free)> real(realpath(diskName.c_str(), nullptr), &std::free);
  if (real != nullptr) unlink(TemporaryPathOf(real.get()).c_str());
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

int SyncFolderQuietly(const std::string& folder) {
  Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return errno;
  // Some file systems cannot sync a directory; that is no failure of ours.
  if (fsync(dir.get()) != 0 && errno != EINVAL && errno != EROFS) return errno;
  return 0;
}

void SyncFolder(const std::string& folder) {
  if (int error = SyncFolderQuietly(folder); error != 0) {
    errno = error;
    FailWithLastError();
  }
}

void SyncDirectory() {
  SyncFolder(".");
}

}  // namespace vocamira::save_files
