#include "printing/spooler.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "shell/failure.h"

extern char** environ;

namespace vocamira {
namespace {

constexpr const char* kSpoolerName = "lp";

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string SearchPath() {
  if (const char* path = std::getenv("PATH")) return path;
  // No PATH at all: the system's default search path, as the shell uses it.
  std::size_t size = confstr(_CS_PATH, nullptr, 0);
  std::string fallback(size, '\0');
  confstr(_CS_PATH, fallback.data(), size);
  if (!fallback.empty()) fallback.pop_back();
  return fallback;
}

// The job sits in an anonymous file that becomes the spooler's standard
// input, so the spooler may read it at its own pace and a spooler that stops
// early cannot break a pipe under us.
int JobFile(std::string_view job) {
  int fd = memfd_create("vocamira-print-job", MFD_CLOEXEC);
  if (fd < 0) return -1;
  std::size_t done = 0;
  while (done < job.size()) {
    ssize_t n = write(fd, job.data() + done, job.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return -1;
    }
    done += static_cast<std::size_t>(n);
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

// Runs the spooler on the job file and waits for it: 0 when it took the
// job, otherwise the failure code.
int RunSpooler(const std::string& command, int jobFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, jobFd, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  char name[] = "lp";
  char option[] = "-o";
  char raw[] = "raw";
  char* argv[] = {name, option, raw, nullptr};
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, command.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return failure::kDeviceUnavailable;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return failure::kDeviceIoError;
  }
  bool accepted = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return accepted ? 0 : failure::kDeviceIoError;
}

}  // namespace

std::string FindSpooler() {
  std::string path = SearchPath();
  std::size_t start = 0;
  for (;;) {
    std::size_t end = path.find(':', start);
    std::string dir = path.substr(start, end == std::string::npos ? end : end - start);
    // An empty entry stands for the current directory.
    std::string candidate = (dir.empty() ? "." : dir) + "/" + kSpoolerName;
    if (IsExecutableFile(candidate)) return candidate;
    if (end == std::string::npos) return {};
    start = end + 1;
  }
}

int SubmitRawJob(std::string_view job) {
  std::string command = FindSpooler();
  if (command.empty()) return failure::kDeviceUnavailable;
  int fd = JobFile(job);
  if (fd < 0) return failure::kDeviceUnavailable;
  int code = RunSpooler(command, fd);
  close(fd);
  return code;
}

}  // namespace vocamira
