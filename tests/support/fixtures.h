#pragma once

// Real faults and surroundings for tests: a fresh directory, an environment
// variable for a while, a full or protected disk, a stand-in spooler.
#include <poll.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace vocamira::test {

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh directory, PREFIX-XXXXXX in the temporary folder, removed with
// everything in it, even what a test left immutable (made writable again
// through WriteProtected).
class TempDir {
 public:
  explicit TempDir(std::string_view prefix = "vocamira") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Makes it the current directory until it goes; the one before comes back
  // then, before the removal.
  void Enter() {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }

 private:
  std::filesystem::path path_;
  std::optional<std::filesystem::path> previous_;
};

// Sets (or, with nullopt, removes) an environment variable for the life of
// the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A file-size limit of the process: a disk that is full for this program,
// and the one that root cannot override. The file system ignores SIGXFSZ, so
// the refused write comes back as an error.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
};

// A small tmpfs mounted over a directory, which becomes the current
// directory again, for really full and read-only disks. Mounting needs root;
// `mounted()` tells whether it worked.
class TmpfsOver {
 public:
  TmpfsOver(const std::filesystem::path& dir, const char* size) : dir_(dir) {
    std::string options = std::string("size=") + size;
    mounted_ = mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (mounted_) mounted_ = chdir(dir.c_str()) == 0;
  }
  ~TmpfsOver() {
    if (!mounted_) return;
    if (chdir(dir_.parent_path().c_str()) == 0) umount(dir_.c_str());
    if (chdir(dir_.c_str()) != 0) return;
  }
  TmpfsOver(const TmpfsOver&) = delete;
  TmpfsOver& operator=(const TmpfsOver&) = delete;
  bool mounted() const { return mounted_; }
  bool MakeReadOnly() {
    return mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  // Fills the free space with a file of that name.
  void Fill(const std::string& name) {
    FILE* f = fopen((dir_ / name).c_str(), "wb");
    if (f == nullptr) return;
    std::string block(512, 'z');
    while (fwrite(block.data(), 1, block.size(), f) == block.size() && fflush(f) == 0) {
    }
    fclose(f);
  }

 private:
  std::filesystem::path dir_;
  bool mounted_ = false;
};

// The directory made immutable, which even root cannot write to: a
// write-protected disk. `ok()` tells whether chattr could do it here.
class WriteProtected {
 public:
  explicit WriteProtected(const std::filesystem::path& dir) : dir_(dir) {
    ok_ = Chattr("+i", dir_);
  }
  ~WriteProtected() {
    // Left immutable, the directory would outlive the test's clean-up.
    if (ok_ && !Chattr("-i", dir_)) {
      std::fprintf(stderr, "could not make %s writable again\n", dir_.c_str());
    }
  }
  WriteProtected(const WriteProtected&) = delete;
  WriteProtected& operator=(const WriteProtected&) = delete;
  bool ok() const { return ok_; }

  // Makes `dir` and everything in it writable again, whatever a test left
  // immutable; what chattr cannot change stays as it is.
  static void UndoAll(const std::filesystem::path& dir) { Chattr("-R -i", dir); }

 private:
  static bool Chattr(const std::string& change, const std::filesystem::path& path) {
    return std::system(("chattr " + change + " '" + path.string() + "' 2>/dev/null").c_str()) == 0;
  }

