#include "platform/name_lookup.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <unordered_map>

#include "platform/descriptor.h"
#include "platform/directory.h"
#include "platform/failure.h"
#include "platform/file_names.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

// The file systems that keep every spelling of a name apart, so that finding
// a name proves an entry of that very spelling. On the others (FAT, exFAT,
// NTFS, network shares, FUSE, ...) a lookup may find "A.FRN" for "a.frn",
// and only the folder's entries tell which spelling is on disk.
struct SpellingsApart {
  std::int64_t magic;
  bool mayFoldFolders;  // a folder may be made case-insensitive (FS_CASEFOLD_FL)
};
constexpr SpellingsApart kSpellingsApart[] = {
    {EXT4_SUPER_MAGIC, true}, {TMPFS_MAGIC, true},        {F2FS_SUPER_MAGIC, true},
    {XFS_SUPER_MAGIC, false}, {BTRFS_SUPER_MAGIC, false}, {OVERLAYFS_SUPER_MAGIC, false},
};

// One lookup costs about as much as reading this many bytes of the folder's
// size (st_size) of entries: measured on ext4 and tmpfs, a lookup is three
// to four entries read, and an entry 20 to 28 bytes of the folder's size.
constexpr std::int64_t kFolderBytesPerLookUp = 96;

bool TellsSpellingsApart(int dirFd) {
  struct statfs fs {};
  if (fstatfs(dirFd, &fs) != 0) return false;
  const auto* known = std::find_if(std::begin(kSpellingsApart), std::end(kSpellingsApart),
                                   [&fs](const SpellingsApart& entry) {
                                     return entry.magic == static_cast<std::int64_t>(fs.f_type);
                                   });
  if (known == std::end(kSpellingsApart)) return false;
  if (!known->mayFoldFolders) return true;
  int flags = 0;
  // A file system that cannot tell its flags has no folders that fold case.
  return ioctl(dirFd, FS_IOC_GETFLAGS, &flags) != 0 || (flags & FS_CASEFOLD_FL) == 0;
}

enum class Entry { Present, Absent, Unknown };

// Unknown where the folder cannot be searched: reading it may still tell.
Entry LookUp(int dirFd, const std::string& name) {
  struct stat st {};
  if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return Entry::Present;
  return errno == ENOENT ? Entry::Absent : Entry::Unknown;
}

bool LookingUpIsCheaper(int dirFd, std::size_t lookUps) {
  struct stat st {};
  if (fstat(dirFd, &st) != 0) return false;
  return static_cast<std::int64_t>(lookUps) * kFolderBytesPerLookUp <= st.st_size;
}

// The UTF-8 forms of the characters that fold as `byte` does, in byte
// order. Each byte's forms are found the first time a name holds it and kept
// (the program has one thread): a lookup is made for every file opened.
const std::vector<std::string>& FormsOf(std::uint8_t byte) {
  static const std::string kFolded = [] {
    std::string bytes(256, '\0');
    for (int b = 0; b < 256; ++b) bytes[b] = static_cast<char>(b);
    return FoldCase(bytes);
  }();
  static std::array<std::vector<std::string>, 256> forms;
  std::vector<std::string>& mine = forms[byte];
  if (mine.empty()) {
    for (int b = 0; b < 256; ++b) {
      if (kFolded[b] == kFolded[byte])
        mine.push_back(Cp437ToUtf8(std::string(1, static_cast<char>(b))));
    }
    std::sort(mine.begin(), mine.end());
  }
  return mine;
}

// Of the spellings of a name on disk, the one a lookup takes: the exact
// spelling, else the first in byte order, so the choice is stable whatever
// order the folder lists them in. `found` is the best met so far.
void TakeIfBetter(std::string& found, std::string_view spelling, const std::string& exact) {
  if (found != exact && (spelling == exact || found.empty() || spelling < found)) found = spelling;
}

