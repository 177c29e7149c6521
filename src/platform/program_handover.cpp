#include "platform/program_handover.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>

namespace vocamira {

std::string PathBesideExecutable(std::string_view relative) {
  char own[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", own, sizeof own);
  if (length < 0) return "";
  if (length == 0 || static_cast<std::size_t>(length) >= sizeof own) {
    errno = ENAMETOOLONG;
    return "";
  }
  std::string path(own, static_cast<std::size_t>(length));
  path.erase(path.rfind('/') + 1);
  return path.append(relative);
}

int ExecInstead(const std::string& path, char* const* argv) {
  execv(path.c_str(), argv);
  return errno;
}

}  // namespace vocamira
