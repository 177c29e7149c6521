#include "platform/directory.h"

#include <cerrno>
#include <cstring>

#include "platform/failure.h"

namespace vocamira {

Directory::Directory() : dir_(opendir(".")) {
  if (dir_ == nullptr) FailWithLastError();
}

Directory::Directory(Descriptor& folder) : dir_(fdopendir(folder.get())) {
  if (dir_ == nullptr) FailWithLastError();
  folder.release();
}

Directory::~Directory() {
  closedir(dir_);
}

const dirent* Directory::Next() {
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir_);
    if (entry == nullptr) {
      if (errno != 0) FailWithLastError();
      return nullptr;
    }
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) return entry;
  }
}

}  // namespace vocamira