// The current directory, opened for reading in any case, so an unreadable
// folder fails as it does when it is read.
Descriptor OpenCurrentFolder() {
  Descriptor folder(open(".", O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
  if (folder.get() < 0) FailWithLastError();
  return folder;
}

// FindAllOnDisk from one reading of the folder. Each entry is matched by its
// folded name, as NameSpellings matches it.
std::vector<std::string> FindAllInFolder(Descriptor& folder, const std::vector<std::string>& names,
                                         const std::vector<std::string>& exact) {
  std::unordered_map<std::string, std::vector<std::size_t>> wanted;
  for (std::size_t i = 0; i < names.size(); ++i) wanted[FoldCase(names[i])].push_back(i);
  std::vector<std::string> found(names.size());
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

}  // namespace

NameSpellings::NameSpellings(std::string_view cp437) {
  places_.reserve(cp437.size());
  for (char c : cp437) {
    const std::vector<std::string>& forms = FormsOf(static_cast<std::uint8_t>(c));
    count_ *= forms.size();
    length_ += forms.front().size();
    places_.push_back(&forms);
  }
}

bool NameSpellings::Matches(std::string_view utf8) const {
  if (utf8.size() != length_) return false;
  std::size_t at = 0;
  for (const std::vector<std::string>* place : places_) {
    const std::vector<std::string>& forms = *place;
    auto form = std::find_if(forms.begin(), forms.end(), [&](const std::string& f) {
      return utf8.compare(at, f.size(), f) == 0;
    });
    if (form == forms.end()) return false;
    at += form->size();
  }
  return true;
}

std::optional<std::string> LookUpSpellings(int dirFd, const std::string& exact,
                                           const NameSpellings& spellings) {
  if (!TellsSpellingsApart(dirFd)) return std::nullopt;
  switch (LookUp(dirFd, exact)) {
    case Entry::Present:
      return exact;
    case Entry::Unknown:
      return std::nullopt;
    case Entry::Absent:
      break;
  }
  if (!LookingUpIsCheaper(dirFd, spellings.Count() - 1)) return std::nullopt;
  std::optional<std::string> found = std::string();
  spellings.ForEach([&](const std::string& spelling) {
    if (spelling == exact) return false;
    switch (LookUp(dirFd, spelling)) {
      case Entry::Present:
        found = spelling;
        return true;
      case Entry::Unknown:
        found = std::nullopt;
        return true;
      case Entry::Absent:
        break;
    }
    return false;
  });
  return found;
}

bool LookingUpCostsLess(int dirFd, std::size_t lookUps) {
  return TellsSpellingsApart(dirFd) && LookingUpIsCheaper(dirFd, lookUps);
}

std::string FindOnDisk(const std::string& name) {
  std::string exact = DiskNameFor(name);
  NameSpellings spellings(name);
  Descriptor folder = OpenCurrentFolder();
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

std::vector<std::string> FindAllOnDisk(const std::vector<std::string>& names) {
  std::vector<std::string> exact;
  std::size_t lookUps = 0;
  for (const std::string& name : names) {
    exact.push_back(DiskNameFor(name));
    lookUps += NameSpellings(name).Count();
  }
  Descriptor folder = OpenCurrentFolder();
  if (names.size() > 1 && !LookingUpCostsLess(folder.get(), lookUps))
    return FindAllInFolder(folder, names, exact);
  std::vector<std::string> found;
  found.reserve(names.size());
  for (const std::string& name : names) found.push_back(FindOnDisk(name));
  return found;
}

std::string DiskNameToWrite(const std::string& name) {
  std::string diskName = FindOnDisk(name);
  return diskName.empty() ? DiskNameFor(name) : diskName;
}

std::vector<std::string> DiskNamesToWrite(const std::vector<std::string>& names) {
  std::vector<std::string> diskNames = FindAllOnDisk(names);
  std::unordered_map<std::string, std::string> made;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (diskNames[i].empty())
      diskNames[i] = made.try_emplace(FoldCase(names[i]), DiskNameFor(names[i])).first->second;
  }
  return diskNames;
}

}  // namespace vocamira
