#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vocamira {

// A file descriptor that closes itself, so a failure thrown half-way leaks
// none. -1 holds nothing.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor();
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  // Closes what it held and takes the other's.
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  // Hands the descriptor over to the caller, who closes it.
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now, so that a failing close is seen: close's own result.
  int Close();

 private:
  int fd_;
};

// Writes all of `bytes` at the file's position, normally in one write, going
// on after an interrupted one; false, with errno set, when a write fails (a
// write that takes nothing is EIO).
bool WriteAll(int fd, std::string_view bytes);
// The same for a descriptor that may be non-blocking (the terminal's output,
// which the program shares with its shell): when it takes nothing for now
// (EAGAIN), waits until it can take more.
bool WriteAllWaiting(int fd, std::string_view bytes);
// The same as WriteAll at `offset`, leaving the file's position alone.
bool WriteAllAt(int fd, std::uint64_t offset, std::string_view bytes);
// Reads up to `size` bytes from `offset`, going on after an interrupted or a
// short read; fewer only at the end of the file. -1, with errno set, when a
// read fails.
std::ptrdiff_t ReadAllAt(int fd, std::uint64_t offset, char* buffer, std::size_t size);

}  // namespace vocamira
