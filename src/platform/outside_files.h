#pragma once

#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vocamira {

// Files outside the list folder: the file an import reads (any path, or
// standard input) and the file an export writes. Their failures are told in
// the system's own words (strerror) with the path in front, since they go to
// the user of a command and not to the error screens.
struct OutsideFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The whole content of a file or stream; more than `limit` bytes is an
// error, as no vocabulary file comes near it.
std::string ReadWholeFile(const std::string& path, std::size_t limit);
std::string ReadWholeStream(std::FILE* in, std::string_view name, std::size_t limit);

// Writes the file whole or not at all: a new file in the same folder,
// ".NAME.vocamira-new" after the target's own name, flushed to the disk and
// renamed over the old one (a symbolic link is followed, and the old file's
// mode kept), then the folder flushed. The write holds that folder's save
// lock (platform/save_lock.h), so one left by a killed write is removed by
// the next start of the program or a command in that folder, and by the
// next write of the same output. A device or pipe is written
// straight, as nothing can be renamed over it.
void WriteWholeFile(const std::string& path, std::string_view bytes);
// Writes and flushes; a failed write is an error.
void WriteToStream(std::FILE* out, std::string_view name, std::string_view bytes);

}  // namespace vocamira
