#pragma once

// A program run on an 80x25 pseudo-terminal, as a user's terminal runs it.
//
// The session counts every byte the program writes to the terminal. Keys are
// sent one at a time by the caller; Settle() reads until the program has
// finished with the last key: it is blocked reading the terminal without a
// time limit (poll, ppoll, select or pselect with no timeout, or a read of
// standard input), or it has ended. That state is read from
// /proc/PID/syscall, so settling does not depend on timing: a program that
// waits 25 ms for the rest of an escape sequence is still busy.
//
// With `traceExit`, the child runs under ptrace until its exit, so the high
// water mark of its memory (VmHWM) can be read when its last thread exits,
// before the memory is gone. The rusage of wait4 cannot tell that figure:
// it also counts the copy of this process that fork made before the exec.
//
// Everything fails with std::runtime_error; a program that neither settles
// nor ends within `timeoutSeconds` is a failure, not a figure.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace vocamira::bench {

struct PtyOptions {
  std::vector<std::string> argv;
  // The whole environment of the program (nothing is inherited).
  std::vector<std::string> environment;
  std::string directory = ".";
  // Bytes in the terminal's input before the program starts.
  std::string typedAhead;
  bool traceExit = false;
  int timeoutSeconds = 120;
};

struct PtyEnding {
  int exitStatus = -1;  // -1 when ended by a signal
  int signal = 0;
  long peakRssKb = 0;     // VmHWM; 0 unless traced
  double cpuSeconds = 0;  // user and system time, once ended
};

class PtySession {
 public:
  explicit PtySession(const PtyOptions& options);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void Send(std::string_view bytes);
  // The bytes written since the last call, once the program has settled.
  std::size_t Settle();
  // Waits for the program to end by itself.
  PtyEnding Finish();
  bool ended() const { return ended_; }
  // The program's peak memory so far (VmHWM, in KB), while it runs.
  long PeakRssKbSoFar() const;
  // From the last Send (before any, from the start) to the last byte the
  // program wrote after it.
  double SecondsToLastByte() const { return lastOutputAt_ - sentAt_; }
  // Everything the program wrote so far.
  const std::string& output() const { return output_; }

 private:
  bool Drain();
  bool WaitingForInput() const;
  bool ReapOrContinue(bool block);
  void CheckDeadline(const char* what) const;

  PtyOptions options_;
  pid_t pid_ = -1;
  int master_ = -1;
  bool ended_ = false;
  bool traced_ = false;
  // The child's count of read calls when a key was last sent; -1 once the
  // program has settled after it.
  long readsBeforeKey_ = -1;
  PtyEnding ending_;
  std::string output_;
  std::size_t settledAt_ = 0;
  double deadline_ = 0;
  double sentAt_ = 0;
  double lastOutputAt_ = 0;
};

}  // namespace vocamira::bench
