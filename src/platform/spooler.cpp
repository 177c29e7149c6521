#include "platform/spooler.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/descriptor.h"

extern char** environ;

namespace vocamira {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kSpoolerName = "lp";

// After the kill the process normally goes at once; one that cannot (stuck in
// the kernel) is left behind rather than hanging the program.
constexpr milliseconds kKillWaitBound{1000};
// Without a process descriptor the wait looks again this often.
constexpr milliseconds kPollStep{10};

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

int JobFile(std::string_view document) {
  int fd = memfd_create("vocamira-print-job", MFD_CLOEXEC);
  if (fd < 0) return -1;
  if (!WriteAll(fd, document)) {
    close(fd);
    return -1;
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

std::vector<std::string> SpoolerArguments(const SpoolJob& job) {
  std::vector<std::string> args = {kSpoolerName, "-t", job.title, "-o"};
  args.push_back(job.format == SpoolFormat::Raw ? "raw" : "document-format=text/plain");
  return args;
}

pid_t Spawn(const std::string& command, const SpoolJob& job, int jobFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, jobFd, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  // A session of its own, an empty signal mask, and the signals the program
  // ignores (SIGPIPE, SIGXFSZ, and SIGCHLD when it was started so) back at
  // their defaults.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : {SIGPIPE, SIGXFSZ, SIGCHLD}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> args = SpoolerArguments(job);
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, command.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

int OpenProcessDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

enum class Waited { Exited, Lost, TimedOut };

// Sleeps until the process may have ended or `left` has passed. A process
// descriptor wakes at its end; without one (an old kernel) the wait looks
// again every few milliseconds.
void SleepUntilExitOr(int processFd, Clock::duration left) {
  auto ms = std::chrono::ceil<milliseconds>(left);
  if (processFd >= 0) {
    pollfd wake{processFd, POLLIN, 0};
    poll(&wake, 1, static_cast<int>(ms.count()));
    return;
  }
  auto step = std::min<milliseconds>(ms, kPollStep);
  timespec pause{0, static_cast<long>(std::chrono::nanoseconds(step).count())};
  nanosleep(&pause, nullptr);
}

// Reaps the process if it ends within `bound`. A signal that interrupts the
// sleep only shortens it.
Waited WaitForExit(pid_t pid, int processFd, milliseconds bound, int& status) {
  Clock::time_point deadline = Clock::now() + bound;
  for (;;) {
    pid_t reaped = waitpid(pid, &status, WNOHANG);
    if (reaped == pid) return Waited::Exited;
    if (reaped < 0 && errno != EINTR) return Waited::Lost;
    Clock::duration left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return Waited::TimedOut;
    SleepUntilExitOr(processFd, left);
  }
}

// A program started with SIGCHLD ignored would have its children reaped by
// the kernel, and the spooler's answer would be lost; while the spooler runs
// the signal has its default action.
class DefaultChildSignal {
 public:
  DefaultChildSignal() {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(SIGCHLD, &standard, &saved_);
  }
  ~DefaultChildSignal() { sigaction(SIGCHLD, &saved_, nullptr); }
  DefaultChildSignal(const DefaultChildSignal&) = delete;
  DefaultChildSignal& operator=(const DefaultChildSignal&) = delete;

 private:
  struct sigaction saved_ {};
};

SpoolOutcome RunSpooler(const std::string& command, const SpoolJob& job, int jobFd,
                        milliseconds waitBound) {
  DefaultChildSignal childSignal;
  pid_t pid = Spawn(command, job, jobFd);
  if (pid < 0) return SpoolOutcome::NoSpooler;
  int processFd = OpenProcessDescriptor(pid);
  int status = 0;
  Waited waited = WaitForExit(pid, processFd, waitBound, status);
  if (waited == Waited::TimedOut) {
    // The spooler leads its own session, so its process group is everything
    // it started.
    kill(-pid, SIGKILL);
    WaitForExit(pid, processFd, kKillWaitBound, status);
  }
  if (processFd >= 0) close(processFd);
  if (waited == Waited::TimedOut) return SpoolOutcome::NoAnswer;
  bool accepted = waited == Waited::Exited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return accepted ? SpoolOutcome::Accepted : SpoolOutcome::Refused;
}

}  // namespace

std::string FindSpooler() {
  std::string path = SearchPath();
  std::size_t start = 0;
  for (;;) {
    std::size_t end = path.find(':', start);
    std::string dir = path.substr(start, end == std::string::npos ? end : end - start);
    if (!dir.empty() && dir.front() == '/') {
      std::string candidate = dir + "/" + kSpoolerName;
      if (IsExecutableFile(candidate)) return candidate;
    }
    if (end == std::string::npos) return {};
    start = end + 1;
  }
}

SpoolOutcome SubmitJob(std::string_view document, const SpoolJob& job, milliseconds waitBound) {
  std::string command = FindSpooler();
  if (command.empty()) return SpoolOutcome::NoSpooler;
  int fd = JobFile(document);
  if (fd < 0) return SpoolOutcome::NoSpooler;
  SpoolOutcome outcome = RunSpooler(command, job, fd, waitBound);
  close(fd);
  return outcome;
}

}  // namespace vocamira
