#include "platform/save_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/descriptor.h"
#include "platform/failure.h"

namespace vocamira::save_files {
namespace {

std::string BaseOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string TemporaryName(const std::string& diskName) {
  return "." + diskName + ".vocamira-new";
}

std::string TemporaryPathOf(const std::string& path) {
  if (path.find('/') == std::string::npos) return TemporaryName(path);
  return FolderOf(path) + "/" + TemporaryName(BaseOf(path));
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
