#include "platform/directory_listing.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/directory.h"
#include "platform/failure.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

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

// Whether the text ends in `folded`, without regard to case.
bool EndsInFolded(std::string_view text, std::string_view folded) {
  if (text.size() < folded.size()) return false;
  text.remove_prefix(text.size() - folded.size());
  return std::equal(text.begin(), text.end(), folded.begin(),
                    [](char a, char b) { return FoldCaseChar(a) == b; });
}

bool IsDirectoryEntry(const Directory& dir, const dirent* entry) {
  if (entry->d_type == DT_DIR) return true;
  if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) return false;
  struct stat st {};
  return fstatat(dir.fd(), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

std::string CurrentPath() {
  char path[4096];
  if (getcwd(path, sizeof path) == nullptr) {
    if (errno == ENOENT) Fail(failure::kPathNotFound);
    FailWithLastError();
  }
  return ShownName(path);
}

}  // namespace

DirectoryListing ListCurrentDirectory(std::string_view extension) {
  DirectoryListing listing;
  listing.path = CurrentPath();
  std::string wanted = FoldCase(extension);
  Directory dir;
  while (const dirent* entry = dir.Next()) {
    std::string shown = ShownName(entry->d_name);
    if (!EndsInFolded(shown, wanted)) continue;
    listing.entries.push_back({std::move(shown), IsDirectoryEntry(dir, entry)});
  }
  struct statvfs fs {};
  if (fstatvfs(dir.fd(), &fs) != 0) FailWithLastError();
  listing.freeBytes = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
  return listing;
}

}  // namespace vocamira
