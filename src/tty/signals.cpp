#include "tty/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace vocamira {
namespace {

constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

volatile sig_atomic_t gPending = 0;
volatile sig_atomic_t gResize = 0;
// Set only once the buffers below are filled; the signal fences keep the
// compiler from moving their writes across it, since a handler may run
// between any two of them.
std::atomic<bool> gArmed{false};
static_assert(std::atomic<bool>::is_always_lock_free, "used inside signal handlers");
int gWake[2] = {-1, -1};

// Prepared outside the handlers, read inside them.
char gRestoreBytes[512];
std::size_t gRestoreLength = 0;
termios gSavedTermios;
int gTerminalFd = -1;

// Room to run the crash handler when the stack itself overflowed.
alignas(16) char gAltStack[64 * 1024];

void EmergencyRestore() {
  // Whichever handler takes the flag restores; one that interrupts it finds
  // the flag gone.
  if (!gArmed.exchange(false, std::memory_order_relaxed)) return;
  std::atomic_signal_fence(std::memory_order_acquire);
  std::size_t done = 0;
  while (done < gRestoreLength) {
    ssize_t n = write(gTerminalFd, gRestoreBytes + done, gRestoreLength - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // a terminal that takes nothing will not take the rest either
    }
  }
  tcsetattr(gTerminalFd, TCSANOW, &gSavedTermios);
}

void Wake() {
  if (gWake[1] < 0) return;
  int saved = errno;
  [[maybe_unused]] ssize_t n = write(gWake[1], "!", 1);
  errno = saved;
}

void OnEndingSignal(int sig) {
  if (gPending != 0) {
    EmergencyRestore();
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  gPending = sig;
  Wake();
}

void OnResize(int) {
  gResize = 1;
  Wake();
}

void OnCrash(int sig) {
  EmergencyRestore();
  signal(sig, SIG_DFL);
  raise(sig);
}

void SetHandler(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, &action, nullptr);
}

void MakeWakePipe() {
  if (gWake[0] >= 0) return;
  if (pipe2(gWake, O_CLOEXEC | O_NONBLOCK) != 0) gWake[0] = gWake[1] = -1;
}

}  // namespace

void InstallSignalHandlers() {
  MakeWakePipe();
  stack_t stack{};
  stack.ss_sp = gAltStack;
  stack.ss_size = sizeof gAltStack;
  sigaltstack(&stack, nullptr);
  // SA_RESTART is left out so that a wait for input returns at once.
  for (int sig : kEndingSignals) SetHandler(sig, OnEndingSignal, 0);
  SetHandler(SIGWINCH, OnResize, 0);
  for (int sig : kCrashSignals) SetHandler(sig, OnCrash, SA_ONSTACK | SA_NODEFER | SA_RESETHAND);
  // A file-size limit shows as EFBIG on the write and a vanished reader as
  // EPIPE, where the program can report them, instead of killing it.
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
}

void ArmEmergencyRestore(std::string_view sequence, const termios& saved, int fd) {
  DisarmEmergencyRestore();
  gRestoreLength = std::min(sequence.size(), sizeof gRestoreBytes);
  std::memcpy(gRestoreBytes, sequence.data(), gRestoreLength);
  gSavedTermios = saved;
  gTerminalFd = fd;
  std::atomic_signal_fence(std::memory_order_release);
  gArmed.store(true, std::memory_order_relaxed);
}

void DisarmEmergencyRestore() {
  gArmed.store(false, std::memory_order_relaxed);
  // No write to the buffers may come before this point.
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

int PendingSignal() {
  return gPending;
}

bool TakeResize() {
  if (!gResize) return false;
  gResize = 0;
  return true;
}

int SignalWakeFd() {
  return gWake[0];
}

void DrainSignalWake() {
  char buffer[64];
  while (gWake[0] >= 0 && read(gWake[0], buffer, sizeof buffer) > 0) {
  }
}

void DieBySignal(int sig) {
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}

}  // namespace vocamira
