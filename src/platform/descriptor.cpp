#include "platform/descriptor.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace vocamira {

Descriptor::~Descriptor() {
  if (fd_ >= 0) close(fd_);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.release();
  }
  return *this;
}

int Descriptor::Close() {
  int result = close(fd_);
  fd_ = -1;
  return result;
}

namespace {

// Writes all of `bytes` with `write` (one call, given what is left), going on
// after an interrupted or a short write.
template <typename WriteSome>
bool WriteEvery(std::string_view bytes, WriteSome writeSome) {
  std::uint64_t done = 0;
  while (!bytes.empty()) {
    ssize_t written = writeSome(bytes, done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write that takes nothing of a non-empty buffer would be tried for
      // ever: it is the device's fault.
      if (written == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    done += static_cast<std::uint64_t>(written);
  }
  return true;
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
  return WriteEvery(bytes, [fd](std::string_view left, std::uint64_t) {
    return write(fd, left.data(), left.size());
  });
}

bool WriteAllWaiting(int fd, std::string_view bytes) {
  return WriteEvery(bytes, [fd](std::string_view left, std::uint64_t) {
    for (;;) {
      ssize_t written = write(fd, left.data(), left.size());
      if (written >= 0 || errno != EAGAIN) return written;
      pollfd out{fd, POLLOUT, 0};
      poll(&out, 1, -1);
    }
  });
}

bool WriteAllAt(int fd, std::uint64_t offset, std::string_view bytes) {
  return WriteEvery(bytes, [fd, offset](std::string_view left, std::uint64_t done) {
    return pwrite(fd, left.data(), left.size(), static_cast<off_t>(offset + done));
  });
}

std::ptrdiff_t ReadAllAt(int fd, std::uint64_t offset, char* buffer, std::size_t size) {
  std::size_t total = 0;
  while (total < size) {
    ssize_t got = pread(fd, buffer + total, size - total, static_cast<off_t>(offset + total));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return static_cast<std::ptrdiff_t>(total);
}

}  // namespace vocamira
