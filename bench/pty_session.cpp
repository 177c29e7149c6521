#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vocamira::bench {
namespace {

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + (errno != 0 ? std::string(": ") + std::strerror(errno) : ""));
}

std::string ReadProcFile(pid_t pid, const char* name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The process state letter of /proc/PID/stat (after the command's name,
// which may itself hold blanks and parentheses).
char ProcessState(pid_t pid) {
  std::string stat = ReadProcFile(pid, "stat");
  std::size_t close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
}

long ProcField(const std::string& text, const char* field) {
  std::size_t at = text.find(field);
  return at == std::string::npos ? -1
                                 : std::strtol(text.c_str() + at + std::strlen(field), nullptr, 10);
}

// A blocked wait for input without a time limit: the syscall number and its
// arguments as /proc/PID/syscall shows them (x86-64 numbers).
bool IsUntimedInputWait(const std::string& syscall) {
  std::istringstream in(syscall);
  long number = -1;
  unsigned long long args[6] = {};
  in >> number >> std::hex;
  for (auto& arg : args) in >> arg;
  if (!in) return false;
  switch (number) {
    case 0:  // read(fd, ...): the terminal is standard input
      return args[0] == 0;
    case 7:  // poll(fds, n, timeout): a negative timeout waits for ever
      return static_cast<int>(args[2] & 0xFFFFFFFFu) < 0;
    case 23:   // select(n, r, w, e, timeout)
    case 270:  // pselect6(n, r, w, e, timeout, mask)
      return args[4] == 0;
    case 271:  // ppoll(fds, n, timeout, mask)
      return args[2] == 0;
    default:
      return false;
  }
}

}  // namespace

PtySession::PtySession(const PtyOptions& options) : options_(options) {
  int go[2];
  if (pipe2(go, O_CLOEXEC) != 0) Fail("pipe");
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  errno = 0;
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) Fail("forkpty");
  if (pid_ == 0) {
    // The child waits until the typed-ahead keys are in the terminal.
    close(go[1]);
    char byte;
    while (read(go[0], &byte, 1) < 0 && errno == EINTR) {
    }
    if (chdir(options_.directory.c_str()) != 0) _exit(126);
    std::vector<char*> argv, env;
    for (auto& arg : options_.argv) argv.push_back(arg.data());
    for (auto& var : options_.environment) env.push_back(var.data());
    argv.push_back(nullptr);
    env.push_back(nullptr);
    if (options_.traceExit) ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execve(argv[0], argv.data(), env.data());
    _exit(127);
  }
  close(go[0]);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  if (!options_.typedAhead.empty()) Send(options_.typedAhead);
  close(go[1]);
  sentAt_ = lastOutputAt_ = Now();
  deadline_ = Now() + options_.timeoutSeconds;
}

PtySession::~PtySession() {
  if (!ended_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    int status;
    waitpid(pid_, &status, __WALL);
  }
  if (master_ >= 0) close(master_);
}

void PtySession::Send(std::string_view bytes) {
  // Counted before the key is written: a program that is quick to read it
  // would otherwise have read it already, and would seem never to settle.
  readsBeforeKey_ = ProcField(ReadProcFile(pid_, "io"), "syscr:");
  while (!bytes.empty()) {
    ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR && errno != EAGAIN) Fail("write to the terminal");
    if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  sentAt_ = lastOutputAt_ = Now();
}

// Reads what the program wrote; false once the terminal is closed.
bool PtySession::Drain() {
  char buffer[65536];
  for (;;) {
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got > 0) {
      output_.append(buffer, static_cast<std::size_t>(got));
      lastOutputAt_ = Now();
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return got < 0 && errno == EAGAIN;
  }
}

bool PtySession::WaitingForInput() const {
  // The program has not yet read the key just sent (the terminal passes
  // written bytes on asynchronously); until then an old wait still shows.
  if (readsBeforeKey_ >= 0 && ProcField(ReadProcFile(pid_, "io"), "syscr:") <= readsBeforeKey_) {
    return false;
  }
  return ProcessState(pid_) == 'S' && IsUntimedInputWait(ReadProcFile(pid_, "syscall"));
}

// Reaps the child or lets a traced one go on; true once it has ended.
bool PtySession::ReapOrContinue(bool block) {
  int status = 0;
  rusage usage{};
  pid_t got = wait4(pid_, &status, (block ? 0 : WNOHANG) | __WALL, &usage);
  if (got <= 0) return false;
  if (WIFEXITED(status) || WIFSIGNALED(status)) {
    ended_ = true;
    ending_.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    ending_.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ending_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return true;
  }
  if (!WIFSTOPPED(status)) return false;
  int signal = WSTOPSIG(status);
  if (signal == SIGTRAP && (status >> 16) == PTRACE_EVENT_EXIT) {
    ending_.peakRssKb = ProcField(ReadProcFile(pid_, "status"), "VmHWM:");
    signal = 0;
  } else if (signal == SIGTRAP && (status >> 16) == PTRACE_EVENT_EXEC) {
    // The trainer handing a command line to the commands' executable.
    signal = 0;
  } else if (signal == SIGTRAP && !traced_) {
    // The stop after the first exec: from here on only the exit is of
    // interest (and a later exec, which must not stop it with a SIGTRAP).
    traced_ = true;
    ptrace(PTRACE_SETOPTIONS, pid_, nullptr,
           PTRACE_O_TRACEEXIT | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
    signal = 0;
  }
  ptrace(PTRACE_CONT, pid_, nullptr, signal);
  return false;
}

long PtySession::PeakRssKbSoFar() const {
  return ProcField(ReadProcFile(pid_, "status"), "VmHWM:");
}

void PtySession::CheckDeadline(const char* what) const {
  if (Now() > deadline_) {
    errno = 0;
    Fail(std::string(options_.argv[0]) + " " + what + " within " +
         std::to_string(options_.timeoutSeconds) + " s");
  }
}

std::size_t PtySession::Settle() {
  deadline_ = Now() + options_.timeoutSeconds;
  for (;;) {
    Drain();
    if (ended_ || ReapOrContinue(false)) break;
    if (WaitingForInput()) {
      Drain();
      break;
    }
    CheckDeadline("did not settle");
    pollfd fd{master_, POLLIN, 0};
    poll(&fd, 1, 2);
  }
  readsBeforeKey_ = -1;
  std::size_t bytes = output_.size() - settledAt_;
  settledAt_ = output_.size();
  return bytes;
}

PtyEnding PtySession::Finish() {
  deadline_ = Now() + options_.timeoutSeconds;
  while (!ended_) {
    Drain();
    if (ReapOrContinue(false)) break;
    CheckDeadline("did not end");
    pollfd fd{master_, POLLIN, 0};
    poll(&fd, 1, 2);
  }
  Drain();
  return ending_;
}

}  // namespace vocamira::bench