  std::filesystem::path dir_;
  bool ok_ = false;
};

inline TempDir::~TempDir() {
  std::error_code ignored;
  if (previous_) std::filesystem::current_path(*previous_, ignored);
  // Only a removal that failed can have met an immutable entry.
  if (std::filesystem::remove_all(path_, ignored) != static_cast<std::uintmax_t>(-1)) return;
  WriteProtected::UndoAll(path_);
  std::filesystem::remove_all(path_, ignored);
}

// A stand-in `lp` first on PATH, in `dir`: it records its arguments, the
// destination variables, its session and its standard input, talks on both
// of its outputs as the real one does, and exits with the given status.
class FakeSpooler {
 public:
  FakeSpooler(const std::filesystem::path& dir, int exitStatus)
      : dir_(dir), path_("PATH", dir.string() + ":/usr/bin:/bin") {
    std::filesystem::create_directories(dir);
    std::string d = dir.string();
    std::filesystem::path script = dir / "lp";
    WriteBytes(script,
               "#!/bin/sh\n"
               "echo \"$*\" > '" +
                   d +
                   "/args'\n"
                   "echo \"LPDEST=$LPDEST PRINTER=$PRINTER\" > '" +
                   d +
                   "/dest'\n"
                   "/usr/bin/cut -d' ' -f6 /proc/$$/stat > '" +
                   d +
                   "/session'\n"
                   "/bin/cat > '" +
                   d + "/job.tmp' && /bin/mv '" + d + "/job.tmp' '" + d +
                   "/job'\n"
                   "echo 'request id is office-1 (1 file(s))'\n"
                   "echo 'lp: some complaint' >&2\n"
                   "exit " +
                   std::to_string(exitStatus) + "\n");
    chmod(script.c_str(), 0755);
  }
  bool Received() const { return std::filesystem::exists(dir_ / "job"); }
  std::string Job() const { return ReadBytes(dir_ / "job"); }
  std::string Args() const { return ReadBytes(dir_ / "args"); }
  std::string Destination() const { return ReadBytes(dir_ / "dest"); }
  // The session the spooler ran in, as a number.
  long Session() const { return std::stol(ReadBytes(dir_ / "session")); }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  ScopedEnv path_;
};

// A stand-in `lp` first on PATH that never ends: it starts a helper that
// sleeps, notes both process ids, and waits for the helper.
class SpoolerThatNeverEnds {
 public:
  explicit SpoolerThatNeverEnds(const std::filesystem::path& dir)
      : dir_(dir), path_("PATH", dir.string() + ":/usr/bin:/bin") {
    std::filesystem::create_directories(dir);
    std::string d = dir.string();
    std::filesystem::path script = dir / "lp";
    WriteBytes(script,
               "#!/bin/sh\n"
               "/bin/sleep 100000 &\n"
               "echo $$ $! > '" +
                   d + "/pids.tmp' && /bin/mv '" + d + "/pids.tmp' '" + d +
                   "/pids'\n"
                   "wait\n");
    chmod(script.c_str(), 0755);
  }
  // The spooler's and its helper's process ids, once it has started.
  std::pair<pid_t, pid_t> Pids() const {
    std::istringstream in(ReadBytes(dir_ / "pids"));
    pid_t spooler = 0;
    pid_t helper = 0;
    in >> spooler >> helper;
    return {spooler, helper};
  }

 private:
  std::filesystem::path dir_;
  ScopedEnv path_;
};

// Whether the process was killed (SIGKILL) and has ended, waiting for its
// end when it is still dying: the kill stands in /proc/PID/status (ShdPnd
// when sent to its group, SigPnd when to it alone) from the moment kill()
// returns until the process is reaped, so a process that is alive without it
// was never killed, and is told at once. How soon a dying process is
// scheduled does not count: the wait is for the end itself (its process
// descriptor becomes readable), with no bound.
inline bool KilledAndGone(pid_t pid) {
  int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) return errno == ESRCH;
  std::string text = ReadBytes("/proc/" + std::to_string(pid) + "/status");
  bool ended = text.empty();  // reaped since
  bool killed = false;
  std::istringstream status(text);
  for (std::string line; std::getline(status, line);) {
    // "State:\tZ (zombie)"
    if (line.starts_with("State:") && line.size() > 7) ended = line[7] == 'Z' || line[7] == 'X';
    if (line.starts_with("ShdPnd:") || line.starts_with("SigPnd:"))
      killed = killed || ((std::stoull(line.substr(7), nullptr, 16) >> (SIGKILL - 1)) & 1) != 0;
  }
  if (!ended && killed) {
    pollfd end{fd, POLLIN, 0};
    while (poll(&end, 1, -1) < 0 && errno == EINTR) {
    }
    ended = true;
  }
  close(fd);
  return ended;
}

}  // namespace vocamira::test
