#include "platform/descriptor.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace vocamira {

Descriptor::~Descriptor() {
  if (fd_ >= 0) close(fd_);
}

int Descriptor::Close() {
  int result = close(fd_);
  fd_ = -1;
  return result;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write that takes nothing of a non-empty buffer would be tried for
      // ever: it is the device's fault.
      if (written == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace vocamira
